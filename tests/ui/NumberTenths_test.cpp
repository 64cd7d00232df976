// The small tenths digit of a number record is the one the value was set
// to: a float holds 36.1 as 36.0999985, which must still show ".1".
#include "BaseDisplayFixture.h"

namespace {

// The expected texts are kept apart because a record writes its whole part and its tenths in two
// separate calls.
struct TenthsCase {
  const char* name;
  float value;
  const char* integer;
  const char* tenths;
};

class NumberTenths : public RecordedDisplay, public testing::WithParamInterface<TenthsCase> {};

TEST_P(NumberTenths, DigitsOfTheFloatAsSet) {
  DisplayNumberRecord r;
  r.value = GetParam().value;
  r.flags = kTextFont213 | kNumberTenths;
  display.DrawNumberRecord(&r);
  const std::vector<std::string> texts = Texts();
  // The size is asserted first because the next two lines index both entries.
  ASSERT_EQ(texts.size(), 2u);
  // The quotes are part of the search, so "36" cannot match inside a longer number such as "136".
  EXPECT_NE(texts[0].find(std::string("\"") + GetParam().integer + "\""), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find(std::string("\"") + GetParam().tenths + "\""), std::string::npos) << texts[1];
}

// The tenths are cut, not rounded: 36.09 gives ".0" and 1.9999999 stays "1" and ".9". Yet 36.1,
// stored slightly low, must not drop to ".0".
INSTANTIATE_TEST_SUITE_P(
    Table, NumberTenths,
    testing::Values(TenthsCase{"N2_36_1", 36.1f, "36", ".1"}, TenthsCase{"N1_20_3", 20.3f, "20", ".3"},
                    TenthsCase{"N1_85_3", 85.3f, "85", ".3"}, TenthsCase{"Exact", 36.0f, "36", ".0"},
                    TenthsCase{"JustBelowATenth", 36.09f, "36", ".0"},
                    TenthsCase{"JustBelowTheNextWhole", 1.9999999f, "1", ".9"},
                    TenthsCase{"Negative", -12.7f, "-12", ".7"}, TenthsCase{"Large", 4321.9f, "4321", ".9"}),
    [](const testing::TestParamInfo<TenthsCase>& info) { return std::string(info.param.name); });

}  // namespace
