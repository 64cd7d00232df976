/*
 * Derives a set of air data from measured pressures and temperature in Step, or copies a set
 * handed over directly in SetFromTruth; both paths end in PublishOutputs. They write the same
 * working fields, so the path that ran last decides what is published. SetFromTruth takes what
 * SetDirectValues stored before it, and leaves the speed of sound and both filters as they were.
 */
#include "systems/ADC.h"

#include <cmath>

#include "lib/ConfigControl.h"

namespace {
bool registered = false;

constexpr EngineeringFilterDefinition kRateWashout{EngineeringFilter::kWashout, 1.0, 1.0, 1.0};
constexpr EngineeringFilterDefinition kAirspeedLag{EngineeringFilter::kLag, 0.3, 0.0, 1.0};
}  // namespace

void ADC::RegisterRevisionStrings() {
  ConfigControlRegisterModule(registered, "ADC Class ",
                              {"%Z% ADC OV-P-0001-02-7010 ADC $Revision: 1.7 $ ",
                               "%Z% ADC OV-P-0001-02-7010 ADC.h $Revision: 1.4 $ ",
                               "%Z% ADC OV-P-0001-02-7010 ADC_Out.h $Revision: 1.2 $ "});
}

ADC::ADC() : rateWashout_(kRateWashout), airspeedLag_(kAirspeedLag) {
  RegisterRevisionStrings();
  rateWashout_.Reset(0.0);
  airspeedLag_.Reset(0.0);
}

void ADC::Step(const AdcInputs& in) {
  atmosphere_.ComputeFromPressures(in.staticPressure, in.totalPressure, in.totalTemperature);
  atmosphere_.GetPressureData(measured_);
  pressureAltitude_ = measured_.pressureAltitude;
  // Taking off the standard altitude of the reference pressure moves the zero point with that
  // setting; the altitude rate below uses the uncorrected altitude, so a new setting causes no
  // false climb.
  baroAltitude_ = pressureAltitude_ - atmosphere_.PressureAltitude(in.referencePressure);
  calibratedAirspeed_ = airspeedLag_.Filter(measured_.calibratedAirspeed, in.dt);
  mach_ = measured_.mach;
  staticTemperature_ = measured_.staticTemperature - 273.15;
  totalTemperature_ = in.totalTemperature;
  // A washout that starts from zero state would report the whole altitude as
  // a climb; starting it settled on the altitude makes the rate start at 0.
  if (seedRateFilter_) {
    rateWashout_.Reset(pressureAltitude_);
    seedRateFilter_ = false;
  }
  altitudeRate_ = rateWashout_.Filter(pressureAltitude_, in.dt);
  speedOfSound_ = SpeedOfSound();
  PublishOutputs();
}

void ADC::SetFromTruth() {
  // Both altitudes take the one value handed over, so no reference-pressure correction applies on
  // this path.
  pressureAltitude_ = direct_.altitude;
  baroAltitude_ = direct_.altitude;
  calibratedAirspeed_ = direct_.calibratedAirspeed;
  totalTemperature_ = direct_.totalTemperature;
  staticTemperature_ = direct_.staticTemperature;
  mach_ = direct_.mach;
  altitudeRate_ = direct_.altitudeRate;
  PublishOutputs();
}

void ADC::PublishOutputs() {
  out_.pressureAltitude = pressureAltitude_;
  out_.baroAltitude = baroAltitude_;
  out_.altitudeRate = altitudeRate_;
  out_.calibratedAirspeed = calibratedAirspeed_;
  out_.speedOfSound = speedOfSound_;
  out_.mach = mach_;
  out_.totalTemperature = totalTemperature_;
  out_.staticTemperature = staticTemperature_;
  out_.altitudeRateCopy = altitudeRate_;
}

void ADC::ResetRateFilter() {
  rateWashout_.Reset(0.0);
  // The flag makes the next Step reset the washout again, this time on a real altitude;
  // altitudeRate_ keeps its last value until then.
  seedRateFilter_ = true;
}

double ADC::SpeedOfSound() const {
  const double t = measured_.staticTemperature;
  // Needs kelvin, hence measured_ and not the Celsius member. 288.15 K gives about 340.3 m/s, and
  // a temperature of zero or less gives 0.
  return t > 0.0 ? std::sqrt(kSpeedOfSoundFactor * t) : 0.0;
}
