// The air data computer model against the ICAO standard atmosphere, worked
// here from its defining constants.
#include "systems/ADC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Pressures are in pascals, temperatures in kelvin and lengths in metres. The exponent kR * kLapse
// / kG used below comes to about 0.1903.
constexpr double kP0 = 101325.0, kT0 = 288.15, kLapse = 0.0065, kG = 9.80665, kR = 287.05287;

// ISA pressure altitude below the tropopause.
double IsaAltitude(double pressure) { return kT0 / kLapse * (1.0 - std::pow(pressure / kP0, kR * kLapse / kG)); }

// Pitot impact pressure of a calibrated airspeed (subsonic, St Venant).
double ImpactPressure(double cas) {
  // Speed of sound at sea level, about 340.29 m/s for a heat capacity ratio of 1.4.
  const double a0 = std::sqrt(1.4 * kR * kT0);
  // With a ratio of 1.4, 0.2 is (1.4 - 1) / 2 and 3.5 is 1.4 / (1.4 - 1).
  return kP0 * (std::pow(1.0 + 0.2 * (cas / a0) * (cas / a0), 3.5) - 1.0);
}

// Equal static and total pressure stand for an aircraft at rest; total pressure is static pressure
// plus ImpactPressure otherwise. The step is fixed at 0.03 s, which the filter tests count on.
AdcInputs Inputs(double staticPressure, double totalPressure, double totalTemperature, double reference) {
  AdcInputs in;
  in.dt = 0.03;
  in.staticPressure = staticPressure;
  in.totalPressure = totalPressure;
  in.totalTemperature = totalTemperature;
  in.spare = 1.0;
  in.referencePressure = reference;
  return in;
}

struct AltitudeCase {
  const char* name;
  double pressure;
  double altitude;  // published ISA value
};

class AdcPressureAltitude : public testing::TestWithParam<AltitudeCase> {};

