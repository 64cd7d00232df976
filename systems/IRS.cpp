#include "systems/IRS.h"

#include <cstddef>
#include <type_traits>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"

namespace {
bool registered = false;

// The track is smoothed by a 0.5 s lag; the heading washout feeds the track's
// short-term lead. Both run at the filters' own 0.01 s step unless told otherwise.
constexpr EngineeringFilterDefinition kTrackLag{EngineeringFilter::kLag, 0.5, 0.0, 0.01};
constexpr EngineeringFilterDefinition kHeadingWashout{EngineeringFilter::kWashout, 1.0, 1.0, 0.01};
}  // namespace

static_assert(std::is_standard_layout_v<IRS>);

void IRS::RegisterRevisionStrings() {
  ConfigControlRegisterModule(registered, "IRS",
                              {"%Z% IRS OV-P-0001-02-7008 IRS $Revision: 1.6 $ ",
                               "%Z% IRS OV-P-0001-02-7008 IRS_Model $Revision: 1.9 $ ",
                               "%Z% IRS OV-P-0001-02-7008 IRS_Interface $Revision: 1.4 $ ",
                               "%Z% IRS OV-P-0001-02-7008 IRS.h $Revision: 1.5 $ ",
                               "%Z% IRS OV-P-0001-02-7008 IRS_Out.h $Revision: 1.2 $ "});
}

IRS::IRS(double leverX, double leverY, double leverZ) {
  static_assert(offsetof(IRS, out_) == 0);
  RegisterRevisionStrings();
  Reset();
  leverX_ = leverX;
  leverY_ = leverY;
  leverZ_ = leverZ;
  ClearMotionOutputs();
}

IRS::IRS(double leverX, double leverY, double leverZ, double driftDegreesPerHour) : IRS(leverX, leverY, leverZ) {
  driftRate_ = driftDegreesPerHour / 3600.0;
}

IRS::IRS(double leverX, double leverY, double leverZ, double driftDegreesPerHour, double alignmentTime)
    : IRS(leverX, leverY, leverZ, driftDegreesPerHour) {
  SetAlignmentTime(alignmentTime);
}

void IRS::Reset() {
  selector_ = 0;
  mode_ = kOff;
  powered_ = false;
  dt_ = 0.0;
  trackTimer_ = 0.0;
  track_ = 0.0;
  out_.track = 0.0;
  positionEntered_ = false;
  configuredAlignmentTime_ = 720.0;
  offTimer_ = 0.0;
  recentlyNavigated_ = false;
  headingWashout_ = 0.0;
  leverX_ = 5.0;
  leverY_ = 0.0;
  leverZ_ = 0.0;
  driftRate_ = 5.0 / 3600.0;
  accumulatedDrift_ = 0.0;
  trueLongitude_ = 0.0;
  trueLatitude_ = 0.0;
  aligned_ = false;
  alignmentElapsed_ = 0.0;
  alignmentTime_ = 720.0;
  selfTestPending_ = false;
  selfTestTimer_ = 0.0;
  selfTestPeriod_ = 0.5;
  previousLongitude_ = 0.0;
  previousLatitude_ = 0.0;
  trackLag_ = EngineeringFilter(kTrackLag);
  trackLag_.Reset(0.0);
  headingWashoutFilter_ = EngineeringFilter(kHeadingWashout);
  headingWashoutFilter_.Reset(0.0);
}

void IRS::ClearMotionOutputs() {
  out_.longitudinalAcceleration = out_.lateralAcceleration = out_.verticalAcceleration = 0.0;
  out_.pitchRate = out_.rollRate = out_.yawRate = 0.0;
  out_.pitch = out_.roll = out_.heading = 0.0;
}

void IRS::SetPower(bool powered, double dt) {
  powered_ = powered;
  dt_ = dt;
}

void IRS::SetSelectorMode(int selector) { selector_ = selector; }

void IRS::SetInputs(const IrsInputs& inputs) {
  in_ = inputs;
  verticalSpeed_ = -inputs.verticalVelocity;
  headingWashout_ = headingWashoutFilter_.Step(inputs.heading);
}

void IRS::SetPosition(double longitude, double latitude) {
  trueLongitude_ = longitude;
  trueLatitude_ = latitude;
}

void IRS::StartFastAlignment() {
  alignmentElapsed_ = alignmentTime_ + dt_;
  aligned_ = true;
  positionEntered_ = true;
}

void IRS::SetAlignmentTime(double seconds) {
  alignmentTime_ = seconds;
  configuredAlignmentTime_ = seconds;
}

double IRS::GetTimeToNav() const {
  if (aligned_) return 0.0;
  return Limit(0.0, alignmentTime_ - alignmentElapsed_, alignmentTime_);
}

bool IRS::IsWaitingForPosition() const {
  return alignmentElapsed_ > alignmentTime_ - 61.0 && !positionEntered_;
}

bool IRS::GetAlignedPosition(GeoPoint& out) const {
  if (!aligned_) return false;
  out.longitude = out_.longitude;
  out.latitude = out_.latitude;
  return true;
}
