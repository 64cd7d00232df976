#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fms/perf/CPerformanceManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kFl350 = 35000 * 0.3048;
constexpr int kRtaSlot = 3;       // ABNUR
constexpr int32_t kEta = 36000;   // s of the day

class RtaTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"KONAN", "MOTOX", "ABNUR", "KOK", "LESDO"}, "LFPG");
    data().FUEL_NOW = 0.0;
    perf().SetZeroFuelWeight(200.0);
    perf().RefreshFuelOnBoard();
    data().CRZ_ALT = kFl350;
    data().COST_IDX.Integer = 1000;
    data().Input.FmgsPhase = FMS_POF_CRUISE;
    perf().SetCruiseAltitudeInUse(kFl350);
    perf().ComputeClimbSpeeds();
    perf().ComputeCruiseSpeed();
    perf().ComputeDescentSpeed();
    ASSERT_NEAR(perf().GetCruiseMach(), 0.79, 1e-9);
    // The cruise from the TO waypoint to slot 5, made the T/D.
    for (int slot = 2; slot < 5; ++slot) route().GetWayPoint(slot)->SetPhase(POF_CRUISE);
    route().GetWayPoint(5)->SetType(TOD_WAYPOINT);
    ASSERT_EQ(route().GetTopOfDescentSlot(), 5);
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  CPerformanceManager& perf() { return host_.PerformanceManager(RouteTestHost::kAct); }
  CWayPoint* Waypoint() { return route().GetWayPoint(kRtaSlot); }
  // An RTA at the waypoint of the slot, late (error > 0) or early by error s.
  void SetRta(int slot, int32_t error) {
    CWayPoint* w = route().GetWayPoint(slot);
    w->SetEta(kEta);
    w->SetRta(kEta - error, 2);
    RtaDefinition definition{};
    definition.WaypointSet = 1;
    definition.TimeSet = 1;
    definition.WaypointId = route().GetWayPointUniqueId(slot);
    perf().SetRta(definition);
  }
  // One RTA update; the message it left, empty when none.
  std::string Update() {
    perf().UpdateRta();
    char text[23] = {};
    int32_t priority = -1;
    return perf().GetMcduMessage(text, sizeof(text), &priority) ? std::string(text) : std::string();
  }
  RouteTestHost host_;
};

TEST_F(RtaTest, LateAircraftSpeedsTheCruiseUpToItsCeilingThenReportsOnce) {
  SetRta(kRtaSlot, 600);
  std::vector<std::string> messages;
  std::vector<double> machs{perf().GetCruiseMach()};
  for (int i = 0; i < 15; ++i) {
    const std::string message = Update();
    if (!message.empty()) messages.push_back(message);
    machs.push_back(perf().GetCruiseMach());
  }
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "SETTING RTA");
  EXPECT_EQ(messages[1], "TIME ERR AT WPT ABNUR");
  // Steps of 0.8 x 0.01 until the Mach meets the 0.84 ceiling, the last one
  // shortened to end on it (0.79 + 7 x 0.008 would be 0.846); then it holds.
  size_t steps = 0;
  while (steps + 1 < machs.size() && machs[steps + 1] > machs[steps]) {
    const double step = machs[steps + 1] - machs[steps];
    if (machs[steps + 1] < 0.84 - 1e-9) {
      EXPECT_NEAR(step, 0.008, 1e-9) << steps;
    }
    EXPECT_LE(step, 0.008 + 1e-9) << steps;
    ++steps;
  }
  EXPECT_EQ(steps, 7u);
  EXPECT_LT(machs[steps - 1], 0.84);
  EXPECT_NEAR(machs[steps], 0.84, 1e-9);
  EXPECT_DOUBLE_EQ(machs.back(), machs[steps]);
  // Up to the RTA waypoint the cruise flies the adjusted speed, after it ECON.
  EXPECT_GT(perf().GetCruiseTas(), perf().GetEconTas());
  for (int slot = 2; slot < 5; ++slot) {
    const CWayPoint* w = route().GetWayPoint(slot);
    EXPECT_DOUBLE_EQ(w->GetTgtVtas(), slot <= kRtaSlot ? perf().GetCruiseTas() : perf().GetEconTas()) << slot;
  }
}

