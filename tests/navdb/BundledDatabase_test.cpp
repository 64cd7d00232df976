// The bundled navigation database under data/navdb/ loads through the
// managers and holds known airports, stations and runways at their published
// positions (AIP aerodrome reference points, elevations and frequencies).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "navdb/AirportManager.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"
#include "navdb/WayPointManager.h"

namespace {

const std::string kNavData = std::string(PELMORA_SOURCE_DIR) + "/data/navdb";

class BundledDatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Reset();
    ASSERT_TRUE(airports_.ReadDataBase((kNavData + "\\PSSAPT.dat").c_str())) << airports_.GetErrorText();
    ASSERT_TRUE(runways_.ReadDataBase((kNavData + "/pssrwy.dat").c_str())) << runways_.GetErrorText();
    ASSERT_TRUE(waypoints_.ReadNavDataBase(kNavData.c_str())) << waypoints_.GetErrorText();
    ASSERT_TRUE(waypoints_.ReadFixDataBase((kNavData + "/pssfix.dat").c_str())) << waypoints_.GetErrorText();
  }
  static void TearDownTestSuite() { Reset(); }
  static void Reset() {
    CAirportManager::ClearAirportTable();
    CRunwayManager::ClearRunwayTable();
    CNavAidManager::ResetTable();
    CFixManager::ClearFixTable();
  }

  static CAirportManager airports_;
  static CRunwayManager runways_;
  static WayPointManager waypoints_;
};

CAirportManager BundledDatabaseTest::airports_;
CRunwayManager BundledDatabaseTest::runways_;
WayPointManager BundledDatabaseTest::waypoints_;

TEST_F(BundledDatabaseTest, EveryFileLoadsWithoutMalformedLines) {
  EXPECT_GT(CAirportManager::GetNumAirports(), 5000);
  EXPECT_GT(CRunwayManager::GetNumRunways(), 3000);
  EXPECT_GT(CNavAidManager::GetStationCount(), 800);
  EXPECT_GT(CFixManager::GetNumFixes(), 9000);
  EXPECT_EQ(airports_.GetBadLineCount(), 0) << airports_.GetReadReport().Summary();
  EXPECT_EQ(runways_.GetBadLineCount(), 0) << runways_.GetReadReport().Summary();
  EXPECT_EQ(waypoints_.Stations().GetBadLineCount(), 0) << waypoints_.Stations().GetReadReport().Summary();
  EXPECT_EQ(waypoints_.Fixes().GetBadLineCount(), 0) << waypoints_.Fixes().GetReadReport().Summary();
  // The fix file is sorted by descending latitude, so its bands are real.
  EXPECT_GT(waypoints_.Fixes().GetBandStart(45.0), 0);
}

struct KnownAirport {
  const char* icao;
  double latitude;   // published aerodrome reference point
  double longitude;
  double elevationFeet;
  double transitionAltitude;  // metres, by region
};

class BundledAirportTest : public BundledDatabaseTest, public ::testing::WithParamInterface<KnownAirport> {};

TEST_P(BundledAirportTest, PositionAndElevationMatchThePublishedValues) {
  const KnownAirport& known = GetParam();
  AirportRecord record{};
  ASSERT_TRUE(airports_.GetAirportByIcao(known.icao, &record));
  EXPECT_NEAR(record.latitude, known.latitude, 0.01);
  EXPECT_NEAR(record.longitude, known.longitude, 0.01);
  EXPECT_NEAR(record.elevation, known.elevationFeet * 0.3048, 1.0);
  EXPECT_DOUBLE_EQ(record.transitionAltitude, known.transitionAltitude);
}

// EGLL 51°28'39"N 000°27'41"W 83 ft; LFPG 49°00'35"N 002°32'52"E 392 ft;
// EDDF 50°02'00"N 008°34'14"E 364 ft.
INSTANTIATE_TEST_SUITE_P(Known, BundledAirportTest,
                         ::testing::Values(KnownAirport{"EGLL", 51.4775, -0.4614, 83.0, 1828.8},
                                           KnownAirport{"LFPG", 49.0097, 2.5478, 392.0, 1371.6},
                                           KnownAirport{"EDDF", 50.0333, 8.5706, 364.0, 1524.0}),
                         [](const auto& info) { return std::string(info.param.icao); });

