// The CFM engine's start: the crank and automatic start steps, its start
// sequence on N2 with starter gains and the start fuel schedule.
#include "systems/CfmEngine.h"

namespace {
constexpr double kFuelOnN2 = 15.0;  // the automatic start opens the fuel above it
}  // namespace

bool CfmEngine::CrankStartStep() {
  if (inputs_.runSwitch) fuelOnCommand_ = true;
  return SelectorStartStep();
}

// The start has taken once it has lit.
bool CfmEngine::AutoStartStep() {
  if (outputs_.n2 > kFuelOnN2) fuelOnCommand_ = true;
  TimeAutomaticStart(lightOff_);
  return StartStep();
}

void CfmEngine::ResetStartSequence() {
  ClearStartAttempt();
  fuelOnCommand_ = false;
}

void CfmEngine::ScheduleStartFuel(bool fuelFlowing) { ScheduleStartFuelOn(fuelFlowing, outputs_.n2, 500.0); }

// Here the EGT state is the EGT target, followed by the EGT lag.
bool CfmEngine::StartStep() {
  if (!n1Lag_ || !n2Lag_ || !egtLag_) return false;
  const bool fuelFlowing = FuelFlowing();
  const bool ignition = Ignition();
  const double oat = inputs_.outsideAirTemp;
  const double& n2 = outputs_.n2;
  bool idleReached = false;
  switch (startState_) {
    case NOT:
      startFuelFlow_ = 0.0;
      egtState_ = oat;
      ChooseStartEntry((StartRequest() || inputs_.manualStart) && !abortLatch_, n2, 56.0, 40.0);
      break;
    case INITIAL:
      TurnOnStarter(StarterFade(n2, 35.0, 39.0), 0.75);
      if (fuelFlowing) startState_ = FUEL_ON;
      break;
    case FUEL_ON:
      ScheduleStartFuel(fuelFlowing);
      if (ignition) lightOff_ = true;
      AccelerateOnFuel(ignition);
      HoldStartFloors();
      egtState_ = LitEgtTarget(fuelFlowing);
      if (n2 > 56.0) startState_ = STABLE;
      break;
    case STABLE:
      ScheduleStartFuel(fuelFlowing);
      idleReached = SettleSpools(fuelFlowing);
      egtState_ = LitEgtTarget(fuelFlowing);
      break;
    case RETRY:
    case ABORTED:
      RunDownSpools();
      egtState_ = oat;
      EndFailedStart(n2, abortLatch_);
      break;
    default:
      startState_ = NOT;
      break;
  }
  PublishStartOutputs(egtLag_->Filter(egtState_, dt_));
  return idleReached;
}
