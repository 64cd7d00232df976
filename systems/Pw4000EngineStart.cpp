// The PW4000's start: the manual and automatic start steps and its start
// sequence with starter gains, light-off and the 70 s light-off limit.
#include <algorithm>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "systems/Pw4000Engine.h"

namespace {
constexpr double kLightOffN2 = 33.0;
constexpr double kStartTimeLimit = 70.0;  // s without an assisted start
constexpr double kIdleWindow = 3.0;
constexpr double kSpoolDownRate = 1.0;    // percent per second
}  // namespace

const char* Pw4000Engine::GetStartIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Start $Revision: 1.2 $ "; }

bool Pw4000Engine::ManualStartStep() {
  if (inputs_.runSwitch) lightOff_ = true;
  retryCount_ = 0;
  abortLatch_ = false;
  if (!inputs_.startSelector && startState_ != NOT) CancelStart();
  return StartStep();
}

bool Pw4000Engine::AutomaticStartStep() {
  if (outputs_.n2 > kLightOffN2) lightOff_ = true;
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

void Pw4000Engine::ScheduleStartFuel(bool lit) {
  startFuelFlow_ = lit ? Limit(0.0, LookUpStartFuelFlow(outputs_.n2), inputs_.outsideAirTemp + 500.0) : 0.0;
  outputs_.fuelFlow = startFuelFlow_;
}

bool Pw4000Engine::StartStep() {
  if (!n1Lag_ || !n2Lag_ || !egtLag_) return false;
  const bool lit = inputs_.masterSwitch && lightOff_;
  const double oat = inputs_.outsideAirTemp;
  double& n1 = outputs_.n1;
  double& n2 = outputs_.n2;
  bool stabilised = false;
  switch (startState_) {
    case NOT:
      if ((inputs_.startDemand || inputs_.crankSelector) && !abortLatch_) startState_ = INITIAL;
      if (n2 > 62.0) {
        startState_ = STABLE;
      } else if (n2 > 40.0) {
        startState_ = INITIAL;
      }
      egtState_ = oat;
      break;
    case INITIAL: {
      const double g = Limit(0.0, n2 <= 35.0 ? 1.0 : 1.0 - n2 / 39.0, 1.0);
      n2 = N2StartAcceleration(g, n2, dt_);
      n1 = N1StartAcceleration(g, n1, dt_);
      if (lit) startState_ = FUEL_ON;
      egtState_ = n2 + 1.5;
      outputs_.fuelFlow = 0.0;
      break;
    }
    case FUEL_ON: {
      ScheduleStartFuel(lit);
      const bool assisted = lit && !inputs_.assistInhibit && inputs_.masterSwitch && inputs_.startSelector;
      double n2Gain = 4.0;
      double n1Gain = 2.0;
      double g = 1.0;
      if (assisted) {
        assistedStart_ = true;
      } else {
        n2Gain = n2 >= 30.0 ? 0.5 : 0.7;
        n1Gain = n1 >= 10.0 ? 0.5 : 0.7;
        g = Limit(0.0, n2 <= 42.0 ? 1.0 : 1.0 - n2 / 47.0, 1.0);
      }
      n2 = N2StartAcceleration(n2Gain * g, n2, dt_);
      n1 = N1StartAcceleration(n1Gain * g, n1, dt_);
      n1Lag_->Reset(n1);
      n2Lag_->Reset(n2);
      if (n2 > 56.0) startState_ = STABLE;
      n1Fallback_ = n1 - 1.56;
      n2Fallback_ = n2 - 4.16;
      egtState_ = lit ? outputs_.fuelFlow / 2.0 + n2 : n2 + 5.0;
      break;
    }
    case STABLE:
      ScheduleStartFuel(lit);
      n2 = n2Lag_->Filter(lit ? idleN2_ : n2Fallback_, dt_);
      n1 = n1Lag_->Filter(lit ? idleN1_ : n1Fallback_, dt_);
      stabilised = std::fabs(n2 - idleN2_) < kIdleWindow && std::fabs(n1 - idleN1_) < kIdleWindow;
      egtState_ = lit ? outputs_.fuelFlow / 2.0 + n2 : n2 + 5.0;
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
  outputs_.egt = egtLag_->Filter(egtState_, dt_);
  SetN1(n1);
  SetN2(n2);
  StepFuelFlowFilter();
  outputs_.thrust = n1 * 100.0;
  return stabilised;
}
