/*
 * Models a standard atmosphere and converts between pressures, altitudes and airspeeds.
 * Construction loads a definition, derives the constants the formulas share, and then computes a
 * first set of air data; that order matters, as each stage reads the one before. The conversions
 * are const and work from their arguments and those constants. The air data methods instead pass
 * through FillAirData, which overwrites the object's current state, and CopyState then exports it.
 * Pressures are in pascals and temperatures in kelvins.
 */
#include "lib/CAtmosphere.h"

#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"

namespace {
constexpr double kMinAltitude = -1000.0;
constexpr double kMaxAltitude = 15000.0;
constexpr double kMaxTas = 700.0;
constexpr double kMinSeaLevelPressure = 95000.0;
constexpr double kMaxSeaLevelPressure = 105000.0;
// The two temperature limits are -40 and +40 degrees Celsius.
constexpr double kMinSeaLevelTemperature = 233.15;
constexpr double kMaxSeaLevelTemperature = 313.15;

// The supersonic search: impact pressure within 5 Pa, at most 10000 steps of
// at most 0.02 Mach.
constexpr double kSupersonicTolerance = 5.0;
constexpr int kSupersonicSteps = 10000;
// Mach change per pascal of error. The step limit of 0.02 takes effect above an error of 20000 Pa,
// while an error of 5 Pa moves the estimate by 0.000005.
constexpr double kSupersonicGain = 1e-6;
constexpr double kSupersonicMaxStep = 0.02;
}  // namespace

CAtmosphere::CAtmosphere() : CAtmosphere(false) {}

CAtmosphere::CAtmosphere(bool leaveConstantsUnset) : CGas(0) {
  // This branch runs the base class's constants alone; the sea-level values, the derived constants
  // and airData_ are not filled here.
  if (leaveConstantsUnset) {
    CGas::ComputeConstants();
    return;
  }
  // The definition comes first because the actual sea level is copied from p0_ and t0_, and
  // ComputeConstants derives its values from the same members.
  SetStandardConstants();
  actualSeaLevelPressure_ = p0_;
  actualSeaLevelTemperature_ = t0_;
  ComputeConstants();
  Initialise();
}

CAtmosphere::CAtmosphere(const AtmosphereDefinition& definition)
    : CGas(definition.gamma, definition.gasConstant) {
  ApplyDefinition(definition);
  // The actual sea level starts at the definition's standard one, so that
  // GetAirData works on a defined atmosphere from the start.
  actualSeaLevelPressure_ = p0_;
  actualSeaLevelTemperature_ = t0_;
  ComputeConstants();
  Initialise();
}

CAtmosphere::~CAtmosphere() = default;

void CAtmosphere::SetStandardConstants() { ApplyDefinition(AtmosphereDefinition{}); }

void CAtmosphere::ApplyDefinition(const AtmosphereDefinition& definition) {
  p0_ = definition.seaLevelPressure;
  rho0_ = definition.seaLevelDensity;
  t0_ = definition.seaLevelTemperature;
  lapseRate_ = definition.lapseRate;
  a0_ = definition.seaLevelSpeedOfSound;
  tropopauseTemperature_ = definition.tropopauseTemperature;
  tropopauseHeight_ = definition.tropopauseHeight;
  tropopausePressure_ = definition.tropopausePressure;
}

void CAtmosphere::ComputeConstants() {
  CGas::ComputeConstants();
  const double g = units::kGravityModel;
  // The exponent of the pressure law below the tropopause. With a gas constant of 287.05, a lapse
  // rate of -0.0065 and a gravity of 9.80665 it is about 0.190, and its inverse about 5.256. The
  // lapse rate must not be zero, since both t0OverL_ and oneOverN_ would then divide by zero.
  n_ = -gasConstant_ * lapseRate_ / g;
  t0OverL_ = t0_ / lapseRate_;
  scaleHeight_ = gasConstant_ * tropopauseTemperature_ / g;
  oneOverN_ = 1.0 / n_;
  oneOverH_ = 1.0 / scaleHeight_;
  gp1Over2_ = (gamma_ + 1.0) / 2.0;
  twoGammaOverGp1_ = 2.0 * gamma_ / (gamma_ + 1.0);
  gm1OverGp1_ = (gamma_ - 1.0) / (gamma_ + 1.0);
  // Gamma must differ from 1 here and in twoGammaOverGm1_. At 1.4 they are -2.5 and 7.
  oneOverOneMinusGamma_ = 1.0 / (1.0 - gamma_);
  gm1OverGamma_ = (gamma_ - 1.0) / gamma_;
  twoGammaOverGm1_ = 2.0 * gamma_ / (gamma_ - 1.0);
  casFactor_ = (p0_ / rho0_) * twoGammaOverGm1_;
}

