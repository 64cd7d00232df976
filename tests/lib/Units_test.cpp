/*
 * Checks that a value entered in knots or flight levels shows the same number after conversion to
 * SI units and back. The constants of a pair are only nearly inverse, so a whole number can come
 * back slightly too small and a plain cast would show one less. TruncateForDisplay absorbs such
 * tiny errors but still cuts real fractions, and SnapToRepresentable corrects them without
 * truncating. The constants themselves are compared exactly, because stored and displayed values
 * depend on them.
 */
#include "lib/Units.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace units;

TEST(Units, InversePairsRoundTrip) {
  // Each pair converts there and back to within the precision of its constants.
  EXPECT_NEAR(kFeetPerMetre * kMetresPerFoot, 1.0, 1e-11);
  // This factor is the closer inverse: 0.3048 * 3.280839895 misses 1 by about 4e-12, hence the
  // wider tolerance above. Exchanging the two foot constants would break this line.
  EXPECT_NEAR(kFeetPerMetre * kMetresPerFootElevation, 1.0, 1e-15);
  EXPECT_NEAR(kKnotsPerMetrePerSecond * kMetresPerSecondPerKnot, 1.0, 1e-15);
  EXPECT_NEAR(kMetresPerNauticalMile * kNauticalMilesPerMetre, 1.0, 1e-15);
  EXPECT_NEAR(kDegreesPerRadian * kRadiansPerDegree, 1.0, 1e-15);
  EXPECT_NEAR(kMetresPerSecondPerFootPerMinute * kFeetPerMetre * 60.0, 1.0, 1e-11);
  // Arc minute in radians against pi / (180 * 60).
  EXPECT_NEAR(kRadiansPerArcMinute, M_PI / 10800.0, 1e-18);
  EXPECT_NEAR(kDegreesPerRadian, 180.0 / M_PI, 1e-13);
}

TEST(Units, ConstantsAreTheTunedValuesNotTheRoundOnes) {
  // About 0.4 m less than the international nautical mile of 1852 m, so the two must not be mixed.
  EXPECT_EQ(kMetresPerNauticalMile, 1851.60413505);
  EXPECT_EQ(kMetresPerSecondPerKnot, 0.5144456333854638);
  EXPECT_EQ(kFeetPerMetre, 3.280839895);
  EXPECT_EQ(kMetresPerFoot, 0.3048);
  EXPECT_EQ(kMetresPerFootElevation, 0.3048000000012192);
  EXPECT_EQ(kKnotsPerMetrePerSecond, 1.94384);
  EXPECT_EQ(kGravityModel, 9.8065);
}

TEST(Units, EveryWholeKnotReadsBackAsEntered) {
  // Counts the knots that a plain cast would show wrongly. The check after the loop needs at least
  // one, or the loop would prove nothing about TruncateForDisplay.
  int naive = 0;
  for (int knots = 0; knots <= 999; ++knots) {
    const double stored = knots * kMetresPerSecondPerKnot;
    const double shown = stored * kKnotsPerMetrePerSecond;
    EXPECT_EQ(TruncateForDisplay(shown), knots) << knots << " kt";
    if (static_cast<int>(shown) != knots) ++naive;
  }
  EXPECT_GT(naive, 0) << "plain truncation no longer shows the fault this guards against";
}

TEST(Units, EveryFlightLevelReadsBackAsEntered) {
  int naive = 0;
  for (int level = 0; level <= 999; ++level) {
    // Level 350 is 35000 ft or 10668 m and comes back as about 34999.99999986 ft, which a plain
    // cast of the level would show as 349.
    const double metres = level * kFeetPerFlightLevel * kMetresPerFoot;
    const double shown = metres * kFeetPerMetre / kFeetPerFlightLevel;
    EXPECT_EQ(TruncateForDisplay(shown), level) << "FL" << level;
    // The same level in feet, shown in hundreds.
    EXPECT_EQ(TruncateForDisplay(metres * kFeetPerMetre, kFeetPerFlightLevel), level) << "FL" << level;
    const double elevation = level * kFeetPerFlightLevel * kMetresPerFootElevation;
    EXPECT_EQ(TruncateForDisplay(elevation * kFeetPerMetre, kFeetPerFlightLevel), level);
    if (static_cast<int>(shown) != level) ++naive;
  }
  EXPECT_GT(naive, 0);
}

struct TruncateCase {
  const char* name;
  double value;
  // The result counts steps and is not a multiple of them: 35000 with step 100 gives 350.
  double step;
  int expected;
};

class TruncateForDisplayTest : public testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateForDisplayTest, Truncates) {
  EXPECT_EQ(TruncateForDisplay(GetParam().value, GetParam().step), GetParam().expected);
}

// The rows mark the border between conversion error and real fraction: 139.99999999999997 becomes
// 140, but 139.999 stays 139. Truncation goes toward zero, so -12.7 gives -12. Values outside the
// int range are clamped and NaN gives 0, since casting either to int would be undefined.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateForDisplayTest,
    testing::Values(TruncateCase{"RealFractionStillTruncates", 139.6, 1.0, 139},
                    TruncateCase{"JustBelowByRealAmount", 139.999, 1.0, 139},
                    TruncateCase{"ConversionErrorBelow", 139.99999999999997, 1.0, 140},
                    TruncateCase{"ConversionErrorAbove", 140.00000000000003, 1.0, 140},
                    TruncateCase{"NegativeTowardZero", -12.7, 1.0, -12},
                    TruncateCase{"NegativeConversionError", -34.99999999999, 1.0, -35},
                    TruncateCase{"Hundreds", 34999.99999999, 100.0, 350},
                    TruncateCase{"HundredsRealFraction", 34950.0, 100.0, 349},
                    TruncateCase{"TenthsStep", 0.3 - 1e-16, 0.1, 3},
                    TruncateCase{"SaturatesHigh", 1e30, 1.0, INT_MAX},
                    TruncateCase{"SaturatesLow", -1e30, 1.0, INT_MIN},
                    TruncateCase{"NotANumber", NAN, 1.0, 0}),
    [](const testing::TestParamInfo<TruncateCase>& info) { return std::string(info.param.name); });

TEST(Units, SnapToRepresentableLeavesRealFractions) {
  EXPECT_EQ(SnapToRepresentable(139.99999999999997), 140.0);
  EXPECT_EQ(SnapToRepresentable(139.5), 139.5);
  // With step 0.1 the value moves to the nearest tenth. The comparison allows a few units in the
  // last place, because tenths have no exact binary form.
  EXPECT_DOUBLE_EQ(SnapToRepresentable(1.2000000000000002, 0.1), 1.2);
  // Infinity has no nearest multiple and comes back as infinity.
  EXPECT_TRUE(std::isinf(SnapToRepresentable(INFINITY)));
}
