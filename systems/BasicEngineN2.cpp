// The N2 spool: rate-limited toward the N2 table's demand, plain or through
// the N2 filter.
#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"
#include "systems/EngineIdents.h"

namespace {
constexpr EngineFilterCoefficients kN2Coefficients = {0, 1, 1, 0.5, 1, 1};  // (s + 1) / (0.5 s^2 + s + 1)
constexpr double kN2Band = 12.0;
}  // namespace

const char* engine_idents::BasicEngineN2() { return "%Z% OV-P-0021-01 OV-P-0021-01 N2 $Revision: 1.1 $ "; }

void BasicEngine::InitialiseN2Filter() {
  BuildN2Tables();
  InitialiseFilterRecord(n2Filter_, kN2Coefficients);
}

void BasicEngine::InitialiseN2FilterWith(double b2, double b1, double b0, double a2, double a1, double a0,
                                         double s1, double s2, double dt) {
  BuildN2Tables();
  n2Filter_.tf = TransferFunction{b2, b1, b0, a2, a1, a0, s1, s2, dt};
  n2Filter_.output = 0.0;
  TransferFunctionStep(0.0, 0.0, n2Filter_.tf);
}

// The filtered demand sets the band; the direction is judged against the
// unfiltered demand.
double BasicEngine::SpoolN2Filtered(double input) {
  const double demand = GetN2Demand(input);
  const double target = demand + StepRecord(n2Filter_, demand);
  const double n2 = outputs_.n2;
  n2SpoolRate_ = LookUpN2Rate(n2);
  const double d = target - n2;
  if (d < kN2Band && d > -kN2Band) {
    n2Spool_ += d * dt_ * 0.7;
  } else if (n2 > demand) {
    n2Spool_ -= n2SpoolRate_ * dt_ * 1.4;
  } else if (n2 < demand) {
    n2Spool_ += n2SpoolRate_ * dt_;
  }
  n2Spool_ = Limit(idleN2_, n2Spool_, 200.0);
  return n2Spool_;
}

double BasicEngine::StepN2(double input) { return StepRecord(n2Filter_, SpoolN2(input)); }

double BasicEngine::SpoolN2(double input) {
  const double target = GetN2Demand(input);
  n2SpoolRate_ = LookUpN2Rate(outputs_.n2);
  n2Spool_ = MoveSpool(n2Spool_, target, outputs_.n2, outputs_.n2, n2SpoolRate_, kN2Band, idleN2_);
  return n2Spool_;
}

double BasicEngine::GetN2Demand(double input) { return LookUpN2(input, 0.0); }

void BasicEngine::SetN2(double n2) {
  n2Spool_ = n2;
  n2Filter_.output = n2;
}

void BasicEngine::SetN2FilterState(double n2) {
  n2Filter_.tf.s1 = 0.0;
  n2Filter_.tf.s2 = n2 / 2.0;
  n2Filter_.output = n2;
  n2Filter_.tf.dt = dt_;
}
