/*
 * Computes sound speed, density, pressure and impact pressure of a perfect gas from gamma and R.
 * Both constructors end by deriving the cached constants that SpeedOfSound and ImpactPressure
 * read, so ComputeConstants has to run again after gamma_ or gasConstant_ changes. Density works
 * on the stored temperature and pressure, the other formulas on their arguments.
 */
#include "lib/CGas.h"

#include <cmath>

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kGasIdent = "%Z% CGas OV2010:01 CGas $Revision: 1.4 $ ";
constexpr const char* kDensityIdent = "%Z% CGas OV2010:02 density $Revision: 1.2 $ ";
constexpr const char* kPressureIdent = "%Z% CGas OV2010:03 Pressure $Revision: 1.2 $ ";
constexpr const char* kSpeedIdent = "%Z% CGas OV2010:04 GasSpeed $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent = "%Z% CGas OV2010:05 CGas $Revision: 1.3 $ ";
constexpr const char* kStructuresIdent = "%Z% CGas OV2010:06 CGasStructures $Revision: 1.2 $ ";
constexpr const char* kConstantsIdent = "%Z% CGas OV2010:07 GasConstants $Revision: 1.1 $ ";

void ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "Gas Class ",
                              {kGasIdent, kDensityIdent, kPressureIdent, kSpeedIdent, kHeaderIdent,
                               kStructuresIdent, kConstantsIdent});
}
}  // namespace

CGas::CGas(int32_t flag) {
  ReportRevision();
  if (flag != 0) {
    gamma_ = 0.0;
    gasConstant_ = 0.0;
  }
  ComputeConstants();
}

CGas::CGas(double gamma, double gasConstant) : gamma_(gamma), gasConstant_(gasConstant) {
  ReportRevision();
  ComputeConstants();
}

CGas::~CGas() = default;

void CGas::ComputeConstants() {
  gammaR_ = gamma_ * gasConstant_;
  gm1Over2Gamma_ = (gamma_ - 1.0) / (2.0 * gamma_);
  gammaOverGm1_ = gamma_ / (gamma_ - 1.0);
}

double CGas::SpeedOfSound(double temperature) const {
  if (temperature <= 0.0) return -1.0;
  // Air at 288.15 K gives sqrt(401.87 * 288.15), about 340.29 m/s.
  return std::sqrt(gammaR_ * temperature);
}

double CGas::Density() const { return DensityAt(staticTemperature_, staticPressure_); }

double CGas::DensityAt(double temperature, double pressure) const {
  // A zero in either input stops here, before it could reach the division.
  if (pressure * temperature <= 0.0) return -1.0;
  return pressure / (gasConstant_ * temperature);
}

double CGas::PressureAt(double temperature, double density) const {
  const double pressure = density * gasConstant_ * temperature;
  if (pressure <= 0.0) return -1.0;
  return pressure;
}

double CGas::ImpactPressure(double speed, double pressure, double density) const {
  // Compressible pitot relation: for gamma 1.4 the exponent is 3.5 and the bracket equals (1 + 0.2
  // M^2)^3.5 - 1. The 1e-10 keeps the quotient finite at zero pressure and is negligible
  // otherwise.
  return pressure *
         (std::pow(1.0 + speed * speed * gm1Over2Gamma_ * density / (pressure + 1e-10), gammaOverGm1_) - 1.0);
}
