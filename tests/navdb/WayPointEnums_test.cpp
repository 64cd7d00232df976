/*
 * Pins the display texts of waypoint types, phases and altitude constraints, then the pairing of
 * altitude constraints with their speed variants. The texts are checked from tables: each TextCase
 * row carries a raw number and the exact text the conversion function must return for it. Raw
 * numbers allow values that have no name to be passed as well.
 */
#include "navdb/WayPointEnums.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
  const char* name;
  int32_t value;
  const char* text;
};

// GoogleTest requires unique test names made of letters, digits and underscores, so the name field
// of a row has to keep to that.
std::string RowName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class WayPointTypeText : public testing::TestWithParam<TextCase> {};

TEST_P(WayPointTypeText, IsTheNameOrUnknownWithTheValue) {
  char buffer[100];
  EXPECT_STREQ(GetParam().text, FormatWayPointType(GetParam().value, buffer, sizeof(buffer)));
}

// 30 is a gap inside the range and 35 lies just above it; both give the fallback text with the
// number in it, as does -1. Spellings count to the letter, TEMPORAY and WYPT included.
INSTANTIATE_TEST_SUITE_P(
    Types, WayPointTypeText,
    testing::Values(TextCase{"Sid", 0, "SID_WAYPOINT"}, TextCase{"Hold", 1, "HOLD_WAYPOINT"},
                    TextCase{"Temporay", 9, "TEMPORAY_WAYPOINT"}, TextCase{"TempHold", 18, "TEMP_HOLD_WAYPOINT"},
                    TextCase{"DatabaseHold", 19, "DATABASE_HOLD_WYPT"},
                    TextCase{"ClbAccell", 25, "CLB_ACCELL_WAYPOINT"}, TextCase{"Etp", 29, "ETP_WAYPOINT"},
                    TextCase{"NoName30", 30, "UNKNOWN TYPE 30"},
                    TextCase{"SpeedLimit", 31, "SPEED_LIMIT_WAYPOINT"},
                    TextCase{"Computed", 34, "COMPUTED_WAYPOINT"}, TextCase{"Above34", 35, "UNKNOWN TYPE 35"},
                    TextCase{"Negative", -1, "UNKNOWN TYPE -1"}),
    RowName);

class WayPointPhaseTextCase : public testing::TestWithParam<TextCase> {};

TEST_P(WayPointPhaseTextCase, IsTheShortText) {
  EXPECT_STREQ(GetParam().text, WayPointPhaseText(GetParam().value));
}

// 6 lies between phases that have a text and yet reads UNKNOWN, the same as 9 beyond them.
INSTANTIATE_TEST_SUITE_P(
    Phases, WayPointPhaseTextCase,
    testing::Values(TextCase{"TakeOff", 0, "T/O"}, TextCase{"Runway", 1, "RNWY"}, TextCase{"Climb", 2, "CLIMB"},
                    TextCase{"Cruise", 3, "CRZ"}, TextCase{"Descent", 4, "DESCENT"},
                    TextCase{"Approach", 5, "APPRCH"}, TextCase{"NewWayPoint", 6, "UNKNOWN"},
                    TextCase{"CLevel", 7, "C LEVEL"}, TextCase{"DLevel", 8, "D LEVEL"},
                    TextCase{"Beyond", 9, "UNKNOWN"}),
    RowName);

class AltConstraintTextCase : public testing::TestWithParam<TextCase> {};

TEST_P(AltConstraintTextCase, IsTheKindsText) {
  EXPECT_STREQ(GetParam().text, AltConstraintText(GetParam().value));
}

// 8 to 10 have texts of their own, but 11 reads the same as 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AltConstraintTextCase,
    testing::Values(TextCase{"Zero", 0, "CSTR UNKNOWN"}, TextCase{"Above", 2, "ABOVE ALT"},
                    TextCase{"At", 3, "AT ALT"}, TextCase{"Below", 4, "BELOW ALT"},
                    TextCase{"None", 5, "NO CSTR"}, TextCase{"Unable", 6, "CSTR UNABLE"},
                    TextCase{"Ignore", 7, "CSTR IGNORE"}, TextCase{"SpdAbove", 8, "SPD + ALT"},
                    TextCase{"SpdAt", 9, "SPD AT ALT"}, TextCase{"SpdBelow", 10, "SPD - ALT"},
                    TextCase{"SpeedOnly", 11, "CSTR UNKNOWN"}),
    RowName);

TEST(WayPointEnums, SpeedConstraintPairing) {
  EXPECT_EQ(SPD_PLUS_ALT, WithSpeedConstraint(ABOVE_ALT));
  EXPECT_EQ(SPD_AT_ALT, WithSpeedConstraint(AT_ALT));
  EXPECT_EQ(SPD_MINUS_ALT, WithSpeedConstraint(BELOW_ALT));
  EXPECT_EQ(SPD_ONLY, WithSpeedConstraint(NO_CSTR));
  // A kind without a speed partner passes through unchanged, and so does one that is already
  // paired, so applying the function twice gives the same result as once.
  EXPECT_EQ(CSTR_UNABLE, WithSpeedConstraint(CSTR_UNABLE));
  EXPECT_EQ(SPD_AT_ALT, WithSpeedConstraint(SPD_AT_ALT));
  // The loop counts from ABOVE_ALT to NO_CSTR, so these kinds have to stay consecutive values for
  // the round trip to cover just them.
  for (int32_t kind = ABOVE_ALT; kind <= NO_CSTR; ++kind) {
    EXPECT_EQ(kind, WithoutSpeedConstraint(WithSpeedConstraint(kind)));
  }
  EXPECT_EQ(CSTR_IGNORE, WithoutSpeedConstraint(CSTR_IGNORE));
}

TEST(WayPointEnums, TypeTextIsCutToTheBuffer) {
  // Five bytes hold four characters and the closing zero, so the text ends after the underscore.
  char small[5];
  EXPECT_STREQ("SID_", FormatWayPointType(SID_WAYPOINT, small, sizeof(small)));
}

}  // namespace
