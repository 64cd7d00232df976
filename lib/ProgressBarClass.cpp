#include "lib/ProgressBarClass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lib/ConfigControl.h"
#include "lib/Units.h"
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
  // Whole entries give an exact percentage: 29 of 100 is 29, not the 28 that
  // 0.29 * 100 truncates to in floating point.
  const int64_t percent = static_cast<int64_t>(done) * 100 / total;
  SetPosition(static_cast<int>(std::clamp<int64_t>(percent, INT32_MIN, INT32_MAX)));
}

void ProgressBarClass::SetProgress(double total, double done) {
  if (total == 0.0) return;
  const double percent = done / total * 100.0;
  if (!std::isfinite(percent)) return;
  // Snapped before truncation, so a whole percentage is not shown one less.
  SetPosition(units::TruncateForDisplay(percent));
}

void ProgressBarClass::SetPosition(int percent) {
  // The control shows a new position at once; there is no separate transfer
  // of the dialog's data.
  if (attached_ && control_) control_->SetPosition(percent);
}
