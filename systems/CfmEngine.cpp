#include "systems/CfmEngine.h"

#include "lib/EngineeringFunctions.h"
#include "lib/Table.h"

namespace {
constexpr EngineFilterCoefficients kN1Coefficients = {0, 1, 1, 0, 3, 1};
constexpr EngineFilterCoefficients kN2Coefficients = {1, 0.5, 1, 2, 1, 1};
constexpr EngineFilterCoefficients kFuelFlowCoefficients = {1, 0.5, 1, 2, 1, 1};
constexpr EngineFilterCoefficients kEgtCoefficients = {0, 1, 1, 1, 7, 1};
constexpr double kThrustFactor = 0.98;
constexpr double kStartCeiling = 500.0;  // kg/h
constexpr double kFlightIdleAirspeed = 30.0;  // m/s
}  // namespace

CfmEngine::CfmEngine() = default;

CfmEngine::~CfmEngine() {
  DeleteFuelFlowTables();
  DeleteN2Tables();
  DeleteN1Tables();
  DeleteEgtTables();
}

bool CfmEngine::Initialise(int32_t engineIndex, double health, OV_P_0001_02_genericSim* record) {
  if (initialised_) return true;
  if (!BasicEngine::Initialise(engineIndex, health, record)) return false;
  outputs_ = EngineOutputs{};
  InitialiseFuelFlowFilter();
  InitialiseN1Filter();
  InitialiseN2Filter();
  InitialiseEgtFilter();
  engineState_ = STARTING;
  startState_ = NOT;
  ResetStartSequence();
  n1Fallback_ = 59.1;
  n2Fallback_ = 53.5;
  thrustFactor_ = kThrustFactor;
  initialised_ = true;
  return true;
}

