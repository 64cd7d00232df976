#include "systems/Pw4000Engine.h"

#include "lib/EngineeringFunctions.h"
#include "lib/Table.h"

namespace {
constexpr EngineFilterCoefficients kN1Coefficients = {0, 1, 1, 0, 3, 1};
constexpr EngineFilterCoefficients kN2Coefficients = {1, 0.5, 1, 2, 1, 1};
constexpr EngineFilterCoefficients kFuelFlowCoefficients = {1, 0.5, 1, 2, 1, 1};
constexpr EngineFilterCoefficients kEgtCoefficients = {0, 1, 1, 1, 7, 1};
constexpr EngineFilterCoefficients kEprCoefficients = {1, 1, 1, 0.1, 1, 1};
constexpr double kN2ReferenceFuelFlow = 12787.0;  // kg/h at 1.0 on the N2 table axis
constexpr double kThrustFactor = 0.85;
constexpr double kStartCeiling = 500.0;  // kg/h
}  // namespace

const char* Pw4000Engine::GetHeaderIdent() { return "%Z% OV-P-0021 OV-P-0021-01 RrTrent $Revision: 1.1 $"; }
const char* Pw4000Engine::GetFfIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Ff $Revision: 1.1 $ "; }
const char* Pw4000Engine::GetEprIdent() { return "%Z% OV-P-0021-01 OV-P-0021-01 Epr $Revision: 1.1 $ "; }

Pw4000Engine::Pw4000Engine() = default;

Pw4000Engine::~Pw4000Engine() {
  fuelFlowTable_.reset();
  startFuelFlowTable_.reset();
  ambientFactorTable_.reset();
  n2Table_.reset();
  n1Table_.reset();
  egtTable_.reset();
  eprTable_.reset();
}

bool Pw4000Engine::Initialise(int32_t engineIndex, double health, OV_P_0001_02_genericSim* record) {
  if (initialised_) return true;
  if (!BasicEngine::Initialise(engineIndex, health, record)) return false;
  outputs_ = EngineOutputs{};
  InitialiseFuelFlowFilter();
  InitialiseN1Filter();
  InitialiseN2Filter();
  InitialiseEgtFilter();
  InitialiseEprFilter();
  engineState_ = STARTING;
  startState_ = NOT;
  ResetStart();
  n1Fallback_ = 59.1;
  n2Fallback_ = 53.5;
  thrustFactor_ = kThrustFactor;
  initialised_ = true;
  return true;
}

void Pw4000Engine::Update(double dt) {
  if (!initialised_) return;
  if (frameCounter_ < 1) SetTypeName("PW4000");
  ++frameCounter_;
  dt_ = dt;
  const double oat = inputs_.outsideAirTemp;
  idleN2_ = oat * 0.05 + 53.5;
  idleN1_ = oat * 0.01 + 21.4;
  idleN3_ = 0.0;
  maxFuelFlow_ = oat + kN2ReferenceFuelFlow;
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
}

