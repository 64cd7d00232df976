// The EPR: the EPR table over N1 and OAT plus at most 0.02 of the filter.
// The EPR filter keeps its output in the previous-EPR member.
#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"
#include "systems/EngineIdents.h"

namespace {
constexpr EngineFilterCoefficients kEprCoefficients = {0, 1, 1, 1, 1, 1};  // (s + 1) / (s^2 + s + 1)
}

const char* engine_idents::BasicEngineEpr() { return "%Z% OV-P-0021-01 OV-P-0021-01 Epr $Revision: 1.1 $ "; }

void BasicEngine::InitialiseEprFilter() {
  BuildEprTables();
  InitialiseFilterRecord(eprFilter_, kEprCoefficients);
  previousEpr_ = 0.0;
}

double BasicEngine::StepEpr(double value) {
  const double epr = LookUpEpr(value, inputs_.outsideAirTemp);
  eprFilter_.tf.dt = dt_;
  eprLag_ = TransferFunctionStep(epr, previousEpr_, eprFilter_.tf);
  previousEpr_ = eprLag_;
  return epr + Limit(-0.02, eprLag_ / 1000.0, 0.02);
}

void BasicEngine::StepEprFilter() {
  eprFilter_.tf.dt = dt_;
  previousEpr_ = TransferFunctionStep(outputs_.epr, previousEpr_, eprFilter_.tf);
}
