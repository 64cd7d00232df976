/*
 * Checks the text formats for coordinates, angles, durations, decimals and clock times against
 * exact strings. Most formats write to a buffer the caller supplies and return it, so one
 * parameterised test runs them all from tables of calls. Separate tests cover how many bytes are
 * written, truncation over a whole degree, and the decimal format, whose result lives in a buffer
 * shared between calls. Many rows exist to pin down where a format truncates and where it rounds.
 */
#include "lib/TextFormats.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "lib/TextFunctions.h"

struct FormatCase {
  const char* name;
  std::function<char*(char*)> format;
  const char* expected;
};

class TextFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, Formats) {
  std::array<char, 40> buffer;
  // The filler shows up in the comparison if a format forgets its terminator, or writes nothing
  // where an empty text is expected.
  buffer.fill('#');
  EXPECT_EQ(GetParam().format(buffer.data()), buffer.data());
  EXPECT_STREQ(buffer.data(), GetParam().expected);
}

// Wraps the call in a lambda whose parameter is named b, which is why the rows below pass b as
// their buffer.
#define ROW(name, call, expected) \
  FormatCase { name, [](char* b) { return call; }, expected }

// Axis 0 is latitude with two degree digits, axis 1 longitude with three. Minutes are truncated to
// tenths: 0.5125 * 60 = 30.75 gives 30.7, and 0.99, stored slightly low, gives 59.3 instead of
// 59.4. A value of exactly 360 degrees is still accepted; beyond it, or for a value that is no
// number, the text is empty.
INSTANTIATE_TEST_SUITE_P(
    LatLon, TextFormatTest,
    testing::Values(ROW("DdmmLatitude", FormatLatLonDdmm(b, 51.5125, 0), "5130.7N"),
                    ROW("DdmmWest", FormatLatLonDdmm(b, -0.1275, 1), "00007.6W"),
                    ROW("DdmmZeroLatitude", FormatLatLonDdmm(b, 0.0, 0), "0000.0N"),
                    ROW("DdmmZeroLongitude", FormatLatLonDdmm(b, 0.0, 1), "00000.0E"),
                    ROW("DdmmTruncatesTenths", FormatLatLonDdmm(b, 0.99, 0), "0059.3N"),
                    // 33.9 is stored as 33.89999...: 53.9999... minutes truncate to 53.9.
                    ROW("DdmmSouthAsStored", FormatLatLonDdmm(b, -33.9, 0), "3353.9S"),
                    ROW("DdmmOutOfRange", FormatLatLonDdmm(b, 400.0, 0), ""),
                    ROW("DdmmNotANumber", FormatLatLonDdmm(b, NAN, 0), ""),
                    ROW("DdmmOtherAxis", FormatLatLonDdmm(b, 10.0, 2), ""),
                    ROW("DdmmLimit", FormatLatLonDdmm(b, -360.0, 1), "36000.0W"),
                    ROW("WholeSouth", FormatLatLonWholeDegrees(b, -33.9, 0), "33S"),
                    ROW("WholeEast", FormatLatLonWholeDegrees(b, 5.99, 1), "005E"),
                    ROW("WholeOutOfRange", FormatLatLonWholeDegrees(b, -361.0, 0), ""),
                    ROW("HemisphereFirstLatitude", FormatHemisphereFirstDdmm(b, 51.5125, true), "N5130.7"),
                    ROW("HemisphereFirstLongitude", FormatHemisphereFirstDdmm(b, -0.1275, false), "W00007.6"),
                    ROW("HemisphereFirstOutOfRange", FormatHemisphereFirstDdmm(b, 1e9, false), "")),
    [](const auto& info) { return std::string(info.param.name); });

// The degree forms round the seconds without carrying: 10.99999 degrees is 59 min 59.964 s and
// reads 59:60. FormatSignedDms() truncates them instead. The by-kind form numbers the axes the
// other way round, 0 for longitude and 1 for latitude. In the degree-minute and hour forms, a
// negative value puts its sign on every part.
INSTANTIATE_TEST_SUITE_P(
    Dms, TextFormatTest,
    testing::Values(ROW("DegreesNorth", FormatDegreesDms(b, 51.508333, 0), "N051:30:30"),
                    ROW("NoCarryOfSixtySeconds", FormatDegreesDms(b, 10.99999, 1), "E010:59:60"),
                    ROW("DegreesWest", FormatDegreesDms(b, -2.5, 1), "W002:30:00"),
                    ROW("DegreesOtherAxis", FormatDegreesDms(b, 1.0, 5), "?001:00:00"),
                    ROW("DegreesOutOfRange", FormatDegreesDms(b, 720.0, 0), ""),
                    ROW("Radians", FormatRadiansDms(b, -M_PI / 4.0, 0), "S045:00:00"),
                    ROW("ArcSeconds", FormatArcSecondsDms(b, 185430.0, 0), "N051:30:30"),
                    ROW("ArcSecondsOtherAxisReadsEmpty", FormatArcSecondsDms(b, 185430.0, 3), ""),
                    ROW("ByKindLongitude", FormatArcSecondsDmsByKind(b, -3600.0, 0), "W001:00:00"),
                    ROW("ByKindLatitude", FormatArcSecondsDmsByKind(b, -3600.0, 1), "S001:00:00"),
                    ROW("ByKindOther", FormatArcSecondsDmsByKind(b, -3600.0, 7), ""),
                    // 51.508333 degrees is 30 min 29.9988 s: truncated, not rounded.
                    ROW("SignedTruncatesSeconds", FormatSignedDms(b, 51.508333 * 3600.0), "+051:30:29"),
                    ROW("SignedNegative", FormatSignedDms(b, -5430.0), "-001:30:30"),
                    ROW("SignedZero", FormatSignedDms(b, 0.0), "+000:00:00"),
                    ROW("DegreesMinutes", FormatDegreesMinutes(b, 185430.0), " +51:30.500"),
                    ROW("DegreesMinutesCarrySign", FormatDegreesMinutes(b, -5430.0), "  -1:-30.500"),
                    ROW("HoursMinSec", FormatHoursMinSec(b, 3723.25), "    1: 2: 3.25000"),
                    ROW("HoursMinSecNegative", FormatHoursMinSec(b, -3723.25), "   -1:-2:-3.25000"),
                    ROW("HoursMinSecHuge", FormatHoursMinSec(b, 1e300), "")),
    [](const auto& info) { return std::string(info.param.name); });