void CAtmosphere::Initialise() {
  ComputeStandardAirData(0.0, 0.0);
  CopyState(airData_);
}

// ---- ISA -------------------------------------------------------------------

double CAtmosphere::GetPressure(double altitude) const {
  // Temperature is constant from the tropopause up, so pressure falls exponentially: one scale
  // height higher leaves about 37 percent of it.
  if (altitude >= tropopauseHeight_)
    return tropopausePressure_ * std::exp((tropopauseHeight_ - altitude) * oneOverH_);
  // t0OverL_ is negative for a falling temperature, so the base shrinks with height. With 288.15
  // K, 101325 Pa and -0.0065 K per metre, 5000 m gives a base of about 0.887 and a pressure of
  // about 54 kPa.
  return p0_ * std::pow(1.0 + altitude / t0OverL_, oneOverN_);
}

double CAtmosphere::GetTemperature(double altitude) const {
  if (altitude >= tropopauseHeight_) return tropopauseTemperature_;
  return t0_ + lapseRate_ * altitude;
}

// Inverts GetPressure, choosing the branch by the tropopause pressure instead of the height. Zero
// or negative pressure has no logarithm and gives -1.
double CAtmosphere::PressureToAltitude(double pressure) const {
  if (pressure <= 0.0) return -1.0;
  if (pressure <= tropopausePressure_) {
    const double ratio = pressure / tropopausePressure_;
    const double logarithm = ratio >= 1.0 ? 0.0 : std::log(ratio);
    // The logarithm is zero or negative here, so the height rises as pressure drops: half the
    // tropopause pressure lies about 0.693 scale heights above it.
    return tropopauseHeight_ - scaleHeight_ * logarithm;
  }
  return t0OverL_ * (std::pow(pressure / p0_, n_) - 1.0);
}

double CAtmosphere::CalcPressureAltitude() const { return PressureToAltitude(staticPressure_); }

// ---- impact pressure and airspeeds -------------------------------------------

double CAtmosphere::SupersonicImpactPressure(double mach, double pressure) const {
  // The Rayleigh formula for a probe behind a normal shock. At Mach 1 and gamma 1.4 the second
  // power is 1 and the first about 1.893, so the result is 0.893 times the pressure. The subsonic
  // formula gives the same there, so the two branches meet without a jump.
  const double m2 = mach * mach;
  return pressure * (std::pow(gp1Over2_ * m2, gammaOverGm1_) *
                         std::pow(twoGammaOverGp1_ * m2 - gm1OverGp1_, oneOverOneMinusGamma_) -
                     1.0);
}

double CAtmosphere::GetImpactPressure() const {
  // Works from the stored state, so the Mach number, airspeed, pressure and density must be set
  // before the call.
  if (mach_ <= 1.0) return ImpactPressure(trueAirspeed_, staticPressure_, density_);
  return SupersonicImpactPressure(mach_, staticPressure_);
}

double CAtmosphere::CasToImpactPressure(double cas) const {
  // Calibrated airspeed is defined at sea level, hence a0_ and p0_ whatever the aircraft's height.
  if (cas >= a0_) return SupersonicImpactPressure(cas / a0_, p0_);
  return ImpactPressure(cas, p0_, rho0_);
}

double CAtmosphere::ImpactPressureToCas(double impactPressure) const {
  if (impactPressure < 0.0) return -1.0;
  // With 101325 Pa and 1.225 kg per cubic metre, an impact pressure of 6125 Pa gives x of about
  // 0.0169 and a speed of about 99 m/s.
  const double x = std::pow(impactPressure / p0_ + 1.0, gm1OverGamma_) - 1.0;
  // No impact pressure is an aircraft at rest.
  if (x <= 0.0) return 0.0;
  return std::sqrt(x * casFactor_);
}

