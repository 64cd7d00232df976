// The equal-time point: where it lies on the ETA chain, when there is none,
// its move out of a turn, its references and what the ETP page reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kTas = 200.0;

class RouteEtpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    RouteTestAircraft a;
    a.latitude = 45.0;
    a.longitude = 10.0;
    a.groundSpeed = static_cast<float>(kTas);
    a.phase = FMS_POF_PREFLIGHT;
    a.clock = 36000;
    host_.SetAircraft(a, RouteTestHost::kAct);
  }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  // Waypoints at the positions, each with the target speed; legs computed.
  void Plan(const std::vector<std::pair<double, double>>& points) {
    route().ClearFlightPlan();
    for (size_t i = 0; i < points.size(); ++i) {
      const std::string name = "T" + std::to_string(i);
      Append(route(), name.c_str(), STANDARD_WAYPOINT, points[i].first, points[i].second);
      route().GetWayPoint(static_cast<int>(i))->SetTgtVtas(kTas);
    }
    route().UpdateWholeRoute();
    route().UpdateWholeRoute();
  }
  void References(const char* first, const char* second) {
    route().SetReferenceWaypoint(first, 0);
    route().SetReferenceWaypoint(second, 1);
  }
  int CountOfType(int32_t type) { return CountWayPointsOfType(route(), type); }
  RouteTestHost host_;
};

TEST_F(RouteEtpTest, TheEtpLiesWhereTheTimesToBothReferencesAreEqual) {
  // North along 10E: great circles are the meridian, legs of about 11 km.
  Plan({{45.0, 10.0}, {45.1, 10.0}, {45.2, 10.0}, {45.3, 10.0}, {45.45, 10.0}, {45.5, 10.0}});
  References("T0", "T5");
  // The test's own ETP: interpolate the ETA chain along the distance.
  std::vector<double> eta;
  std::vector<double> latitude;
  for (int i = 0; i < 6; ++i) {
    eta.push_back(route().GetWayPoint(i)->GetEta());
    latitude.push_back(route().GetWayPoint(i)->GetLatitude());
  }
  const double mid = eta.front() + (eta.back() - eta.front()) / 2.0;
  double expected = 0.0;
  for (int i = 0; i + 1 < 6; ++i) {
    if (mid < eta[i] || mid > eta[i + 1]) continue;
    expected = latitude[i] + (latitude[i + 1] - latitude[i]) * (mid - eta[i]) / (eta[i + 1] - eta[i]);
    break;
  }
  ASSERT_TRUE(route().ComputeEpt());
  const int32_t id = data().Etp.EtpUniqueId;
  const CWayPoint* etp = route().AcquireWayPoint(id);
  ASSERT_NE(etp, nullptr);
  EXPECT_STREQ(route().GetWayPoint(route().GetWayPointSlot(id))->GetName(), "(ETP)");
  EXPECT_EQ(etp->GetType(), ETP_WAYPOINT);
  EXPECT_TRUE(data().Etp.EtpSet);
  // Leg times are whole seconds and the mid ETA an integer division: within TAS x 1 s.
  EXPECT_LT(HaversineMetres(data().Etp.Latitude, data().Etp.Longitude, expected, 10.0), kTas * 1.0);
  EXPECT_NEAR(etp->GetLatitude(), data().Etp.Latitude, 1e-12);
  EXPECT_EQ(data().Etp.MidEta, data().EtpReferences[0].Eta + (data().EtpReferences[1].Eta - data().EtpReferences[0].Eta) / 2);
  EXPECT_STREQ(data().Etp.NextName, "T3");

  // The ETP page's values from the aircraft at T0.
  EXPECT_NEAR(route().ComputeDistanceToEtp(), HaversineMetres(45.0, 10.0, data().Etp.Latitude, data().Etp.Longitude),
              1.0);
  EXPECT_NEAR(route().ComputeBearingToEtp(), 0.0, 1e-6);
  EXPECT_EQ(route().ComputeEtaAtEtp(), 36000 + static_cast<int32_t>(route().ComputeDistanceToEtp() / kTas));
  route().ComputeEtpDistance(1, true);
  route().ComputeEtpTime(1, true);
  EXPECT_NEAR(data().EtpReferences[3].Distance, HaversineMetres(data().Etp.Latitude, 10.0, 45.5, 10.0), 1.0);
  EXPECT_EQ(data().EtpReferences[3].Eta, 36000 + static_cast<int32_t>(data().EtpReferences[3].Distance / kTas));
}