void CfmEngine::Update(double dt) {
  if (!initialised_) return;
  if (frameCounter_ < 1) SetTypeName("CFM 6");
  ++frameCounter_;
  dt_ = dt;
  const double oat = inputs_.outsideAirTemp;
  idleN2_ = oat * 0.05 + 53.5;
  idleN1_ = oat * 0.01 + 21.4;
  maxFuelFlow_ = oat + kN2ReferenceFuelFlow;
  if (engineState_ != previousEngineState_) {
    SetN1(outputs_.n1);
    SetN2(outputs_.n2);
  }
  switch (engineState_) {
    case STOPPING:
      UpdateStopping(dt);
      break;
    case STARTING:
      UpdateStarting();
      break;
    case RUNNING:
      UpdateRunning();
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

void CfmEngine::UpdateStopping(double dt) {
  dt_ = dt;
  SpoolDown(dt);
}

void CfmEngine::UpdateStarting() {
  bool idleReached = false;
  if (inputs_.crankSelector) {
    startMode_ = CRANK_START;
    idleReached = CrankStartStep();
  } else if (!inputs_.manualStart) {
    startMode_ = AUTOMATIC_START;
    idleReached = AutoStartStep();
  } else {
    startMode_ = MANUAL_START;
    idleReached = ManualStartStep();
  }
  StepEgtFilter();
  StepFuelFlowFilter();
  if (idleReached) engineState_ = RUNNING;
  if (outputs_.n1 > 19.0 && inputs_.masterSwitch && inputs_.runSwitch) engineState_ = RUNNING;
  if (startState_ == STABLE) ApplyFluctuationScaled(frameCounter_, 0.2);
}

// A switch going off stops the engine from the next frame; this frame still runs.
void CfmEngine::UpdateRunning() {
  if (outputs_.n1 < 0.0 || !inputs_.masterSwitch || !inputs_.runSwitch) engineState_ = STOPPING;
  RunEngine();
}

void CfmEngine::RunEngine() {
  EngineOutputs& o = outputs_;
  const double factor = LookUpFuelFlowFactor(inputs_.ambientRatio);
  o.lever = inputs_.thrustLever;
  o.fuelFlow = StepFuelFlow(inputs_.thrustLever) * factor;
  o.n2 = StepN2(o.fuelFlow);
  o.n1 = StepN1(factor * fuelFlowKgs_);
  o.egt = StepEgt(o.fuelFlow) + inputs_.outsideAirTemp;
  o.n2 = Limit(idleN2_, o.n2, 200.0);
  o.n1 = Limit(idleN1_, o.n1, 200.0);
  o.thrust = LookUpThrust(n1Demand_, inputs_.trueAirspeed, inputs_.ambientRatio);
  ResetStartSequence();
  ApplyFluctuation(frameCounter_);
}

void CfmEngine::SpoolDown(double dt) {
  SpoolDownOutputs(dt, false);
  SetN1(outputs_.n1);
  SetN2(outputs_.n2);
  ResetStartSequence();
  StepFuelFlowFilter();
  if ((inputs_.startSelector && StartRequest() && outputs_.egt < 190.0) ||
      (inputs_.runSwitch && inputs_.masterSwitch) || (inputs_.manualStart && outputs_.n1 < 10.0)) {
    engineState_ = STARTING;
  }
}

void CfmEngine::ComputeSteadyStatePoint(double lever, double ambientRatio, double oat) {
  inputs_.outsideAirTemp = oat;
  inputs_.ambientRatio = ambientRatio;
  const double factor = LookUpFuelFlowFactor(ambientRatio);
  const double fuelFlow = GetFuelFlowDemand(lever) * factor;
  steadyState_.fuelFlow = fuelFlow;
  steadyState_.zero1 = 0.0;
  steadyState_.zero2 = 0.0;
  steadyState_.n1 = LookUpN1(fuelFlow / 3600.0, 0.0);
  steadyState_.epr = 0.0;
  steadyState_.lever = lever;
}

void CfmEngine::GetN1LimitData(N1LimitReferenceRecord* record) {
  if (record == nullptr) return;
  record->maximum = 101.0;
  record->reduced = 85.0;
  record->upperBreakpoint = 70.0;
  record->lowerBreakpoint = 0.0;
}

void CfmEngine::UpdateFuelFlowCeiling() { BasicEngine::UpdateFuelFlowCeiling(); }

void CfmEngine::InitialiseN1Filter() {
  BuildN1Tables();
  InitialiseFilterRecord(n1Filter_, kN1Coefficients);
}

void CfmEngine::InitialiseN2Filter() {
  BuildN2Tables();
  InitialiseFilterRecord(n2Filter_, kN2Coefficients);
}

void CfmEngine::InitialiseFuelFlowFilter() {
  BuildFuelFlowTables();
  fuelFlowFactor_ = 1.0;
  InitialiseFilterRecord(fuelFlowFilter_, kFuelFlowCoefficients);
  fuelFlowCeiling_ = kStartCeiling;
}

void CfmEngine::InitialiseEgtFilter() {
  BuildEgtTables();
  InitialiseFilterRecord(egtFilter_, kEgtCoefficients);
}

// The demand filtered, then held between the idle governor and the maximum
// and under the ceiling; the filter keeps the unheld value.
double CfmEngine::StepFuelFlow(double lever) {
  const double idleTarget = inputs_.trueAirspeed >= kFlightIdleAirspeed ? flightIdleN1_ : groundIdleN1_;
  UpdateIdleFuelFlow(idleTarget);
  fuelFlowFilter_.tf.dt = dt_;
  const double demand = LookUpFuelFlow(lever, inputs_.outsideAirTemp) * fuelFlowFactor_;
  const double filtered = TransferFunctionStep(demand, fuelFlowFilter_.output, fuelFlowFilter_.tf);
  const double held = Limit(idleFuelFlow_, filtered, maxFuelFlow_);
  fuelFlowResult_ = LimitFuelFlow(held);
  fuelFlowKgs_ = fuelFlowResult_ / 3600.0;
  fuelFlowFilter_.output = filtered;
  return fuelFlowResult_;
}

double CfmEngine::StepN2(double fuelFlow) {
  return StepRecord(n2Filter_, LookUpN2(fuelFlow / kN2ReferenceFuelFlow, 0.0));
}

void CfmEngine::UpdateN1LimitFuelFlow() { BasicEngine::UpdateN1LimitFuelFlow(); }
