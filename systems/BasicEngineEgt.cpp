// The EGT rise above OAT: the EGT table over fuel flow through the EGT filter.
#include "systems/BasicEngine.h"
#include "systems/EngineIdents.h"

namespace {
constexpr EngineFilterCoefficients kEgtCoefficients = {0, 1, 1, 1, 7, 1};  // (s + 1) / (s^2 + 7 s + 1)
}

const char* engine_idents::BasicEngineEgt() { return "%Z% OV-P-0021-01 OV-P-0021-01 Egt $Revision: 1.1 $ "; }

void BasicEngine::InitialiseEgtFilter() {
  BuildEgtTables();
  InitialiseFilterRecord(egtFilter_, kEgtCoefficients);
}

double BasicEngine::StepEgt(double fuelFlow) {
  egtFilter_.tf.dt = dt_;
  return FilterEgt(LookUpEgt(fuelFlow / egtReferenceFuelFlow_, 0.0));
}

// Keeps the filter and the lag on the EGT the start sequence sets, so the
// running model continues from it.
void BasicEngine::StepEgtFilter() {
  StepRecord(egtFilter_, outputs_.egt);
  if (egtLag_) egtLag_->Reset(outputs_.egt);
}

double BasicEngine::FilterEgt(double egtRise) { return StepRecord(egtFilter_, egtRise); }
