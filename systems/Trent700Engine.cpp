#include "systems/Trent700Engine.h"

#include "lib/EngineeringFunctions.h"
#include "lib/Table.h"

namespace {
constexpr EngineFilterCoefficients kN1Coefficients = {0, 1, 1, 0, 3, 1};
constexpr EngineFilterCoefficients kN2Coefficients = {0, 1, 1, 0.5, 1, 1};
constexpr EngineFilterCoefficients kN3Coefficients = {0, 1, 1, 1, 1.2, 1};
constexpr EngineFilterCoefficients kFuelFlowCoefficients = {0, 1, 1, 1, 1, 1};
constexpr EngineFilterCoefficients kEgtCoefficients = {0, 1, 1, 1, 7, 1};
constexpr EngineFilterCoefficients kEprCoefficients = {0, 1, 1, 1, 1, 1};
constexpr double kThrustFactor = 0.9;
constexpr double kStartCeiling = 500.0;       // kg/h
constexpr double kMaximumFuelFlowBase = 14000.0;  // kg/h at 0 deg C
// The running model holds these for the settle frames after SetRunningCondition.
constexpr double kSettleN1 = 23.0;
constexpr double kSettleN2 = 55.0;
constexpr double kSettleN3 = 60.0;
}  // namespace

const char* Trent700Engine::GetHeaderIdent() { return "%Z% OV-P-0021 OV-P-0021-01 RrTrent $Revision: 1.1 $"; }
const char* Trent700Engine::GetEprIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Epr $Revision: 1.1 $ "; }
const char* Trent700Engine::GetFfIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Ff $Revision: 1.2 $ "; }

Trent700Engine::Trent700Engine() = default;

Trent700Engine::~Trent700Engine() {
  fuelFlowTable_.reset();
  startFuelFlowTable_.reset();
  ambientFactorTable_.reset();
  n3Table_.reset();
  n3StartRateUnlit_.reset();
  n3StartRateLit_.reset();
  n2Table_.reset();
  n2StartRateUnlit_.reset();
  n2StartRateLit_.reset();
  n1Table_.reset();
  n1StartRateUnlit_.reset();
  n1StartRateLit_.reset();
  eprTable_.reset();
  egtTable_.reset();
}

bool Trent700Engine::Initialise(int32_t engineIndex, double health, OV_P_0001_02_genericSim* record) {
  if (initialised_) return true;
  if (!BasicEngine::Initialise(engineIndex, health, record)) return false;
  outputs_ = EngineOutputs{};
  InitialiseFuelFlowFilter();
  InitialiseN1Filter();
  InitialiseN2Filter();
  InitialiseN3Filter();
  InitialiseEprFilter();
  InitialiseEgtFilter();
  SetThrustModelDefaults();
  engineState_ = STARTING;
  startState_ = NOT;
  ResetStart();
  n1Fallback_ = 59.1;
  n2Fallback_ = 53.5;
  n3Fallback_ = 21.4;
  thrustFactor_ = kThrustFactor;
  initialised_ = true;
  return true;
}

void Trent700Engine::Update(double dt) {
  if (!initialised_) return;
  if (frameCounter_ < 1) SetTypeName("ROLLS ROYCE TRENT 700");
  ++frameCounter_;
  dt_ = dt;
  const double oat = inputs_.outsideAirTemp;
  idleN3_ = oat * 0.02 + 55.1;
  idleN2_ = oat * 0.05 + 43.5;
  idleN1_ = oat * 0.01 + 21.4;
  maxFuelFlow_ = oat + kMaximumFuelFlowBase;
  if (engineState_ != previousEngineState_) {
    SetN1(outputs_.n1);
    SetN2(outputs_.n2);
  }
  switch (engineState_) {
    case STOPPING:
      SpoolDown(dt);
      break;
    case STARTING:
      StartingStep();
      break;
    case RUNNING:
      RunningStep();
      break;
    default:
      break;
  }
  previousEngineState_ = engineState_;
  outputs_.engineState = engineState_;
  UpdateVibration();
  UpdateOil();
  UpdateRates(outputs_.n1, outputs_.epr, dt);
  UpdateStatusFlags();
  if (settleCounter_ > 0) --settleCounter_;
}

