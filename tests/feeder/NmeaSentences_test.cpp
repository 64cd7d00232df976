#include "feeder/NmeaSentences.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

FeederTime At(int year, int month, int day, int hour, int minute, int second, int milliseconds) {
  FeederTime time;
  time.utc.tm_year = year - 1900;
  time.utc.tm_mon = month - 1;
  time.utc.tm_mday = day;
  time.utc.tm_hour = hour;
  time.utc.tm_min = minute;
  time.utc.tm_sec = second;
  time.milliseconds = milliseconds;
  return time;
}

struct FieldCase {
  const char* name;
  FeederPosition position;
  const char* latitude;
  const char* northSouth;
  const char* longitude;
  const char* eastWest;
  const char* speed;
  const char* track;
  const char* altitude;
};

class NmeaFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(NmeaFieldTest, FieldsAreWrittenWithTheirWidthsAndHemispheres) {
  const FieldCase& row = GetParam();
  const NmeaFields fields = BuildNmeaFields(row.position, At(2024, 3, 7, 9, 5, 3, 42));
  EXPECT_EQ(fields.latitude, row.latitude);
  EXPECT_EQ(fields.northSouth, row.northSouth);
  EXPECT_EQ(fields.longitude, row.longitude);
  EXPECT_EQ(fields.eastWest, row.eastWest);
  EXPECT_EQ(fields.speed, row.speed);
  EXPECT_EQ(fields.track, row.track);
  EXPECT_EQ(fields.altitude, row.altitude);
}

// 1 m/s = 1.94384 kt; minutes = fraction of a degree x 60.
INSTANTIATE_TEST_SUITE_P(
    Rows, NmeaFieldTest,
    testing::Values(
        FieldCase{"ZeroLatitudeIsSouthAndZeroLongitudeWest", {0.0, 0.0, 0.0, 0.0, 0.0},
                  "0000.0000", "S", "00000.0000", "W", "  0.00", " 0.00", "   0.00"},
        FieldCase{"NinePointFiveEastAndTestPosition", {48.75, 9.5, 123.6, 100.0, 358.86},
                  "4845.0000", "N", "00930.0000", "E", "194.38", "358.86", " 123.60"},
        FieldCase{"MinuteFractionRoundsUpIntoTheMinutes",
                  {10.0 + 23.99996 / 60.0, -(120.0 + 23.99996 / 60.0), 172.2, 51.44, 5.0},
                  "1024.0000", "N", "12024.0000", "W", " 99.99", " 5.00", " 172.20"},
        FieldCase{"SixtyMinutesCarryIntoTheDegrees",
                  {-(47.0 + 59.99996 / 60.0), 179.0 + 59.99996 / 60.0, -12.5, 257.2, 90.0},
                  "4800.0000", "S", "18000.0000", "E", "499.96", "90.00", " -12.50"},
        FieldCase{"SouthWestKeepsLeadingZeros", {-5.1, -0.5, 12345.678, 1.0, 270.125},
                  "0506.0000", "S", "00030.0000", "W", "  1.94", "270.12", "12345.68"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(NmeaSentences, TimeAndDateFieldsComeFromTheUtcTime) {
  const NmeaFields fields = BuildNmeaFields({}, At(2031, 12, 1, 23, 59, 58, 7));
  EXPECT_EQ(fields.time, "235958.007");
  EXPECT_EQ(fields.date, "011231");
  EXPECT_EQ(fields.status, "A");
}

struct ChecksumCase {
  const char* name;
  const char* sentence;
  const char* checksum;
};

class NmeaChecksumTest : public testing::TestWithParam<ChecksumCase> {};

TEST_P(NmeaChecksumTest, ExclusiveOrBetweenDollarAndStar) {
  EXPECT_EQ(NmeaChecksum(GetParam().sentence), GetParam().checksum);
}

// Published sentences with their checksums (NMEA 0183 examples).
INSTANTIATE_TEST_SUITE_P(
    Rows, NmeaChecksumTest,
    testing::Values(
        ChecksumCase{"GgaExample",
                     "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", "47"},
        ChecksumCase{"RmcExample",
                     "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", "6A"},
        ChecksumCase{"OnlyTheBodyCounts", "user@host:$GPGLL,4916.45,N,12311.12,W,225444,A*31", "31"},
        ChecksumCase{"EmptyBodyIsZero", "$*", "00"}),
    [](const testing::TestParamInfo<ChecksumCase>& info) { return std::string(info.param.name); });

TEST(NmeaSentences, GgaAndRmcCarryTheirFieldsInOrderAndTheirOwnChecksums) {
  const NmeaFields fields =
      BuildNmeaFields({48.75, 11.5, 172.2, 0.0, 358.86}, At(2024, 3, 7, 9, 5, 3, 42));
  const std::string gga = BuildGgaText(fields);
  const std::string rmc = BuildRmcText(fields);
  EXPECT_EQ(gga.substr(0, gga.size() - 3),
            "$GPGGA,090503.042,4845.0000,N,01130.0000,E,1,07,1.4, 172.20,M,-17.4,M,18.8,0000*");
  EXPECT_EQ(rmc.substr(0, rmc.size() - 3),
            "$GPRMC,090503.042,A,4845.0000,N,01130.0000,E,  0.00,358.86,070324,,,A*");
  EXPECT_EQ(gga.substr(gga.size() - 3), NmeaChecksum(gga) + "\n");
  EXPECT_EQ(rmc.substr(rmc.size() - 3), NmeaChecksum(rmc) + "\n");
  EXPECT_NE(NmeaChecksum(gga), NmeaChecksum(rmc));
}

TEST(NmeaSentences, ValuesThatCannotBeAnglesGiveZeroFieldsNotGarbage) {
  EXPECT_EQ(FormatNmeaAngle(std::numeric_limits<double>::quiet_NaN(), 2), "0000.0000");
  EXPECT_EQ(FormatNmeaAngle(1e300, 3), "00000.0000");
}

}  // namespace