double CAtmosphere::SubsonicImpactPressureToTas(double impactPressure, double pressure,
                                                double density) const {
  // The small terms keep a zero density or pressure from dividing by zero. A negative impact
  // pressure makes the radicand negative, which is answered with -1.
  const double radicand = (pressure / (density + 1e-10)) * twoGammaOverGm1_ *
                          (std::pow(impactPressure / (pressure + 1e-10) + 1.0, gm1OverGamma_) - 1.0);
  if (radicand < 0.0) return -1.0;
  return std::sqrt(radicand);
}

// The supersonic formula is not solved for Mach directly, so above Mach 1 the value is searched
// for in small steps.
double CAtmosphere::ImpactPressureToTas(double impactPressure, double pressure, double density,
                                        double speedOfSound) const {
  const double atMachOne = SupersonicImpactPressure(1.0, pressure);
  if (impactPressure <= atMachOne) return SubsonicImpactPressureToTas(impactPressure, pressure, density);
  double mach = 1.0;
  double estimate = 0.0;
  // The estimate starts at 0 so that the first pass runs.
  for (int step = 0; std::fabs(impactPressure - estimate) > kSupersonicTolerance && step < kSupersonicSteps;
       ++step) {
    estimate = SupersonicImpactPressure(mach, pressure);
    // At 101325 Pa and an impact pressure of 200000 Pa, the first estimate is about 90476 Pa; the
    // error would move Mach by 0.11, but the limit allows 0.02. Mach is moved after its estimate
    // is taken, so on reaching the tolerance the result is at most 0.000005 past the Mach tested.
    mach += LimitValue((impactPressure - estimate) * kSupersonicGain, kSupersonicMaxStep,
                            -kSupersonicMaxStep);
  }
  return mach * speedOfSound;
}

double CAtmosphere::MachFromImpactPressure(double pressure, double impactPressure) const {
  if (pressure <= 0.0) return -1.0;
  if (impactPressure <= 0.0) return 0.0;
  // The factor 5 is 2 / (gamma - 1) for a gamma of 1.4. An impact pressure of 0.893 times the
  // static pressure gives 1.893 raised to 0.286, about 1.2, and so Mach 1.
  return std::sqrt(5.0 * (std::pow(impactPressure / pressure + 1.0, gm1OverGamma_) - 1.0));
}

double CAtmosphere::CalcMach(double tas, double speedOfSound, double /*ignored*/) const {
  return tas / speedOfSound;
}

double CAtmosphere::StaticTemperature(double totalTemperature, double mach) const {
  if (totalTemperature <= 0.0) return -1.0;
  // At Mach 0.8 and gamma 1.4 the divisor is 1.128, so a total temperature of 250 K gives about
  // 221.6 K.
  return totalTemperature / (1.0 + (gamma_ - 1.0) / 2.0 * mach * mach);
}

double CAtmosphere::TotalTemperature(double staticTemperature, double mach, double recovery) const {
  if (staticTemperature <= 0.0) return -1.0;
  // The recovery factor scales only the rise due to speed: 1 gives the full total temperature, 0
  // the static one.
  return staticTemperature * (1.0 + (gamma_ - 1.0) / 2.0 * mach * mach * recovery);
}

// ---- conversions at an ISA altitude --------------------------------------------

double CAtmosphere::CalcTasFromCas(double cas, double altitude) const {
  const double pressure = GetPressure(altitude);
  const double temperature = GetTemperature(altitude);
  const double density = DensityAt(temperature, pressure);
  const double speedOfSound = SpeedOfSound(temperature);
  // Impact pressure links the two speeds: it is found from the calibrated airspeed at sea level,
  // then turned into a true airspeed with the pressure and density at altitude.
  return ImpactPressureToTas(CasToImpactPressure(cas), pressure, density, speedOfSound);
}

double CAtmosphere::TasToCas(double tas, double altitude) const {
  const double pressure = GetPressure(altitude);
  const double density = DensityAt(GetTemperature(altitude), pressure);
  return ImpactPressureToCas(ImpactPressure(tas, pressure, density));
}

