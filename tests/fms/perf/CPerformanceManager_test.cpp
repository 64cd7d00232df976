/*
 * Exercises CPerformanceManager against the active plan of a RouteTestHost: binding, speed limits,
 * plan completeness, flight levels, messages and small lookups. The manager is bound to a route, a
 * performance block and a shared data record; tests put pilot entries into the record, call a
 * service and read the result from the record or a getter. Several services consume what they
 * read, such as messages and speed limit entries, so the order of calls within a test matters.
 */
#include "fms/perf/CPerformanceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "fms/route/CRouteManager.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kMsPerKt = 0.5144456333854638;

class PerformanceManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    PerformanceManagerLink link{&route(), &host_.Perf(RouteTestHost::kAct), &data()};
    // Initialise must succeed before a test uses the manager, and the assertion stops the test if
    // it does not.
    ASSERT_TRUE(perf_.Initialise(&link));
    data().UserMessage = &host_.UserMessage();
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  void Phase(int32_t phase) { data().Input.FmgsPhase = phase; }

  // Declared before perf_, so it is destroyed after it and the objects the manager was linked to
  // outlive the manager.
  RouteTestHost host_;
  CPerformanceManager perf_;
};

TEST(PerformanceManagerSetUp, MissingLinksFail) {
  CPerformanceManager perf;
  EXPECT_FALSE(perf.Initialise(nullptr));
  EXPECT_NE(std::string(perf.GetErrorText()).find("NULL Ptr for RouteManager"), std::string::npos);
  EXPECT_NE(std::string(perf.GetErrorText()).find("CPerformanceManager::Initialise"), std::string::npos);
  FmcSharedData data{};
  // A link with data but no route must fail as a whole: the manager does not keep the data pointer
  // it was given, as the null GetFmcData() shows.
  PerformanceManagerLink noRoute{nullptr, nullptr, &data};
  EXPECT_FALSE(perf.Initialise(&noRoute));
  EXPECT_EQ(perf.GetFmcData(), nullptr);
  // Unbound, the services do nothing.
  perf.SetZeroFuelWeight(100.0);
  perf.CalculateHoldExitTime();
  EXPECT_FALSE(perf.UpdateGrossWeight(1.0));
}

TEST_F(PerformanceManagerTest, InitialiseSetsStateLimitsAndDefaults) {
  EXPECT_EQ(host_.Perf(RouteTestHost::kAct).PredictionsState, 0);
  EXPECT_FALSE(perf_.IsNarrowBody());
  // Speeds are in m/s: 169.767 is 330 kt and 128.611 is 250 kt, while 3048 m is 10000 ft. The
  // ceilings sit 10 kt and Mach 0.02 below the maxima, here 320 kt and 0.84.
  EXPECT_DOUBLE_EQ(perf_.GetMaxMach(), 0.86);
  EXPECT_DOUBLE_EQ(perf_.GetMaxCas(), 169.767);
  EXPECT_DOUBLE_EQ(perf_.GetClimbCasCeiling(), 164.62);
  EXPECT_DOUBLE_EQ(perf_.GetCruiseMachCeiling(), 0.84);
  EXPECT_DOUBLE_EQ(data().ClimbSpeedLimit, 128.611);
  EXPECT_DOUBLE_EQ(data().DescentSpeedLimitAltitude, 3048.0);
  EXPECT_DOUBLE_EQ(perf_.GetZeroFuelWeight(), 128950.0);
  perf_.SetNarrowBodyLimits();
  EXPECT_TRUE(perf_.IsNarrowBody());
  // The narrow-body set follows the same margins: 180.056 m/s is 350 kt with a ceiling of 340 kt,
  // and 0.82 goes with 0.80. The crossover altitude of 7620 m is 25000 ft.
  EXPECT_DOUBLE_EQ(perf_.GetMaxMach(), 0.82);
  EXPECT_DOUBLE_EQ(perf_.GetMaxCas(), 180.056);
  EXPECT_DOUBLE_EQ(perf_.GetMinCas(), 115.75);
  EXPECT_DOUBLE_EQ(perf_.GetCrossoverAltitude(), 7620.0);
  EXPECT_DOUBLE_EQ(perf_.GetClimbCasCeiling(), 174.91);
  EXPECT_DOUBLE_EQ(perf_.GetCruiseMachCeiling(), 0.80);
  perf_.SetWideBodyLimits();
  EXPECT_FALSE(perf_.IsNarrowBody());
  EXPECT_DOUBLE_EQ(perf_.GetMaxCas(), 169.767);
}

TEST_F(PerformanceManagerTest, FlightPlanStatusNamesWhatIsMissing) {
  int32_t missing = 0;
  EXPECT_FALSE(perf_.GetFlightPlanStatus(&missing));
  // The result is a bit mask, one bit for each missing item. Bit 16 is left out of the comparisons
  // because it depends on whether the route update is still running.
  EXPECT_EQ(missing & (1 | 2 | 4 | 8 | 32), 1 | 2 | 4 | 8 | 32);
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"KONAN", "MOTOX", "ABNUR"}, "LFPG");
  data().OriginEntered = true;
  data().FLVL.Entered = true;
  data().COST_IDX.Entered = true;
  EXPECT_FALSE(perf_.GetFlightPlanStatus(&missing));
  EXPECT_EQ(missing & ~16, 32);  // only the ZFW (the route update may still run)
  data().ZFW.Entered = true;
  perf_.GetFlightPlanStatus(&missing);
  EXPECT_EQ(missing & ~16, 0);
}

