#include <gtest/gtest.h>

#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/fms/perf/ActivePlanPerfTest.h"
#include "tests/support/RouteTestHost.h"

namespace {

class FuelPredictionsTest : public ActivePlanPerfTest {
 protected:
  void SetUp() override {
    ActivePlanPerfTest::SetUp();
    if (HasFatalFailure()) return;
    data().Input.FmgsPhase = FMS_POF_PREFLIGHT;
    perf_.ResetFuelPlanning();
  }
  // A plan whose legs all have a speed, so each has a leg time.
  void BuildTimedPlan() {
    host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT", "LUMBA", "HASTY"}, "LFPG");
    for (int slot = 0; slot < route().GetNumberOfWayPoints(); ++slot) route().GetWayPoint(slot)->SetTgtVtas(200.0);
  }
};

TEST(FuelToTime, TripAndReserveTable) {
  struct Case {
    double fuel;
    bool reserve;
    int32_t hhmm;
  };
  const Case cases[] = {{22000.0, false, 200}, {24100.0, false, 218}, {25500.0, false, 230}, {29000.0, false, 300},
                        {36000.0, false, 400}, {3500.0, true, 30},    {17500.0, true, 100},   {0.5, false, 0},
                        {0.5, true, 0},        {-50.0, false, 0},     {10000.0, false, 200},  {1.0e9, false, 1600}};
  for (const Case& c : cases) {
    EXPECT_EQ(CPerformanceManager::FuelToTime(c.fuel, c.reserve), c.hhmm) << c.fuel << (c.reserve ? " reserve" : "");
  }
}

TEST_F(FuelPredictionsTest, ResetSetsTheDefaultsAndEntriesStoreKilogramsAndTimes) {
  EXPECT_DOUBLE_EQ(data().FUEL_X, 200.0);
  EXPECT_DOUBLE_EQ(data().FUEL_F, 1000.0);
  EXPECT_DOUBLE_EQ(data().FUEL_A, 0.0);
  EXPECT_EQ(data().FuelPlanningState, 0);

  perf_.SetFinalFuel(0.5, true);
  EXPECT_DOUBLE_EQ(data().FUEL_F, 3500.0);
  EXPECT_EQ(data().FinalTime, 30);
  perf_.SetFinalFuel(2.0, false);
  EXPECT_DOUBLE_EQ(data().FUEL_F, 2000.0);
  perf_.SetTaxiFuel(0.4);
  EXPECT_DOUBLE_EQ(data().FUEL_X, 400.0);
  perf_.SetAlternateFuel(17.5);
  EXPECT_DOUBLE_EQ(data().FUEL_A, 17500.0);
  EXPECT_EQ(data().AlternateTime, 100);

  // Route reserve: by percent of the trip, or in tonnes (percent 0 without a trip).
  data().FUEL_T = 50.0;
  perf_.SetRouteReserve(1.5, false);
  EXPECT_DOUBLE_EQ(data().FUEL_R, 1500.0);
  EXPECT_DOUBLE_EQ(data().RteRsvPercent, 0.0);
  data().FUEL_T = 30000.0;
  perf_.SetRouteReserve(1.5, false);
  EXPECT_DOUBLE_EQ(data().RteRsvPercent, 5.0);
  perf_.SetRouteReserve(5.0, true);
  EXPECT_DOUBLE_EQ(data().FUEL_R, 1500.0);

  // Block fuel is bounded to 111 t and becomes the fuel on board.
  perf_.SetBlockFuel(150.0);
  EXPECT_DOUBLE_EQ(data().BlockFuel, 111000.0);
  EXPECT_DOUBLE_EQ(data().FUEL_NOW, 111000.0);
  EXPECT_DOUBLE_EQ(perf_.GetFuelOnBoard(), 111000.0);
  perf_.SetFuelOnBoard(42.0);
  EXPECT_DOUBLE_EQ(data().FUEL_NOW, 42000.0);
  EXPECT_DOUBLE_EQ(data().BlockFuel, 111000.0);
}

TEST_F(FuelPredictionsTest, BurnFuelFollowsTheFlowAndStaysWithinBounds) {
  data().FUEL_NOW = 1000.0;
  data().Input.FuelFlow = 7200.0f;  // kg/h: 2 kg/s
  EXPECT_FALSE(perf_.BurnFuel(0.00009));
  EXPECT_DOUBLE_EQ(data().FUEL_NOW, 1000.0);
  EXPECT_TRUE(perf_.BurnFuel(10.0));
  EXPECT_DOUBLE_EQ(data().FUEL_NOW, 980.0);
  EXPECT_TRUE(perf_.BurnFuel(1000.0));
  EXPECT_DOUBLE_EQ(data().FUEL_NOW, 0.0);
  EXPECT_DOUBLE_EQ(perf_.GetFuelOnBoard(), 0.0);
}

TEST_F(FuelPredictionsTest, WideBodyFuelFlowModel) {
  // Climb: 85 % of 7 kg/s; descent 21 %; approach 66 % scaled by speed and weight.
  EXPECT_NEAR(perf_.ComputeFuelFlow({POF_CLIMB, 200000.0, 150.0, 3000.0, 0.0}), 0.85 * 7.0, 1e-12);
  EXPECT_NEAR(perf_.ComputeFuelFlow({POF_DESCENT, 200000.0, 150.0, 3000.0, 0.0}), 0.21 * 7.0, 1e-12);
  EXPECT_NEAR(perf_.ComputeFuelFlow({POF_APPROACH, 125000.0, 100.0, 300.0, 0.0}), 0.66 * 0.5 * 0.5 * 7.0, 1e-12);
  EXPECT_NEAR(perf_.ComputeFuelFlow({POF_UNKNOWN, 125000.0, 100.0, 300.0, 0.0}), 0.20 * 7.0, 1e-12);
  // Cruise reads the wide-body fuel table (200 t, FL350, M0.79 -> 1.726083 kg/s).
  EXPECT_NEAR(perf_.ComputeFuelFlow({POF_CRUISE, 200000.0, 234.0, 10668.0, 0.79}), 1.726083, 1e-5);
  // Narrow body: 2 x (2800 - 0.138 h) kg/h outside cruise.
  perf_.SetNarrowBodyLimits();
  EXPECT_NEAR(perf_.ComputeFuelFlow({POF_CLIMB, 60000.0, 150.0, 5000.0, 0.0}), 2.0 * (2800.0 - 690.0) / 3600.0,
              1e-12);
}

TEST_F(FuelPredictionsTest, LegFuelTripAndEfob) {
  BuildTimedPlan();
  data().FUEL_NOW = 50000.0;
  data().ZeroFuelWeight = 150000.0;
  const int n = perf_.GetLastPredictedSlot();
  ASSERT_GE(n, 3);
  perf_.RecomputeLegFuel();
  double sum = 0.0;
  for (int slot = 0; slot < n; ++slot) {
    CWayPoint* wayPoint = route().GetWayPoint(slot);
    const double legTime = std::min(wayPoint->GetLegTime(), 7000.0);
    const int32_t type = wayPoint->GetType();
    if (type == END_WAYPOINT || type == END_OF_ROUTE_WAYPOINT) continue;
    EXPECT_NEAR(wayPoint->GetLegFuel(), perf_.GetWaypointFuelFlow(wayPoint) * legTime, 1e-9) << slot;
    sum += wayPoint->GetLegFuel();
  }
  ASSERT_GT(sum, 100.0);
  perf_.UpdateTripFuel();
  EXPECT_NEAR(data().FUEL_T, sum, 1e-6);
  EXPECT_EQ(data().TripTime, CPerformanceManager::FuelToTime(sum, false));
  perf_.UpdateEfob();
  double running = 50000.0;
  for (int slot = 0; slot < n; ++slot) {
    CWayPoint* wayPoint = route().GetWayPoint(slot);
    EXPECT_NEAR(wayPoint->GetFob(), running, 1e-6) << slot;
    running -= wayPoint->GetLegFuel();
  }
  EXPECT_NEAR(data().DestinationEfob, 50000.0 - sum, 1e-6);
  EXPECT_NEAR(host_.Perf(RouteTestHost::kAct).DestinationEfob, 50000.0 - sum, 1e-6);

  // Planned block and extra fuel from the entries.
  data().FUEL_R = 1000.0;
  data().FUEL_A = 2000.0;
  perf_.ComputePlannedBlockFuel();
  EXPECT_NEAR(data().FUEL_B, sum + 200.0 + 1000.0 + 2000.0 + 1000.0, 1e-6);
  perf_.ComputeExtraFuel();
  EXPECT_NEAR(data().ExtraFuel, 50000.0 - (sum + 4200.0), 1e-6);
  EXPECT_EQ(data().ExtraTime, CPerformanceManager::FuelToTime(data().ExtraFuel, true));
}

TEST_F(FuelPredictionsTest, LegTimesAbove7000SecondsCountAs7000) {
  BuildTimedPlan();
  CWayPoint* wayPoint = route().GetWayPoint(1);
  ASSERT_NE(wayPoint, nullptr);
  wayPoint->SetTgtVtas(1.0);  // leg time = distance in metres
  ASSERT_GT(wayPoint->GetLegTime(), 7000.0);
  ASSERT_TRUE(perf_.ComputeLegFuel(1, true));
  EXPECT_NEAR(wayPoint->GetLegFuel(), perf_.GetWaypointFuelFlow(wayPoint) * 7000.0, 1e-9);
}

TEST_F(FuelPredictionsTest, PlanningRunsSixPassesOneSlotPerCall) {
  BuildTimedPlan();
  data().ZeroFuelWeight = 150000.0;
  const int n = perf_.GetLastPredictedSlot();
  data().FuelPlanningState = 1;
  int calls = 0;
  while (data().FuelPlanningState != 3 && calls < 1000) {
    perf_.PlanFuel();
    ++calls;
    if (data().FuelPlanningState == 2) {
      EXPECT_TRUE(data().FuelPlanningBusy || calls == 1);
    }
  }
  ASSERT_EQ(data().FuelPlanningState, 3);
  EXPECT_EQ(calls, 1 + 6 * n);
  EXPECT_EQ(data().FuelPlanningPasses, 6);
  perf_.PlanFuel();  // done: the busy byte drops
  EXPECT_FALSE(data().FuelPlanningBusy);
  EXPECT_GT(data().FUEL_T, 100.0);
  EXPECT_NEAR(data().FUEL_B, data().FUEL_T + 200.0 + 1000.0, 1e-6);
  EXPECT_NEAR(data().BlockFuel, data().FUEL_B, 1e-6);
}

TEST_F(FuelPredictionsTest, TemporaryHoldInThePredictedSlotsFailsThePlanning) {
  BuildTimedPlan();
  route().GetWayPoint(2)->SetType(TEMP_HOLD_WAYPOINT);
  data().BlockFuel = 30000.0;
  data().FuelPlanningState = 1;
  perf_.PlanFuel();  // requested -> computing
  perf_.PlanFuel();  // slot 0
  perf_.PlanFuel();  // slot 1
  EXPECT_EQ(data().FuelPlanningState, 2);
  perf_.PlanFuel();  // slot 2 stops it
  EXPECT_EQ(data().FuelPlanningState, 4);
  perf_.PlanFuel();
  EXPECT_DOUBLE_EQ(data().BlockFuel, 0.0);
  EXPECT_FALSE(data().FuelPlanningBusy);
  for (int step = 0; step < 19; ++step) perf_.PlanFuel();
  EXPECT_EQ(data().FuelPlanningState, 4);  // 20 steps in the failed state
  perf_.PlanFuel();
  EXPECT_EQ(data().FuelPlanningState, 0);
}

}  // namespace
