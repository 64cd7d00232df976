#include "navdb/AirportManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class AirportTableTest : public ::testing::Test {
 protected:
  void SetUp() override { CAirportManager::ClearAirportTable(); }
  void TearDown() override { CAirportManager::ClearAirportTable(); }

  bool Load(const std::string& body) {
    std::istringstream stream("header line\n" + body);
    return manager_.ReadDataBase(stream, "PSSAPT.dat");
  }
  CAirportManager manager_;
};

struct AirportLineCase {
  const char* name;
  const char* line;
  bool stored;
  const char* icao;
  double latitude;
  double longitude;
  double elevationFeet;
  const char* airportName;
};

class AirportLineTest : public AirportTableTest, public ::testing::WithParamInterface<AirportLineCase> {};

TEST_P(AirportLineTest, StoresGoodLinesAndCountsMalformedOnes) {
  const AirportLineCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(c.line) + "\n"));
  ASSERT_EQ(CAirportManager::GetNumAirports(), c.stored ? 1 : 0);
  EXPECT_EQ(manager_.GetBadLineCount(), c.stored ? 0 : 1);
  if (!c.stored) {
    EXPECT_STREQ(manager_.GetLastBadLine(), c.line);
    ASSERT_EQ(manager_.GetReadReport().Messages().size(), 1u);
    EXPECT_EQ(manager_.GetReadReport().Messages()[0].rfind("PSSAPT.dat:2: ", 0), 0u)
        << manager_.GetReadReport().Messages()[0];
    return;
  }
  AirportRecord record{};
  ASSERT_TRUE(manager_.CopyAirportRecordRaw(0, &record));
  EXPECT_STREQ(record.icao, c.icao);
  EXPECT_DOUBLE_EQ(record.latitude, c.latitude);
  EXPECT_DOUBLE_EQ(record.longitude, c.longitude);
  EXPECT_DOUBLE_EQ(record.elevation, c.elevationFeet);
  EXPECT_STREQ(record.name, c.airportName);
  EXPECT_DOUBLE_EQ(record.magVar, CAirportManager::kUnknownMagVar);
}

const AirportLineCase kAirportLines[] = {
    {"Plain", "EGLL 51.4706 -0.461941 83 ;London Heathrow Airport", true, "EGLL", 51.4706, -0.461941, 83.0,
     "London Heathrow Airport"},
    {"RepeatedBlanks", "EGLL   51.4706   -0.461941    83   ;London", true, "EGLL", 51.4706, -0.461941, 83.0,
     "London"},
    {"MinusGluedToLatitude", "EGLL 51.4706-0.461941 83 ;London", true, "EGLL", 51.4706, -0.461941, 83.0, "London"},
    {"SecondGluedMinusIsMalformed", "SBGR -23.4356-46.4731 2461 ;Guarulhos", false, "", 0, 0, 0, ""},
    {"MinusInNameKeptWhole", "EDDF 50.036521 8.561268 364 ;Frankfurt-Main", true, "EDDF", 50.036521, 8.561268,
     364.0, "Frankfurt-Main"},
    {"LongCodeCutToFour", "EGLLX 51.0 -0.4 83 ;X", true, "EGLL", 51.0, -0.4, 83.0, "X"},
    {"LongNameCutTo49", "LFPG 49.0 2.55 392 ;12345678901234567890123456789012345678901234567890123", true, "LFPG",
     49.0, 2.55, 392.0, "1234567890123456789012345678901234567890123456789"},
    {"NoName", "EGLL 51.4706 -0.461941 83", false, "", 0, 0, 0, ""},
    {"NameWithoutSemicolon", "EGLL 51.4706 -0.461941 83 London", false, "", 0, 0, 0, ""},
    {"LatitudeNotANumber", "EGLL 51x4706 -0.461941 83 ;London", false, "", 0, 0, 0, ""},
    {"ElevationNotANumber", "EGLL 51.4706 -0.461941 high ;London", false, "", 0, 0, 0, ""},
    {"LatitudeOutOfRange", "EGLL 91.0 -0.46 83 ;London", false, "", 0, 0, 0, ""},
    {"LongitudeOutOfRange", "EGLL 51.0 180.5 83 ;London", false, "", 0, 0, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, AirportLineTest, ::testing::ValuesIn(kAirportLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