TEST_F(RouteEtpTest, NoEtpForCloseOrReversedReferencesOrADiscontinuity) {
  struct Case {
    const char* first;
    const char* second;
    bool discontinuity;
  };
  for (const Case c : {Case{"T1", "T1", false}, Case{"T3", "T1", false}, Case{"T0", "T3", true}}) {
    SCOPED_TRACE(std::string(c.first) + c.second);
    // T1 and T1b are 1.5 km apart: 7 s at 200 m/s.
    Plan({{45.0, 10.0}, {45.1, 10.0}, {45.2, 10.0}, {45.3, 10.0}});
    if (c.discontinuity) route().InsertDiscontinuity(2);
    References(c.first, c.second);
    EXPECT_FALSE(route().ComputeEpt());
    EXPECT_EQ(CountOfType(ETP_WAYPOINT), 0);
  }
  Plan({{45.0, 10.0}, {45.1, 10.0}, {45.11, 10.0}, {45.3, 10.0}});  // T1 to T2: about 5 s
  References("T1", "T2");
  EXPECT_FALSE(route().ComputeEpt());
}

TEST_F(RouteEtpTest, AnEtpInATurnMovesToTheUsableLeg) {
  // North, then a right turn of 90 degrees at T2 whose anticipation covers the
  // end of the leg T1-T2 where the mid time falls.
  Plan({{45.0, 10.0}, {45.1, 10.0}, {45.2, 10.0}, {45.2, 10.1}, {45.2, 10.23}});
  const CWayPoint* t1 = route().GetWayPoint(1);
  ASSERT_GT(t1->GetTurnDistance(), 5000.0);
  const double usable = t1->GetLegMaxDistance();
  References("T0", "T4");
  ASSERT_TRUE(route().ComputeEpt());
  const double fromT1 = HaversineMetres(45.1, 10.0, data().Etp.Latitude, data().Etp.Longitude);
  const double kProjectionRatio = 6378137.0 * M_PI / 180.0 / 60.0 / 1851.60413505;
  EXPECT_NEAR(fromT1, usable * kProjectionRatio, 1.0);
  EXPECT_EQ(route().GetWayPointSlot(data().Etp.EtpUniqueId), 2);
}

TEST_F(RouteEtpTest, SequencingTheEtpClearsBothReferences) {
  Plan({{45.0, 10.0}, {45.1, 10.0}, {45.2, 10.0}, {45.3, 10.0}, {45.4, 10.0}, {45.5, 10.0}});
  References("T1", "T5");
  ASSERT_TRUE(route().ComputeEpt());
  route().ConsumeWaypoint();
  EXPECT_TRUE(data().EtpReferences[0].Set);
  EXPECT_TRUE(data().EtpReferences[0].Frozen);  // T1 sequenced: its ETA is kept
  EXPECT_FALSE(data().EtpReferences[1].Frozen);
  while (route().GetWayPoint(0)->GetType() != ETP_WAYPOINT && route().GetNumberOfWayPoints() > 1)
    route().ConsumeWaypoint();
  ASSERT_EQ(route().GetWayPoint(0)->GetType(), ETP_WAYPOINT);
  EXPECT_FALSE(data().EtpReferences[0].Set);
  EXPECT_FALSE(data().EtpReferences[1].Set);
  EXPECT_TRUE(data().EtpReferences[0].Frozen);
  EXPECT_EQ(data().EtpReferences[1].UniqueId, -1);
  route().RemoveEtp();  // the FROM waypoint stays
  EXPECT_EQ(route().GetWayPoint(0)->GetType(), ETP_WAYPOINT);
  EXPECT_FALSE(route().ComputeEpt());
}

TEST_F(RouteEtpTest, ReferencesOfTheEtpPage) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT"}, "LFPG");
  data().OriginIndex = route().GetAirportManager().SearchAirport("EGLL");
  route().SetReferenceWaypoint("EGLL", 0);
  EXPECT_TRUE(data().EtpReferences[0].Set);
  EXPECT_TRUE(data().Etp.ReferenceIsAirport);
  EXPECT_EQ(data().EtpReferences[0].Slot, 0);
  EXPECT_EQ(data().EtpReferences[0].UniqueId, route().GetWayPointUniqueId(0));
  route().SetReferenceWaypoint("EGKK", 0);  // an airport of no INIT field: refused
  EXPECT_STREQ(data().EtpReferences[0].Name, "EGLL");
  route().SetReferenceWaypoint("NOWHERE", 0);
  EXPECT_STREQ(data().EtpReferences[0].Name, "EGLL");

  // An unset reference reads -1 for bearing and distance, 0 for its time.
  for (const bool fromEtp : {false, true}) {
    route().ComputeEtpBearing(1, fromEtp);
    route().ComputeEtpDistance(1, fromEtp);
    route().ComputeEtpTime(1, fromEtp);
    const EtpReference& r = data().EtpReferences[fromEtp ? 3 : 1];
    EXPECT_EQ(r.Bearing, -1.0);
    EXPECT_EQ(r.Distance, -1.0);
    EXPECT_EQ(r.Eta, 0);
  }
  EXPECT_EQ(route().ComputeBearingToEtp(), -1.0);
  EXPECT_EQ(route().ComputeDistanceToEtp(), 0.0);
  EXPECT_EQ(route().ComputeEtaAtEtp(), 0);
}

