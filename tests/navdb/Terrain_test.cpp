/*
 * Exercises magnetic variation and cell type read from a 10-degree grid, then the ground model
 * that runs on top of them. A Terrain built without a record answers lookups; one built on a
 * record reads position, altitude and ILS data from it in Update and writes ground altitude,
 * variation, surface type and nearest airport back. The airport search is spread over many
 * updates, and the ground waits for 600 s of model time before it follows its target, hence the
 * long runs of ticks. Airports come from a static table, which the model fixture empties around
 * each test.
 */
#include "navdb/Terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "lib/OV_P_0001_02_genericSim.h"

namespace {

struct NodeCase {
  const char* name;
  double latitude;
  double longitude;
  double variation;
};

class SurveyedNode : public testing::TestWithParam<NodeCase> {};

TEST_P(SurveyedNode, KeepsItsListedValue) {
  Terrain terrain;
  // At a node both fractions of the blend are zero, so the stored value has to come back
  // unchanged.
  EXPECT_DOUBLE_EQ(GetParam().variation, terrain.GetMagVar(GetParam().latitude, GetParam().longitude));
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, SurveyedNode,
    testing::Values(NodeCase{"Equator0E", 0.0, 0.0, -5.9}, NodeCase{"N50E0", 50.0, 0.0, -1.2},
                    NodeCase{"N50E10", 50.0, 10.0, 1.9}, NodeCase{"N80E70", 80.0, 70.0, 41.2},
                    NodeCase{"N30E120", 30.0, 120.0, -4.9}, NodeCase{"N40W70", 40.0, -70.0, -14.8},
                    NodeCase{"N80W80", 80.0, -80.0, -61.3}, NodeCase{"S80W170", -80.0, -170.0, 118.5},
                    NodeCase{"S70E140", -70.0, 140.0, -177.7}, NodeCase{"S40E170", -40.0, 170.0, 20.6}),
    [](const auto& info) { return std::string(info.param.name); });

// Declinations of the WMM2010 test report (2010.0, sea level) at three points
// that are grid nodes: the grid carries the model there.
class ModelNode : public testing::TestWithParam<NodeCase> {};

TEST_P(ModelNode, CarriesThePublishedModelValue) {
  Terrain terrain;
  EXPECT_NEAR(GetParam().variation, terrain.GetMagVar(GetParam().latitude, GetParam().longitude), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Nodes, ModelNode,
                         testing::Values(NodeCase{"N80E0", 80.0, 0.0, -6.13},
                                         NodeCase{"Equator120E", 0.0, 120.0, 0.97},
                                         NodeCase{"S80W120", -80.0, -120.0, 70.21}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerrainMagVar, CellCentreIsTheMeanOfItsFourNodes) {
  Terrain terrain;
  const double a = terrain.GetMagVar(50.0, 0.0);
  const double b = terrain.GetMagVar(60.0, 0.0);
  const double c = terrain.GetMagVar(50.0, 10.0);
  const double d = terrain.GetMagVar(60.0, 10.0);
  // With a fraction of 0.5 both ways, each node weighs one quarter.
  EXPECT_NEAR((a + b + c + d) / 4.0, terrain.GetMagVar(55.0, 5.0), 1e-12);
  // These getters describe the latest GetMagVar call. 55 / 10 gives row 5 with 0.5 left over, and
  // 5 / 10 gives column 0 with 0.5, so another lookup placed before them would change the answers.
  EXPECT_DOUBLE_EQ(0.5, terrain.GetLatitudeFraction());
  EXPECT_DOUBLE_EQ(0.5, terrain.GetLongitudeFraction());
  EXPECT_EQ(5, terrain.GetRow());
  EXPECT_EQ(0, terrain.GetColumn());
  // Halfway between two listed nodes: (-1.2 + 1.9) / 2.
  EXPECT_NEAR(0.35, terrain.GetMagVar(50.0, 5.0), 1e-12);
}

// Near the south magnetic pole the grid holds variations on both sides of
// 180 degrees: blends go the shorter way round, never through 0.
TEST(TerrainMagVar, BlendsAcrossTheHalfTurnGoTheShorterWay) {
  Terrain terrain;
  const double pi = 3.14159265358979323846;
  // Adding unit vectors gives a reference free of wrap-around: -177.7 and 178 give a direction
  // next to 180, where their plain mean would be 0.15.
  const auto midpoint = [pi](double a, double b) {  // of two directions, by their unit vectors
    return std::atan2(std::sin(a * pi / 180) + std::sin(b * pi / 180), std::cos(a * pi / 180) + std::cos(b * pi / 180)) *
           180 / pi;
  };
  // Distance on the circle: 179 and -179 differ by 358, whose remainder is -2, so the result is 2.
  const auto angleBetween = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
  const double west = terrain.GetMagVar(-70.0, 140.0);
  const double east = terrain.GetMagVar(-70.0, 150.0);
  ASSERT_LT(west * east, 0.0);  // one node each side of the half turn
  EXPECT_NEAR(angleBetween(midpoint(west, east), terrain.GetMagVar(-70.0, 145.0)), 0.0, 1e-9);

  // Within the cell of 75S 145E the answer never jumps, and it stays
  // between its four corners, all near the half turn.
  double corners[] = {west, east, terrain.GetMagVar(-80.0, 140.0), terrain.GetMagVar(-80.0, 150.0)};
  double spread = 0.0;
  // spread is the largest distance of a corner from 180, and a blend that stays between the
  // corners cannot lie further away. One that passed through 0 would be nearly 180 away.
  for (double c : corners) spread = std::max(spread, angleBetween(c, 180.0));
  const double centre = terrain.GetMagVar(-75.0, 145.0);
  EXPECT_LE(angleBetween(centre, 180.0), spread);
  EXPECT_GT(std::fabs(centre), 170.0);
  double previous = terrain.GetMagVar(-75.0, 140.0);
  // Walks the middle of the cell in tenths of a degree. angleBetween takes -180 and 180 as equal,
  // so the range of the result is checked separately: the half turn has to be written as +180.
  for (double longitude = 140.1; longitude <= 150.0; longitude += 0.1) {
    const double v = terrain.GetMagVar(-75.0, longitude);
    EXPECT_LT(angleBetween(v, previous), 1.0) << longitude;
    EXPECT_GT(v, -180.0);
    EXPECT_LE(v, 180.0);
    previous = v;
  }
}

TEST(TerrainMagVar, AboveEightyDegreesOnlyLongitudeCounts) {
  Terrain terrain;
  // 80 is the last latitude row, and higher latitudes are held to it. Longitude is still blended
  // there, which the different value at 72 E shows.
  const double at80 = terrain.GetMagVar(80.0, 75.0);
  EXPECT_DOUBLE_EQ(at80, terrain.GetMagVar(85.0, 75.0));
  EXPECT_DOUBLE_EQ(at80, terrain.GetMagVar(90.0, 75.0));
  EXPECT_DOUBLE_EQ(at80, terrain.GetMagVar(95.0, 75.0));  // beyond the pole: held to the last row
  EXPECT_NE(at80, terrain.GetMagVar(85.0, 72.0));
  // 170 W is the last column too, so here both coordinates are held and the answer is the corner
  // node, 118.5.
  EXPECT_DOUBLE_EQ(terrain.GetMagVar(-85.0, -175.0), terrain.GetMagVar(-80.0, -170.0));
  EXPECT_DOUBLE_EQ(118.5, terrain.GetMagVar(-88.0, -179.0));
}

TEST(TerrainMagVar, LastColumnIsConstantTowardsTheDateLine) {
  Terrain terrain;
  // The node at 170 E serves alone up to 180; there is no blend with the one at 170 W.
  EXPECT_DOUBLE_EQ(20.6, terrain.GetMagVar(-40.0, 175.0));
  EXPECT_DOUBLE_EQ(20.6, terrain.GetMagVar(-40.0, 180.0));
}

TEST(TerrainMagVar, QuadrantsCountZeroAsNorthAndEast) {
  // The quadrants are 0 for north-west, 1 for south-west, 2 for south-east and 3 for north-east.
  EXPECT_EQ(3, Terrain::GetQuadrant(0.0, 0.0));
  EXPECT_EQ(3, Terrain::GetQuadrant(0.0, 5.0));
  EXPECT_EQ(0, Terrain::GetQuadrant(0.0, -5.0));
  EXPECT_EQ(1, Terrain::GetQuadrant(-5.0, -5.0));
  EXPECT_EQ(2, Terrain::GetQuadrant(-5.0, 0.0));
  // The equator and zero-meridian nodes carry one value in every table.
  for (int t = 0; t < kMagVarTables; ++t) EXPECT_DOUBLE_EQ(-5.9, kMagVarGrid[t][0][0].variation);
  // The last index counts latitude rows and the middle one longitude columns: [0][5] is 50 N on
  // the zero meridian, the same -1.2 as in the node list.
  EXPECT_DOUBLE_EQ(-1.2, kMagVarGrid[0][0][5].variation);
  Terrain terrain;
  // This small step over the equator changes the table that is read, so close values show that the
  // tables join without a jump.
  EXPECT_NEAR(terrain.GetMagVar(0.0, 120.0), terrain.GetMagVar(-0.0001, 120.0), 1e-3);
}

TEST(TerrainMagVar, NonNumbersDoNotLeaveTheGrid) {
  Terrain terrain;
  // NaN fails ordered comparisons, and converting NaN, an infinity or 1e300 to an int is undefined
  // in C++. Such input must therefore be caught before a row or column is formed from it; the
  // answer only has to be finite.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isfinite(terrain.GetMagVar(nan, nan)));
  EXPECT_TRUE(std::isfinite(terrain.GetMagVar(1e300, -1e300)));
  EXPECT_TRUE(std::isfinite(terrain.GetMagVar(std::numeric_limits<double>::infinity(), 3.0)));
}

TEST(TerrainMagVar, CellTypeOfTheLookUp) {
  Terrain terrain;
  // GetCellType refers to the cell of the preceding lookup, so the call matters here and its
  // return value does not.
  terrain.GetMagVar(55.0, 5.0);
  EXPECT_EQ(5, terrain.GetCellType());  // North Sea
  terrain.GetMagVar(55.0, 15.0);
  EXPECT_EQ(6, terrain.GetCellType());
  terrain.GetMagVar(-75.0, 145.0);
  EXPECT_EQ(10, terrain.GetCellType());
  terrain.GetMagVar(25.0, 15.0);
  EXPECT_EQ(11, terrain.GetCellType());  // Sahara
}

TEST(TerrainMagVar, SurfaceTypeTexts) {
  EXPECT_STREQ("Dry Rnwy", Terrain::SurfaceTypeText(0));
  EXPECT_STREQ("Wet Rnwy", Terrain::SurfaceTypeText(1));
  EXPECT_STREQ("Wet Rnwy", Terrain::SurfaceTypeText(3));
  EXPECT_STREQ("Water", Terrain::SurfaceTypeText(5));
  EXPECT_STREQ("Mountains", Terrain::SurfaceTypeText(8));
  EXPECT_STREQ("Moon", Terrain::SurfaceTypeText(9));
  EXPECT_STREQ("Snow", Terrain::SurfaceTypeText(10));
  EXPECT_STREQ("Desert", Terrain::SurfaceTypeText(11));
  // A code outside the list gets the same text as 9.
  EXPECT_STREQ("Moon", Terrain::SurfaceTypeText(42));
}

// The record-bound model over a zeroed record and a small airport table.
class TerrainModel : public testing::Test {
 protected:
  void SetUp() override {
    CAirportManager::ClearAirportTable();
    // make_unique value-initialises the record, which gives the zeros the tests start from. The
    // fixture owns it so that it outlives the Terrain objects that work on it.
    record_ = std::make_unique<OV_P_0001_02_genericSim>();
  }
  void TearDown() override { CAirportManager::ClearAirportTable(); }

  // The rows outlive the loader because they go into the static table. The header line is added
  // here, so callers pass data rows only.
  void LoadAirports(const std::string& lines) {
    std::istringstream stream("header line\n" + lines);
    CAirportManager loader;
    ASSERT_TRUE(loader.ReadDataBase(stream, "PSSAPT.dat"));
  }
  // A nonzero AlternatePositionSource1 switches the model on, and Update then takes its position
  // from the alternate fields.
  void Activate(double latitude, double longitude) {
    record_->AlternatePositionSource1 = 1;
    record_->AlternateLatitude = latitude;
    record_->AlternateLongitude = longitude;
  }
  // Update without an argument advances the model time by 2/15 s, so 4500 ticks make the 600 s
  // after which the ground starts to move.
  void Run(Terrain& terrain, int ticks) {
    for (int i = 0; i < ticks; ++i) terrain.Update();
  }

  std::unique_ptr<OV_P_0001_02_genericSim> record_;
};

TEST_F(TerrainModel, StartsHeldAtTheInitialGround) {
  record_->AircraftAltitude = 1000.0;
  Terrain terrain(record_.get());
  EXPECT_TRUE(terrain.IsInitialised());
  // The constructor publishes the initial ground itself, before the first Update.
  EXPECT_DOUBLE_EQ(93.75, record_->GroundAltitude);
  // Planted values that the inactive model has to overwrite: it writes 0 for both and does not
  // leave old contents standing.
  record_->SurfaceType = 8;
  record_->MagneticVariation = 4.0;
  Run(terrain, 3);
  EXPECT_FALSE(terrain.IsActive());
  EXPECT_DOUBLE_EQ(93.75, record_->GroundAltitude);
  EXPECT_DOUBLE_EQ(1000.0 - 93.75, record_->HeightAboveTerrain);
  EXPECT_EQ(0, record_->SurfaceType);
  EXPECT_DOUBLE_EQ(0.0, record_->MagneticVariation);
  EXPECT_NEAR(3.0 * 2.0 / 15.0, terrain.GetTime(), 1e-12);
}

TEST_F(TerrainModel, PositionSourceActivatesTheModelForGood) {
  Terrain terrain(record_.get());
  Activate(55.0, 5.0);
  terrain.Update();
  EXPECT_TRUE(terrain.IsActive());
  const double variation = Terrain().GetMagVar(55.0, 5.0);
  // One step of the 5-s lag with dt 0.2 s from 0.
  EXPECT_NEAR(0.04 * variation, record_->MagneticVariation, 1e-12);
  // The unfiltered value bypasses the lag and shows the full variation after a single step.
  EXPECT_DOUBLE_EQ(variation, terrain.GetUnfilteredMagVar());
  record_->AlternatePositionSource1 = 0;
  terrain.Update();
  EXPECT_TRUE(terrain.IsActive());
}

TEST_F(TerrainModel, WaterNearAnAirportCountsAsFields) {
  // One airport 20 km from the North Sea position, one 150 km from another.
  LoadAirports("EHAM 52.3086 4.7639 -11 ;SCHIPHOL\n");
  Terrain near(record_.get());
  Activate(52.45, 4.6);
  Run(near, 2);
  EXPECT_EQ(5, record_->SurfaceType);  // no pass yet: no airport is known, the water stays water
  EXPECT_STREQ("", record_->NearestAirportIcao);
  Run(near, 400);                      // one whole pass of the airport search
  // The distance is about 19 km, under the 50 km limit, so the water becomes type 7. The second
  // position is about 145 km away and keeps type 5.
  EXPECT_LT(near.GetNearestDistance(), 50000.0);
  EXPECT_EQ(7, near.SurfaceType());
  EXPECT_STREQ("EHAM", record_->NearestAirportIcao);
  EXPECT_EQ(0, record_->NearestAirports[0].AirportIndex);
  EXPECT_NEAR(near.GetNearestDistance(), record_->NearestAirports[0].Distance, 1e-9);

  // A new model on the same record begins its own search, so it needs a whole pass again: 402
  // ticks match the 2 + 400 above.
  Terrain far(record_.get());
  Activate(53.6, 4.5);
  Run(far, 402);
  EXPECT_GT(far.GetNearestDistance(), 50000.0);
  EXPECT_EQ(5, far.SurfaceType());
}

TEST_F(TerrainModel, GroundFollowsTheNearestAirportAfterTenMinutes) {
  LoadAirports("EDDF 50.0333 8.5706 364 ;FRANKFURT MAIN\n");
  Terrain terrain(record_.get());
  Activate(50.1, 8.6);
  record_->IlsDistance = 100000.0f;  // far from any ILS
  Run(terrain, 4400);                // 586.7 s
  EXPECT_DOUBLE_EQ(93.75, record_->GroundAltitude);
  // 5400 ticks are 720 s in all, so the ground has had about 120 s to move from 93.75 m towards
  // 364 ft, which is 110.95 m, and is still on its way.
  Run(terrain, 1000);
  const double elevation = 364.0 * 0.3048000000012192;
  EXPECT_NEAR(elevation, terrain.GetNearestElevation(), 1e-9);
  EXPECT_GT(record_->GroundAltitude, 93.75);
  EXPECT_LT(record_->GroundAltitude, elevation);
  EXPECT_DOUBLE_EQ(record_->GroundAltitude, terrain.GetGroundAltitude());
}

TEST_F(TerrainModel, OnGroundByteHoldsTheModelTime) {
  Terrain terrain(record_.get());
  Activate(50.1, 8.6);
  record_->OnGround[1] = 1;
  // 5000 ticks would be 666.7 s, enough for the ground to start moving, but the byte keeps the
  // clock at 0.
  Run(terrain, 5000);
  EXPECT_DOUBLE_EQ(0.0, terrain.GetTime());
  EXPECT_DOUBLE_EQ(93.75, record_->GroundAltitude);
}

TEST_F(TerrainModel, NearIlsTheGroundTakesTheRunwayElevation) {
  LoadAirports("EDDF 50.0333 8.5706 364 ;FRANKFURT MAIN\n");  // near: the grid's water cell counts as fields
  Terrain terrain(record_.get());
  Activate(50.1, 8.6);
  record_->IlsDistance = 20000.0f;
  record_->IlsThresholdElevation = 111.0f;
  // 4600 ticks are 613.3 s, just past the wait. The airport's own elevation is 110.95 m, so the
  // exact comparison with 111 tells the two sources apart.
  Run(terrain, 4600);
  EXPECT_DOUBLE_EQ(111.0, terrain.GetHeldGroundTarget());
  EXPECT_DOUBLE_EQ(111.0, terrain.GetGroundTarget());
  EXPECT_GT(record_->GroundAltitude, 93.75);
}

TEST_F(TerrainModel, RepositionTakesTheGivenGround) {
  Terrain terrain(record_.get());
  Activate(50.1, 8.6);
  terrain.Update();
  // A one-shot request: Update carries it out and clears it. The given ground replaces altitude
  // and target together, without the 600-s wait, and the variation starts again from 0.
  record_->TerrainReposition = 1;
  record_->RepositionGroundAltitude = 432.0;
  record_->MagneticVariation = 2.0;
  terrain.Update();
  EXPECT_EQ(0, record_->TerrainReposition);
  EXPECT_DOUBLE_EQ(432.0, terrain.GetGroundAltitude());
  EXPECT_DOUBLE_EQ(432.0, terrain.GetHeldGroundTarget());
  EXPECT_DOUBLE_EQ(0.0, record_->MagneticVariation);
  // One more update shows the filtered output. A filter that had kept its old state would start
  // near 93.75 and only creep towards 432.
  terrain.Update();
  EXPECT_DOUBLE_EQ(432.0, record_->GroundAltitude);  // the filter starts settled
}

// Pelmora's terrain follows the aircraft's own position from the first step,
// with no alternate position source, and steps by the simulation's dt.
TEST_F(TerrainModel, FollowingTheAircraftItIsActiveAtItsPosition) {
  Terrain terrain(record_.get());
  terrain.FollowAircraft();
  record_->AircraftPosition.Latitude = 55.0;
  record_->AircraftPosition.Longitude = 5.0;
  record_->AircraftAltitude = 1000.0;
  terrain.Update(0.48);
  EXPECT_TRUE(terrain.IsActive());
  EXPECT_DOUBLE_EQ(Terrain().GetMagVar(55.0, 5.0), terrain.GetUnfilteredMagVar());
  EXPECT_NE(0.0, record_->MagneticVariation);
  // A single step lies well within the wait, so the height is still measured from the initial
  // ground and comes to 906.25 m.
  EXPECT_DOUBLE_EQ(1000.0 - 93.75, record_->HeightAboveTerrain);
  EXPECT_DOUBLE_EQ(0.48, terrain.GetTime());
}

// On the approach the ground goes to the destination's field elevation, not
// to the nearest airport's.
TEST_F(TerrainModel, FollowingTheAircraftTheApproachGroundIsTheDestinationField) {
  LoadAirports("EDDF 50.0333 8.5706 364 ;FRANKFURT MAIN\n");
  Terrain terrain(record_.get());
  terrain.FollowAircraft();
  record_->AircraftPosition.Latitude = 50.1;
  record_->AircraftPosition.Longitude = 8.6;
  record_->IlsDistance = 100000.0f;
  record_->FieldElevation = 150.0f;
  for (int i = 0; i < 900; ++i) terrain.Update(1.0);  // past the 600-s settling
  EXPECT_NEAR(364.0 * 0.3048, record_->GroundAltitude, 5.0) << "cruise: the nearest airport";
  // Phase 6 makes FieldElevation the target, although the nearest airport has not changed.
  record_->FmgsPhase = 6;
  // The ground starts about 39 m below 150, and after eight time constants 39 * e^-8, or about
  // 0.013 m, is left, inside the tolerance of 0.1.
  for (int i = 0; i < 400; ++i) terrain.Update(1.0);  // eight time constants
  EXPECT_NEAR(150.0, record_->GroundAltitude, 0.1);
}

TEST_F(TerrainModel, AirportSearchAndElevationOfTheNearest) {
  LoadAirports("EHAM 52.3086 4.7639 -11 ;SCHIPHOL\nEDDF 50.0333 8.5706 364 ;FRANKFURT MAIN\n");
  Terrain terrain;
  // The slot is taken from the search and confirmed through GetIcao, so the test does not depend
  // on the order in which the table keeps its rows.
  const int frankfurt = terrain.SearchAirport("EDDF");
  EXPECT_STREQ("EDDF", CAirportManager().GetIcao(frankfurt));
  EXPECT_EQ(frankfurt, terrain.GetNearestIndex());
  // A failed search also resets the nearest index, so the loop below has to find Frankfurt again,
  // this time by position.
  EXPECT_EQ(-1, terrain.SearchAirport("ZZZZ"));
  EXPECT_EQ(-1, terrain.GetNearestIndex());

  double elevation = 0.0;
  // The search moves on from call to call, so early answers can come before an airport is known.
  // Only the last one is checked.
  for (int i = 0; i < 1000; ++i) elevation = terrain.GetAirportElevation(50.1, 8.6);
  EXPECT_NEAR(364.0 * 0.3048, elevation, 1e-6);
  EXPECT_EQ(frankfurt, terrain.GetNearestIndex());
}

// Mid-Atlantic, no airport within reach: no nearest airport is reported and
// the ocean stays water, both before the first search pass and after it.
TEST_F(TerrainModel, NoAirportInRangeMeansNoNearestAirport) {
  LoadAirports("EHAM 52.3086 4.7639 -11 ;SCHIPHOL\n");
  Terrain terrain(record_.get());
  Activate(45.0, -30.0);
  // A separate object confirms the premise that the cell is water, leaving the state of the model
  // under test alone.
  Terrain grid;
  grid.GetMagVar(45.0, -30.0);
  ASSERT_EQ(5, grid.GetCellType());  // open water
  // The ticks add up: the checks come after 2, 402 and 802 updates, the first of them before a
  // pass has ended.
  for (const int ticks : {2, 400, 400}) {
    Run(terrain, ticks);
    EXPECT_EQ(-1, terrain.GetNearestIndex());
    EXPECT_STREQ("", record_->NearestAirportIcao);
    EXPECT_EQ(5, record_->SurfaceType);
    EXPECT_GT(terrain.GetNearestDistance(), 50000.0);
    if (ticks > 2) {  // a whole pass published its list
      // An empty entry of the published list is marked by -1, because 0 is the slot of a real
      // airport.
      EXPECT_EQ(-1, record_->NearestAirports[0].AirportIndex);
    }
  }
  EXPECT_DOUBLE_EQ(0.0, terrain.GetAirportElevation(45.0, -30.0));
}

TEST_F(TerrainModel, DebugPageLines) {
  Terrain terrain(record_.get());
  record_->DebugPage = 32;
  record_->TrueHeading = 90.0;
  terrain.Update();
  EXPECT_STREQ("     TERRAIN MODEL  (FE", record_->DebugLines[0]);
  // The page shows feet while the record holds metres: 93.75 / 0.3048 = 307.58.
  EXPECT_STREQ("GND ALT ... 307.58", record_->DebugLines[2]);
  EXPECT_STREQ("TYPE ...   Dry Rnwy", record_->DebugLines[4]);
  EXPECT_STREQ("TRU HDG ...  90.00", record_->DebugLines[6]);
  EXPECT_STREQ("HELD GND TGT ... 307.58", record_->DebugLines[8]);
  EXPECT_STREQ("DIST ... 100000.00", record_->DebugLines[14]);
  EXPECT_STREQ("", record_->DebugLines[1]);

  record_->DebugPage = 31;
  // The title begins with blanks, so writing it again would replace the x. Its survival shows that
  // the model leaves the lines alone on another page.
  record_->DebugLines[0][0] = 'x';
  terrain.Update();
  EXPECT_EQ('x', record_->DebugLines[0][0]);
}

}  // namespace
