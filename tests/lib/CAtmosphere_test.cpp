/*
 * Compares the atmosphere model with published standard-atmosphere values, textbook
 * compressible-flow formulas and its own inverse functions. Two kinds of call are covered:
 * conversions that return one value directly, with -1.0 for input they cannot use, and calls that
 * fill a whole air-data record from altitude and true airspeed or from measured pressures. The
 * record calls depend on sea-level conditions kept in the object, standard or actual, so the tests
 * build a fresh CAtmosphere to keep one setting from leaking into another. Quantities are in SI
 * units.
 */
#include "lib/CAtmosphere.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <string>

namespace {
// Standard formulas for the references, written independently of the model.
constexpr double kP0 = 101325.0;
constexpr double kA0 = 340.294;

// Isentropic impact pressure for a ratio of specific heats of 1.4, where 0.2 is (1.4 - 1) / 2 and
// 3.5 is 1.4 / (1.4 - 1). It holds up to Mach 1, where the bracket is 1.2^3.5 - 1 = 0.893.
double QcSubsonic(double mach, double pressure) {
  return pressure * (std::pow(1 + 0.2 * mach * mach, 3.5) - 1);
}
// Solves the same formula for speed with sea-level pressure and speed of sound, which is what
// defines calibrated airspeed. It is therefore a valid reference only up to kA0.
double CasFromQc(double qc) { return kA0 * std::sqrt(5 * (std::pow(qc / kP0 + 1, 2.0 / 7.0) - 1)); }
}  // namespace

// U.S. Standard Atmosphere 1976 (geopotential altitude).
struct IsaCase {
  const char* name;
  // Metres, pascals, kelvin, kilograms per cubic metre and metres per second.
  double altitude, pressure, temperature, density, speedOfSound;
};

void PrintTo(const IsaCase& c, std::ostream* os) { *os << c.name; }

class StandardAtmosphere : public testing::TestWithParam<IsaCase> {};

TEST_P(StandardAtmosphere, MatchesPublishedTable) {
  const auto& c = GetParam();
  CAtmosphere atmosphere;
  // The half pascal leaves room for the model's own tropopause pressure, 22631.7 against the
  // table's 22632.0.
  EXPECT_NEAR(atmosphere.GetPressure(c.altitude), c.pressure, 0.5);
  EXPECT_NEAR(atmosphere.GetTemperature(c.altitude), c.temperature, 1e-9);
  EXPECT_NEAR(atmosphere.PressureToAltitude(c.pressure), c.altitude, 0.5);

  // The second argument is the true airspeed; zero leaves the static quantities as the ones to
  // compare.
  atmosphere.UpdateStandardAirData(c.altitude, 0.0);
  const AtmosphereData& data = atmosphere.GetCurrentAirData();
  EXPECT_NEAR(data.staticPressure, c.pressure, 0.5);
  EXPECT_NEAR(data.staticTemperature, c.temperature, 0.01);
  EXPECT_NEAR(data.density, c.density, 2e-4);
  EXPECT_NEAR(data.speedOfSound, c.speedOfSound, 0.02);
  EXPECT_NEAR(data.densityRatio, c.density / 1.225, 2e-4);
  EXPECT_NEAR(data.pressureAltitude, c.altitude, 0.01);
  EXPECT_NEAR(data.staticTemperatureC, c.temperature - 273.15, 0.01);
}

