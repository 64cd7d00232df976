// INIT keys and checks: FROM/TO over known and unknown airports, the octant,
// the cost index, a new origin, the ALIGN IRS prompt and its request, the
// slew limits, the phase guard, once per press and the secondary instance.
#include <cmath>

#include "tests/mcdu/pages/perf/CInitPageTestSupport.h"
#include "tests/support/Haversine.h"
#include "tests/support/mcdu_driver/McduScreenText.h"

namespace {

constexpr double kEgllLat = 51.470600, kEgllLon = -0.461941;
constexpr double kLfpgLat = 49.012798, kLfpgLon = 2.550000;
constexpr double kFeet = 0.3048;

using mcdu_screen::Pad;

// ---- FROM/TO ----

TEST_F(InitPageTest, KnownPairFillsThePositionAndAsksForRouteSelection) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_RTE_SEL_PAGE);
  // Route selection is not built here: back to INIT, which checks the pair.
  ShowInit();
  const FmcSharedData& d = Act();
  EXPECT_TRUE(d.FROM.Entered);
  EXPECT_STREQ(d.ORIG, "EGLL");
  EXPECT_STREQ(d.DEST, "LFPG");
  EXPECT_TRUE(d.OriginDestValid);
  EXPECT_TRUE(d.AlignLatitude.Entered);
  EXPECT_DOUBLE_EQ(d.AlignLatitude.Decimal, kEgllLat);
  EXPECT_DOUBLE_EQ(d.AlignLongitude.Decimal, kEgllLon);
  EXPECT_NEAR(d.OriginElevation, 83 * kFeet, 0.01);
  EXPECT_NEAR(d.DestinationElevation, 392 * kFeet, 0.01);
  EXPECT_NEAR(d.OriginDestDistance, HaversineMetres(kEgllLat, kEgllLon, kLfpgLat, kLfpgLon), 1.0);
  EXPECT_EQ(d.OriginDestOctant, 3);  // south-east, more than 2 degrees both ways
  EXPECT_GE(d.OriginIndex, 0);
  EXPECT_GE(d.DestinationIndex, 0);
  EXPECT_NE(d.OriginIndex, d.DestinationIndex);
}

struct UnknownCase {
  const char* name;
  const char* entry;
  const char* message;
};

class InitUnknownAirportTest : public InitPageTest, public testing::WithParamInterface<UnknownCase> {};

