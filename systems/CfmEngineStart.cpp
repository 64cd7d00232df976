// The CFM engine's start: the crank and automatic start steps, its start
// sequence on N2 with starter gains and the start fuel schedule.
#include <algorithm>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "systems/CfmEngine.h"

namespace {
constexpr double kFuelOnN2 = 15.0;        // the automatic start opens the fuel above it
constexpr double kStartTimeLimit = 70.0;  // s without light-off
constexpr double kIdleWindow = 3.0;
constexpr double kSpoolDownRate = 1.0;    // percent per second
}  // namespace

bool CfmEngine::CrankStartStep() {
  if (inputs_.runSwitch) fuelOnCommand_ = true;
  retryCount_ = 0;
  abortLatch_ = false;
  if (!inputs_.startSelector && startState_ != NOT) CancelStart();
  return StartStep();
}

bool CfmEngine::AutoStartStep() {
  if (outputs_.n2 > kFuelOnN2) fuelOnCommand_ = true;
  if (!inputs_.runSwitch && startState_ != NOT) CancelStart();
  if (startState_ != NOT) startTimer_ += dt_;
  if (startTimer_ > kStartTimeLimit && !lightOff_) {
    ++retryCount_;
    startState_ = retryCount_ < 2 ? RETRY : ABORTED;
    startTimer_ = 0.0;
  }
  if (retryCount_ > 1 && !inputs_.startSelector) {
    retryCount_ = 0;
    abortLatch_ = false;
  }
  return StartStep();
}

void CfmEngine::ResetStartSequence() {
  startState_ = NOT;
  fuelOnCommand_ = false;
  lightOff_ = false;
  abortLatch_ = false;
  startTimer_ = 0.0;
  retryCount_ = 0;
}

void CfmEngine::ScheduleStartFuel(bool fuelFlowing) {
  startFuelFlow_ =
      fuelFlowing ? Limit(0.0, LookUpStartFuelFlow(outputs_.n2), inputs_.outsideAirTemp + 500.0) : 0.0;
  outputs_.fuelFlow = startFuelFlow_;
}

// Here the EGT state is the EGT target, followed by the EGT lag.
bool CfmEngine::StartStep() {
  if (!n1Lag_ || !n2Lag_ || !egtLag_) return false;
  const bool fuelFlowing = FuelFlowing();
  const bool ignition = Ignition();
  const double oat = inputs_.outsideAirTemp;
  double& n1 = outputs_.n1;
  double& n2 = outputs_.n2;
  bool idleReached = false;
  switch (startState_) {
    case NOT:
      startFuelFlow_ = 0.0;
      egtState_ = oat;
      if ((StartRequest() || inputs_.manualStart) && !abortLatch_) startState_ = INITIAL;
      if (n2 > 56.0) {
        startState_ = STABLE;
      } else if (n2 > 40.0) {
        startState_ = INITIAL;
      }
      break;
    case INITIAL: {
      const double k = Limit(0.0, n2 <= 35.0 ? 1.0 : 1.0 - n2 / 39.0, 1.0);
      n2 = N2StartAcceleration(k, n2, dt_);
      n1 = N1StartAcceleration(0.75, n1, dt_);
      egtState_ = n2 + 1.5;
      outputs_.fuelFlow = 0.0;
      if (fuelFlowing) startState_ = FUEL_ON;
      break;
    }
    case FUEL_ON: {
      ScheduleStartFuel(fuelFlowing);
      double n2Gain = 4.0;
      double n1Gain = 2.0;
      double k = 1.0;
      if (ignition) {
        lightOff_ = true;
      } else {
        n2Gain = n2 < 30.0 ? 0.7 : 0.5;
        n1Gain = n1 < 10.0 ? 0.7 : 0.5;
        k = Limit(0.0, n2 <= 42.0 ? 1.0 : 1.0 - n2 / 47.0, 1.0);
      }
      n2 = N2StartAcceleration(n2Gain * k, n2, dt_);
      n1 = N1StartAcceleration(n1Gain * k, n1, dt_);
      n1Lag_->Reset(n1);
      n2Lag_->Reset(n2);
      n1Fallback_ = n1 - 1.56;
      n2Fallback_ = n2 - 4.16;
      egtState_ = fuelFlowing ? outputs_.fuelFlow / 2.0 + n2 : n2 + 5.0;
      if (n2 > 56.0) startState_ = STABLE;
      break;
    }
    case STABLE:
      ScheduleStartFuel(fuelFlowing);
      n2 = n2Lag_->Filter(fuelFlowing ? idleN2_ : n2Fallback_, dt_);
      n1 = n1Lag_->Filter(fuelFlowing ? idleN1_ : n1Fallback_, dt_);
      idleReached = std::fabs(n2 - idleN2_) < kIdleWindow && std::fabs(n1 - idleN1_) < kIdleWindow;
      egtState_ = fuelFlowing ? outputs_.fuelFlow / 2.0 + n2 : n2 + 5.0;
      break;
    case RETRY:
    case ABORTED:
      n2 = std::max(0.0, n2 - kSpoolDownRate * dt_);
      n1 = std::max(0.0, n1 - kSpoolDownRate * dt_);
      outputs_.fuelFlow = 0.0;
      egtState_ = oat;
      if (startState_ == ABORTED) {
        abortLatch_ = true;
        if (n2 < 1.0) startState_ = NOT;
      } else if (n2 < 5.0) {
        startState_ = NOT;
      }
      break;
    default:
      startState_ = NOT;
      break;
  }
  outputs_.epr = n1 / 10000.0 + 1.0;
  SetN1(n1);
  SetN2(n2);
  StepFuelFlowFilter();
  outputs_.thrust = n1 * 100.0;
  outputs_.egt = egtLag_->Filter(egtState_, dt_);
  return idleReached;
}
