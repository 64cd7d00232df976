/*
 * Checks ideal-gas relations for speed of sound, density, pressure and impact pressure against air
 * and helium figures, and the -1 that stands for input outside their domain.
 */
#include "lib/CGas.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CGas, AirByDefaultAndZeroedByFlag) {
  CGas air;
  EXPECT_EQ(air.GetGamma(), 1.4);
  EXPECT_EQ(air.GetGasConstant(), 287.05);
  CGas none(1);
  EXPECT_EQ(none.GetGamma(), 0.0);
  EXPECT_EQ(none.GetGasConstant(), 0.0);
  CGas helium(5.0 / 3.0, 2077.1);
  EXPECT_NEAR(helium.SpeedOfSound(273.15), 972.5, 0.5);  // published: about 972 m/s at 0 C
}

TEST(CGas, SeaLevelAir) {
  CGas air;
  // Standard sea level: a = 340.29 m/s, rho = 1.2250 kg/m3.
  EXPECT_NEAR(air.SpeedOfSound(288.15), 340.29, 0.01);
  EXPECT_NEAR(air.DensityAt(288.15, 101325.0), 1.2250, 1e-4);
  EXPECT_NEAR(air.PressureAt(288.15, 1.2250), 101325.0, 10.0);
}

TEST(CGas, OutOfDomainGivesMinusOne) {
  CGas air;
  EXPECT_EQ(air.SpeedOfSound(0.0), -1.0);
  EXPECT_EQ(air.SpeedOfSound(-10.0), -1.0);
  EXPECT_EQ(air.DensityAt(-1.0, 101325.0), -1.0);
  EXPECT_EQ(air.DensityAt(288.15, 0.0), -1.0);
  EXPECT_EQ(air.PressureAt(288.15, 0.0), -1.0);
  EXPECT_EQ(air.Density(), -1.0);  // a fresh gas has no state
}

TEST(CGas, ImpactPressureIsIsentropic) {
  CGas air;
  // Isentropic flow table, Mach 0.5: p0 / p = 1.1862.
  const double pressure = 101325.0;
  const double density = 1.225;
  // Mach 0.5 at these conditions: the speed of sound is about 340.3 m/s, so the speed is about
  // 170.1 m/s.
  const double speed = 0.5 * std::sqrt(1.4 * pressure / density);
  // Impact pressure is p0 - p, hence 1.1862 - 1. The incompressible half rho v squared would give
  // 0.175 and fail.
  EXPECT_NEAR(air.ImpactPressure(speed, pressure, density) / pressure, 0.1862, 1e-4);
  EXPECT_EQ(air.ImpactPressure(0.0, pressure, density), 0.0);
}
