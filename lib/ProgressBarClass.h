#pragma once
// A progress bar of a dialog showing how much of a job is done, in percent.
namespace platform {
class Dialog;
class ProgressBar;
}  // namespace platform

class ProgressBarClass {
 public:
  ProgressBarClass();  // not attached: every setting does nothing
  ProgressBarClass(platform::Dialog* dialog, platform::ProgressBar* control);
  ~ProgressBarClass() = default;

  platform::ProgressBar* Attach(platform::Dialog* dialog, platform::ProgressBar* control);
  bool IsAttached() const { return attached_; }

  // done / total as a percentage, truncated; nothing when total is 0.
  void SetProgress(int total, int done);
  void SetProgress(double total, double done);
  // Shows the percentage when attached.
  void SetPosition(int percent);

  static void ReportRevision();

 private:
  platform::Dialog* dialog_ = nullptr;
  platform::ProgressBar* control_ = nullptr;
  bool attached_ = false;
};
