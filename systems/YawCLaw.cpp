#include "systems/YawCLaw.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7010 YawCLaw.cpp $Revision: 1.2 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7010 YawCLaw.h $Revision: 1.1 $ ";
}  // namespace

void YawCLaw::RegisterRevisionStrings() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kSourceIdent, kHeaderIdent});
}

YawCLaw::YawCLaw() : damperWashout_(EngineeringFilter::kWashout, 1.0, 1.0) { Initialise(); }

void YawCLaw::Initialise() {
  rudderLimit_ = 25.0;
  damperWashout_.Reset(0.0);
}

void YawCLaw::Reset() { damperWashout_.Reset(0.0); }

double YawCLaw::Compute(double input, double dt, const FccLawInputs& in) {
  const double damper = damperWashout_.Filter(in.signal13 * units::kDegreesPerRadian, dt);
  return Limit(-rudderLimit_, damper + input, rudderLimit_);
}