double CAtmosphere::CalcTasFromMach(double mach, double altitude, double /*unusedFactor*/) const {
  return mach * SpeedOfSound(GetTemperature(altitude));
}

double CAtmosphere::TasToMach(double tas, double altitude) const {
  const double speedOfSound = SpeedOfSound(GetTemperature(altitude));
  if (speedOfSound <= 0.0) return 0.0;
  return tas / speedOfSound;
}

double CAtmosphere::MachToCas(double mach, double altitude) const {
  return TasToCas(MachToTas(mach, altitude), altitude);
}

double CAtmosphere::PressureToTas(double pressure, double altitude, bool isTotalPressure) const {
  const double staticPressure = GetPressure(altitude);
  const double temperature = GetTemperature(altitude);
  const double density = DensityAt(temperature, staticPressure);
  const double speedOfSound = SpeedOfSound(temperature);
  // A total pressure below the static one gives a negative impact pressure, which ends as -1 in
  // the subsonic formula.
  const double impactPressure = isTotalPressure ? pressure - staticPressure : pressure;
  return ImpactPressureToTas(impactPressure, staticPressure, density, speedOfSound);
}

double CAtmosphere::TasFromTotalPressure(double totalPressure, double altitude) const {
  return PressureToTas(totalPressure, altitude, true);
}

double CAtmosphere::TasFromImpactPressure(double impactPressure, double altitude) const {
  return PressureToTas(impactPressure, altitude, false);
}

double CAtmosphere::IncompressibleTasFromTotalPressure(double totalPressure, double altitude) const {
  const double pressure = GetPressure(altitude);
  if (totalPressure < pressure) return -1.0;
  // Bernoulli's equation without compressibility: 6125 Pa of difference at a density of 1.225
  // gives 100 m/s, where the compressible formula gives about 99.
  const double radicand = 2.0 * (totalPressure - pressure) / DensityAt(GetTemperature(altitude), pressure);
  if (radicand < 0.0) return -1.0;
  return std::sqrt(radicand);
}

double CAtmosphere::TasFromDynamicPressure(double dynamicPressure, double altitude) const {
  const double radicand =
      2.0 * dynamicPressure / DensityAt(GetTemperature(altitude), GetPressure(altitude));
  if (radicand < 0.0) return -1.0;
  return std::sqrt(radicand);
}

// ---- air data ---------------------------------------------------------------

void CAtmosphere::ComputeAirData(double altitude, double tas) {
  const double pressure = GetPressure(altitude);  // at the standard sea level
  // Must be stored before the next call, because CalcPressureAltitude reads this member.
  staticPressure_ = pressure;
  const double pressureAltitude = CalcPressureAltitude();
  FillAirData(altitude, tas, pressure, pressureAltitude, GetTemperature(pressureAltitude));
}

void CAtmosphere::ComputeActualAirData(double altitude, double tas) {
  // The second term is the height at which the standard atmosphere has the actual sea-level
  // pressure. For 100000 Pa against a standard 101325 Pa it is about 111 m, so an altitude of 1000
  // m is treated as about 1111 m.
  const double pressureAltitude =
      PressureToAltitude(GetPressure(altitude)) + PressureToAltitude(actualSeaLevelPressure_);
  const double pressure = GetPressure(pressureAltitude);
  // The ISA temperature shifted by the sea-level deviation.
  const double temperature = GetTemperature(pressureAltitude) - (t0_ - actualSeaLevelTemperature_);
  FillAirData(altitude, tas, pressure, pressureAltitude, temperature);
}

