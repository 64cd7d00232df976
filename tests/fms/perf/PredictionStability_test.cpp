// The predictions of an unchanged plan: recalculated again and again with
// nothing entered, each bundled company route with its procedures gives the
// same trip fuel, T/C, T/D and ETAs every time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kNm = 1851.60413505;

struct BundledRoute {
  const char* file;
  const char* sidRunway;
  const char* sid;
  const char* starRunway;
  const char* star;
  int flightLevel;
  double zeroFuelWeight;  // t
  double blockFuel;       // t
  // A SID stop at or below FL070 at DVR and the STAR's at or below FL150 at
  // BNE, 54 NM on, leave no room to reach FL240 between them: the climb from
  // DVR and the descent to BNE cross below the cruise level.
  bool reachesCruise = true;
};

const BundledRoute kRoutes[] = {
    {"EGLL_LFPG_001.Flp", "RW09L", "BPK4F", "RW26B", "KOPOR1W", 240, 160.0, 25.0},
    {"EGLL_LFPG_002.Flp", "RW09L", "DVR1F", "RW26B", "KOPOR1W", 240, 160.0, 25.0, false},
    {"EHAM_LFMN_001.Flp", nullptr, nullptr, nullptr, nullptr, 350, 165.0, 35.0},
    {"EGPH_EGLL_001.Flp", nullptr, nullptr, "ALL", "LAM1A", 290, 160.0, 25.0},
    {"EGLL_EDDF_001.Flp", "RW09L", "DVR1F", "ALL", "TAU1B", 330, 160.0, 28.0},
};

struct Snapshot {
  double tripFuel = 0.0;
  double topOfClimb = 0.0;        // m from the origin
  double topOfDescentToGo = 0.0;  // m to the destination
  double topOfDescent = 0.0;      // m from the origin
  std::map<int32_t, int32_t> etas;  // by unique id, every waypoint up to the destination
};

class PredictionStabilityTest : public testing::TestWithParam<BundledRoute> {
 protected:
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  CPerformanceManager& perf() { return host_.PerformanceManager(RouteTestHost::kAct); }

  void SetUpFlight(const BundledRoute& r) {
    ASSERT_TRUE(host_.ok()) << host_.error();
    host_.LinkPerformanceManagers();
    ASSERT_EQ(host_.BuildCompanyRoutePlan(RouteTestHost::kAct, r.file, r.sidRunway, r.sid, r.starRunway, r.star), "");
    const CWayPoint* origin = route().GetWayPoint(0);
    RouteTestAircraft aircraft;
    aircraft.latitude = origin->GetLatitude();
    aircraft.longitude = origin->GetLongitude();
    aircraft.phase = FMS_POF_PREFLIGHT;
    aircraft.clock = 8 * 3600;
    host_.SetAircraft(aircraft);
    data().OriginEntered = data().FLVL.Entered = data().COST_IDX.Entered = data().ZFW.Entered = true;
    data().COST_IDX.Integer = 30;
    data().CRZ_ALT = r.flightLevel * 100 * 0.3048;
    perf().SetZeroFuelWeight(r.zeroFuelWeight);
    perf().SetBlockFuel(r.blockFuel);
  }
  Snapshot Take() {
    Snapshot s;
    s.tripFuel = data().FUEL_T;
    const int destination = route().GetDestinationSlot();
    const int toc = route().GetTopOfClimbSlot();
    const int tod = route().GetTopOfDescentSlot();
    if (toc > 0) s.topOfClimb = route().GetWayPoint(toc)->GetCumDistance();
    if (tod > 0 && destination > tod) {
      s.topOfDescent = route().GetWayPoint(tod)->GetCumDistance();
      s.topOfDescentToGo =
          route().GetWayPoint(destination)->GetCumDistance() - route().GetWayPoint(tod)->GetCumDistance();
    }
    for (int slot = 0; slot <= destination; ++slot) {
      const CWayPoint* w = route().GetWayPoint(slot);
      if (w->GetIndex() != CRouteManager::kPseudoIndex) s.etas[w->GetUniqueId()] = w->GetEta();
    }
    return s;
  }
  // Frames until the next recalculation has run and the route has gone over
  // every slot since.
  void NextRecalculation() {
    const int32_t count = perf().GetCalculationCount();
    perf().SetRouteChanged();
    for (int i = 0; i < 4000 && perf().GetCalculationCount() == count; ++i) host_.StepFrame();
    ASSERT_GT(perf().GetCalculationCount(), count);
    host_.StepFrames(4 * (route().GetNumberOfWayPoints() + 10));
  }
  RouteTestHost host_;
};

