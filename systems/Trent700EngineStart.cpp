// The Trent 700's start: the manual and automatic start steps and its start
// sequence on N3, with start rates from tables scaled by the starter supply.
#include <algorithm>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "systems/Trent700Engine.h"

namespace {
constexpr double kFullStarterSupply = 2.8;
constexpr double kIdleWindow = 3.0;     // percent from idle that counts as reached
constexpr double kSpoolDownRate = 1.0;  // percent per second in RETRY and ABORTED
}  // namespace

const char* Trent700Engine::GetStartIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Start $Revision: 1.2 $ "; }

bool Trent700Engine::ManualStartStep() {
  if (inputs_.runSwitch) lightOff_ = true;
  return SelectorStartStep();
}

void Trent700Engine::ScheduleStartFuel(bool lit) { ScheduleStartFuelOn(lit, outputs_.n3, 800.0); }

// Here the EGT state is the EGT target above OAT.
bool Trent700Engine::StartStep() {
  if (!n1Lag_ || !n2Lag_ || !n3Lag_) return false;
  const bool lit = inputs_.masterSwitch && lightOff_;
  const double starter = Limit(0.0, inputs_.starterSupply / kFullStarterSupply, 1.0);
  const double oat = inputs_.outsideAirTemp;
  const double restRise = frameCounter_ == 1 ? 0.0 : outputs_.egt - oat;
  blendWeight_ = 0.0;
  double& n1 = outputs_.n1;
  double& n2 = outputs_.n2;
  double& n3 = outputs_.n3;
  bool stabilised = false;
  switch (startState_) {
    case NOT:
      startFuelFlow_ = 0.0;
      ChooseStartEntry((inputs_.startDemand || inputs_.crankSelector) && !abortLatch_, n3, 56.0, 40.0);
      egtState_ = restRise;
      break;
    case INITIAL:
      n3 += N3StartRate(n3, lit) * starter * dt_;
      n2 += N2StartRate(n2, lit) * starter * dt_;
      n1 += N1StartRate(n1, lit) * starter * dt_;
      if (lit) startState_ = FUEL_ON;
      egtState_ = Limit(-50.0, egtState_ - n3 / 50.0 * dt_, 500.0);
      outputs_.fuelFlow = 0.0;
      break;
    case FUEL_ON: {
      ScheduleStartFuel(lit);
      const bool assisted = lit && !inputs_.assistInhibit && inputs_.masterSwitch && inputs_.startSelector;
      if (assisted) assistedStart_ = true;
      n3 += N3StartRate(n3, assisted) * dt_;
      n2 += N2StartRate(n2, assisted) * dt_;
      n1 += N1StartRate(n1, assisted) * dt_;
      HoldStartFloors();
      n3Lag_->Reset(n3);
      n3Fallback_ = n3 - 2.16;
      if (n3 > 55.0) startState_ = STABLE;
      if (!lit || n3 <= 38.0) {
        egtState_ += n3 / 10.0 * dt_;
      } else {
        egtState_ = Limit(-50.0, egtState_ + 1.0, outputs_.fuelFlow + n2);
      }
      break;
    }
    case STABLE:
      ScheduleStartFuel(lit);
      n3 = n3Lag_->Filter(lit ? idleN3_ : n3Fallback_, dt_);
      stabilised = SettleSpools(lit) && std::fabs(n3 - idleN3_) < kIdleWindow;
      egtState_ = lit ? outputs_.fuelFlow / 2.0 + n2 : n3 + 5.0;
      break;
    case RETRY:
    case ABORTED:
      n3 = std::max(0.0, n3 - kSpoolDownRate * dt_);
      RunDownSpools();
      egtState_ = restRise;
      EndFailedStart(n3, abortLatch_);
      break;
    default:
      startState_ = NOT;
      break;
  }
  PublishStartOutputs(egtState_ + oat);
  startEndN1_ = n1;
  startEndN2_ = n2;
  startEndN3_ = n3;
  startEndEgt_ = outputs_.egt;
  SetN3(n3);
  SetN2FilterState(n3);
  return stabilised;
}