void CAtmosphere::FillAirData(double /*altitude*/, double tas, double pressure, double pressureAltitude,
                              double temperature) {
  // The order matters from here on: Density takes no arguments and so relies on stored state, and
  // GetImpactPressure reads the airspeed, density and Mach number set above it.
  staticPressure_ = pressure;
  pressureAltitude_ = pressureAltitude;
  trueAirspeed_ = tas;
  staticTemperature_ = temperature;
  density_ = Density();
  densityRatio_ = density_ / rho0_;
  speedOfSound_ = SpeedOfSound(temperature);
  mach_ = tas / speedOfSound_;
  impactPressure_ = GetImpactPressure();
  totalPressure_ = staticPressure_ + impactPressure_;
  totalTemperature_ = TotalTemperature(staticTemperature_, mach_, 1.0);
  // The same impact pressure is read back with the sea-level constants, which is what makes the
  // speed a calibrated one.
  calibratedAirspeed_ = mach_ <= 1.0 ? SubsonicImpactPressureToTas(impactPressure_, p0_, rho0_)
                                     : ImpactPressureToTas(impactPressure_, p0_, rho0_, a0_);
  // At a quarter of the sea-level density the equivalent airspeed is half the true one. The
  // dynamic pressure below therefore equals half the actual density times the true airspeed
  // squared.
  equivalentAirspeed_ = std::sqrt(densityRatio_) * tas;
  dynamicPressure_ = 0.5 * rho0_ * equivalentAirspeed_ * equivalentAirspeed_;
}

void CAtmosphere::CopyState(AtmosphereData& out) const {
  out.impactPressure = impactPressure_;
  out.staticPressure = staticPressure_;
  out.totalPressure = totalPressure_;
  out.trueAirspeed = trueAirspeed_;
  out.calibratedAirspeed = calibratedAirspeed_;
  out.equivalentAirspeed = equivalentAirspeed_;
  out.staticTemperature = staticTemperature_;
  out.totalTemperature = totalTemperature_;
  out.density = density_;
  out.speedOfSound = speedOfSound_;
  out.mach = mach_;
  out.densityRatio = densityRatio_;
  out.dynamicPressure = dynamicPressure_;
  out.pressureAltitude = pressureAltitude_;
  out.staticTemperatureC = staticTemperature_ - units::kKelvinAtZeroCelsius;
}

void CAtmosphere::GetAirData(double altitude, double tas, AtmosphereData& out) {
  // Limit takes the lower bound, the value, then the upper bound, unlike LimitValue, which takes
  // the value first. An altitude of 20000 is computed as 15000. The call replaces the object's
  // current state as well as filling out.
  ComputeActualAirData(Limit(kMinAltitude, altitude, kMaxAltitude), Limit(0.0, tas, kMaxTas));
  CopyState(out);
}

void CAtmosphere::UpdateAirData(double altitude, double tas) { GetAirData(altitude, tas, airData_); }

void CAtmosphere::UpdateStandardAirData(double altitude, double tas) {
  ComputeStandardAirData(altitude, tas);
  CopyState(airData_);
}

void CAtmosphere::SetSeaLevelConditions(double pressure, double temperature) {
  // Takes effect at the next GetAirData; nothing is recomputed here.
  actualSeaLevelPressure_ = Limit(kMinSeaLevelPressure, pressure, kMaxSeaLevelPressure);
  actualSeaLevelTemperature_ = Limit(kMinSeaLevelTemperature, temperature, kMaxSeaLevelTemperature);
}

void CAtmosphere::SetStandardSeaLevel(double pressure, double temperature) {
  // Moves the standard reference that the ISA formulas start from, not the actual conditions of
  // the day.
  p0_ = Limit(kMinSeaLevelPressure, pressure, kMaxSeaLevelPressure);
  t0_ = Limit(kMinSeaLevelTemperature, temperature, kMaxSeaLevelTemperature);
}

// Fills measured_ alone and leaves the current air data untouched. The order matters: the airspeed
// needs the pressure altitude, and the static temperature needs the Mach number.
void CAtmosphere::ComputeFromPressures(double staticPressure, double totalPressure,
                                       double totalTemperature) {
  measured_.pressureAltitude = PressureToAltitude(staticPressure);
  double impactPressure = totalPressure - staticPressure;
  // A total pressure below the static one is taken as standing still, so the calibrated airspeed
  // becomes 0 instead of -1.
  if (impactPressure < 0.0) impactPressure = 0.0;
  measured_.mach = MachFromImpactPressure(staticPressure, impactPressure);
  measured_.calibratedAirspeed = ImpactPressureToCas(impactPressure);
  measured_.trueAirspeed = PressureToTas(impactPressure, measured_.pressureAltitude, false);
  measured_.staticTemperature = StaticTemperature(totalTemperature, measured_.mach);
}