TEST_P(PredictionStabilityTest, TenRecalculationsOfAnUnchangedPlanAgree) {
  const BundledRoute& r = GetParam();
  SetUpFlight(r);
  if (HasFatalFailure()) return;
  // Settled: the first recalculations fill the fuel on board and place the
  // pseudo waypoints.
  host_.StepFrames(600);
  ASSERT_TRUE(perf().ArePredictionsEnabled());
  for (int i = 0; i < 3; ++i) NextRecalculation();
  std::vector<Snapshot> runs;
  for (int i = 0; i < 10; ++i) {
    NextRecalculation();
    if (HasFatalFailure()) return;
    runs.push_back(Take());
  }
  const Snapshot& first = runs.front();
  ASSERT_GT(first.tripFuel, 1000.0);
  ASSERT_GT(first.topOfClimb, 10.0 * kNm);
  ASSERT_GT(first.topOfDescentToGo, 10.0 * kNm);
  if (r.reachesCruise) {
    EXPECT_LT(first.topOfClimb, first.topOfDescent) << "the T/D lies after the T/C";
  }
  // A SID stop holds the climb to the stop: the T/C lies after it.
  const int dvr = route().GetWayPointSlotByName("DVR");
  if (dvr > 0 && route().GetWayPoint(dvr)->GetType() == SID_WAYPOINT && route().GetWayPoint(dvr)->GetAltConstraint() == BELOW_ALT) {
    EXPECT_GT(first.topOfClimb, route().GetWayPoint(dvr)->GetCumDistance()) << "the climb is held at DVR's stop";
    EXPECT_NEAR(route().GetWayPoint(dvr)->GetEstAlt(), 7000 * 0.3048, 1.0) << "level at the stop";
  }
  for (size_t i = 1; i < runs.size(); ++i) {
    SCOPED_TRACE("recalculation " + std::to_string(i + 1));
    const Snapshot& run = runs[i];
    EXPECT_NEAR(run.tripFuel, first.tripFuel, 0.005 * first.tripFuel);
    EXPECT_NEAR(run.topOfClimb, first.topOfClimb, 1.0 * kNm);
    EXPECT_NEAR(run.topOfDescentToGo, first.topOfDescentToGo, 1.0 * kNm);
    ASSERT_EQ(run.etas.size(), first.etas.size());
    for (const auto& [id, eta] : first.etas) {
      ASSERT_EQ(run.etas.count(id), 1u) << id;
      EXPECT_NEAR(run.etas.at(id), eta, 30) << "waypoint id " << id;
    }
  }
}

// An RTA on a cruise waypoint of EHAM-LFMN three minutes before its ETA,
// with a recalculation after each update as sequencing asks in flight: the
// climb and cruise speed up until the ETA lies within the RTA's 30-s
// tolerance and stays there, with no time-error message.
// Single flights over one bundled plan.
class BundledFlightTest : public PredictionStabilityTest {};

TEST_F(BundledFlightTest, AnRtaOnACruiseWaypointConverges) {
  SetUpFlight(kRoutes[2]);
  if (HasFatalFailure()) return;
  host_.StepFrames(600);
  for (int i = 0; i < 3; ++i) NextRecalculation();
  const int slot = route().GetWayPointSlotByName("PENDU");
  ASSERT_GT(slot, 0);
  CWayPoint* w = route().GetWayPoint(slot);
  ASSERT_EQ(w->GetPhase(), POF_CRUISE);
  const int32_t eta = w->GetEta();
  RtaDefinition& rta = data().Rta;
  rta.WaypointSet = rta.TimeSet = 1;
  rta.WaypointId = w->GetUniqueId();
  rta.Kind = 2;
  rta.RtaTime = eta - 180;
  w->SetRta(rta.RtaTime, rta.Kind);
  perf().SetRta(rta);
  const size_t messagesBefore = host_.McduMessages().size();
  std::vector<int32_t> errors;
  for (int i = 0; i < 25; ++i) {
    NextRecalculation();
    if (HasFatalFailure()) return;
    errors.push_back(route().GetWayPoint(route().GetWayPointSlotByName("PENDU"))->GetEta() - rta.RtaTime);
  }
  std::string trace;
  for (const int32_t e : errors) trace += std::to_string(e) + " ";
  // Converged: the last ten recalculations all within the 30-s tolerance.
  for (size_t i = errors.size() - 10; i < errors.size(); ++i) EXPECT_LT(std::abs(errors[i]), 30) << trace;
  for (size_t i = messagesBefore; i < host_.McduMessages().size(); ++i)
    EXPECT_EQ(host_.McduMessages()[i].find("TIME ERR AT WPT"), std::string::npos) << host_.McduMessages()[i];
}

