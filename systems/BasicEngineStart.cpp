// The base start sequence and the start-mode steps shared by the types.
#include <algorithm>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"

namespace {
constexpr double kFullStarterSupply = 2.8;
constexpr double kSpoolDownRate = 1.0;  // percent per second in RETRY and ABORTED
constexpr double kIdleWindow = 3.0;     // percent from idle that counts as reached
}  // namespace

bool BasicEngine::ManualStartStep() {
  fuelOnCommand_ = true;
  if (!inputs_.manualStart && !inputs_.startSelector && startState_ != NOT) CancelStart();
  return StartStep();
}

bool BasicEngine::ImmediateStartStep() {
  lightOff_ = true;
  if (!inputs_.crankSelector && !inputs_.startSelector && startState_ != NOT) CancelStart();
  return StartStep();
}

bool BasicEngine::StartStep() {
  const bool idleReached = RunStartSequence(abortLatch_);
  outputs_.epr = outputs_.n1 / 10000.0 + 1.0;
  outputs_.egt = egtState_ + inputs_.outsideAirTemp;
  SetN1(outputs_.n1);
  SetN2(outputs_.n2);
  StepFuelFlowFilter();
  outputs_.thrust = outputs_.n1 * 100.0;
  startEndN1_ = outputs_.n1;
  startEndN2_ = outputs_.n2;
  startEndEgt_ = outputs_.egt;
  return idleReached;
}

// Here the EGT state is the EGT rise above OAT.
bool BasicEngine::RunStartSequence(bool& abortLatch) {
  if (!n1Lag_ || !n2Lag_) return false;
  const bool fuelFlowing = FuelFlowing();
  const bool ignition = Ignition();
  const double starter = Limit(0.0, inputs_.starterSupply / kFullStarterSupply, 1.0);
  const double oat = inputs_.outsideAirTemp;
  const double restRise = frameCounter_ == 1 ? 0.0 : outputs_.egt - oat;
  const bool startRequest = inputs_.runSwitch || inputs_.crankSelector;
  const int32_t entryState = startState_;
  double& n1 = outputs_.n1;
  double& n2 = outputs_.n2;
  bool idleReached = false;

  switch (startState_) {
    case NOT:
      startFuelFlow_ = 0.0;
      egtState_ = restRise;
      if ((startRequest || inputs_.manualStart) && !abortLatch) startState_ = INITIAL;
      if (n2 > stableN2_) {
        startState_ = STABLE;
      } else if (n2 > relightN2_) {
        startState_ = INITIAL;
      }
      break;
    case INITIAL:
      n2 += N2StartRate(n2, fuelFlowing) * starter * dt_;
      n1 += N1StartRate(n1, fuelFlowing) * starter * dt_;
      if (fuelFlowing) startState_ = FUEL_ON;
      egtState_ -= n2 / 75.0 * dt_;
      egtState_ = Limit(oat - 5.0 + n2, egtState_, 1000.0);
      outputs_.fuelFlow = 0.0;
      break;
    case FUEL_ON:
      ScheduleStartFuel(fuelFlowing);
      n2 += N2StartRate(n2, ignition) * dt_;
      n1 += N1StartRate(n1, ignition) * dt_;
      n1Lag_->Reset(n1);
      n2Lag_->Reset(n2);
      n2Fallback_ = n2 - 4.16;
      n1Fallback_ = n1 - 1.56;
      if (fuelFlowing && n2 > lightOffN2_) {
        egtState_ += GetLightOffEgtStep();
        egtState_ = Limit(-50.0, egtState_, GetStartEgtCeiling());
      } else {
        egtState_ += n2 / 10.0 * dt_;
      }
      if (n2 > stableN2_) startState_ = STABLE;
      break;
    case STABLE:
      ScheduleStartFuel(fuelFlowing);
      n2 = n2Lag_->Filter(fuelFlowing ? idleN2_ : n2Fallback_, dt_);
      n1 = n1Lag_->Filter(fuelFlowing ? idleN1_ : n1Fallback_, dt_);
      idleReached = std::fabs(n2 - idleN2_) < kIdleWindow && std::fabs(n1 - idleN1_) < kIdleWindow;
      egtState_ -= fuelFlowing ? dt_ : 3.0 * dt_;
      egtState_ = Limit(-50.0, egtState_, GetStartEgtCeiling());
      break;
    case RETRY:
    case ABORTED:
      n2 = std::max(0.0, n2 - kSpoolDownRate * dt_);
      n1 = std::max(0.0, n1 - kSpoolDownRate * dt_);
      outputs_.fuelFlow = 0.0;
      egtState_ = restRise;
      if (startState_ == ABORTED) {
        abortLatch = true;
        if (n2 < abortEndN2_) startState_ = NOT;
      } else if (n2 < retryEndN2_) {
        startState_ = NOT;
      }
      break;
    default:
      startState_ = NOT;
      break;
  }
  lightOff_ = entryState == FUEL_ON && ignition && n2 > lightOffN2_;
  return idleReached;
}