// One row of weight and cost index with the flight levels expected from it; narrow selects the
// limits before the calculation.
struct FlightLevelCase {
  const char* name;
  bool narrow;
  double tonnes;
  int32_t costIndex;
  int32_t max, opt;
};
// Found by GoogleTest through the argument type, so a failing case prints its name instead of raw
// bytes.
void PrintTo(const FlightLevelCase& c, std::ostream* os) { *os << c.name; }

class MaxOptFlightLevels : public PerformanceManagerTest, public testing::WithParamInterface<FlightLevelCase> {};

TEST_P(MaxOptFlightLevels, TruncatedToFive) {
  const FlightLevelCase& c = GetParam();
  if (c.narrow) perf_.SetNarrowBodyLimits();
  Phase(FMS_POF_PREFLIGHT);
  data().FUEL_X = 0.0;
  // Without an entered block fuel the calculation leaves the levels alone, as
  // FlightLevelsNeedTheBlockFuel shows.
  data().BLOCK.Entered = true;
  data().COST_IDX.Integer = c.costIndex;
  // The manager's take-off weight: ZFW plus the fuel on board.
  data().FUEL_NOW = 0.0;
  // The setter takes tonnes and the manager's take-off weight is in kilograms. With no fuel on
  // board the two differ just by the factor 1000, so each row fixes the weight exactly.
  // ComputeWeights has to run before the levels are computed.
  perf_.SetZeroFuelWeight(c.tonnes);
  perf_.ComputeWeights();
  ASSERT_DOUBLE_EQ(perf_.GetManagerTakeOffWeight(), c.tonnes * 1000.0);
  perf_.ComputeMaxOptFlightLevels();
  EXPECT_EQ(data().RecMaxFlightLevel, c.max);
  EXPECT_EQ(data().OptFlightLevel, c.opt);
}

// The wide-body maxima fit 420 less 0.08 per tonne, so 250 t gives 420 - 20 = 400. The narrow-body
// optima fit 390 less 5 per tonne above 55 t and 0.01 per cost index point: 65 t at 30 gives
// 339.7. At 40 t that sum would exceed 390, which is where the cap shows.
INSTANTIATE_TEST_SUITE_P(
    Weights, MaxOptFlightLevels,
    testing::Values(
        // 420 - 16 = 404; the table gives 300 at CI 250, 200 t.
        FlightLevelCase{"Wide200t", false, 200.0, 250, 400, 300},
        // 420 - 12 = 408; the table at CI 1000 and 150 t is 365.
        FlightLevelCase{"Wide150t", false, 150.0, 1000, 405, 365},
        // Optimum held to 280 at CI 0 and 250 t (table 270); MAX 400.
        FlightLevelCase{"Wide250tHeldTo280", false, 250.0, 0, 400, 280},
        // 390 - (50 + 0.3) = 339.7; MAX 380 below 66 t.
        FlightLevelCase{"Narrow65tCi30", true, 65.0, 30, 380, 335},
        FlightLevelCase{"Narrow80tMax340", true, 80.0, 0, 340, 265},  // 390 - 125
        FlightLevelCase{"Narrow40tOptHeldTo390", true, 40.0, 0, 390, 390}));

TEST_F(PerformanceManagerTest, FlightLevelsNeedTheBlockFuel) {
  // 123 is not a multiple of five, so the calculation could not have produced it and any write
  // would show.
  data().RecMaxFlightLevel = 123;
  perf_.ComputeMaxOptFlightLevels();
  EXPECT_EQ(data().RecMaxFlightLevel, 123);
}

TEST_F(PerformanceManagerTest, McduMessageIsTakenOnceAndKeptForASizeOfZero) {
  char buffer[40];
  int32_t priority = -1;
  EXPECT_FALSE(perf_.GetMcduMessage(buffer, sizeof buffer, &priority));
  EXPECT_EQ(priority, 0);
  perf_.SetMcduMessage("A MESSAGE LONGER THAN TWENTY TWO", 2);
  // A size of zero must not consume the message, or the next call would find nothing to return.
  EXPECT_FALSE(perf_.GetMcduMessage(buffer, 0, &priority));
  ASSERT_TRUE(perf_.GetMcduMessage(buffer, sizeof buffer, &priority));
  // Cut to 22 characters although the buffer holds 40, so this limit belongs to the message and
  // not to the caller.
  EXPECT_STREQ(buffer, "A MESSAGE LONGER THAN ");
  EXPECT_EQ(priority, 2);
  EXPECT_FALSE(perf_.GetMcduMessage(buffer, sizeof buffer, &priority));
  // An empty read leaves the priority at that of the last message taken; it does not fall back to
  // 0.
  EXPECT_EQ(priority, 2);
  perf_.SetMcduMessage("SHORT");
  // A size of 4 leaves room for three characters and the terminator.
  ASSERT_TRUE(perf_.GetMcduMessage(buffer, 4, &priority));
  EXPECT_STREQ(buffer, "SHO");
  EXPECT_EQ(priority, 0);
}