TEST_F(RtaTest, EachSpeedMovesByItsStepForTheWaypointPhase) {
  struct Case {
    int32_t phase;
    int32_t error;  // s, > 0 late
    double climb;   // m/s per update
    double cruise;  // Mach per update
    double descent;
  };
  const Case cases[] = {
      {POF_CLIMB, 300, 1.0, 0.0, 0.0},          {POF_C_LEVEL, -300, -1.0, 0.0, 0.0},
      {POF_CRUISE, 300, 0.2, 0.008, 0.0},       {POF_CRUISE, -300, -0.2, -0.008, 0.0},
      {POF_DESCENT, 300, 0.1, 0.005, 0.004},    {POF_D_LEVEL, -300, -0.1, -0.005, -0.004},
      {POF_APPROACH, 300, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " error " << c.error);
    perf().CancelRta();
    Waypoint()->SetPhase(static_cast<waypoint_pof>(c.phase));
    SetRta(kRtaSlot, c.error);
    EXPECT_EQ(Update(), "SETTING RTA");  // in any phase
    Update();
    EXPECT_NEAR(perf().GetClimbCasIncrement(), 2.0 * c.climb, 1e-9);
    EXPECT_NEAR(perf().GetMachAdjustment(), 2.0 * c.cruise, 1e-9);
    EXPECT_NEAR(perf().GetDescentMachAdjustment(), 2.0 * c.descent, 1e-9);
  }
  // Cancelling takes every adjustment back.
  perf().CancelRta();
  EXPECT_DOUBLE_EQ(perf().GetClimbCasIncrement(), 0.0);
  EXPECT_DOUBLE_EQ(perf().GetMachAdjustment(), 0.0);
  EXPECT_DOUBLE_EQ(perf().GetDescentMachAdjustment(), 0.0);
  EXPECT_EQ(perf().GetRtaDefinition().WaypointSet, 0);
  EXPECT_EQ(Update(), "");
}

TEST_F(RtaTest, NothingToDoForAnUnknownAchievedOrToWaypoint) {
  // An id that names no waypoint clears the definition.
  SetRta(kRtaSlot, 600);
  RtaDefinition unknown = perf().GetRtaDefinition();
  unknown.WaypointId = 9999;
  perf().SetRta(unknown);
  EXPECT_EQ(perf().GetRtaDefinition().WaypointId, -1);
  EXPECT_EQ(perf().GetRtaDefinition().WaypointSet, 0);
  EXPECT_EQ(Update(), "");
  EXPECT_DOUBLE_EQ(perf().GetMachAdjustment(), 0.0);
  // Within the 30 s tolerance the RTA is achieved.
  SetRta(kRtaSlot, 20);
  EXPECT_EQ(Update(), "");
  EXPECT_DOUBLE_EQ(perf().GetMachAdjustment(), 0.0);
  // The TO waypoint is left as it is being flown.
  ASSERT_TRUE(route().GetWayPoint(1)->IsToWayPoint());
  route().GetWayPoint(1)->SetPhase(POF_CRUISE);
  SetRta(1, 600);
  EXPECT_EQ(Update(), "");
  // Both flags are needed.
  SetRta(kRtaSlot, 600);
  RtaDefinition noTime = perf().GetRtaDefinition();
  noTime.TimeSet = 0;
  perf().SetRta(noTime);
  EXPECT_EQ(Update(), "");
  // A reset makes the next update a first one again.
  SetRta(kRtaSlot, 600);
  EXPECT_EQ(Update(), "SETTING RTA");
  EXPECT_EQ(Update(), "");
  perf().Reset();
  EXPECT_EQ(Update(), "SETTING RTA");
}

}  // namespace
