// The base start sequence and the start-mode steps shared by the types.
#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"

namespace {
constexpr double kFullStarterSupply = 2.8;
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
  PublishStartOutputs(egtState_ + inputs_.outsideAirTemp);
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
      ChooseStartEntry((startRequest || inputs_.manualStart) && !abortLatch, n2, stableN2_, relightN2_);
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
      HoldStartFloors();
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
      idleReached = SettleSpools(fuelFlowing);
      egtState_ -= fuelFlowing ? dt_ : 3.0 * dt_;
      egtState_ = Limit(-50.0, egtState_, GetStartEgtCeiling());
      break;
    case RETRY:
    case ABORTED:
      RunDownSpools();
      egtState_ = restRise;
      EndFailedStart(n2, abortLatch);
      break;
    default:
      startState_ = NOT;
      break;
  }
  lightOff_ = entryState == FUEL_ON && ignition && n2 > lightOffN2_;
  return idleReached;
}