TEST_P(InitUnknownAirportTest, UnknownIdentIsReportedAndTheEntriesWithdrawn) {
  ShowInit();
  // A company route shown as loaded: an unknown airport withdraws it too.
  generic_sim::CopyToField(Act().CoRoute.Text, "INITA");
  Act().CoRoute.Entered = true;
  generic_sim::CopyToField(Act().CoRouteName, "INITA");
  generic_sim::CopyToField(Act().LastCoRouteName, "INITA");
  Act().CoRouteState = 6;
  Enter(GetParam().entry, "1R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
  EXPECT_EQ(Line(13), Pad(GetParam().message));
  EXPECT_FALSE(Act().FROM.Entered);
  EXPECT_FALSE(Act().CoRoute.Entered);
  EXPECT_EQ(driver_.Shared().McduScreen[0].RightLights, 1);
  EXPECT_EQ(Line(2), "@@@@@@@@@@@@   @@@@/@@@@");
  driver_.Wait(10);
  EXPECT_FALSE(Act().OriginDestValid);
}

INSTANTIATE_TEST_SUITE_P(Init, InitUnknownAirportTest,
                         testing::Values(UnknownCase{"OriginUnknown", "XXXX/LFPG", "XXXX NOT IN DATA BASE"},
                                         UnknownCase{"DestinationUnknown", "EGLL/ZZZZ", "ZZZZ NOT IN DATA BASE"},
                                         UnknownCase{"BothUnknown", "QQQQ/ZZZZ", "QQQQ NOT IN DATA BASE"}),
                         [](const testing::TestParamInfo<UnknownCase>& info) { return std::string(info.param.name); });

TEST_F(InitPageTest, InvalidTextWithAValidStoredPairStillLeadsToRouteSelection) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  Enter("EGLL", "1R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_RTE_SEL_PAGE);
  EXPECT_STREQ(Act().FROM.Text, "EGLL/LFPG");
  EXPECT_STREQ(driver_.Host().UserMessage().Text, "Origin/Destination entry expected to be XXXX/XXXX, EG KIAD/EDDM");
}

TEST_F(InitPageTest, NewOriginClearsThePlanAndRaisesTheSideFlagsButKeepsThePosition) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  driver_.Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL", "BIBAX"}, "LFPG");
  const int built = ActRoute().GetNumberOfWayPoints();
  ASSERT_GE(built, 4);
  // The same pair again changes nothing.
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  EXPECT_EQ(ActRoute().GetNumberOfWayPoints(), built);
  for (int side = 0; side < kFmsSides; ++side) {
    EXPECT_EQ(Act().ResetPages[side], 0);
    EXPECT_EQ(Act().BuildOriginDest[side], 0);
  }
  // A new origin clears the plan and asks both sides to rebuild.
  ShowInit();
  Enter("EDDM/LFPG", "1R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_RTE_SEL_PAGE);
  EXPECT_LT(ActRoute().GetNumberOfWayPoints(), built);
  EXPECT_TRUE(PlanNames().empty() || PlanNames().front() != "KOPUL");
  for (int side = 0; side < kFmsSides; ++side) {
    // The page-reset request is raised for both sides and taken by each
    // side's page manager at its next dispatch.
    EXPECT_EQ(Act().ResetPages[side], 0);
    EXPECT_EQ(Act().BuildOriginDest[side], 1);
  }
  ShowInit();
  EXPECT_STREQ(Act().ORIG, "EDDM");
  EXPECT_DOUBLE_EQ(Act().AlignLatitude.Decimal, kEgllLat);
  EXPECT_DOUBLE_EQ(Act().AlignLongitude.Decimal, kEgllLon);
  // Distance and direction now run from the kept position.
  EXPECT_NEAR(Act().OriginDestDistance, HaversineMetres(kEgllLat, kEgllLon, kLfpgLat, kLfpgLon), 1.0);
}

// ---- Octant ----

struct OctantCase {
  double lat0, lon0, lat1, lon1;
  int octant;
};

TEST(InitOctant, DirectionOverQuadrantsAndTheTwoDegreeBands) {
  const OctantCase cases[] = {
      {50, 0, 60, 10, 1},       {50, 10, 60, 0, 7},        {60, 0, 50, 10, 3},      {60, 10, 50, 0, 5},
      {-33, 151, -20, 170, 1},  {-33, 151, -40, 140, 5},   {10, -80, -10, -60, 3},  {-10, -60, 10, -80, 7},
      {50, 0, 51.9, 10, 2},     {50, 10, 48.1, 0, 6},      {50, 0, 60, 1.9, 0},     {60, 0, 50, -1.9, 4},
      {50, 0, 51, 1, 0},        {51, 1, 50, 0, 4},         {50, 0, 50, 0, 0},       {50, 0, 52, 10, 1},
      {50, 0, 50, 10, 2},       {50, 10, 50, 0, 6},        {50, 5, 60, 5, 0},       {60, 5, 50, 5, 4},
  };
  for (const OctantCase& c : cases) {
    EXPECT_EQ(CInitPage::Octant(c.lat0, c.lon0, c.lat1, c.lon1), c.octant)
        << c.lat0 << "," << c.lon0 << " -> " << c.lat1 << "," << c.lon1;
  }
}

TEST_F(InitPageTest, OctantOfAPairWithinTwoDegreesOfLatitude) {
  ShowInit();
  Enter("EDDM/LFPG", "1R");  // 48.35N 11.79E to 49.01N 2.55E: west
  ShowInit();
  EXPECT_EQ(Act().OriginDestOctant, 6);
}

// ---- Cost index, cruise level, phase ----

TEST_F(InitPageTest, CostIndexIsLimitedTo999AndABadOneKeepsTheValue) {
  ShowInit();
  Enter("1500", "5L");
  EXPECT_EQ(Act().COST_IDX.Integer, 999);
  EXPECT_EQ(Line(10).substr(0, 3), "999");
  Enter("12A", "5L");
  EXPECT_EQ(Act().COST_IDX.Integer, 999);
  EXPECT_STREQ(driver_.Host().UserMessage().Text, "Expected an Integer Entry eg 123 or 5 or 2323");
}

TEST_F(InitPageTest, CruiseLevelStoredInMetresAndABadLevelRefused) {
  ShowInit();
  Enter("350", "6L");
  EXPECT_STREQ(Act().FLVL.Text, "FL350");
  EXPECT_NEAR(Act().CRZ_ALT, 35000 * kFeet, 0.01);
  driver_.Wait(2 * CMessages::kCheckSteps);
  ASSERT_TRUE(driver_.Press("CLR"));
  Enter("FL450", "6L");
  EXPECT_STREQ(Act().FLVL.Text, "FL350");
  EXPECT_NEAR(Act().CRZ_ALT, 35000 * kFeet, 0.01);
}

TEST_F(InitPageTest, InClimbTheInitKeyShowsFuelPrediction) {
  driver_.SetPhase(FMS_POF_CLIMB);
  ASSERT_TRUE(driver_.Press("INIT"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_FUEL_PRED_PAGE);
  driver_.SetPhase(FMS_POF_DONE);
  ASSERT_TRUE(driver_.Press("INIT"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
}

TEST_F(InitPageTest, RightArrowAndWindPromptLeadOn) {
  ShowInit();
  ASSERT_TRUE(driver_.Press("RIGHT"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT2_PAGE);
  ShowInit();
  ASSERT_TRUE(driver_.Press("5R"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_WIND_CLB_PAGE);
  ShowInit();
  ASSERT_TRUE(driver_.Press("2R"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
}

// ---- ALIGN IRS and the slew ----

TEST_F(InitPageTest, AlignPromptOnlyInPreflightWithAPositionAndAnIrsAligning) {
  ShowInit();
  SetIrsAligning(true);
  driver_.Wait(2);
  EXPECT_FALSE(page_->IsAlignIrsShown());  // no position yet
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  EXPECT_TRUE(page_->IsAlignIrsShown());
  SetIrsAligning(false);
  driver_.Wait(2);
  EXPECT_FALSE(page_->IsAlignIrsShown());
  EXPECT_EQ(Line(6), Pad("@@@@@@@@"));
  SetIrsAligning(true);
  driver_.SetPhase(FMS_POF_UNDETERMINED);
  driver_.Wait(2);
  EXPECT_FALSE(page_->IsAlignIrsShown());
  driver_.SetPhase(FMS_POF_PREFLIGHT);
  driver_.Wait(2);
  EXPECT_TRUE(page_->IsAlignIrsShown());
  // 3R asks for the alignment; once the executive has started it the
  // prompt goes and the request is withdrawn.
  ASSERT_TRUE(driver_.Press("3R"));
  driver_.Wait(6);  // a full frame cycle: the executive's IRS step takes the request
  EXPECT_TRUE(Act().AlignIrsStarted);
  EXPECT_EQ(driver_.Shared().IrsAlignmentRequest, 0);  // the request went with the prompt
  EXPECT_FALSE(page_->IsAlignIrsShown());
  EXPECT_FALSE(Act().AlignIrsRequest);
  EXPECT_EQ(Line(6), Pad("@@@@@@@@"));
}

TEST_F(InitPageTest, ThreeRightWithoutThePromptAsksForNothing) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  ASSERT_TRUE(driver_.Press("3R"));
  EXPECT_FALSE(Act().AlignIrsRequest);
}

TEST_F(InitPageTest, SlewStepsTheSelectedCoordinateByATenthOfAMinute) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  SetIrsAligning(true);
  ASSERT_TRUE(driver_.Press("4L"));
  EXPECT_TRUE(page_->IsSlewOnLatitude());
  ASSERT_TRUE(driver_.Press("DOWN"));
  ASSERT_TRUE(driver_.Press("DOWN"));
  EXPECT_NEAR(Act().AlignLatitude.Decimal, kEgllLat - 2.0 / 600.0, 1e-9);
  EXPECT_DOUBLE_EQ(Act().AlignLongitude.Decimal, kEgllLon);
  EXPECT_EQ(Line(8).substr(0, 7), "5128.0N");
  ASSERT_TRUE(driver_.Press("4R"));
  ASSERT_TRUE(driver_.Press("UP"));
  EXPECT_NEAR(Act().AlignLongitude.Decimal, kEgllLon + 1.0 / 600.0, 1e-9);
  EXPECT_EQ(Line(8).substr(15, 8), "00027.6W");
  // Without the prompt the arrows change nothing.
  SetIrsAligning(false);
  driver_.Wait(2);
  const double longitude = Act().AlignLongitude.Decimal;
  ASSERT_TRUE(driver_.Press("UP"));
  EXPECT_DOUBLE_EQ(Act().AlignLongitude.Decimal, longitude);
  EXPECT_EQ(Line(7), "LAT                 LONG");
}

TEST_F(InitPageTest, SlewKeepsTheLatitudeInRangeAndWrapsTheLongitude) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  SetIrsAligning(true);
  Act().AlignLatitude.Decimal = 90.0 - 1.0 / 1200.0;
  Act().AlignLongitude.Decimal = 180.0 - 1.0 / 1200.0;
  ASSERT_TRUE(driver_.Press("4L"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver_.Press("UP"));
  EXPECT_DOUBLE_EQ(Act().AlignLatitude.Decimal, 90.0);
  EXPECT_EQ(Line(8).substr(0, 7), "9000.0N");
  Act().AlignLatitude.Decimal = -90.0 + 1.0 / 1200.0;
  ASSERT_TRUE(driver_.Press("DOWN"));
  ASSERT_TRUE(driver_.Press("DOWN"));
  EXPECT_DOUBLE_EQ(Act().AlignLatitude.Decimal, -90.0);
  // Over 180E the longitude comes back in from 180W.
  ASSERT_TRUE(driver_.Press("4R"));
  ASSERT_TRUE(driver_.Press("UP"));
  EXPECT_NEAR(Act().AlignLongitude.Decimal, -180.0 + 1.0 / 1200.0, 1e-9);
  EXPECT_EQ(Line(8).substr(15, 8), "17959.9W");
  ASSERT_TRUE(driver_.Press("DOWN"));
  ASSERT_TRUE(driver_.Press("DOWN"));
  EXPECT_NEAR(Act().AlignLongitude.Decimal, 180.0 - 1.0 / 1200.0 - 1.0 / 600.0, 1e-9);
  EXPECT_LE(Act().AlignLongitude.Decimal, 180.0);
}

// ---- Once per press ----

TEST_F(InitPageTest, HeldKeysActOnce) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  SetIrsAligning(true);
  ASSERT_TRUE(driver_.Press("4L"));
  ASSERT_TRUE(driver_.Press("UP", 10));
  EXPECT_NEAR(Act().AlignLatitude.Decimal, kEgllLat + 1.0 / 600.0, 1e-9);
  // The page's own latch: a key given on two updates in a row acts on the
  // first only, and again after an update without a key.
  page_->Update(LSK_L05, "77", FMC_INIT_PAGE);
  page_->Update(LSK_L05, "88", FMC_INIT_PAGE);
  EXPECT_EQ(Act().COST_IDX.Integer, 77);
  page_->Update(LSK_NOT_PRESSED, "", FMC_INIT_PAGE);
  page_->Update(LSK_L05, "88", FMC_INIT_PAGE);
  EXPECT_EQ(Act().COST_IDX.Integer, 88);
}

// ---- Secondary ----

TEST_F(InitPageTest, SecondaryWorksOnTheSecondaryRecordWithoutAlignOrAlternate) {
  ShowSecInit();
  generic_sim::CopyToField(Sec().AlternateIdent, "LFPO");
  generic_sim::CopyToField(Act().AlternateIdent, "LFPO");
  Enter("EGLL/LFPG", "1R");
  // Aligning from here on (before, the executive's ALIGN IRS message would
  // stand in the scratchpad of SEC INIT and take the entry's place).
  SetIrsAligning(true);
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_RTE_SEL_PAGE);
  EXPECT_TRUE(Sec().FROM.Entered);
  EXPECT_FALSE(Act().FROM.Entered);
  EXPECT_FALSE(Act().AlignLatitude.Entered);
  ShowSecInit();
  EXPECT_TRUE(Sec().AlignLatitude.Entered);
  EXPECT_FALSE(secPage_->IsAlignIrsShown());
  EXPECT_EQ(Line(0), "        SEC INIT       }");
  EXPECT_EQ(Line(4), Pad("------"));
  EXPECT_EQ(Line(6), Pad("[  ]"));
  ASSERT_TRUE(driver_.Press("3R"));
  EXPECT_FALSE(Sec().AlignIrsRequest);
  ASSERT_TRUE(driver_.Press("RIGHT"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_INIT2_PAGE);
  ShowSecInit();
  ASSERT_TRUE(driver_.Press("2R"));
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_ALTERNATE_PAGE);
  // The primary page shows the alternate ident and offers the alignment. On
  // INIT the message list takes back its ALIGN IRS message within a cycle.
  ShowInit();
  driver_.Wait(CMessages::kCheckSteps);
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  EXPECT_EQ(Line(4), "------             LFPO ");
  EXPECT_TRUE(page_->IsAlignIrsShown());
}

// ---- Garbage entries ----

TEST_F(InitPageTest, GarbageEntriesNeverCrashAndChangeNoNumber) {
  ShowInit();
  const char* const entries[] = {"/",  "//",   "A/B/C", "-",     "+",     "9999999999999999", "FL",
                                 ".",  "EGLL/", "/LFPG", "@@@@",  "[  ]/", "ABCDEFGHIJKLMNOPQRSTUVWX"};
  for (const char* entry : entries) {
    for (int32_t key = LSK_L01; key <= ARROW_R; ++key) {
      page_->Update(key, entry, FMC_INIT_PAGE);
      page_->Update(LSK_NOT_PRESSED, "", FMC_INIT_PAGE);
    }
  }
  driver_.Wait(2);
  EXPECT_EQ(Line(0), "          INIT         }");
  EXPECT_FALSE(Act().OriginDestValid);
  EXPECT_FALSE(Act().FLVL.Entered);
  EXPECT_GE(Act().COST_IDX.Integer, 0);
  EXPECT_LE(Act().COST_IDX.Integer, 999);
  EXPECT_EQ(Act().CoRouteName[12], '\0');
  EXPECT_EQ(Act().LastCoRouteName[12], '\0');
}

}  // namespace
