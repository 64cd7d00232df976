/*
 * Tests a random source whose integer draws are turned into a table value and a fraction between 0
 * and 1. Scripted draws replace the real generator, so each expected value can be worked out by
 * hand. The tests then follow those values into the periodic fraction and the flags, which keep
 * state from one call to the next.
 */
#include "lib/OVRandom.h"

#include <gtest/gtest.h>
#include <ostream>

#include <climits>
#include <string>
#include <vector>

namespace {
// A source that plays back fixed draws.
class Script {
 public:
  // Needs at least one draw, because Source() takes the position modulo the list size.
  explicit Script(std::vector<int32_t> draws) : draws_(std::move(draws)) {}
  // The returned function captures this object, so the Script must outlive the OVRandom that uses
  // it. After the last draw it starts again at the first.
  std::function<int32_t()> Source() {
    return [this] { return draws_.at(next_++ % draws_.size()); };
  }
  // Counts draws handed out, including repeats after the list has wrapped.
  size_t Calls() const { return next_; }

 private:
  std::vector<int32_t> draws_;
  size_t next_ = 0;
};
}  // namespace

struct DrawCase {
  const char* name;
  int32_t draw;
  double tableValue;
};

// GoogleTest finds this function through the argument's type and prints the case name instead of
// raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class RandomDraw : public testing::TestWithParam<DrawCase> {};

// Draw 447 gives 32767 / 448 = 73, which wraps to index 0, while 448 gives 32767 / 449 = 72, the
// last entry.
TEST_P(RandomDraw, PicksTableElementAndStoresFraction) {
  Script script({GetParam().draw});
  OVRandom random(script.Source());
  EXPECT_EQ(random.Draw(), GetParam().tableValue);
  // The mask keeps the low 15 bits, so draw 32768 counts as 0 and the fraction can't pass 1.0.
  EXPECT_DOUBLE_EQ(random.GetFraction(), (GetParam().draw & 32767) / 32767.0);
}

// Index 32767 / (r + 1), reduced modulo 73.
INSTANTIATE_TEST_SUITE_P(Indices, RandomDraw,
                         testing::Values(DrawCase{"Zero_Index63", 0, 0.474},
                                         DrawCase{"One_Index31", 1, 0.591},
                                         DrawCase{"Draw447_Index0", 447, 0.05},
                                         DrawCase{"Draw448_Index72", 448, 0.059},
                                         DrawCase{"UpperHalf_Index1", 16383, 0.951},
                                         DrawCase{"Top_Index0", 32767, 0.05},
                                         DrawCase{"BeyondRange_ReducedTo0", 32768, 0.474}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OVRandom, TableHoldsAllSeventyThreeValues) {
  EXPECT_EQ(OVRandom::TableValue(0), 0.05);
  EXPECT_EQ(OVRandom::TableValue(35), 0.991);
  EXPECT_EQ(OVRandom::TableValue(72), 0.059);
  // An entry left out of the initialiser would read 0.0 and fail here.
  for (int i = 0; i < OVRandom::kTableSize; ++i) EXPECT_GT(OVRandom::TableValue(i), 0.0) << i;
}

TEST(OVRandom, RangeStaysWithin32767WhateverTheGenerator) {
  // Cut to 15 bits these become 32767, 7232, 32767 and 0, so both ends of the range occur.
  Script wide({INT_MAX, 40000, 65535, 1 << 20});
  OVRandom scripted(wide.Source());
  for (int i = 0; i < 4; ++i) {
    scripted.Draw();
    EXPECT_GE(scripted.GetFraction(), 0.0);
    EXPECT_LE(scripted.GetFraction(), 1.0);
  }
  OVRandom library;  // the C library's RAND_MAX is far above 32767 here
  double largest = 0.0;
  for (int i = 0; i < 2000; ++i) {
    library.Draw();
    largest = std::max(largest, library.GetFraction());
  }
  EXPECT_LE(largest, 1.0);
  // Among 2000 draws one above 0.9 is practically certain, so a lower maximum points to wrong
  // scaling.
  EXPECT_GT(largest, 0.9);
}

TEST(OVRandom, PeriodicFractionRedrawsEveryPeriodCalls) {
  Script script({16383, 0});
  OVRandom random(script.Source());
  // The first two calls return 0.0 without drawing; the third takes 16383 and the fourth repeats
  // it.
  EXPECT_EQ(random.PeriodicFraction(3, 10.0), 0.0);
  EXPECT_EQ(random.PeriodicFraction(3, 10.0), 0.0);
  EXPECT_DOUBLE_EQ(random.PeriodicFraction(3, 10.0), 10.0 * 16383 / 32767);
  EXPECT_EQ(script.Calls(), 1u);
  EXPECT_DOUBLE_EQ(random.PeriodicFraction(3, 10.0), 10.0 * 16383 / 32767);
  EXPECT_DOUBLE_EQ(random.PeriodicFraction(0, 10.0), 0.0);  // period 0 draws every call
  EXPECT_EQ(script.Calls(), 2u);
}

TEST(OVRandom, FlagOperationsFollowTheTableValue) {
  // 16383 gives 0.951 (sets), 0 gives 0.474 (keeps), 32767 gives 0.05 (clears).
  Script script({16383, 0, 32767, 0});
  OVRandom random(script.Source());
  EXPECT_TRUE(random.FlagQuarter());
  EXPECT_TRUE(random.FlagQuarter());
  EXPECT_FALSE(random.FlagQuarter());
  // Draw 0 leaves the flag as it is, and a clear flag gives 1.0.
  EXPECT_EQ(random.OneIfNotFlagQuarter(), 1.0);

  // The table values 0.951 and 0.05 decide here. The fractions, about 0.5 and 1.0, would not give
  // these results.
  Script coin({16383, 32767});
  OVRandom flips(coin.Source());
  EXPECT_TRUE(flips.CoinFlip());
  EXPECT_FALSE(flips.CoinFlip());

  // Uniform flag: fraction 1.0 sets, 0.5 keeps, 0.0 clears.
  Script uniform({32767, 16383, 0});
  OVRandom u(uniform.Source());
  EXPECT_EQ(u.ValueIfUniformFlag(7.0), 7.0);
  EXPECT_EQ(u.ValueIfUniformFlag(7.0), 7.0);
  EXPECT_EQ(u.ValueIfUniformFlag(7.0), 0.0);
  // The fractions are 1.0 and about 0.003, on either side of one half.
  Script half({32767, 100});
  OVRandom h(half.Source());
  EXPECT_EQ(h.ValueIfUniformAboveHalf(3.0), 3.0);
  EXPECT_EQ(h.ValueIfUniformAboveHalf(3.0), 0.0);
}