TEST_F(BundledDatabaseTest, HeathrowRunwaysCarryTheirIls) {
  RunwayRecord runway{};
  ASSERT_TRUE(runways_.GetRunway(runways_.FindRunway("EGLL27R"), &runway));
  EXPECT_STREQ(runway.ilsIdent, "IRR");
  EXPECT_DOUBLE_EQ(runway.ilsFrequency, 110.30);
  EXPECT_NEAR(runway.course, 269.7, 0.5);  // true
  EXPECT_NEAR(runway.length, 3902.0, 15.0);
  // Its own threshold's elevation: below the aerodrome elevation of 83 ft,
  // which is that of the highest point of the landing area.
  EXPECT_LT(runway.elevation, 83.0 * 0.3048);
  EXPECT_GT(runway.elevation, 83.0 * 0.3048 - 10.0);
  RunwayRecord opposite{};
  ASSERT_TRUE(runways_.GetReciprocalRunway(runway, &opposite));
  EXPECT_STREQ(opposite.ident, "09L");
  EXPECT_STREQ(opposite.ilsIdent, "IAA");
  // 09L's landing threshold, displaced 306 m: 51°28'39.0"N 000°29'06.0"W.
  EXPECT_NEAR(opposite.latitude, 51.4775, 0.001);
  EXPECT_NEAR(opposite.longitude, -0.4850, 0.001);
  int found[4];
  ASSERT_EQ(runways_.GetRunwaysByIls("IRR", found, 4), 1);
  EXPECT_EQ(found[0], runways_.FindRunway("EGLL27R"));
}

TEST_F(BundledDatabaseTest, LondonVorIsFoundByIdentWithItsFrequency) {
  int ids[4];
  ASSERT_TRUE(waypoints_.FindWayPoints("LON", ids, 4));
  NavAidRecord station{};
  ASSERT_TRUE(waypoints_.GetWayPoint(ids[0], &station));
  EXPECT_STREQ(station.ident, "LON");
  EXPECT_EQ(station.kind, CNavAidManager::kVor);
  EXPECT_EQ(station.frequency, 11360);  // 113.60 MHz
  EXPECT_NEAR(station.latitude, 51.4872, 0.001);   // 51°29'14"N
  EXPECT_NEAR(station.longitude, -0.4667, 0.001);  // 000°28'00"W
}

TEST_F(BundledDatabaseTest, AirwayBetweenTwoFixesAndItsIntercepts) {
  // UL851 runs through BEGAR (47°54'30"N 007°35'00"E).
  AirwaysManager airways;
  AirwayRequest request;
  request.path = kNavData + "/pssawy.dat";
  request.airway = "UL851";
  request.fix = "BEGAR";
  ASSERT_TRUE(airways.FindAirwayWith(request)) << airways.GetErrorText();
  EXPECT_TRUE(airways.ContainsFix("BEGAR"));
  EXPECT_EQ(airways.GetRegionCode(), AIRWAY_REGION_EUR);
  EXPECT_EQ(airways.GetReadReport().BadLineCount(), 0);

  AirwaysInterceptManager intercepts;
  InterceptRequest crossing;
  crossing.path = kNavData + "/pssawyint.dat";
  crossing.firstAirway = "UL851";
  crossing.secondAirway = "UN851";
  ASSERT_TRUE(intercepts.ReadInterceptFile(crossing)) << intercepts.GetErrorText();
  EXPECT_TRUE(airways.ContainsFix(crossing.result.name)) << crossing.result.name;
}

