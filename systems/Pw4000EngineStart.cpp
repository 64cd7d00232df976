// The PW4000's start: the manual and automatic start steps and its start
// sequence with starter gains, light-off and the 70 s light-off limit.
#include "systems/Pw4000Engine.h"

const char* Pw4000Engine::GetStartIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Start $Revision: 1.2 $ "; }

bool Pw4000Engine::ManualStartStep() {
  if (inputs_.runSwitch) lightOff_ = true;
  return SelectorStartStep();
}

void Pw4000Engine::ScheduleStartFuel(bool lit) { ScheduleStartFuelOn(lit, outputs_.n2, 500.0); }

bool Pw4000Engine::StartStep() {
  if (!n1Lag_ || !n2Lag_ || !egtLag_) return false;
  const bool lit = inputs_.masterSwitch && lightOff_;
  const double oat = inputs_.outsideAirTemp;
  const double& n2 = outputs_.n2;
  bool stabilised = false;
  switch (startState_) {
    case NOT:
      ChooseStartEntry((inputs_.startDemand || inputs_.crankSelector) && !abortLatch_, n2, 62.0, 40.0);
      egtState_ = oat;
      break;
    case INITIAL: {
      const double g = StarterFade(n2, 35.0, 39.0);
      TurnOnStarter(g, g);
      if (lit) startState_ = FUEL_ON;
      break;
    }
    case FUEL_ON: {
      ScheduleStartFuel(lit);
      const bool assisted = lit && !inputs_.assistInhibit && inputs_.masterSwitch && inputs_.startSelector;
      if (assisted) assistedStart_ = true;
      AccelerateOnFuel(assisted);
      HoldStartFloors();
      if (n2 > 56.0) startState_ = STABLE;
      egtState_ = LitEgtTarget(lit);
      break;
    }
    case STABLE:
      ScheduleStartFuel(lit);
      stabilised = SettleSpools(lit);
      egtState_ = LitEgtTarget(lit);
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
  return stabilised;
}
