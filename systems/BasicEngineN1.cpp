// The N1 spool: a rate-limited spool toward the N1 table's demand, then the
// N1 filter.
#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"
#include "systems/EngineIdents.h"

namespace {
constexpr EngineFilterCoefficients kN1Coefficients = {0, 1, 1, 0, 3, 1};  // (s + 1) / (3 s + 1)
constexpr double kN1Band = 8.0;  // percent from the target where the spool follows the difference
}  // namespace

const char* engine_idents::BasicEngineN1() { return "%Z% OV-P-0021-01 OV-P-0021-01 N1 $Revision: 1.1 $ "; }

void BasicEngine::InitialiseFilterRecord(EngineFilterRecord& record, const EngineFilterCoefficients& c) {
  record.tf = TransferFunction{c.b2, c.b1, c.b0, c.a2, c.a1, c.a0, 0.0, 0.0, 0.1};
  record.output = 0.0;
  TransferFunctionStep(0.0, 0.0, record.tf);
}

double BasicEngine::StepRecord(EngineFilterRecord& record, double input) {
  record.tf.dt = dt_;
  record.output = TransferFunctionStep(input, record.output, record.tf);
  return record.output;
}

double BasicEngine::MoveSpool(double spool, double target, double reference, double output, double rate,
                              double band, double floor) const {
  const double d = target - reference;
  if (d < band && d > -band) {
    spool += d * dt_ * 0.7;
  } else if (output > target) {
    spool -= rate * dt_ * 1.4;
  } else if (output < target) {
    spool += rate * dt_;
  }
  return Limit(floor, spool, 200.0);
}

void BasicEngine::InitialiseN1Filter() {
  BuildN1Tables();
  InitialiseFilterRecord(n1Filter_, kN1Coefficients);
}

double BasicEngine::StepN1(double input) {
  n1Demand_ = SpoolN1(input);
  const double lag = StepRecord(n1Filter_, n1Demand_);
  return n1Demand_ + 0.01 * lag;
}

// The rate and the band are taken at the clean N1 of the last frame, the
// direction from the published N1.
double BasicEngine::SpoolN1(double input) {
  const double target = GetN1Demand(input);
  const double clean = clean_.n1;
  n1SpoolRate_ = LookUpN1Rate(clean);
  n1Spool_ = MoveSpool(n1Spool_, target, clean, outputs_.n1, n1SpoolRate_, kN1Band, idleN1_);
  return n1Spool_;
}

void BasicEngine::SetN1(double n1) {
  n1Spool_ = n1;
  n1Filter_.output = n1;
}

double BasicEngine::GetN1Demand(double input) { return LookUpN1(input, 0.0); }
