#pragma once
// The outputs of one air data computer model, in the order the unit
// publishes them.
#include <cstddef>

struct ADC_Out {
  double pressureAltitude = 0.0;     // m, standard
  double baroAltitude = 0.0;         // m, corrected to the reference pressure
  double altitudeRate = 0.0;         // m/s
  double calibratedAirspeed = 0.0;   // m/s, lagged
  double speedOfSound = 0.0;         // m/s
  double mach = 0.0;
  double totalTemperature = 0.0;     // K, as measured
  double staticTemperature = 0.0;    // degrees Celsius
  double altitudeRateCopy = 0.0;     // m/s
};
static_assert(sizeof(ADC_Out) == 9 * sizeof(double));
static_assert(offsetof(ADC_Out, speedOfSound) == 4 * sizeof(double));