TEST_F(PerformanceManagerTest, UserMessageAndTrace) {
  perf_.SetUserMessage(std::string(600, 'x').c_str());
  // Of the 600 characters 499 are kept, and the text is still terminated.
  EXPECT_EQ(std::strlen(host_.UserMessage().Text), 499u);
  EXPECT_EQ(host_.UserMessage().Pending, 1);
  // A null text and, below, a missing message record must both be tolerated without a crash.
  perf_.SetUserMessage(nullptr);
  data().UserMessage = nullptr;
  perf_.SetUserMessage("nowhere");

  char text[64] = {};
  std::FILE* trace = fmemopen(text, sizeof text, "w");
  ASSERT_NE(trace, nullptr);
  data().TraceFile = trace;
  perf_.WriteTrace("STEP 1");
  // The stream is buffered, so the text reaches the array for certain only once it is closed. The
  // pointer in the record is cleared next, because the following WriteTrace would otherwise use a
  // closed stream.
  std::fclose(trace);
  data().TraceFile = nullptr;
  EXPECT_STREQ(text, "STEP 1\n");
  perf_.WriteTrace("no file");
}

TEST_F(PerformanceManagerTest, SpeedLimitEntriesAreTakenOnce) {
  EXPECT_FALSE(perf_.CheckSpdLimits());
  data().ClimbSpeedLimitEntry = SpeedLimitEntry{true, 270 * kMsPerKt, 3500.0};
  EXPECT_TRUE(perf_.CheckSpdLimits());
  EXPECT_DOUBLE_EQ(data().ClimbSpeedLimit, 270 * kMsPerKt);
  EXPECT_DOUBLE_EQ(data().ClimbSpeedLimitAltitude, 3500.0);
  EXPECT_DOUBLE_EQ(data().DescentSpeedLimit, 128.611);
  // Taking the entry clears its New flag, which is why the second check finds nothing. The climb
  // entry leaves the descent limit at its 250 kt default.
  EXPECT_FALSE(data().ClimbSpeedLimitEntry.New);
  EXPECT_FALSE(perf_.CheckSpdLimits());
  data().DescentSpeedLimitEntry = SpeedLimitEntry{true, 230 * kMsPerKt, 2000.0};
  EXPECT_TRUE(perf_.CheckSpdLimits());
  EXPECT_DOUBLE_EQ(data().DescentSpeedLimitAltitude, 2000.0);
  perf_.ResetSpeedLimits();
  EXPECT_DOUBLE_EQ(data().ClimbSpeedLimitAltitude, 3048.0);
}

TEST_F(PerformanceManagerTest, LevelOffPointsAndIlsSpeed) {
  LevelOffPoint point{};
  data().Input.FcuAltitude = 4;  // 400 ft: within 500 ft of a cruise altitude of 0
  EXPECT_FALSE(perf_.GetClimbLevelOffPoint(&point));
  // The FCU altitude counts hundreds of feet, so 50 is 5000 ft and well clear of the 500 ft band
  // around the cruise altitude.
  data().Input.FcuAltitude = 50;
  EXPECT_FALSE(perf_.GetClimbLevelOffPoint(&point));  // not computed yet
  // Kind is filled in even when the call returns false: 0 for climb, 1 for descent.
  EXPECT_EQ(point.Kind, 0);
  EXPECT_FALSE(perf_.GetDescentLevelOffPoint(&point));
  EXPECT_EQ(point.Kind, 1);
  perf_.SetIlsWaypointSpeed();
  // 108.034 m/s is 210 kt, used while no zero fuel weight is entered. Once it is, the speed drops
  // to 87.456 m/s, which is 170 kt.
  EXPECT_DOUBLE_EQ(host_.Perf(RouteTestHost::kAct).IlsWaypointSpeed, 108.034);
  data().ZFW.Entered = true;
  perf_.SetIlsWaypointSpeed();
  EXPECT_DOUBLE_EQ(host_.Perf(RouteTestHost::kAct).IlsWaypointSpeed, 87.456);
}

TEST_F(PerformanceManagerTest, PofNamesAndNarrowBodyLookups) {
  EXPECT_STREQ(perf_.GetPofName(FMS_POF_GO_ARROUND), " POF ==> GO_ARROUND   ");
  EXPECT_STREQ(perf_.GetPofName(12), " POF ==> Default      ");
  // The debug lookups read the narrow-body tables whatever the flag:
  // 300 kt, 60 t, 10000 ft is 3080 ft/min there.
  EXPECT_NEAR(perf_.LookupClimbRate(60000.0, 10000 / 3.280839895, 300 / 1.94384), 3080 * 0.00508000000002032,
              1e-9);
  EXPECT_NEAR(perf_.LookupDescentRate(60000.0, 0.0, 250 / 1.94384), 2600 * 0.00508000000002032, 1e-9);
}

}  // namespace