void Pw4000Engine::StartingStep() {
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

// The running model; a switch going off stops the engine from the next frame.
void Pw4000Engine::RunningStep() {
  if (outputs_.n1 < 0.0 || !inputs_.masterSwitch || !inputs_.runSwitch) engineState_ = STOPPING;
  outputs_.lever = inputs_.thrustLever;
  outputs_.fuelFlow = StepFuelFlow(inputs_.thrustLever);
  outputs_.n3 = 0.0;
  outputs_.n2 = StepN2(outputs_.fuelFlow);
  outputs_.n1 = StepN1(fuelFlowKgs_);
  outputs_.epr = StepEpr(outputs_.n1);
  outputs_.egt = StepEgt(outputs_.fuelFlow) + inputs_.outsideAirTemp;
  outputs_.n3 = Limit(idleN3_, outputs_.n3, 200.0);
  outputs_.n2 = Limit(idleN2_, outputs_.n2, 200.0);
  outputs_.n1 = Limit(idleN1_, outputs_.n1, 200.0);
  outputs_.thrust = LookUpThrust(n1Demand_, inputs_.trueAirspeed, inputs_.ambientRatio);
  ResetStart();
  ApplyFluctuation(frameCounter_);
}

void Pw4000Engine::ResetStart() {
  startState_ = NOT;
  lightOff_ = false;
  startTimer_ = 0.0;
  retryCount_ = 0;
  assistedStart_ = false;
  abortLatch_ = false;
}

void Pw4000Engine::SpoolDown(double dt) {
  SpoolDownOutputs(dt, true);
  const EngineOutputs& o = outputs_;
  SetN1(o.n1);
  SetN2(o.n2);
  ResetStart();
  StepFuelFlowFilter();
  if ((inputs_.startSelector && inputs_.startDemand && o.egt < 190.0) ||
      (inputs_.runSwitch && inputs_.masterSwitch) || (inputs_.crankSelector && o.n1 < 10.0)) {
    engineState_ = STARTING;
  }
}

double Pw4000Engine::GetFuelFlowDemand(double lever, double ambientRatio, double oat) {
  return LookUpFuelFlowFactor(ambientRatio) * LookUpFuelFlow(lever, oat);
}

void Pw4000Engine::SetSteadyPoint(double lever, double ambientRatio) {
  SetSteadyPoint(lever, ambientRatio, inputs_.outsideAirTemp);
}

void Pw4000Engine::SetSteadyPoint(double lever, double ambientRatio, double oat) {
  const double fuelFlow = GetFuelFlowDemand(lever, ambientRatio, oat);
  const double n1 = GetN1Demand(fuelFlow / 3600.0);
  const double epr = GetEprDemand(n1);
  steadyState_.fuelFlow = fuelFlow;
  steadyState_.zero1 = 0.0;
  steadyState_.zero2 = 0.0;
  steadyState_.n1 = n1;
  steadyState_.epr = epr;
  steadyState_.lever = lever;
}

void Pw4000Engine::SetThrustModelDefaults() { thrustConstants_ = {4.5, 0.1, 0.9, 1.0, 3.0, 2.4, 1.0}; }

void Pw4000Engine::GetN1LimitData(N1LimitReferenceRecord* record) {
  if (record == nullptr) return;
  record->maximum = 1.69;
  record->reduced = 1.45;
  record->upperBreakpoint = 70.0;
  record->lowerBreakpoint = 0.0;
}

void Pw4000Engine::UpdateFuelFlowCeiling() { BasicEngine::UpdateFuelFlowCeiling(); }

void Pw4000Engine::InitialiseN1Filter() {
  BuildN1Tables();
  InitialiseFilterRecord(n1Filter_, kN1Coefficients);
}

void Pw4000Engine::InitialiseN2Filter() {
  BuildN2Tables();
  InitialiseFilterRecord(n2Filter_, kN2Coefficients);
}

void Pw4000Engine::InitialiseFuelFlowFilter() {
  BuildFuelFlowTables();
  fuelFlowFactor_ = 1.0;
  InitialiseFilterRecord(fuelFlowFilter_, kFuelFlowCoefficients);
  fuelFlowCeiling_ = kStartCeiling;
}

void Pw4000Engine::InitialiseEgtFilter() {
  BuildEgtTables();
  InitialiseFilterRecord(egtFilter_, kEgtCoefficients);
}

void Pw4000Engine::InitialiseEprFilter() {
  BuildEprTables();
  InitialiseFilterRecord(eprFilter_, kEprCoefficients);
  previousEpr_ = 0.0;
}

// The N2 table over fuel flow / 12787 through the N2 filter; the normalised
// input is kept for GetN2TableInput.
double Pw4000Engine::StepN2(double fuelFlow) {
  n2TableInput_ = fuelFlow / kN2ReferenceFuelFlow;
  return StepRecord(n2Filter_, LookUpN2(n2TableInput_, 0.0));
}

double Pw4000Engine::StepFuelFlow(double lever) {
  const double demand = GetFuelFlowDemand(lever, inputs_.ambientRatio, inputs_.outsideAirTemp);
  return StepFuelFlowFromDemand(demand * fuelFlowFactor_);
}

// Integrates the fuel-flow ceiling until its steady EPR is the EPR limit.
double Pw4000Engine::UpdateRatingFuelFlow() {
  const double n1 = GetN1Demand(fuelFlowCeiling_ / 3600.0);
  const double epr = GetEprDemand(n1);
  fuelFlowCeiling_ += (inputs_.eprLimit - epr) * 100000.0 * dt_;
  fuelFlowCeiling_ = Limit(3000.0, fuelFlowCeiling_, maxFuelFlow_);
  return fuelFlowCeiling_;
}

void Pw4000Engine::StepEprFilter() { BasicEngine::StepEprFilter(); }

double Pw4000Engine::GetEprDemand(double n1) { return LookUpEpr(n1, inputs_.outsideAirTemp); }
