// The fuel control: the lever's demand through the fuel-flow filter, held
// between the idle governor and the maximum, then under the ceiling of the
// N1-limit or rating governor.
#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"
#include "systems/EngineIdents.h"

namespace {
constexpr EngineFilterCoefficients kFuelFlowCoefficients = {0, 1, 1, 1, 1, 1};  // (s + 1) / (s^2 + s + 1)
constexpr double kStartCeiling = 500.0;         // kg/h
constexpr double kIdleFuelFlowFloor = 200.0;    // kg/h
constexpr double kN1CeilingFloor = 3000.0;      // kg/h
constexpr double kFilterIdleFuelFlow = 400.0;   // kg/h
constexpr double kFlightIdleAirspeed = 30.0;    // m/s
constexpr double kGovernorGain = 100.0;         // kg/h per percent per second
}  // namespace

const char* engine_idents::BasicEngineFf() { return "%Z% OV-P-0021-01 OV-P-0021-01 Ff $Revision: 1.1 $ "; }

void BasicEngine::InitialiseFuelFlowFilter() { InitialiseFuelFlowFilterWith(kFuelFlowCoefficients); }

void BasicEngine::InitialiseFuelFlowFilterWith(const EngineFilterCoefficients& c) {
  BuildFuelFlowTables();
  fuelFlowFactor_ = 1.0;
  InitialiseFilterRecord(fuelFlowFilter_, c);
  fuelFlowCeiling_ = kStartCeiling;
}

double BasicEngine::GetFuelFlowDemand(double lever) { return LookUpFuelFlow(lever, inputs_.outsideAirTemp); }

double BasicEngine::LimitFuelFlow(double fuelFlow) {
  UpdateFuelFlowCeiling();
  return Limit(minimumFuelFlow_, fuelFlow, fuelFlowCeiling_);
}

void BasicEngine::UpdateFuelFlowCeiling() {
  if (inputs_.n1Mode) {
    UpdateN1LimitFuelFlow();
  } else {
    UpdateRatingFuelFlow();
  }
}

void BasicEngine::StepFuelFlowFilter() {
  StepRecord(fuelFlowFilter_, outputs_.fuelFlow);
  idleFuelFlow_ = kFilterIdleFuelFlow;
}

double BasicEngine::StepFuelFlow(double lever) {
  return StepFuelFlowFromDemand(LookUpFuelFlow(lever, inputs_.outsideAirTemp) * fuelFlowFactor_);
}

double BasicEngine::StepFuelFlowBelow(double lever, double maximum) {
  const double demand = LookUpFuelFlow(lever, inputs_.outsideAirTemp) * fuelFlowFactor_;
  return StepFuelFlowFromDemand(Limit(0.0, demand, maximum));
}

double BasicEngine::StepFuelFlowFromDemand(double demand) {
  const double idleTarget = inputs_.trueAirspeed >= kFlightIdleAirspeed ? flightIdleN1_ : groundIdleN1_;
  UpdateIdleFuelFlow(idleTarget);
  const double lag = StepRecord(fuelFlowFilter_, demand);
  const double held = Limit(idleFuelFlow_, demand + 0.01 * lag, maxFuelFlow_);
  fuelFlowResult_ = LimitFuelFlow(held);
  fuelFlowKgs_ = fuelFlowResult_ / 3600.0;
  return fuelFlowResult_;
}

// Integrates the idle fuel flow until its steady N1 is the idle target.
double BasicEngine::UpdateIdleFuelFlow(double idleN1Target) {
  const double n1 = GetN1Demand(idleFuelFlow_ / 3600.0);
  idleFuelFlow_ += (idleN1Target - n1) * kGovernorGain * dt_;
  idleFuelFlow_ = Limit(kIdleFuelFlowFloor, idleFuelFlow_, maxFuelFlow_);
  return idleFuelFlow_;
}

void BasicEngine::UpdateN1LimitFuelFlow() {
  const double n1 = GetN1Demand(fuelFlowCeiling_ / 3600.0);
  fuelFlowCeiling_ += (inputs_.n1Limit - n1) * kGovernorGain * dt_;
  fuelFlowCeiling_ = Limit(kN1CeilingFloor, fuelFlowCeiling_, maxFuelFlow_);
}