// A step climb from FL350 to FL390 in the cruise of EHAM-LFMN, entered as
// the STEP ALTS page does: the T/D after it carries FL390 and lies where the
// descent from FL390 starts, whatever level the page last showed.
TEST_F(BundledFlightTest, TheTopOfDescentAfterAStepClimbCarriesTheNewLevel) {
  SetUpFlight(kRoutes[2]);
  if (HasFatalFailure()) return;
  host_.StepFrames(600);
  for (int i = 0; i < 3; ++i) NextRecalculation();
  constexpr double kFl350 = 35000 * 0.3048;
  constexpr double kFl390 = 39000 * 0.3048;
  const int tod = route().GetTopOfDescentSlot();
  ASSERT_GT(tod, 0);
  ASSERT_NEAR(route().GetWayPoint(tod)->GetTgtAlt(), kFl350, 1.0);
  const double fromFl350 = Take().topOfDescentToGo;
  // The reference: the same plan cruising at FL390 throughout.
  data().CRZ_ALT = kFl390;
  for (int i = 0; i < 3; ++i) NextRecalculation();
  const double fromFl390 = Take().topOfDescentToGo;
  ASSERT_GT(fromFl390 - fromFl350, 5.0 * kNm);  // 4000 ft more to descend
  data().CRZ_ALT = kFl350;
  for (int i = 0; i < 3; ++i) NextRecalculation();
  StepEntry& step = data().StepAltTable[0];
  step.ReferenceWaypointId = route().GetWayPointIdByName("NANCY");
  ASSERT_EQ(route().GetWayPoint(route().GetWayPointSlotByName("NANCY"))->GetPhase(), POF_CRUISE);
  step.Altitude = kFl390;
  step.PlaceSet = step.LevelSet = step.LineShown = step.TimeShown = true;
  ASSERT_TRUE(perf().InsertStep(0));
  perf().StepAltsUpdated();
  for (int i = 0; i < 3; ++i) NextRecalculation();
  ASSERT_GT(route().GetFirstIdOfType(STEP_CLIMB_WAYPOINT), 0);
  const int topOfDescent = route().GetTopOfDescentSlot();
  ASSERT_GT(topOfDescent, route().GetWayPointSlot(route().GetFirstIdOfType(STEP_CLIMB_WAYPOINT)));
  const CWayPoint* w = route().GetWayPoint(topOfDescent);
  // The step lies far before the T/D: the descent is the FL390 one.
  EXPECT_NEAR(Take().topOfDescentToGo, fromFl390, 1.0 * kNm);
  EXPECT_NEAR(w->GetTgtAlt(), kFl390, 1.0);
  EXPECT_NEAR(w->GetEstAlt(), kFl390, 1.0);
  // The cruise waypoints between the step and the T/D fly the new level.
  CWayPoint* before = route().GetWayPoint(topOfDescent - 1);
  EXPECT_NEAR(before->GetEstAlt(), kFl390, 1.0) << before->GetName();
}

// The leg after the T/D is the first of the descent: on EGLL-LFPG at FL240
// it burns descent flow, well under the 5-6 t/h of the cruise before it (a
// real A330 at idle burns about a quarter of its cruise flow).
TEST_F(BundledFlightTest, TheLegAfterTheTopOfDescentBurnsDescentFlow) {
  SetUpFlight(kRoutes[0]);
  if (HasFatalFailure()) return;
  host_.StepFrames(600);
  for (int i = 0; i < 3; ++i) NextRecalculation();
  const int tod = route().GetTopOfDescentSlot();
  ASSERT_GT(tod, 1);
  const double kgPerHour = 3600.0;
  const double cruise = perf().GetLegFuelFlow(tod - 1) * kgPerHour;
  const double descent = perf().GetLegFuelFlow(tod) * kgPerHour;
  EXPECT_GT(cruise, 4000.0);
  EXPECT_LT(cruise, 7500.0);
  EXPECT_LT(descent, 0.5 * cruise);
  EXPECT_GT(descent, 300.0);
  const CWayPoint* w = route().GetWayPoint(tod);
  EXPECT_NEAR(w->GetLegFuel(), perf().GetLegFuelFlow(tod) * perf().LegTimeOverGround(tod), 1.0);
}

INSTANTIATE_TEST_SUITE_P(BundledRoutes, PredictionStabilityTest, testing::ValuesIn(kRoutes),
                         [](const testing::TestParamInfo<BundledRoute>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
