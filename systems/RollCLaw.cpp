#include "systems/RollCLaw.h"

#include <cmath>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7010 RollCLaw.cpp $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7010 RollCLaw.h $Revision: 1.2 $ ";
constexpr double kDeflected = 0.01;
constexpr double kAileronLimit = 67.0;
constexpr double kRollInputLimit = 88.0;
}  // namespace

void RollCLaw::RegisterRevisionStrings() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kSourceIdent, kHeaderIdent});
}

RollCLaw::RollCLaw()
    : rateWashout_(EngineeringFilter::kWashout, 0.1, 0.1), protectionLag_(0.3) {
  Initialise();
}

void RollCLaw::Initialise() {
  rateGain_ = 0.2;
  holdGain_ = 1.0;
  integratorGain_ = 0.0001;
  upperBank_ = 30.0;
  lowerBank_ = -30.0;
  target_ = targetCopy_ = integrator_ = processedStick_ = 0.0;
  protectionsActive_ = false;
  rateWashout_.Reset(0.0);
  protectionLag_.Reset(0.0);
  shared_.fill(0.0);
}

void RollCLaw::Reset() {
  rateWashout_.Reset(0.0);
  protectionLag_.Reset(0.0);
}

void RollCLaw::Synchronise(double roll) {
  target_ = targetCopy_ = roll;
  integrator_ = 0.0;
}

double RollCLaw::GetRollGain() const { return Limit(0.0, 3.0 * (gainSchedule_ - 0.6), 0.9); }

double RollCLaw::ComputeNormal(double stick, double dt, const FccLawInputs& in) {
  const double p = in.rollRate;
  const double phi = in.roll;
  rateWashout_.Filter(p, dt);
  double s = stick;
  if (protectionsActive_) {
    const double predicted = phi + 3.0 * p;
    double factor = 1.0;
    if (phi <= 0.0 && s < 0.0) {
      factor = predicted - lowerBank_;
    } else if (phi > 0.0 && s > 0.0) {
      factor = upperBank_ - predicted;
    }
    s *= protectionLag_.Filter(Limit(0.0, factor, 1.0), dt);
  }
  const bool deflected = std::fabs(s) > kDeflected;
  upperBank_ = deflected ? 67.0 : 30.0;
  lowerBank_ = -upperBank_;
  double error = 0.0;
  double holdTerm = 0.0;
  if (deflected) {
    target_ = targetCopy_ = Limit(lowerBank_, phi, upperBank_);
    integrator_ = 0.0;
    error = s - rateGain_ * p;
  } else {
    target_ = Limit(lowerBank_, target_, upperBank_);
    targetCopy_ = Limit(lowerBank_, targetCopy_, upperBank_);
    integrator_ = Limit(-20.0, integrator_ + (target_ - phi) * holdGain_ * integratorGain_ * dt, 20.0);
    holdTerm = Limit(-30.0, targetCopy_ - phi, 30.0);
    error = holdTerm + integrator_ - rateGain_ * p - p;
  }
  processedStick_ = s;
  const double aileron = -Limit(-kAileronLimit, GetRollGain() * error, kAileronLimit);
  shared_ = {s, p, target_, integrator_, rateGain_ * p, aileron};
  return aileron;
}

double RollCLaw::ComputeDirect(double input, double dt, const FccLawInputs& in) {
  const double washed = rateWashout_.Filter(in.rollRate, dt);
  const double error = Limit(-kRollInputLimit, input, kRollInputLimit) - (washed * 1.0 + in.roll);
  return -Limit(-kAileronLimit, GetRollGain() * error, kAileronLimit);
}