// The cases fall on both sides of 11000 m. Below it the temperature drops 6.5 K per kilometre, so
// 5000 m gives 288.15 - 32.5 = 255.65 K, and -500 m gives 291.40 K by the same line. From 11000 m
// up it stays at 216.65 K and only pressure and density keep falling.
INSTANTIATE_TEST_SUITE_P(
    Usa1976, StandardAtmosphere,
    testing::Values(IsaCase{"SeaLevel", 0, 101325.0, 288.15, 1.2250, 340.294},
                    IsaCase{"Metres1000", 1000, 89874.6, 281.65, 1.1117, 336.434},
                    IsaCase{"Metres5000", 5000, 54019.9, 255.65, 0.73612, 320.545},
                    IsaCase{"Tropopause11000", 11000, 22632.0, 216.65, 0.36392, 295.070},
                    IsaCase{"Metres15000", 15000, 12044.6, 216.65, 0.19367, 295.070},
                    IsaCase{"Metres20000", 20000, 5474.9, 216.65, 0.088035, 295.070},
                    IsaCase{"BelowSeaLevel", -500, 107477.8, 291.40, 1.2849, 342.208}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardAtmosphere, TropopauseBranchAndDomain) {
  CAtmosphere atmosphere;
  EXPECT_EQ(atmosphere.GetPressure(0.0), 101325.0);
  // Exact comparison fixes the joint of the two layers: the pressure at 11000 m is this very
  // constant, and the inverse below must map it back to the same altitude without rounding.
  EXPECT_EQ(atmosphere.GetPressure(11000.0), 22631.7);
  EXPECT_EQ(atmosphere.GetTemperature(11000.0), 216.65);
  EXPECT_EQ(atmosphere.PressureToAltitude(22631.7), 11000.0);
  // No altitude corresponds to a pressure of zero or less, so the result is the -1.0 marker.
  EXPECT_EQ(atmosphere.PressureToAltitude(0.0), -1.0);
  EXPECT_EQ(atmosphere.PressureToAltitude(-5.0), -1.0);
  EXPECT_EQ(atmosphere.PressureAltitude(101325.0), 0.0);
}

// Airspeeds at an ISA altitude against the standard compressible formulas.
struct SpeedCase {
  const char* name;
  double mach, altitude, pressure, speedOfSound;  // reference ISA values
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class Airspeeds : public testing::TestWithParam<SpeedCase> {};

TEST_P(Airspeeds, MachTasAndCasAgreeWithStandardFormulas) {
  const auto& c = GetParam();
  CAtmosphere atmosphere;
  const double tas = c.mach * c.speedOfSound;
  // The reference goes from Mach to impact pressure at altitude and from there to the sea-level
  // speed with the same impact pressure. Mach 0.8 at 11000 m gives about 11867 Pa and a CAS near
  // 136.4 m/s, against a TAS of 236.1 m/s.
  const double cas = CasFromQc(QcSubsonic(c.mach, c.pressure));

  EXPECT_NEAR(atmosphere.MachToTas(c.mach, c.altitude), tas, 0.02);
  EXPECT_NEAR(atmosphere.TasToMach(tas, c.altitude), c.mach, 1e-4);
  EXPECT_NEAR(atmosphere.MachToCas(c.mach, c.altitude), cas, 0.05);
  EXPECT_NEAR(atmosphere.TasToCas(tas, c.altitude), cas, 0.05);
  EXPECT_NEAR(atmosphere.CasToTas(cas, c.altitude), tas, 0.05);
  // The round trip returns the starting TAS below Mach 1.
  EXPECT_NEAR(atmosphere.CasToTas(atmosphere.TasToCas(tas, c.altitude), c.altitude), tas, 1e-6);

  atmosphere.UpdateStandardAirData(c.altitude, tas);
  const AtmosphereData& data = atmosphere.GetCurrentAirData();
  EXPECT_NEAR(data.mach, c.mach, 1e-4);
  EXPECT_NEAR(data.calibratedAirspeed, cas, 0.05);
  EXPECT_NEAR(data.impactPressure, QcSubsonic(c.mach, c.pressure), 2e-4 * data.impactPressure);
  EXPECT_NEAR(data.totalPressure, data.staticPressure + data.impactPressure, 1e-6);
  EXPECT_NEAR(data.totalTemperature, data.staticTemperature * (1 + 0.2 * data.mach * data.mach), 1e-9);
  EXPECT_NEAR(data.equivalentAirspeed, tas * std::sqrt(data.densityRatio), 1e-9);
  // Equivalent airspeed already contains the density ratio, so sea-level density here gives the
  // same result as 0.5 rho V^2 with local density and true airspeed.
  EXPECT_NEAR(data.dynamicPressure, 0.5 * 1.225 * data.equivalentAirspeed * data.equivalentAirspeed, 1e-6);
  EXPECT_EQ(data.trueAirspeed, tas);
}

// The Mach numbers stay below 1 because the reference formulas do not cover the shock ahead of a
// supersonic probe.
INSTANTIATE_TEST_SUITE_P(Cases, Airspeeds,
                         testing::Values(SpeedCase{"SeaLevelMach02", 0.2, 0, 101325.0, 340.294},
                                         SpeedCase{"Metres1000Mach04", 0.4, 1000, 89874.6, 336.434},
                                         SpeedCase{"Metres5000Mach06", 0.6, 5000, 54019.9, 320.545},
                                         SpeedCase{"Tropopause11000Mach08", 0.8, 11000, 22632.0, 295.070},
                                         SpeedCase{"Metres15000Mach085", 0.85, 15000, 12044.6, 295.070}),
                         [](const auto& info) { return std::string(info.param.name); });

// With sea-level pressure and speed of sound on both sides the two conversions cancel, so CAS and
// TAS must be equal at each speed, not just at low ones.
TEST(Airspeeds, CasEqualsTasAtStandardSeaLevel) {
  CAtmosphere atmosphere;
  for (double tas : {10.0, 80.0, 150.0, 250.0}) {
    EXPECT_NEAR(atmosphere.TasToCas(tas, 0.0), tas, 0.02) << tas;
    EXPECT_NEAR(atmosphere.CasToTas(tas, 0.0), tas, 0.02) << tas;
  }
}

// The impact pressure is the pitot pressure behind the shock less the static pressure ahead of it:
// (5.6404 - 1) x 1000 = 4640.4 Pa at Mach 2.
TEST(Airspeeds, SupersonicImpactPressureIsRayleighPitot) {
  CAtmosphere atmosphere;
  // Normal-shock table: p02 / p1 = 5.6404 at Mach 2, 3.4133 at Mach 1.5.
  EXPECT_NEAR(atmosphere.SupersonicImpactPressure(2.0, 1000.0), 4640.4, 0.5);
  EXPECT_NEAR(atmosphere.SupersonicImpactPressure(1.5, 1000.0), 2413.3, 0.5);
  // At Mach 1 it meets the isentropic formula.
  EXPECT_NEAR(atmosphere.SupersonicImpactPressure(1.0, 1000.0), QcSubsonic(1.0, 1000.0), 1e-6);
}

// The supersonic pitot formula has no closed solution for Mach, hence the looser 1e-3 on the ratio
// to the speed of sound.
TEST(Airspeeds, SupersonicTasFoundByIteration) {
  CAtmosphere atmosphere;
  const double pressure = atmosphere.GetPressure(11000.0);
  const double density = atmosphere.DensityAt(216.65, pressure);
  const double a = atmosphere.SpeedOfSound(216.65);
  const double qc = pressure * (5.6404 - 1.0);  // Mach 2 behind the shock
  EXPECT_NEAR(atmosphere.ImpactPressureToTas(qc, pressure, density, a) / a, 2.0, 1e-3);
  // These two forms take an altitude and obtain static pressure, density and speed of sound from
  // it. The total-pressure form also has to subtract the static pressure, which is why the next
  // call passes pressure + qc.
  EXPECT_NEAR(atmosphere.TasFromImpactPressure(qc, 11000.0) / a, 2.0, 1e-3);
  EXPECT_NEAR(atmosphere.TasFromTotalPressure(pressure + qc, 11000.0) / a, 2.0, 1e-3);
  // CAS at and above the sea-level speed of sound uses the same formula.
  EXPECT_NEAR(atmosphere.CasToImpactPressure(2 * 340.29), 101325.0 * 4.6404, 30.0);
}

// Zero impact pressure is a valid state and gives speed zero, while a negative one gives -1.0.
// Callers have to tell the two apart before using the result as a speed.
TEST(Airspeeds, ZeroImpactPressureIsAtRest) {
  CAtmosphere atmosphere;
  EXPECT_EQ(atmosphere.ImpactPressureToCas(0.0), 0.0);
  EXPECT_EQ(atmosphere.ImpactPressureToCas(-1.0), -1.0);
  EXPECT_EQ(atmosphere.MachFromImpactPressure(50000.0, 0.0), 0.0);
  // The static pressure comes first and is the divisor of the pressure ratio, so zero there is an
  // error even with a valid impact pressure.
  EXPECT_EQ(atmosphere.MachFromImpactPressure(0.0, 100.0), -1.0);
  EXPECT_EQ(atmosphere.SubsonicImpactPressureToTas(0.0, 50000.0, 0.7), 0.0);
  EXPECT_EQ(atmosphere.SubsonicImpactPressureToTas(-100.0, 50000.0, 0.7), -1.0);
}

TEST(Airspeeds, IncompressibleAndDynamicPressureForms) {
  CAtmosphere atmosphere;
  // q = 0.5 rho V^2 at sea level: 1531.25 Pa for 50 m/s.
  EXPECT_NEAR(atmosphere.TasFromDynamicPressure(1531.25, 0.0), 50.0, 1e-3);
  EXPECT_EQ(atmosphere.TasFromDynamicPressure(-1.0, 0.0), -1.0);
  EXPECT_NEAR(atmosphere.IncompressibleTasFromTotalPressure(101325.0 + 1531.25, 0.0), 50.0, 1e-3);
  // A total pressure below the 101325 Pa static pressure would need a negative dynamic pressure,
  // so there is no speed to return.
  EXPECT_EQ(atmosphere.IncompressibleTasFromTotalPressure(100000.0, 0.0), -1.0);
  EXPECT_DOUBLE_EQ(atmosphere.CalcMach(170.0, 340.0, 99.0), 0.5);
}

TEST(Airspeeds, StaticAndTotalTemperature) {
  CAtmosphere atmosphere;
  // The last argument is the recovery factor, which scales the temperature rise: 0.2 x 0.8^2 =
  // 0.128 at full recovery and 0.064 at half.
  EXPECT_NEAR(atmosphere.TotalTemperature(216.65, 0.8, 1.0), 216.65 * 1.128, 1e-9);
  EXPECT_NEAR(atmosphere.TotalTemperature(216.65, 0.8, 0.5), 216.65 * 1.064, 1e-9);
  // StaticTemperature takes no recovery factor and undoes the full-recovery case.
  EXPECT_NEAR(atmosphere.StaticTemperature(216.65 * 1.128, 0.8), 216.65, 1e-9);
  EXPECT_EQ(atmosphere.StaticTemperature(0.0, 0.8), -1.0);
  EXPECT_EQ(atmosphere.TotalTemperature(-1.0, 0.8, 1.0), -1.0);
}

// GetAirData limits its inputs instead of reporting an error: altitude to -1000..15000 m and true
// airspeed to 0..700 m/s. Each out-of-range call must match the record at the nearest limit.
// UpdateStandardAirData does not share the upper altitude limit, as the 20000 m table case shows.
TEST(AirData, GetAirDataHoldsItsInputs) {
  CAtmosphere atmosphere;
  AtmosphereData high, ceiling, slow, rest, fast, limit;
  atmosphere.GetAirData(20000.0, 100.0, high);
  atmosphere.GetAirData(15000.0, 100.0, ceiling);
  EXPECT_EQ(high.staticPressure, ceiling.staticPressure);
  EXPECT_NEAR(high.staticPressure, 12044.6, 0.5);
  atmosphere.GetAirData(0.0, -5.0, slow);
  atmosphere.GetAirData(0.0, 0.0, rest);
  EXPECT_EQ(slow.trueAirspeed, 0.0);
  EXPECT_EQ(slow.impactPressure, rest.impactPressure);
  atmosphere.GetAirData(0.0, 800.0, fast);
  atmosphere.GetAirData(0.0, 700.0, limit);
  EXPECT_EQ(fast.trueAirspeed, 700.0);
  EXPECT_EQ(fast.calibratedAirspeed, limit.calibratedAirspeed);
  AtmosphereData low;
  atmosphere.GetAirData(-3000.0, 0.0, low);
  EXPECT_NEAR(low.pressureAltitude, -1000.0, 0.01);
}

TEST(AirData, SupersonicRecord) {
  CAtmosphere atmosphere;
  AtmosphereData data;
  const double a = 295.07;
  // Twice 295.07 is 590.14 m/s, below the 700 m/s limit, so the speed reaches the computation
  // unchanged.
  atmosphere.GetAirData(11000.0, 2.0 * a, data);
  EXPECT_NEAR(data.mach, 2.0, 1e-4);
  EXPECT_NEAR(data.impactPressure / data.staticPressure, 4.6404, 1e-3);
  EXPECT_GT(data.calibratedAirspeed, 340.29);  // above Mach 1 at sea level
  AtmosphereData check;
  // Checks CAS by its definition: flown as true airspeed at standard sea level, it must produce
  // the impact pressure measured at altitude.
  atmosphere.GetAirData(0.0, data.calibratedAirspeed, check);
  EXPECT_NEAR(check.impactPressure, data.impactPressure, 0.01 * data.impactPressure);
}

TEST(AirData, ActualSeaLevelShiftsPressureAltitudeAndTemperature) {
  CAtmosphere atmosphere;
  EXPECT_EQ(atmosphere.GetSeaLevelPressure(), 101325.0);
  EXPECT_EQ(atmosphere.GetSeaLevelTemperature(), 288.15);
  atmosphere.SetSeaLevelConditions(100000.0, 298.15);  // 1000 hPa, ISA + 10
  AtmosphereData data;
  atmosphere.GetAirData(0.0, 0.0, data);
  // 1000 hPa is 110.9 m in the standard atmosphere.
  EXPECT_NEAR(data.pressureAltitude, 110.9, 0.1);
  EXPECT_NEAR(data.staticPressure, 100000.0, 0.01);
  // The offset from standard is found at sea level, 298.15 - 288.15 = 10 K, and added to the
  // standard temperature at the pressure altitude: 287.43 + 10 = 297.43 K.
  EXPECT_NEAR(data.staticTemperature, 288.15 - 0.0065 * 110.9 + 10.0, 0.001);
  // The standard computation ignores the actual sea level.
  atmosphere.UpdateStandardAirData(0.0, 0.0);
  EXPECT_EQ(atmosphere.GetCurrentAirData().staticPressure, 101325.0);
  // This replaces the standard values left by the call before with ones for the actual sea level,
  // which is still in force.
  atmosphere.UpdateAirData(0.0, 0.0);
  AtmosphereData copy;
  atmosphere.CopyAirData(copy);
  EXPECT_NEAR(copy.staticPressure, 100000.0, 0.01);
}

struct SeaLevelCase {
  const char* name;
  double pressure, temperature, expectedPressure, expectedTemperature;
};

void PrintTo(const SeaLevelCase& c, std::ostream* os) { *os << c.name; }

class SeaLevelLimits : public testing::TestWithParam<SeaLevelCase> {};

// Values outside 95000..105000 Pa or 233.15..313.15 K are moved to the nearest limit, not
// rejected. The actual and the standard sea level are stored apart but share these limits, so both
// setters are checked with the same cases.
TEST_P(SeaLevelLimits, AreHeldToTheirRange) {
  const auto& c = GetParam();
  CAtmosphere atmosphere;
  atmosphere.SetSeaLevelConditions(c.pressure, c.temperature);
  EXPECT_EQ(atmosphere.GetSeaLevelPressure(), c.expectedPressure);
  EXPECT_EQ(atmosphere.GetSeaLevelTemperature(), c.expectedTemperature);
  atmosphere.SetStandardSeaLevel(c.pressure, c.temperature);
  EXPECT_EQ(atmosphere.GetStandardPressure(), c.expectedPressure);
  EXPECT_EQ(atmosphere.GetStandardTemperature(), c.expectedTemperature);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeaLevelLimits,
                         testing::Values(SeaLevelCase{"BelowBoth", 90000, 200, 95000, 233.15},
                                         SeaLevelCase{"AboveBoth", 110000, 400, 105000, 313.15},
                                         SeaLevelCase{"Inside", 99000, 280, 99000, 280}),
                         [](const auto& info) { return std::string(info.param.name); });

// Works backwards from what probes deliver. The pressure ratio gives Mach, Mach turns the total
// temperature into static, 274.06 / 1.072 = 255.65 K, and Mach times the speed of sound at that
// temperature gives TAS, 0.6 x 320.545 = 192.3 m/s. The pressure altitude depends on static
// pressure alone.
TEST(MeasuredAirData, FromPressuresRecoversTheFlightCondition) {
  CAtmosphere atmosphere;
  const double ps = 54019.9, t = 255.65, mach = 0.6;  // 5000 m ISA
  const double pt = ps + QcSubsonic(mach, ps);
  atmosphere.ComputeFromPressures(ps, pt, t * (1 + 0.2 * mach * mach));
  MeasuredAirData data;
  atmosphere.GetPressureData(data);
  EXPECT_NEAR(data.pressureAltitude, 5000.0, 0.5);
  EXPECT_NEAR(data.mach, mach, 1e-9);
  EXPECT_NEAR(data.staticTemperature, t, 1e-9);
  EXPECT_NEAR(data.calibratedAirspeed, CasFromQc(pt - ps), 0.05);
  EXPECT_NEAR(data.trueAirspeed, mach * 320.545, 0.05);
}

struct RestCase {
  const char* name;
  double totalPressureOffset;
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class MeasuredAtRest : public testing::TestWithParam<RestCase> {};

// A total pressure slightly below static, here by 40 Pa, counts as standing still. This differs
// from the single conversions, which return -1.0 for a negative impact pressure. At Mach 0 there
// is no temperature rise, so the static temperature equals the measured total exactly.
TEST_P(MeasuredAtRest, GivesZeroAirspeeds) {
  CAtmosphere atmosphere;
  atmosphere.ComputeFromPressures(101325.0, 101325.0 + GetParam().totalPressureOffset, 288.15);
  MeasuredAirData data;
  atmosphere.GetPressureData(data);
  EXPECT_EQ(data.calibratedAirspeed, 0.0);
  EXPECT_EQ(data.trueAirspeed, 0.0);
  EXPECT_EQ(data.mach, 0.0);
  EXPECT_EQ(data.staticTemperature, 288.15);
  EXPECT_NEAR(data.pressureAltitude, 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(ImpactPressure, MeasuredAtRest,
                         testing::Values(RestCase{"Zero", 0.0}, RestCase{"Negative", -40.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A default AtmosphereDefinition and the default constructor must describe the same planet, so the
// results are compared for exact equality. A changed default in just one of them fails here.
TEST(CAtmosphere, DefinitionConstructorMatchesStandard) {
  const AtmosphereDefinition standard;
  CAtmosphere defined(standard);
  CAtmosphere plain;
  AtmosphereData a, b;
  defined.GetAirData(3000.0, 150.0, a);
  plain.GetAirData(3000.0, 150.0, b);
  EXPECT_EQ(a.staticPressure, b.staticPressure);
  EXPECT_EQ(a.calibratedAirspeed, b.calibratedAirspeed);
  EXPECT_EQ(defined.GetSeaLevelPressure(), 101325.0);

  // A warmer, denser planet: the definition's values are used.
  AtmosphereDefinition other;
  other.seaLevelPressure = 100000.0;
  other.seaLevelTemperature = 300.0;
  CAtmosphere custom(other);
  // At altitude zero neither lapse rate nor gravity enters, so the two changed fields must come
  // back exactly as set.
  EXPECT_EQ(custom.GetPressure(0.0), 100000.0);
  EXPECT_EQ(custom.GetTemperature(0.0), 300.0);
}

// The record is already filled on construction, so GetCurrentAirData can be read before the first
// update call.
TEST(CAtmosphere, InitialisedAtStandardSeaLevelAtRest) {
  CAtmosphere atmosphere;
  const AtmosphereData& data = atmosphere.GetCurrentAirData();
  EXPECT_EQ(data.staticPressure, 101325.0);
  EXPECT_EQ(data.staticTemperature, 288.15);
  EXPECT_EQ(data.trueAirspeed, 0.0);
  EXPECT_EQ(data.calibratedAirspeed, 0.0);
  EXPECT_NEAR(data.staticTemperatureC, 15.0, 1e-9);
}