void Trent700Engine::StartingStep() {
  bool stabilised = false;
  if (inputs_.manualStart) {
    startMode_ = MANUAL_START;
    stabilised = ManualStartStep();
  } else if (inputs_.crankSelector) {
    startMode_ = CRANK_START;
    stabilised = ImmediateStartStep();
  } else {
    startMode_ = AUTOMATIC_START;
    stabilised = AutomaticStartStep();
  }
  StepEgtFilter();
  StepEprFilter();
  StepFuelFlowFilter();
  if (stabilised) engineState_ = RUNNING;
  if (outputs_.n1 > 19.0 && inputs_.masterSwitch && inputs_.runSwitch) engineState_ = RUNNING;
  if (startState_ == STABLE) ApplyFluctuationScaled(frameCounter_, 0.2);
}

void Trent700Engine::RunningStep() {
  if (outputs_.n1 < 0.0 || !inputs_.masterSwitch || !inputs_.runSwitch) engineState_ = STOPPING;
  RunningUpdate();
}

// The running model, blended in from the values the start ended on.
void Trent700Engine::RunningUpdate() {
  EngineOutputs& o = outputs_;
  o.lever = inputs_.thrustLever;
  o.fuelFlow = StepFuelFlow(inputs_.thrustLever);
  const double lastN3 = o.n3;
  const double modelN3 = StepN3(o.fuelFlow);
  const double modelN2 = StepN2(lastN3);
  const double modelN1 = StepN1(fuelFlowKgs_);
  o.n3 = Blend(startEndN3_, modelN3);
  o.n2 = Blend(startEndN2_, modelN2);
  o.n1 = Blend(startEndN1_, modelN1);
  o.epr = StepEpr(o.n1);
  o.egt = StepEgt(o.fuelFlow) + inputs_.outsideAirTemp;
  const double minimumN3 = Blend(startEndN3_, idleN3_);
  const double minimumN2 = Blend(startEndN2_, idleN2_);
  const double minimumN1 = Blend(startEndN1_, idleN1_);
  o.n3 = Limit(minimumN3, o.n3, 200.0);
  o.n2 = Limit(minimumN2, o.n2, 200.0);
  o.n1 = Limit(minimumN1, o.n1, 200.0);
  o.thrust = LookUpThrust(n1Demand_, inputs_.trueAirspeed, inputs_.ambientRatio);
  ResetStart();
  ApplyFluctuation(frameCounter_);
  if (settleCounter_ > 0) {
    o.n1 = kSettleN1;
    o.n2 = kSettleN2;
    o.n3 = kSettleN3;
    blendWeight_ = 1.0;
  }
}

double Trent700Engine::Blend(double from, double to) {
  const double blended = (1.0 - blendWeight_) * from + blendWeight_ * to;
  blendWeight_ = Limit(0.0, blendWeight_ + dt_ / 100.0, 1.0);
  return blended;
}

void Trent700Engine::ResetStart() {
  startState_ = NOT;
  lightOff_ = false;
  startTimer_ = 0.0;
  retryCount_ = 0;
  assistedStart_ = false;
  abortLatch_ = false;
}

void Trent700Engine::SpoolDown(double dt) {
  SpoolDownOutputs(dt, true);
  SetN1(outputs_.n1);
  SetN2(outputs_.n2);
  ResetStart();
  StepFuelFlowFilter();
  if ((inputs_.startSelector && inputs_.startDemand && outputs_.egt < 190.0) ||
      (inputs_.runSwitch && inputs_.masterSwitch) || (inputs_.crankSelector && outputs_.n1 < 10.0)) {
    engineState_ = STARTING;
  }
}

double Trent700Engine::GetFuelFlowDemand(double lever, double ambientRatio, double oat) {
  return LookUpFuelFlowFactor(ambientRatio) * LookUpFuelFlow(lever, oat);
}

