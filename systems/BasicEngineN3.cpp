// The N3 spool of the three-spool types: the N3 table through the N3 filter.
#include "systems/BasicEngine.h"
#include "systems/EngineIdents.h"

namespace {
constexpr double kN3ReferenceFuelFlow = 14000.0;  // kg/h at 1.0 on the N3 table axis
}

const char* engine_idents::BasicEngineN3() { return "%Z% OV-P-0021-01 OV-P-0021-01 N3 $Revision: 1.1 $ "; }

double BasicEngine::StepN3(double fuelFlow) { return StepRecord(n3Filter_, GetN3Demand(fuelFlow)); }

double BasicEngine::GetN3Demand(double fuelFlow) { return LookUpN3(fuelFlow / kN3ReferenceFuelFlow, 0.0); }

void BasicEngine::SetN3(double n3) {
  n3Filter_.tf.s1 = n3 / 5.0;
  n3Filter_.tf.s2 = n3;
  n3Filter_.output = n3;
}
