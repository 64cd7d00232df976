#pragma once
// The computing core of one air data computer: from measured static and
// total pressure and total air temperature it derives pressure and
// baro-corrected altitude, altitude rate, calibrated airspeed, Mach, static
// air temperature and the speed of sound through the standard atmosphere,
// or publishes values handed to it directly.
#include "lib/CAtmosphere.h"
#include "lib/EngineeringFilter.h"
#include "systems/ADC_Out.h"

struct AdcInputs {
  double dt = 0.0;                 // s
  double staticPressure = 0.0;     // Pa
  double totalPressure = 0.0;      // Pa
  double totalTemperature = 0.0;   // K
  double spare = 0.0;              // not read
  double referencePressure = 0.0;  // Pa, for the baro-corrected altitude
};

// Values the owner hands over for SetFromTruth.
struct AdcDirectValues {
  double altitude = 0.0;            // m
  double calibratedAirspeed = 0.0;  // m/s
  double totalTemperature = 0.0;    // K
  double unused = 0.0;
  double staticTemperature = 0.0;   // degrees Celsius
  double mach = 0.0;
  double altitudeRate = 0.0;        // m/s
};

class ADC {
 public:
  static constexpr double kSpeedOfSoundFactor = 401.87;  // gamma R, m^2/(s^2 K)

  ADC();

  void Step(const AdcInputs& inputs);
  void SetFromTruth();
  void PublishOutputs();
  // The altitude rate restarts from 0: the washout is seeded with the next altitude.
  void ResetRateFilter();
  void GetOutputs(ADC_Out& out) const { out = out_; }
  const ADC_Out& Outputs() const { return out_; }
  double SpeedOfSound() const;

  void SetDirectValues(const AdcDirectValues& values) { direct_ = values; }

  static void RegisterRevisionStrings();

 protected:
  MeasuredAirData measured_;
  ADC_Out out_;
  AdcDirectValues direct_;

 private:
  double pressureAltitude_ = 0.0;
  double calibratedAirspeed_ = 0.0;
  double speedOfSound_ = 0.0;
  double mach_ = 0.0;
  double altitudeRate_ = 0.0;
  double baroAltitude_ = 0.0;
  double staticTemperature_ = 0.0;  // degrees Celsius
  double totalTemperature_ = 0.0;
  bool seedRateFilter_ = true;
  EngineeringFilter rateWashout_;
  EngineeringFilter airspeedLag_;
  CAtmosphere atmosphere_{false};
};