// Route ticks with the performance manager's part: a raised route change is
// taken once the route update is idle, as its recalculation takes it.
void TicksTakingChanges(CRouteManager& route, int ticks) {
  for (int i = 0; i < ticks; ++i) {
    route.UpdateRouteManagement();
    route.TakeRouteChangeIfIdle();
  }
}

TEST_F(RouteEtpTest, ThePassEndPlacesTheEtpOnceAChangeIsPredictedAndKeepsAPagesRouteChange) {
  Plan({{45.0, 10.0}, {45.1, 10.0}, {45.2, 10.0}, {45.3, 10.0}, {45.4, 10.0}});
  References("T0", "T4");
  for (int i = 0; i < 40 && !data().Etp.EtpSet; ++i) TicksTakingChanges(route(), 1);
  ASSERT_TRUE(data().Etp.EtpSet);
  EXPECT_EQ(CountOfType(ETP_WAYPOINT), 1);
  // A change a page raised stays raised until it is taken; the ETP waits for it.
  route().SetRouteChange("page", true);
  for (int i = 0; i < 20; ++i) route().UpdateRouteManagement();
  EXPECT_EQ(CountOfType(ETP_WAYPOINT), 1);
  EXPECT_TRUE(route().HasRouteChange());
  data().Etp.EtpCut = true;  // cut by the pilot: left alone
  route().RemoveEtp();
  EXPECT_EQ(CountOfType(ETP_WAYPOINT), 0);
  route().SetRouteChange("page", true);
  TicksTakingChanges(route(), 40);
  EXPECT_EQ(CountOfType(ETP_WAYPOINT), 0);
}

TEST_F(RouteEtpTest, TheEtpFollowsThePlanAfterEveryRecomputation) {
  Plan({{45.0, 10.0}, {45.1, 10.0}, {45.2, 10.0}, {45.3, 10.0}, {45.4, 10.0}});
  References("T0", "T4");
  for (int i = 0; i < 40 && !data().Etp.EtpSet; ++i) TicksTakingChanges(route(), 1);
  ASSERT_TRUE(data().Etp.EtpSet);
  const int32_t first = data().Etp.EtpUniqueId;
  // The last leg made longer: the mid time moves on, and so does the ETP,
  // again and again; taking it out to move it is no pilot's cut.
  for (double latitude : {45.6, 45.9}) {
    CWayPoint* last = route().GetWayPoint(route().GetWayPointSlotByName("T4"));
    last->SetLatitude(latitude);
    route().UpdateWholeRoute();
    route().SetRouteChange("moved", true);
    const double before = data().Etp.Latitude;
    TicksTakingChanges(route(), 40);
    EXPECT_FALSE(data().Etp.EtpCut);
    ASSERT_TRUE(data().Etp.EtpSet);
    EXPECT_EQ(CountOfType(ETP_WAYPOINT), 1);
    // Halfway in time at one speed: halfway between T0 and T4.
    EXPECT_NEAR(data().Etp.Latitude, (45.0 + latitude) / 2.0, 0.01);
    EXPECT_GT(data().Etp.Latitude, before + 0.1);
  }
  EXPECT_NE(data().Etp.EtpUniqueId, first);
}

TEST_F(RouteEtpTest, RemovingTheEtpTakesOnlyAnEtp) {
  Plan({{45.0, 10.0}, {45.1, 10.0}, {45.2, 10.0}});
  // An ETP id that names an ordinary waypoint (a plan copied without its ids
  // translated) takes nothing away.
  data().Etp.EtpUniqueId = route().GetWayPoint(2)->GetUniqueId();
  data().Etp.EtpSet = true;
  route().RemoveEtp();
  EXPECT_EQ(route().GetNumberOfWayPoints(), 3);
  EXPECT_FALSE(data().Etp.EtpSet);
}

}  // namespace
