#include "systems/StabCLaw.h"

#include <cmath>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 StabCLaw.cpp $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 StabCLaw.h $Revision: 1.1 $ ";
constexpr double kTrimRate = 2.0;
constexpr double kTrimTimeout = 10.0;
constexpr double kPositionLimit = 15.0;
}  // namespace

void StabCLaw::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kSourceIdent, kHeaderIdent});
}

void StabCLaw::Initialise() {
  upperStop_ = 1.0;
  lowerStop_ = -1.0;
  outputAtUpper_ = -0.1;
  outputAtLower_ = 0.1;
  state_ = 1;
  timer_ = position_ = rate_ = 0.0;
  resetFlag_ = true;
}

void StabCLaw::Reset() {
  state_ = 1;
  timer_ = position_ = rate_ = output_ = 0.0;
  resetFlag_ = true;
}

double StabCLaw::Compute(bool trimMode, double inputA, double dt, double inputB) {
  thresholdA_ = trimMode ? 1.0 : 1.2;
  thresholdB_ = trimMode ? 0.8 : 1.0;
  const double inputBLimit = trimMode ? 10.0 : 15.0;
  if (state_ == 1) {
    threshold_ = thresholdA_;
    if (std::fabs(inputA) > threshold_) {
      rate_ = inputA > 0.0 ? kTrimRate : -kTrimRate;
      resetFlag_ = false;
    }
    timer_ = 0.0;
  } else if (state_ == 0 || state_ == 2) {
    threshold_ = thresholdB_;
    if (std::fabs(inputA) < threshold_) {
      rate_ = 0.0;
      resetFlag_ = true;
      timer_ = 0.0;
    }
    timer_ += dt;
    if (timer_ > kTrimTimeout) {
      rate_ = 0.0;
      resetFlag_ = true;
      timer_ = 0.0;
    }
  } else {
    threshold_ = 10.0;
  }
  const bool inputBHigh = std::fabs(inputB) > inputBLimit;
  if (resetFlag_) {
    position_ = 0.0;
    state_ = 1;
    output_ = 0.0;
  } else if (state_ == 1) {
    position_ += dt * rate_;
  }
  if (position_ > upperStop_) {
    output_ = inputBHigh ? 0.0 : outputAtUpper_;
    state_ = 0;
  } else if (position_ < lowerStop_) {
    output_ = inputBHigh ? 0.0 : outputAtLower_;
    state_ = 2;
  }
  position_ = Limit(-kPositionLimit, position_, kPositionLimit);
  return output_;
}
