// The Trent 700's start: the manual and automatic start steps and its start
// sequence on N3, with start rates from tables scaled by the starter supply.
#include <algorithm>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "systems/Trent700Engine.h"

namespace {
constexpr double kLightOffN3 = 27.0;
constexpr double kStartTimeLimit = 70.0;  // s without an assisted start
constexpr double kFullStarterSupply = 2.8;
constexpr double kIdleWindow = 3.0;
constexpr double kSpoolDownRate = 1.0;  // percent per second
}  // namespace

const char* Trent700Engine::GetStartIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Start $Revision: 1.2 $ "; }

bool Trent700Engine::ManualStartStep() {
  if (inputs_.runSwitch) lightOff_ = true;
  retryCount_ = 0;
  abortLatch_ = false;
  if (!inputs_.startSelector && startState_ != NOT) CancelStart();
  return StartStep();
}

bool Trent700Engine::AutomaticStartStep() {
  if (outputs_.n3 > kLightOffN3) lightOff_ = true;
  if (!inputs_.runSwitch && startState_ != NOT) CancelStart();
  if (startState_ != NOT) startTimer_ += dt_;
  if (startTimer_ > kStartTimeLimit && !assistedStart_) {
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

void Trent700Engine::ScheduleStartFuel(bool lit) {
  startFuelFlow_ = lit ? Limit(0.0, LookUpStartFuelFlow(outputs_.n3), inputs_.outsideAirTemp + 800.0) : 0.0;
  outputs_.fuelFlow = startFuelFlow_;
}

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
      if ((inputs_.startDemand || inputs_.crankSelector) && !abortLatch_) startState_ = INITIAL;
      if (n3 > 56.0) {
        startState_ = STABLE;
      } else if (n3 > 40.0) {
        startState_ = INITIAL;
      }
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
      n1Lag_->Reset(n1);
      n2Lag_->Reset(n2);
      n3Lag_->Reset(n3);
      if (n3 > 55.0) startState_ = STABLE;
      n1Fallback_ = n1 - 1.56;
      n2Fallback_ = n2 - 4.16;
      n3Fallback_ = n3 - 2.16;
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
      n2 = n2Lag_->Filter(lit ? idleN2_ : n2Fallback_, dt_);
      n1 = n1Lag_->Filter(lit ? idleN1_ : n1Fallback_, dt_);
      stabilised = std::fabs(n3 - idleN3_) < kIdleWindow && std::fabs(n2 - idleN2_) < kIdleWindow &&
                   std::fabs(n1 - idleN1_) < kIdleWindow;
      egtState_ = lit ? outputs_.fuelFlow / 2.0 + n2 : n3 + 5.0;
      break;
    case RETRY:
    case ABORTED:
      n3 = std::max(0.0, n3 - kSpoolDownRate * dt_);
      n2 = std::max(0.0, n2 - kSpoolDownRate * dt_);
      n1 = std::max(0.0, n1 - kSpoolDownRate * dt_);
      outputs_.fuelFlow = 0.0;
      egtState_ = restRise;
      if (startState_ == ABORTED) {
        abortLatch_ = true;
        if (n3 < 1.0) startState_ = NOT;
      } else if (n3 < 5.0) {
        startState_ = NOT;
      }
      break;
    default:
      startState_ = NOT;
      break;
  }
  outputs_.epr = n1 / 10000.0 + 1.0;
  outputs_.egt = egtState_ + oat;
  SetN1(n1);
  SetN2(n2);
  StepFuelFlowFilter();
  outputs_.thrust = n1 * 100.0;
  startEndN1_ = n1;
  startEndN2_ = n2;
  startEndN3_ = n3;
  startEndEgt_ = outputs_.egt;
  SetN3(n3);
  SetN2FilterState(n3);
  return stabilised;
}
