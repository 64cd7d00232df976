/*
 * Exercises an angle object that is set in radians and hands back degrees, sine, cosine and
 * tangent. The tests change the angle by setter, operator or reduction and then read derived
 * values, so one left stale by a change shows up. The turn count comes from Normalise and belongs
 * to the object, not to its angle.
 */
#include "lib/Angle.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kOneDegree = kPi / 180.0;
}  // namespace

TEST(Angle, CachesDegreesAndTrigonometry) {
  Angle a;
  EXPECT_EQ(a.GetRadians(), 0.0);
  EXPECT_EQ(a.GetCos(), 1.0);
  EXPECT_EQ(a.SetRadians(kPi / 6), kPi / 6);
  EXPECT_NEAR(a.GetDegrees(), 30.0, 1e-12);
  EXPECT_NEAR(a.GetSin(), 0.5, 1e-15);
  EXPECT_NEAR(a.GetCos(), std::sqrt(3.0) / 2, 1e-15);
  EXPECT_NEAR(a.GetTan(), 1 / std::sqrt(3.0), 1e-9);
  a.SetRadians(kPi / 2);  // the tangent stays finite at a right angle
  EXPECT_TRUE(std::isfinite(a.GetTan()));
  EXPECT_GT(a.GetTan(), 1e9);
}

TEST(Angle, StepsOfOneDegreeAndArithmetic) {
  Angle a;
  EXPECT_NEAR(++a, kOneDegree, 1e-15);
  // The postfix forms return the angle from before the step: a++ yields 1 degree and leaves 2, a--
  // yields 1 and leaves 0.
  EXPECT_NEAR(a++, kOneDegree, 1e-15);
  EXPECT_NEAR(a.GetDegrees(), 2.0, 1e-12);
  EXPECT_NEAR(--a, kOneDegree, 1e-15);
  EXPECT_NEAR(a--, kOneDegree, 1e-15);
  EXPECT_NEAR(a.GetRadians(), 0.0, 1e-15);

  Angle b;
  b.SetRadians(1.0);
  a.SetRadians(0.5);
  a += b;
  EXPECT_DOUBLE_EQ(a.GetRadians(), 1.5);
  a -= 0.25;
  a *= 2.0;
  EXPECT_DOUBLE_EQ(a.GetRadians(), 2.5);
  EXPECT_NEAR(a.GetSin(), std::sin(2.5), 1e-15);
  EXPECT_DOUBLE_EQ(a + b, 3.5);
  EXPECT_DOUBLE_EQ(a - 0.5, 2.0);
  EXPECT_DOUBLE_EQ(a.GetRadians(), 2.5);  // the sums leave it alone
}

TEST(Angle, AssignmentCopiesAngleButNotTurns) {
  Angle a;
  // 5 pi is two full turns plus pi, which gives a non-zero count that the assignment must leave in
  // place.
  a.SetRadians(5 * kPi);
  a.Normalise();
  ASSERT_EQ(a.GetTurns(), 2);
  Angle b;
  b.SetRadians(0.75);
  EXPECT_EQ(a = b, 0.75);
  EXPECT_EQ(a.GetRadians(), 0.75);
  EXPECT_EQ(a.GetSin(), b.GetSin());
  EXPECT_EQ(a.GetTurns(), 2);
}

struct NormaliseCase {
  const char* name;
  double radians, expected;
  int turns;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NormaliseCase; without it a failure prints raw bytes.
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

class AngleNormalise : public testing::TestWithParam<NormaliseCase> {};

TEST_P(AngleNormalise, ReducesToOneTurn) {
  Angle a;
  a.SetRadians(GetParam().radians);
  EXPECT_NEAR(a.Normalise(), GetParam().expected, 1e-12);
  EXPECT_EQ(a.GetTurns(), GetParam().turns);
  EXPECT_NEAR(a.GetDegrees(), GetParam().expected * 180 / kPi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, AngleNormalise,
                         testing::Values(NormaliseCase{"ZeroBecomesFullTurn", 0.0, 2 * kPi, 0},
                                         NormaliseCase{"FiveHalfTurns", 5 * kPi, kPi, 2},
                                         NormaliseCase{"InsideStays", 1.0, 1.0, 0},
                                         NormaliseCase{"MinusQuarter", -kPi / 2, 3 * kPi / 2, 0},
                                         NormaliseCase{"MinusFiveHalfTurns", -5 * kPi, kPi, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Angle, RederivesFromCachedValues) {
  Angle a;
  a.SetRadians(370 * kOneDegree);
  EXPECT_NEAR(a.WrapDegrees180(), 10 * kOneDegree, 1e-12);
  a.SetRadians(135 * kOneDegree);
  // The fold mirrors about the right angle: 180 - 135 = 45.
  EXPECT_NEAR(a.FoldDegrees90(), 45 * kOneDegree, 1e-12);
  a.SetRadians(150 * kOneDegree);
  EXPECT_NEAR(a.SetFromSine(), 30 * kOneDegree, 1e-12);
  a.SetRadians(-120 * kOneDegree);
  // The cosine -0.5 alone would give +120 degrees, so the sign has to come from the angle held
  // before.
  EXPECT_NEAR(a.SetFromCosine(), -120 * kOneDegree, 1e-12);
  a.SetRadians(120 * kOneDegree);
  EXPECT_NEAR(a.SetFromCosine(), 120 * kOneDegree, 1e-12);
}