// Runway ends with an elevation of their own (from the glide slope beside
// their touchdown zone) keep it: at Zurich 14 and 16 differ from each other,
// both below the aerodrome elevation (1,416 ft, the highest point of the
// landing area); and hundreds of ends differ from their airport's elevation.
TEST_F(BundledDatabaseTest, RunwayEndsCarryTheirThresholdElevation) {
  RunwayRecord r14{}, r16{};
  ASSERT_TRUE(runways_.GetRunway(runways_.FindRunway("LSZH14"), &r14));
  ASSERT_TRUE(runways_.GetRunway(runways_.FindRunway("LSZH16"), &r16));
  EXPECT_GT(std::fabs(r14.elevation - r16.elevation), 1.0);
  for (const RunwayRecord& r : {r14, r16}) {
    EXPECT_LT(r.elevation, 1416.0 * 0.3048) << r.ident;
    EXPECT_GT(r.elevation, 1416.0 * 0.3048 - 30.0) << r.ident;
  }
  int differing = 0;
  for (int i = 0; i < CRunwayManager::GetNumRunways(); ++i) {
    RunwayRecord runway{};
    ASSERT_TRUE(runways_.GetRunway(i, &runway));
    AirportRecord airport{};
    if (!airports_.GetAirportByIcao(runway.icao, &airport)) continue;  // metres in the copy
    differing += std::fabs(runway.elevation - airport.elevation) > 0.5;
  }
  EXPECT_GT(differing, 300);  // most ends with a glide slope
}

// Every run of every bundled airway (consecutive lines of one airway, from
// sequence 1) passes each of its fixes once.
TEST(BundledAirways, NoRunRepeatsAFix) {
  std::ifstream file(kNavData + "/pssawy.dat");
  ASSERT_TRUE(file);
  std::string line;
  std::getline(file, line);  // the notice
  std::string airway;
  std::set<std::string> fixes;
  int runs = 0;
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    ASSERT_GE(fields.size(), 6u) << line;
    if (fields[1] != airway || fields[2] == "1") {
      airway = fields[1];
      fixes.clear();
      ++runs;
    }
    const std::string fix = fields[3] + "@" + fields[4] + "," + fields[5];
    EXPECT_TRUE(fixes.insert(fix).second) << airway << " passes " << fields[3] << " twice";
  }
  EXPECT_GT(runs, 1000);
}

// Connections of the published airways that a run cut in two used to lose.
struct AirwayLeg {
  const char* airway;
  const char* entry;
  const char* exit;
  std::vector<std::string> fixes;  // in flight order, entry and exit included
};

class BundledAirwayLeg : public ::testing::TestWithParam<AirwayLeg> {};

TEST_P(BundledAirwayLeg, IsFoundWhole) {
  const AirwayLeg& leg = GetParam();
  AirwaysManager airways;
  AirwayRequest request;
  request.path = kNavData + "/pssawy.dat";
  request.airway = leg.airway;
  request.entryFix = leg.entry;
  request.exitFix = leg.exit;
  ASSERT_TRUE(airways.FindAirway(request)) << airways.GetErrorText();
  AirwayData data{};
  const int count = airways.GetAirwayFixes(&data, true);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.emplace_back(data.fixes[static_cast<size_t>(i)].name);
  EXPECT_EQ(names, leg.fixes);
}

INSTANTIATE_TEST_SUITE_P(
    Legs, BundledAirwayLeg,
    ::testing::Values(AirwayLeg{"UL851", "LASAT", "KUDES", {"LASAT", "BEGAR", "06TRA", "TRA", "KUDES"}},
                      AirwayLeg{"UL851", "KUDES", "EPL", {"KUDES", "TRA", "06TRA", "BEGAR", "LASAT", "EPL"}},
                      AirwayLeg{"P994", "TURBU", "VENOG", {"TURBU", "4812E", "ARTUS", "VENOG"}},
                      AirwayLeg{"T504", "MIC", "ROBUS", {"MIC", "LOMPU", "KOPEX", "ROBUS"}}),
    [](const auto& info) {
      return std::string(info.param.airway) + info.param.entry + info.param.exit;
    });

}  // namespace