void Trent700Engine::SetSteadyPoint(double lever, double ambientRatio) {
  const double fuelFlow = GetFuelFlowDemand(lever, ambientRatio, inputs_.outsideAirTemp);
  const double n1 = GetN1Demand(fuelFlow / 3600.0);
  steadyState_.fuelFlow = fuelFlow;
  steadyState_.zero1 = 0.0;
  steadyState_.zero2 = 0.0;
  steadyState_.n1 = n1;
  steadyState_.epr = GetEprDemand(n1);
  steadyState_.lever = lever;
}

void Trent700Engine::SetSteadyPoint(double lever, double ambientRatio, double oat) {
  inputs_.outsideAirTemp = oat;
  SetSteadyPoint(lever, ambientRatio);
}

void Trent700Engine::SetRunningCondition() {
  BasicEngine::SetRunningCondition();
  settleCounter_ = kSettleFrames;
}

void Trent700Engine::SetThrustModelDefaults() { thrustConstants_ = {4.5, 0.1, 0.9, 1.0, 3.0, 2.4, 1.0}; }

double Trent700Engine::GetEprForLever(double lever) {
  return GetEprDemand(GetN1Demand(GetFuelFlowDemand(lever) / 3600.0));
}

void Trent700Engine::GetN1LimitData(N1LimitReferenceRecord* record) {
  if (record == nullptr) return;
  record->maximum = 1.69;
  record->reduced = 1.5;
  record->upperBreakpoint = 60.0;
  record->lowerBreakpoint = 0.0;
}

void Trent700Engine::UpdateFuelFlowCeiling() { BasicEngine::UpdateFuelFlowCeiling(); }

void Trent700Engine::InitialiseN1Filter() {
  BuildN1Tables();
  InitialiseFilterRecord(n1Filter_, kN1Coefficients);
}

void Trent700Engine::InitialiseN2Filter() {
  BuildN2Tables();
  InitialiseFilterRecord(n2Filter_, kN2Coefficients);
}

void Trent700Engine::InitialiseN3Filter() {
  BuildN3Tables();
  InitialiseFilterRecord(n3Filter_, kN3Coefficients);
}

void Trent700Engine::InitialiseFuelFlowFilter() {
  BuildFuelFlowTables();
  fuelFlowFactor_ = 1.0;
  InitialiseFilterRecord(fuelFlowFilter_, kFuelFlowCoefficients);
  fuelFlowCeiling_ = kStartCeiling;
}

void Trent700Engine::InitialiseEgtFilter() {
  BuildEgtTables();
  InitialiseFilterRecord(egtFilter_, kEgtCoefficients);
}

void Trent700Engine::InitialiseEprFilter() {
  BuildEprTables();
  InitialiseFilterRecord(eprOwnFilter_, kEprCoefficients);
}

double Trent700Engine::StepFuelFlow(double lever) {
  const double demand = GetFuelFlowDemand(lever, inputs_.ambientRatio, inputs_.outsideAirTemp);
  return StepFuelFlowFromDemand(demand * fuelFlowFactor_);
}

double Trent700Engine::UpdateRatingFuelFlow() {
  const double n1 = GetN1Demand(fuelFlowCeiling_ / 3600.0);
  const double epr = GetEprDemand(n1);
  fuelFlowCeiling_ += (inputs_.eprLimit - epr) * 100000.0 * dt_;
  fuelFlowCeiling_ = Limit(1000.0, fuelFlowCeiling_, maxFuelFlow_);
  return fuelFlowCeiling_;
}

// The table value plus a thousandth of its filtered copy, without a cap.
double Trent700Engine::StepEpr(double n1) {
  const double epr = LookUpEpr(n1, inputs_.outsideAirTemp);
  const double lag = StepRecord(eprOwnFilter_, epr);
  return epr + lag / 1000.0;
}

void Trent700Engine::StepEprFilter() { StepRecord(eprOwnFilter_, outputs_.epr); }

double Trent700Engine::GetEprDemand(double n1) { return LookUpEpr(n1, inputs_.outsideAirTemp); }
