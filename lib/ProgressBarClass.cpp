#include "lib/ProgressBarClass.h"

#include <cmath>

#include "lib/ConfigControl.h"
#include "platform/Controls.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% ProgressBarClass OV2117:02 ProgressBarClass $Revision: 1.2 $ ";
constexpr const char* kSourceIdent = "%Z% ProgressBarClass OV2117:01 ProgressBarClass $Revision: 1.3 $ ";
}  // namespace

void ProgressBarClass::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "ProgressBarClass", {kHeaderIdent, kSourceIdent});
}

ProgressBarClass::ProgressBarClass() { ReportRevision(); }

ProgressBarClass::ProgressBarClass(platform::Dialog* dialog, platform::ProgressBar* control)
    : dialog_(dialog), control_(control), attached_(true) {
  ReportRevision();
}

platform::ProgressBar* ProgressBarClass::Attach(platform::Dialog* dialog, platform::ProgressBar* control) {
  dialog_ = dialog;
  control_ = control;
  attached_ = true;
  return control_;
}

void ProgressBarClass::SetProgress(int total, int done) {
  if (total == 0) return;
  SetProgress(static_cast<double>(total), static_cast<double>(done));
}

void ProgressBarClass::SetProgress(double total, double done) {
  if (total == 0.0) return;
  const double percent = std::trunc(done / total * 100.0);
  if (!std::isfinite(percent)) return;
  // The bar stops at its ends; the bound only keeps the conversion defined.
  SetPosition(static_cast<int>(std::fmax(-1e9, std::fmin(percent, 1e9))));
}

void ProgressBarClass::SetPosition(int percent) {
  // The control shows a new position at once; there is no separate transfer
  // of the dialog's data.
  if (attached_ && control_) control_->SetPosition(percent);
}
