// The steps the engine types share: their Initialise and frame framing, the
// start-mode steps, the parts of their start sequences that are alike, the
// spool-down frame, the steady point and the rating governor.
#include <algorithm>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"

namespace {
constexpr double kStartTimeLimit = 70.0;  // s for a start to take
constexpr double kIdleWindow = 3.0;       // percent from idle that counts as reached
constexpr double kSpoolDownRate = 1.0;    // percent per second in RETRY and ABORTED
constexpr double kEndOfStartN1 = 59.1;    // end-of-start floors at initialise
constexpr double kEndOfStartN2 = 53.5;
}  // namespace

bool BasicEngine::BindAndClearOutputs(int32_t engineIndex, double health, OV_P_0001_02_genericSim* record) {
  if (!BasicEngine::Initialise(engineIndex, health, record)) return false;
  outputs_ = EngineOutputs{};
  return true;
}

void BasicEngine::FinishInitialise(double thrustFactor) {
  engineState_ = STARTING;
  n1Fallback_ = kEndOfStartN1;
  n2Fallback_ = kEndOfStartN2;
  thrustFactor_ = thrustFactor;
  initialised_ = true;
}

void BasicEngine::StartingFrame(double lightOffSpool, double lightOffAbove) {
  bool stabilised = false;
  if (inputs_.manualStart) {
    startMode_ = MANUAL_START;
    stabilised = ManualStartStep();
  } else if (inputs_.crankSelector) {
    startMode_ = CRANK_START;
    stabilised = ImmediateStartStep();
  } else {
    startMode_ = AUTOMATIC_START;
    if (lightOffSpool > lightOffAbove) lightOff_ = true;
    TimeAutomaticStart(assistedStart_);
    stabilised = StartStep();
  }
  StepEgtFilter();
  StepEprFilter();
  StepFuelFlowFilter();
  FinishStartingFrame(stabilised);
}

void BasicEngine::FinishStartingFrame(bool idleReached) {
  if (idleReached) engineState_ = RUNNING;
  if (outputs_.n1 > 19.0 && inputs_.masterSwitch && inputs_.runSwitch) engineState_ = RUNNING;
  if (startState_ == STABLE) ApplyFluctuationScaled(frameCounter_, 0.2);
}

void BasicEngine::StopWhenSwitchedOff() {
  if (outputs_.n1 < 0.0 || !inputs_.masterSwitch || !inputs_.runSwitch) engineState_ = STOPPING;
}

void BasicEngine::SpoolDownFrame(double dt, bool withEpr) {
  SpoolDownOutputs(dt, withEpr);
  SetN1(outputs_.n1);
  SetN2(outputs_.n2);
  StepFuelFlowFilter();
}

bool BasicEngine::RelightRequested(bool startRequest, bool lowSpeedStart) const {
  return (inputs_.startSelector && startRequest && outputs_.egt < 190.0) ||
         (inputs_.runSwitch && inputs_.masterSwitch) || (lowSpeedStart && outputs_.n1 < 10.0);
}

void BasicEngine::ClearStartAttempt() {
  startState_ = NOT;
  lightOff_ = false;
  startTimer_ = 0.0;
  retryCount_ = 0;
  abortLatch_ = false;
}

bool BasicEngine::SelectorStartStep() {
  retryCount_ = 0;
  abortLatch_ = false;
  if (!inputs_.startSelector && startState_ != NOT) CancelStart();
  return StartStep();
}

void BasicEngine::TimeAutomaticStart(bool startTaken) {
  if (!inputs_.runSwitch && startState_ != NOT) CancelStart();
  if (startState_ != NOT) startTimer_ += dt_;
  if (startTimer_ > kStartTimeLimit && !startTaken) {
    ++retryCount_;
    startState_ = retryCount_ < 2 ? RETRY : ABORTED;
    startTimer_ = 0.0;
  }
  if (retryCount_ > 1 && !inputs_.startSelector) {
    retryCount_ = 0;
    abortLatch_ = false;
  }
}

void BasicEngine::ScheduleStartFuelOn(bool fuelFlowing, double spool, double ceilingAboveOat) {
  startFuelFlow_ =
      fuelFlowing ? Limit(0.0, LookUpStartFuelFlow(spool), inputs_.outsideAirTemp + ceilingAboveOat) : 0.0;
  outputs_.fuelFlow = startFuelFlow_;
}

void BasicEngine::ChooseStartEntry(bool requested, double spool, double stableAbove, double relightAbove) {
  if (requested) startState_ = INITIAL;
  if (spool > stableAbove) {
    startState_ = STABLE;
  } else if (spool > relightAbove) {
    startState_ = INITIAL;
  }
}