TEST_P(AdcPressureAltitude, MatchesTheStandardAtmosphere) {
  ADC adc;
  // The reference equals standard pressure, so the baro correction vanishes and both altitudes
  // must agree. The 1 m tolerance leaves room for rounding in the published pressures.
  adc.Step(Inputs(GetParam().pressure, GetParam().pressure, 288.15, 101325.0));
  EXPECT_NEAR(GetParam().altitude, adc.Outputs().pressureAltitude, 1.0);
  EXPECT_NEAR(adc.Outputs().pressureAltitude, adc.Outputs().baroAltitude, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Isa, AdcPressureAltitude,
                         testing::Values(AltitudeCase{"SeaLevel", 101325.0, 0.0},
                                         AltitudeCase{"FiveThousandMetres", 54019.9, 5000.0},
                                         AltitudeCase{"Tropopause", 22632.0, 11000.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Adc, QnhAboveStandardRaisesTheBaroAltitude) {
  ADC adc;
  // The reference is 1000 Pa above the static pressure. IsaAltitude(102325) is about -82.9 m, so
  // the baro altitude must read +82.9 m.
  adc.Step(Inputs(101325.0, 101325.0, 288.15, 102325.0));
  EXPECT_NEAR(-IsaAltitude(102325.0), adc.Outputs().baroAltitude, 0.2);
  EXPECT_NEAR(82.9, adc.Outputs().baroAltitude, 0.3);
}

TEST(Adc, StandardSeaLevelAtRest) {
  ADC adc;
  adc.Step(Inputs(101325.0, 101325.0, 288.15, 101325.0));
  const ADC_Out& out = adc.Outputs();
  // Static temperature is published in degrees Celsius, 288.15 - 273.15 = 15, while total
  // temperature stays in kelvin.
  EXPECT_NEAR(15.0, out.staticTemperature, 1e-9);
  EXPECT_NEAR(288.15, out.totalTemperature, 1e-12);
  EXPECT_NEAR(std::sqrt(1.4 * kR * 288.15), out.speedOfSound, 0.01);
  EXPECT_NEAR(340.29, out.speedOfSound, 0.01);
  EXPECT_EQ(0.0, out.mach);
  EXPECT_EQ(0.0, out.calibratedAirspeed);
}

TEST(Adc, CalibratedAirspeedComesFromThePitotPressureAtAnyAltitude) {
  for (double staticPressure : {101325.0, 54019.9}) {
    ADC adc;
    // The airspeed lag has to settle: 200 steps of 0.03 s are 6 s, or 20 time constants of 0.3 s.
    // The same impact pressure must then give 120 m/s at both static pressures.
    for (int i = 0; i < 200; ++i) {
      adc.Step(Inputs(staticPressure, staticPressure + ImpactPressure(120.0), 288.15, 101325.0));
    }
    EXPECT_NEAR(120.0, adc.Outputs().calibratedAirspeed, 0.01) << staticPressure;
    EXPECT_GT(adc.Outputs().mach, 0.0);
  }
}

TEST(Adc, AirspeedLagsWithItsTimeConstant) {
  ADC adc;
  adc.Step(Inputs(101325.0, 101325.0 + ImpactPressure(100.0), 288.15, 101325.0));
  // One step from zero covers dt / 0.3 = 0.1 of the way, so 100 m/s shows as 10 m/s.
  EXPECT_NEAR(100.0 * 0.03 / 0.3, adc.Outputs().calibratedAirspeed, 0.01);
}

TEST(Adc, TotalPressureBelowStaticGivesNoAirspeed) {
  ADC adc;
  // The impact pressure is -1000 Pa here; airspeed and Mach must be exactly zero instead of a root
  // of a negative number.
  adc.Step(Inputs(90000.0, 89000.0, 280.0, 101325.0));
  EXPECT_EQ(0.0, adc.Outputs().calibratedAirspeed);
  EXPECT_EQ(0.0, adc.Outputs().mach);
}

TEST(Adc, AltitudeRateWashesOutAndRestartsFromZero) {
  ADC adc;
  const double p5000 = 54019.9;
  adc.Step(Inputs(p5000, p5000, 260.0, 101325.0));
  EXPECT_NEAR(0.0, adc.Outputs().altitudeRate, 1e-9);  // no spike from the first altitude
  // A 50 m step: a rate spike that washes out.
  const double higher = 101325.0 * std::pow(1.0 - kLapse * (IsaAltitude(p5000) + 50.0) / kT0, kG / (kR * kLapse));
  adc.Step(Inputs(higher, higher, 260.0, 101325.0));
  const double spike = adc.Outputs().altitudeRate;
  EXPECT_GT(spike, 40.0);
  // Holding the new altitude for 300 steps, or 9 s, must bring the rate below a thousandth of the
  // spike.
  for (int i = 0; i < 300; ++i) adc.Step(Inputs(higher, higher, 260.0, 101325.0));
  EXPECT_LT(std::fabs(adc.Outputs().altitudeRate), spike * 1e-3);
  EXPECT_DOUBLE_EQ(adc.Outputs().altitudeRate, adc.Outputs().altitudeRateCopy);

  // After the reset the next altitude counts as a first one, so returning 50 m lower gives no
  // negative spike.
  adc.ResetRateFilter();
  adc.Step(Inputs(p5000, p5000, 260.0, 101325.0));
  EXPECT_NEAR(0.0, adc.Outputs().altitudeRate, 1e-9);
}

TEST(Adc, DirectValuesArePublishedAsTheyAre) {
  ADC adc;
  // This step computes a speed of sound first, because the direct values below set none.
  adc.Step(Inputs(101325.0, 101325.0, 288.15, 101325.0));
  AdcDirectValues direct;
  direct.altitude = 3000.0;
  direct.calibratedAirspeed = 90.0;
  direct.totalTemperature = 270.0;
  direct.staticTemperature = -5.0;
  direct.mach = 0.3;
  direct.altitudeRate = 2.5;
  adc.SetDirectValues(direct);
  adc.SetFromTruth();
  ADC_Out out;
  adc.GetOutputs(out);
  EXPECT_EQ(3000.0, out.pressureAltitude);
  // The single direct altitude feeds both altitude outputs, with no baro correction.
  EXPECT_EQ(3000.0, out.baroAltitude);
  EXPECT_EQ(90.0, out.calibratedAirspeed);
  EXPECT_EQ(270.0, out.totalTemperature);
  EXPECT_EQ(-5.0, out.staticTemperature);
  EXPECT_EQ(0.3, out.mach);
  EXPECT_EQ(2.5, out.altitudeRate);
  EXPECT_NEAR(340.29, out.speedOfSound, 0.01);  // keeps its last computed value
}

}  // namespace
