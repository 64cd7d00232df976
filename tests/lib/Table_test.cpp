/*
 * Checks linear interpolation over one and two axes, both through Table and through the lfi object
 * beneath it. A lookup first finds the bracket on each axis, then the ratio within it, then blends
 * the neighbouring values; outside the axis the end value is held. The interpolator keeps the
 * state, index and ratios of its last search, so checks on those depend on the call just before
 * them.
 */
#include "lib/Table.h"

#include <gtest/gtest.h>
#include <ostream>

#include <array>
#include <cmath>
#include <string>

namespace {
// Uneven steps in the values (1, then 2) make a lookup in the wrong interval give a wrong result.
constexpr std::array<double, 3> kAxis{0, 10, 20};
constexpr std::array<double, 3> kValues{1, 2, 4};
}  // namespace

struct LookupCase {
  const char* name;
  double x, expected;
};

// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class Table1D : public testing::TestWithParam<LookupCase> {};

TEST_P(Table1D, InterpolatesAndHoldsEnds) {
  Table table(LfiAxis{kAxis.data(), 3}, kValues.data());
  // For example, 15 lies halfway from 10 to 20, so the result is 2 + 0.5 * (4 - 2) = 3, while 25
  // is held at 4.
  EXPECT_DOUBLE_EQ(table.Interpolate1D(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Axis0_10_20, Table1D,
                         testing::Values(LookupCase{"Inside_5", 5, 1.5}, LookupCase{"Inside_15", 15, 3},
                                         LookupCase{"Below_minus3", -3, 1}, LookupCase{"Above_25", 25, 4},
                                         LookupCase{"AtBreakpoint_10", 10, 2},
                                         LookupCase{"AtFirst_0", 0, 1}, LookupCase{"AtLast_20", 20, 4},
                                         LookupCase{"FarAbove", 1e9, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Table1D, OnePointAxisGivesItsValue) {
  const double axis[] = {5.0};
  const double values[] = {42.0};
  Table table(LfiAxis{axis, 1}, values);
  for (double x : {-100.0, 5.0, 5.5, 1e6}) EXPECT_EQ(table.Interpolate1D(x), 42.0) << x;
}

TEST(Table1D, EqualBreakpointsGiveTheLowerRow) {
  const double axis[] = {0, 10, 10, 20};
  const double values[] = {0, 1, 5, 6};
  Table table(LfiAxis{axis, 4}, values);
  EXPECT_EQ(table.Interpolate1D(10.0), 1.0);  // the search stops at the first of the pair
  // Past the pair, the second 10 is the lower end: 5 + 0.2 * (6 - 5) = 5.2.
  EXPECT_DOUBLE_EQ(table.Interpolate1D(12.0), 5.2);
  EXPECT_DOUBLE_EQ(table.Interpolate1D(5.0), 0.5);

  lfi interpolator;
  const LfiAxis zeroWidth{axis, 4};
  // Bracket 2 runs from axis[1] to axis[2], both 10. Its width is zero, so the ratio is given as 0
  // instead of 0 / 0, which selects the lower value, 1.
  const double ratio = interpolator.BracketRatio(zeroWidth, 10.0, 2);
  EXPECT_EQ(ratio, 0.0);
  EXPECT_EQ(interpolator.Interpolate1DWithRatio(zeroWidth, values, LfiBracket{ratio, 0, 2, 0}), 1.0);
}

// f(x, y) = 2x + 3y + 1 is reproduced exactly by bilinear interpolation
// inside the grid and held at its value on the nearest edge outside it.
struct GridCase {
  const char* name;
  double x, y;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class Table2D : public testing::TestWithParam<GridCase> {
 protected:
  static double F(double x, double y) { return 2 * x + 3 * y + 1; }
  static constexpr std::array<double, 3> kX{0, 1, 4};
  static constexpr std::array<double, 2> kY{-1, 2};
  std::array<double, 6> values_{};
  void SetUp() override {
    // Values are stored with x running fastest, at index i + 3 * j. Swapping the two would still
    // fill the array, but with the wrong corners.
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) values_[i + 3 * j] = F(kX[i], kY[j]);
  }
};

TEST_P(Table2D, IsBilinearWithHeldEnds) {
  Table table(LfiAxis{kX.data(), 3}, LfiAxis{kY.data(), 2}, values_.data());
  // Clamping the inputs of F gives the same result as holding the ends: (9, 1.5) is expected to
  // read F(4, 1.5) = 13.5.
  const double cx = std::clamp(GetParam().x, 0.0, 4.0);
  const double cy = std::clamp(GetParam().y, -1.0, 2.0);
  EXPECT_NEAR(table.Interpolate2D(GetParam().x, GetParam().y), F(cx, cy), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Grid3x2, Table2D,
                         testing::Values(GridCase{"Inside", 2.5, 0.5}, GridCase{"OnCorner", 1, 2},
                                         GridCase{"FirstColumn", 0.5, 1}, GridCase{"LeftOfGrid", -3, 0},
                                         GridCase{"RightOfGrid", 9, 1.5}, GridCase{"BelowGrid", 3, -5},
                                         GridCase{"AboveAndRight", 7, 8}, GridCase{"BelowAndLeft", -1, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Table2D, SpecExamples) {
  const double axis[] = {0, 1};
  const double values[] = {0, 1, 10, 11};  // x fastest
  Table table(LfiAxis{axis, 2}, LfiAxis{axis, 2}, values);
  // In the middle all four corners weigh the same: (0 + 1 + 10 + 11) / 4 = 5.5.
  EXPECT_DOUBLE_EQ(table.Interpolate2D(0.5, 0.5), 5.5);
  EXPECT_DOUBLE_EQ(table.Interpolate2D(2, -1), 1.0);
  EXPECT_DOUBLE_EQ(table.Interpolate2D(1, 0), 1.0);  // x runs fastest, not y
  EXPECT_DOUBLE_EQ(table.Interpolate2D(0, 1), 10.0);
  // These ratios are left over from the lookup at (0, 1) just above; another lookup in between
  // would change them.
  EXPECT_DOUBLE_EQ(table.Interpolator().GetRatio(lfi::kXAxis), 0.0);
  EXPECT_DOUBLE_EQ(table.Interpolator().GetRatio(lfi::kYAxis), 1.0);
  EXPECT_DOUBLE_EQ(table.Interpolator().GetRatio(1), 1.0);
}

TEST(Lfi, BracketStatesAndGivenBrackets) {
  lfi l;
  const LfiAxis axis{kAxis.data(), 3};
  // The index names the upper breakpoint of the interval: 0 means below the first, and the number
  // of points, here 3, means above the last. A value equal to a breakpoint belongs to the interval
  // that ends there, so 10 gives 1.
  EXPECT_EQ(l.FindBracket(axis, -1), 0);
  EXPECT_EQ(l.GetBracketState(), lfi::kBelow);
  EXPECT_EQ(l.FindBracket(axis, 30), 3);
  EXPECT_EQ(l.GetBracketState(), lfi::kAbove);
  EXPECT_EQ(l.FindBracket(axis, 10), 1);
  EXPECT_EQ(l.GetBracketState(), lfi::kInside);
  // (17.5 - 10) / 10 = 0.75. The call also stores the index found for the named axis, read back on
  // the next line.
  EXPECT_DOUBLE_EQ(l.AxisRatio(axis, 17.5, lfi::kYAxis), 0.75);
  EXPECT_EQ(l.GetYIndex(), 2);

  // A given bracket reads the same cell as the search would.
  const double values2d[] = {0, 1, 10, 11};
  const double unit[] = {0, 1};
  const LfiAxis u{unit, 2};
  // The bracket lists the x and y ratios, then the x and y indices: 0.25 * 1 + 0.5 * 10 = 5.25.
  EXPECT_DOUBLE_EQ(l.Interpolate2DWithRatios(u, values2d, u, LfiBracket{0.25, 0.5, 1, 1}), 5.25);
  EXPECT_DOUBLE_EQ(l.Interpolate1DWithRatio(axis, kValues.data(), LfiBracket{0.5, 0, 2, 0}), 3.0);
  // An index beyond the axis is held at its last breakpoint.
  EXPECT_DOUBLE_EQ(l.Interpolate1DWithRatio(axis, kValues.data(), LfiBracket{0.0, 0, 99, 0}), 2.0);
}
