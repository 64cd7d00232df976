#include "navdb/AirportManager.h"
#include "tests/support/Haversine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    {"BlanksInNameCollapsed", "EGLL 51.4706 -0.461941 83 ;  London   Heathrow  ", true, "EGLL", 51.4706, -0.461941,
     83.0, " London Heathrow"},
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

namespace {

TEST_F(AirportTableTest, LoadsOnceAndLaterReadsReturnAtOnce) {
  ASSERT_TRUE(Load("EGLL 51.47 -0.46 83 ;Heathrow\n"));
  CAirportManager other;
  std::istringstream second("header\nLFPG 49.0 2.5 392 ;Paris\n");
  EXPECT_TRUE(other.ReadDataBase(second, "other"));
  EXPECT_EQ(CAirportManager::GetNumAirports(), 1);
  EXPECT_TRUE(other.ReadDataBase("/no/such/dir/PSSAPT.dat"));
}

TEST_F(AirportTableTest, MissingFileFailsWithTheInputFileText) {
  EXPECT_FALSE(manager_.ReadDataBase("/no/such/dir/PSSAPT.dat"));
  const std::string message = manager_.GetMessage();
  EXPECT_NE(message.find("AirportManager::ReadDataBase\nUnable to read Airport file"), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  EXPECT_NE(message.find("/no/such/dir/PSSAPT.dat"), std::string::npos) << message;
  EXPECT_FALSE(CAirportManager::IsLoaded());
}

TEST_F(AirportTableTest, SearchesAnswerMinusOneForNoneAndFindSlotZero) {
  ASSERT_TRUE(Load("EGLL 51.47 -0.46 83 ;Heathrow\nEGKK 51.15 -0.19 202 ;Gatwick\nEGLL 51.0 -0.5 90 ;Second\n"));
  EXPECT_EQ(manager_.SearchAirport("EGL"), 2);  // the last match
  EXPECT_EQ(manager_.SearchAirport("XXXX"), -1);
  EXPECT_EQ(manager_.SearchAirportName("Heath"), 0);
  EXPECT_EQ(manager_.SearchAirportName("Nowhere"), -1);
  EXPECT_DOUBLE_EQ(manager_.GetElevationByName("XXXX"), 0.0);
  AirportRecord record{};
  ASSERT_TRUE(manager_.GetAirportByIcao("EG LL", &record));  // blanks ignored, the later slot wins
  EXPECT_STREQ(record.name, "Second");
  EXPECT_NEAR(record.elevation, 90 * 0.3048, 1e-9);  // metres in the copy
  EXPECT_FALSE(manager_.FindAirport(""));  // empty slots behind the count are not airports
  EXPECT_FALSE(manager_.CopyAirportRecord(3, &record));
  EXPECT_STREQ(manager_.GetIcao(3), "");
}

TEST_F(AirportTableTest, FullTableStopsLoadingWithItsLocation) {
  std::string body;
  for (int i = 0; i <= CAirportManager::kMaxAirports; ++i) body += "A" + std::to_string(i % 1000) + " 10.0 10.0 5 ;N\n";
  ASSERT_TRUE(Load(body));
  EXPECT_EQ(CAirportManager::GetNumAirports(), CAirportManager::kMaxAirports);
  EXPECT_TRUE(manager_.IsTableFull());
  EXPECT_NE(manager_.GetReadReport().TableFullMessage().find("PSSAPT.dat:20002:"), std::string::npos)
      << manager_.GetReadReport().TableFullMessage();
}

struct RegionCase {
  const char* icao;
  double metres;
};

class TransitionAltitudeTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(TransitionAltitudeTest, FollowsTheRegionOfTheCode) {
  EXPECT_DOUBLE_EQ(CAirportManager::TransitionAltitudeForRegion(GetParam().icao), GetParam().metres);
}

INSTANTIATE_TEST_SUITE_P(Regions, TransitionAltitudeTest,
                         ::testing::Values(RegionCase{"KJFK", 5486.4}, RegionCase{"EDDF", 1524.0},
                                           RegionCase{"EGLL", 1828.8}, RegionCase{"EHAM", 609.6},
                                           RegionCase{"EBBR", 1371.6}, RegionCase{"EKCH", 1371.2},
                                           RegionCase{"LFPG", 1371.6}, RegionCase{"DAAG", 1828.8},
                                           RegionCase{"UUEE", 3657.6}, RegionCase{"RJTT", 2133.6},
                                           RegionCase{"YSSY", 1219.2}, RegionCase{"WSSS", 914.4},
                                           RegionCase{"1234", 914.4}),
                         [](const auto& info) { return std::string(info.param.icao); });

TEST_F(AirportTableTest, CopiedRecordsGetTheDefaultTransitionAltitude) {
  std::istringstream stream("header\nZZZZ|120|Elevation only\n");
  ASSERT_TRUE(manager_.ReadAirportElevationFile(stream, "elev"));
  AirportRecord record{};
  ASSERT_TRUE(manager_.CopyAirportRecord(0, &record));
  EXPECT_DOUBLE_EQ(record.transitionAltitude, CAirportManager::kDefaultTransitionAltitude);
  EXPECT_STREQ(record.name, "Elevation only");
}

// Airports at known distances north of 50N 8E along the meridian: one degree
// of latitude is 111,319.49 m on the 6,378,137 m sphere.
TEST_F(AirportTableTest, NearestAirportsAreSortedAndLimitedToTheBox) {
  ASSERT_TRUE(Load("AAAA 51.5 8.0 0 ;1.5 deg\nBBBB 50.5 8.0 0 ;0.5 deg\nCCCC 52.0 8.0 0 ;on the box edge\n"
                   "DDDD 51.0 8.0 0 ;1 deg\n"));
  NearestAirportEntry entries[3] = {};
  ASSERT_EQ(manager_.GetNearestAirports(50.0, 8.0, entries, 2), 2);
  EXPECT_EQ(entries[0].index, 1);
  EXPECT_NEAR(entries[0].distance, 55659.75, 0.5);
  EXPECT_NEAR(entries[0].bearing, 0.0, 1e-9);
  EXPECT_EQ(entries[1].index, 3);
  EXPECT_EQ(manager_.GetNearestAirports(50.0, 8.0, entries, 3), 3);  // CCCC lies on the edge: outside
}

// The search works up to 84 degrees of latitude and 174 of longitude, both
// included, and not past them.
TEST_F(AirportTableTest, NearestSearchLimitsAreIncluded) {
  ASSERT_TRUE(Load("NRTH 83.5 8.0 0 ;north\nSUTH -83.5 8.0 0 ;south\nEAST 10.0 173.5 0 ;east\n"
                   "WEST 10.0 -173.5 0 ;west\n"));
  struct {
    double latitude, longitude;
    int found;
  } const cases[] = {{84.0, 8.0, 1},    {84.01, 8.0, 0},   {-84.0, 8.0, 1},   {-84.01, 8.0, 0},
                     {10.0, 174.0, 1}, {10.0, 174.01, 0}, {10.0, -174.0, 1}, {10.0, -174.01, 0}};
  for (const auto& c : cases) {
    NearestAirportEntry entries[2] = {};
    EXPECT_EQ(manager_.GetNearestAirports(c.latitude, c.longitude, entries, 2), c.found)
        << c.latitude << " " << c.longitude;
    // Outside the limits a step does nothing, so a pass never ends there.
    CAirportManager stepped;
    for (int step = 0; step <= 400 && !stepped.StepNearestAirportSearch(c.latitude, c.longitude); ++step) {
    }
    EXPECT_EQ(stepped.GetNearestCount(), c.found) << c.latitude << " " << c.longitude;
  }
}

// `count` airports in the search box around 50N 8E, stored farthest first,
// so that the nearest ones come last in table order.
std::vector<std::pair<double, double>> FarthestFirst(int count) {
  std::vector<std::pair<double, double>> positions;
  for (int i = 0; i < count; ++i) {
    const double angle = i * 2.399963;  // the golden angle spreads them round the centre
    const double radius = 1.9 * (count - i) / count;
    positions.emplace_back(50.0 + radius * std::sin(angle), 8.0 + radius * std::cos(angle));
  }
  return positions;
}

std::string AirportLines(const std::vector<std::pair<double, double>>& positions) {
  std::string body;
  char line[80];
  for (size_t i = 0; i < positions.size(); ++i) {
    std::snprintf(line, sizeof(line), "A%03zu %.6f %.6f 0 ;N\n", i, positions[i].first, positions[i].second);
    body += line;
  }
  return body;
}

// The indexes of the n airports nearest to 50N 8E within `range` metres.
std::vector<int> NearestByHand(const std::vector<std::pair<double, double>>& positions, size_t n, double range) {
  std::vector<std::pair<double, int>> byDistance;
  for (size_t i = 0; i < positions.size(); ++i) {
    const double d = HaversineMetres(50.0, 8.0, positions[i].first, positions[i].second);
    if (d < range) byDistance.emplace_back(d, static_cast<int>(i));
  }
  std::sort(byDistance.begin(), byDistance.end());
  std::vector<int> indexes;
  for (size_t i = 0; i < std::min(n, byDistance.size()); ++i) indexes.push_back(byDistance[i].second);
  return indexes;
}

// More airports in the box than either search keeps: both list the nearest
// of all of them, not the nearest of the first ones in table order.
TEST_F(AirportTableTest, NearestAirportsAreTheNearestOfTheWholeBox) {
  const auto positions = FarthestFirst(400);
  ASSERT_TRUE(Load(AirportLines(positions)));

  std::array<NearestAirportEntry, 99> entries{};
  ASSERT_EQ(manager_.GetNearestAirports(50.0, 8.0, entries.data(), 99), 99);
  std::vector<int> found;
  for (const NearestAirportEntry& e : entries) found.push_back(e.index);
  EXPECT_EQ(found, NearestByHand(positions, 99, 1e9));

  while (!manager_.StepNearestAirportSearch(50.0, 8.0)) {
  }
  ASSERT_EQ(manager_.GetNearestCount(), CAirportManager::kNearestListSize);
  std::array<NearestAirportEntry, CAirportManager::kNearestListSize> list{};
  manager_.GetNearestList(list.data(), CAirportManager::kNearestListSize);
  found.clear();
  for (const NearestAirportEntry& e : list) found.push_back(e.index);
  EXPECT_EQ(found, NearestByHand(positions, CAirportManager::kNearestListSize, 250000.0));
}

// The incremental search lists only airports nearer than 250 km; the
// one-call search has no such limit inside its box.
TEST_F(AirportTableTest, IncrementalSearchEndsAt250Kilometres) {
  // Along the diagonal of the box from 50N 8E, at 1.92 degrees north and
  // east an airport lies just past 250 km, at 1.88 just inside it.
  const double inside = HaversineMetres(50.0, 8.0, 51.88, 9.88);
  const double outside = HaversineMetres(50.0, 8.0, 51.92, 9.92);
  ASSERT_LT(inside, 250000.0);
  ASSERT_GT(outside, 250000.0);
  ASSERT_TRUE(Load("OUTS 51.92 9.92 0 ;outside\nINSI 51.88 9.88 0 ;inside\n"));
  while (!manager_.StepNearestAirportSearch(50.0, 8.0)) {
  }
  ASSERT_EQ(manager_.GetNearestCount(), 1);
  EXPECT_EQ(manager_.GetNearestIndex(), 1);
  EXPECT_NEAR(manager_.GetNearestDistance(0), inside, 1.0);
  NearestAirportEntry entries[2] = {};
  EXPECT_EQ(manager_.GetNearestAirports(50.0, 8.0, entries, 2), 2);
}

TEST_F(AirportTableTest, IncrementalSearchSortsAfterOnePass) {
  ASSERT_TRUE(Load("AAAA 51.5 8.0 0 ;far\nBBBB 50.5 8.0 0 ;near\n"));
  EXPECT_EQ(manager_.GetNearestIndex(), -1);
  int calls = 0;
  while (!manager_.StepNearestAirportSearch(50.0, 8.0)) ++calls;
  EXPECT_EQ(calls, 400);
  EXPECT_EQ(manager_.GetNearestCount(), 2);
  EXPECT_EQ(manager_.GetNearestIndex(), 1);
  EXPECT_NEAR(manager_.GetNearestDistance(1), 166979.2, 0.5);
  // A pass far from every airport empties the list instead of keeping the old one.
  while (!manager_.StepNearestAirportSearch(10.0, 8.0)) {
  }
  EXPECT_EQ(manager_.GetNearestIndex(), -1);
}

}  // namespace