double BasicEngine::StarterFade(double n2, double fullUpTo, double zeroAt) {
  return Limit(0.0, n2 <= fullUpTo ? 1.0 : 1.0 - n2 / zeroAt, 1.0);
}

void BasicEngine::TurnOnStarter(double n2Gain, double n1Gain) {
  outputs_.n2 = N2StartAcceleration(n2Gain, outputs_.n2, dt_);
  outputs_.n1 = N1StartAcceleration(n1Gain, outputs_.n1, dt_);
  egtState_ = outputs_.n2 + 1.5;
  outputs_.fuelFlow = 0.0;
}

void BasicEngine::AccelerateOnFuel(bool assisted) {
  double& n1 = outputs_.n1;
  double& n2 = outputs_.n2;
  double n2Gain = 4.0;
  double n1Gain = 2.0;
  double k = 1.0;
  if (!assisted) {
    n2Gain = n2 < 30.0 ? 0.7 : 0.5;
    n1Gain = n1 < 10.0 ? 0.7 : 0.5;
    k = StarterFade(n2, 42.0, 47.0);
  }
  n2 = N2StartAcceleration(n2Gain * k, n2, dt_);
  n1 = N1StartAcceleration(n1Gain * k, n1, dt_);
}

void BasicEngine::HoldStartFloors() {
  n1Lag_->Reset(outputs_.n1);
  n2Lag_->Reset(outputs_.n2);
  n1Fallback_ = outputs_.n1 - 1.56;
  n2Fallback_ = outputs_.n2 - 4.16;
}

double BasicEngine::LitEgtTarget(bool lit) const {
  return lit ? outputs_.fuelFlow / 2.0 + outputs_.n2 : outputs_.n2 + 5.0;
}

bool BasicEngine::SettleSpools(bool lit) {
  double& n1 = outputs_.n1;
  double& n2 = outputs_.n2;
  n2 = n2Lag_->Filter(lit ? idleN2_ : n2Fallback_, dt_);
  n1 = n1Lag_->Filter(lit ? idleN1_ : n1Fallback_, dt_);
  return std::fabs(n2 - idleN2_) < kIdleWindow && std::fabs(n1 - idleN1_) < kIdleWindow;
}

void BasicEngine::RunDownSpools() {
  outputs_.n2 = std::max(0.0, outputs_.n2 - kSpoolDownRate * dt_);
  outputs_.n1 = std::max(0.0, outputs_.n1 - kSpoolDownRate * dt_);
  outputs_.fuelFlow = 0.0;
}

void BasicEngine::EndFailedStart(double leadSpool, bool& abortLatch) {
  if (startState_ == ABORTED) {
    abortLatch = true;
    if (leadSpool < abortEndN2_) startState_ = NOT;
  } else if (leadSpool < retryEndN2_) {
    startState_ = NOT;
  }
}

void BasicEngine::PublishStartOutputs(double egt) {
  outputs_.epr = outputs_.n1 / 10000.0 + 1.0;
  outputs_.egt = egt;
  SetN1(outputs_.n1);
  SetN2(outputs_.n2);
  StepFuelFlowFilter();
  outputs_.thrust = outputs_.n1 * 100.0;
}

void BasicEngine::FillN1LimitData(N1LimitReferenceRecord* record, double maximum, double reduced,
                                  double upperBreakpoint) {
  if (record == nullptr) return;
  record->maximum = maximum;
  record->reduced = reduced;
  record->upperBreakpoint = upperBreakpoint;
  record->lowerBreakpoint = 0.0;
}

void BasicEngine::SetSteadyPointFromFuelFlow(double lever, double fuelFlow) {
  const double n1 = GetN1Demand(fuelFlow / 3600.0);
  StoreSteadyPoint(lever, fuelFlow, n1, GetEprDemand(n1));
}

void BasicEngine::StoreSteadyPoint(double lever, double fuelFlow, double n1, double epr) {
  steadyState_.fuelFlow = fuelFlow;
  steadyState_.zero1 = 0.0;
  steadyState_.zero2 = 0.0;
  steadyState_.n1 = n1;
  steadyState_.epr = epr;
  steadyState_.lever = lever;
}

double BasicEngine::IntegrateRatingCeiling(double floor) {
  const double n1 = GetN1Demand(fuelFlowCeiling_ / 3600.0);
  const double epr = GetEprDemand(n1);
  fuelFlowCeiling_ += (inputs_.eprLimit - epr) * 100000.0 * dt_;
  fuelFlowCeiling_ = Limit(floor, fuelFlowCeiling_, maxFuelFlow_);
  return fuelFlowCeiling_;
}