#undef ROW

TEST(LatLonFormats, CallerAlwaysReceivesTenBytes) {
  std::array<char, 12> buffer;
  buffer.fill('#');
  FormatLatLonDdmm(buffer.data(), 51.5125, 0);
  // Seven characters and three zero bytes make ten; the eleventh byte must keep its filler. The
  // length is given explicitly because the text contains zero bytes.
  EXPECT_EQ(std::string(buffer.data(), 11), std::string("5130.7N\0\0\0#", 11));
  buffer.fill('#');
  FormatLatLonDdmm(buffer.data(), 500.0, 0);
  EXPECT_EQ(std::string(buffer.data(), 2), std::string("\0#", 2));  // one zero byte, nothing else
  buffer.fill('#');
  FormatHemisphereFirstDdmm(buffer.data(), -0.1275, false);
  EXPECT_EQ(std::string(buffer.data(), 11), std::string("W00007.6\0\0#", 11));
}

TEST(LatLonFormats, PartsAreTruncatedOverAGrid) {
  // Every tenth of a minute of one degree, checked against exact integer parts.
  for (int tenths = 0; tenths < 600; ++tenths) {
    // For tenths = 305 this is 12 degrees and 30.55 minutes, which must read "1230.5N"; rounding
    // would give 30.6.
    const double degrees = 12.0 + (tenths + 0.5) / 600.0;  // mid-tenth: no representation ambiguity
    char buffer[10];
    FormatLatLonDdmm(buffer, degrees, 0);
    char expected[32];
    std::snprintf(expected, sizeof expected, "12%02d.%dN", tenths / 10, tenths % 10);
    EXPECT_STREQ(buffer, expected);
  }
}

TEST(FixedDecimals, FormatsPerDecimalCountInSharedBuffer) {
  EXPECT_STREQ(FormatFixedDecimals(3.14159, 0), "         3");
  EXPECT_STREQ(FormatFixedDecimals(3.14159, 2), "      3.14");
  EXPECT_STREQ(FormatFixedDecimals(-3.14159, 4), "   -3.1416");
  // A decimal count without a format of its own, such as 7 or -1, falls back to five decimals.
  EXPECT_STREQ(FormatFixedDecimals(3.14159, 7), "   3.14159");
  EXPECT_STREQ(FormatFixedDecimals(3.14159, -1), "   3.14159");
  const char* first = FormatFixedDecimals(1.0, 1);
  // Both calls return the same buffer, so the text from the first is overwritten; a caller must
  // copy a result before formatting the next.
  EXPECT_EQ(FormatFixedDecimals(2.0, 1), first);
  EXPECT_STREQ(first, "       2.0");
  // A very large value is cut to the 255 characters of the shared buffer.
  EXPECT_EQ(std::strlen(FormatFixedDecimals(1e300, 5)), 255u);
}

TEST(UtcHhMm, FormatsHoursAndMinutes) {
  char buffer[kUtcHhMmTextSize];
  const std::time_t time = 3723;
  EXPECT_STREQ(FormatUtcHhMm(buffer, &time), "01:02");
  // Three whole days drop out, and the last 59 seconds are cut, not rounded up to the next minute.
  const std::time_t evening = 86400 * 3 + 23 * 3600 + 59 * 60 + 59;
  EXPECT_STREQ(FormatUtcHhMm(buffer, &evening), "23:59");
  EXPECT_STREQ(FormatUtcHhMm(buffer, nullptr), "xx:xx");
  // With a 64-bit time the year is too large for the calendar conversion, so the placeholder is
  // written as for a null pointer.
  const std::time_t beyond = std::numeric_limits<std::time_t>::max();
  EXPECT_STREQ(FormatUtcHhMm(buffer, &beyond), "xx:xx");
}
