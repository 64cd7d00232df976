#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fms/perf/CPerformanceManager.h"
#include "lib/NavGeo.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

constexpr double kMsPerKt = 0.5144456333854638;
constexpr double kFl310 = 31000 * 0.3048;

// ISA troposphere from the standard constants, and the TAS of a CAS there.
double IsaTemperature(double h) { return 288.15 - 0.0065 * h; }
double IsaPressure(double h) { return 101325.0 * std::pow(IsaTemperature(h) / 288.15, 9.80665 / (0.0065 * 287.05287)); }
double CasToTas(double cas, double h) {
  const double a0 = std::sqrt(1.4 * 287.05287 * 288.15);
  const double qc = 101325.0 * (std::pow(1.0 + 0.2 * (cas / a0) * (cas / a0), 3.5) - 1.0);
  const double mach = std::sqrt(5.0 * (std::pow(qc / IsaPressure(h) + 1.0, 2.0 / 7.0) - 1.0));
  return mach * std::sqrt(1.4 * 287.05287 * IsaTemperature(h));
}

class ClimbPredictionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    data().Input.FmgsPhase = FMS_POF_PREFLIGHT;
    data().OriginEntered = data().FLVL.Entered = data().COST_IDX.Entered = data().ZFW.Entered = true;
    data().COST_IDX.Integer = 35;
    data().OriginElevation = 25.0;
    data().FUEL_NOW = 0.0;
    perf().SetZeroFuelWeight(170.0);
    perf().ComputeWeights();  // take-off weight = ZFW + FOB
    ASSERT_DOUBLE_EQ(perf().GetManagerTakeOffWeight(), 170000.0);
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  CPerformanceManager& perf() { return host_.PerformanceManager(RouteTestHost::kAct); }
  void Cruise(double altitude) {
    data().CRZ_ALT = altitude;
    data().CrzAltitudeCopy = altitude;
    perf().SetCruiseAltitudeInUse(altitude);
  }
  // The aircraft at the origin: the TO leg is measured from it.
  void AtOrigin() {
    const CWayPoint* origin = route().GetWayPoint(0);
    data().Input.Latitude = origin->GetLatitude();
    data().Input.Longitude = origin->GetLongitude();
    data().Input.Altitude = 25.0f;
    route().UpdateWholeRoute();
    route().SetDistanceToNextWaypoint(route().GetWayPoint(1)->GetDistFromPrev());
  }
  // EGLL BIG BANVA DPE BVS LFPG as the pilot types it, FL310 and CI 35 on INIT.
  void LoadCompanyRoute() {
    host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"BIG", "BANVA", "DPE", "BVS"}, "LFPG");
    data().COST_IDX.Integer = 35;
    ASSERT_FALSE(route().IsDiscontinuityInPlan());
    for (const char* name : {"BIG", "BANVA", "DPE", "BVS"}) ASSERT_GT(route().GetWayPointSlotByName(name), 0) << name;
    route().UpdateWholeRoute();
  }
  int TopOfClimbSlot() {
    for (int slot = 1; slot < route().GetNumberOfWayPoints(); ++slot) {
      if (route().GetWayPoint(slot)->GetType() == TOC_WAYPOINT) return slot;
    }
    return -1;
  }
  RouteTestHost host_;
};

TEST_F(ClimbPredictionsTest, CompanyRoutePlanClimbsToTheTopOfClimb) {
  LoadCompanyRoute();
  Cruise(kFl310);
  AtOrigin();
  // BIG at or below FL120.
  CWayPoint* big = route().GetWayPoint(1);
  ASSERT_STREQ(big->GetName(), "BIG");
  const double constraint = 12000 * 0.3048;
  big->SetTgtAlt(constraint, BELOW_ALT);
  // The cycle recalculates more than once; the speeds settle on the predicted altitudes.
  for (int pass = 0; pass < 3; ++pass) perf().DoClimbPredictions();
  const int toc = TopOfClimbSlot();
  ASSERT_GT(toc, 1);
  const CWayPoint* tc = route().GetWayPoint(toc);
  EXPECT_DOUBLE_EQ(tc->GetTgtAlt(), kFl310);
  EXPECT_TRUE(perf().IsTopOfClimbInserted());
  // The T/C lies on the leg between its neighbours.
  const CWayPoint* before = route().GetWayPoint(toc - 1);
  const CWayPoint* after = route().GetWayPoint(toc + 1);
  const GeoPosition a{before->GetLongitude(), before->GetLatitude(), 0};
  const GeoPosition b{after->GetLongitude(), after->GetLatitude(), 0};
  const GeoPosition t{tc->GetLongitude(), tc->GetLatitude(), 0};
  EXPECT_NEAR(GreatCircleDistance(a, t) + GreatCircleDistance(t, b), GreatCircleDistance(a, b), 50.0);
  // Predicted altitudes climb and never fall; the constraint is kept.
  double previous = 0.0;
  for (int slot = 1; slot < toc; ++slot) {
    const CWayPoint* w = route().GetWayPoint(slot);
    EXPECT_GE(w->GetEstAlt(), previous) << slot;
    EXPECT_LE(w->GetEstAlt(), kFl310) << slot;
    EXPECT_EQ(w->GetPhase(), POF_CLIMB) << slot;
    previous = w->GetEstAlt();
  }
  EXPECT_LE(big->GetEstAlt(), constraint);
  EXPECT_EQ(big->GetAltConstraint(), BELOW_ALT);
  // Beyond the T/C no waypoint is left in the climb.
  for (int slot = toc + 1; slot < route().GetNumberOfWayPoints(); ++slot) {
    EXPECT_NE(route().GetWayPoint(slot)->GetPhase(), POF_CLIMB) << slot;
  }
  EXPECT_GT(data().ManagedClimbCas, 0.0);
  EXPECT_DOUBLE_EQ(data().ManagedClimbCas, perf().GetClimbCas());
}

TEST_F(ClimbPredictionsTest, NoTopOfClimbWhenTheCruiseAltitudeIsNotReached) {
  // EGLL BIG, the discontinuity, EGKK: the predictions run over the gap,
  // but the 38 km to BIG and the 30 km on to Gatwick do not reach FL310.
  host_.BuildOriginDestination(RouteTestHost::kAct, "EGLL", "EGKK");
  ASSERT_GE(route().InsertWayPoint(1, 245), 0);
  ASSERT_EQ(route().GetWayPoint(2)->GetType(), DISC_WAYPOINT);
  route().UpdateWholeRoute();
  Cruise(kFl310);
  AtOrigin();
  ASSERT_EQ(perf().GetLastPredictedSlot(), 3);
  for (int pass = 0; pass < 2; ++pass) perf().DoClimbPredictions();
  EXPECT_GT(perf().GetPredictedClimbAltitude(1), 0.0);
  EXPECT_LT(perf().GetPredictedClimbAltitude(1), kFl310);
  EXPECT_EQ(TopOfClimbSlot(), -1);
  EXPECT_FALSE(perf().IsTopOfClimbInserted());
  EXPECT_DOUBLE_EQ(route().GetWayPoint(1)->GetEstAlt(), 0.0);  // nothing applied
}

// One leg worked by hand from the table rates: start 2900 m, 30 km at 150 m/s.
TEST_F(ClimbPredictionsTest, OneLegByHandWithTheSpeedLimitPenaltyOnce) {
  LoadCompanyRoute();
  Cruise(kFl310);
  AtOrigin();
  data().ClimbSpeedLimitAltitude = 20000.0;  // no penalty during the set-up pass
  perf().RunClimbPass(false);
  ASSERT_FALSE(perf().IsSpeedLimitPenaltyApplied());
  data().ClimbSpeedLimitAltitude = 3048.0;
  CWayPoint* w = route().GetWayPoint(route().GetWayPointSlotByName("DPE"));
  ASSERT_NE(w, nullptr);
  w->SetTgtVtas(150.0);
  w->SetDistFromPrev(30000.0);
  const double weight = 170000.0;
  A330_PerformanceTables& tables = perf().WideBodyTables();
  const double r1 = tables.GetClimbRate(PerfTableRequest{2900.0, 150.0, weight, 1.0});
  const double t = 30000.0 / 150.0;
  const double r2 = tables.GetClimbRate(PerfTableRequest{2900.0 + t * r1, 150.0, weight, 1.0});
  const double unpenalised = 2900.0 + t * (0.55 * r1 + 0.45 * r2);
  ASSERT_GT(unpenalised - 700.0, 3048.0);
  const int slot = route().GetWayPointSlotByName("DPE");
  const ClimbLegRecord leg{route().GetNumberOfWayPoints(), slot, 150.0, weight, 2900.0, w};
  EXPECT_NEAR(perf().PredictClimbLegAltitude(leg), unpenalised - 700.0, 1e-6);
  EXPECT_TRUE(perf().IsSpeedLimitPenaltyApplied());
  // Later legs of the same pass are not penalised.
  EXPECT_NEAR(perf().PredictClimbLegAltitude(leg), unpenalised, 1e-6);
  // A new pass penalises again; a short leg is never left below the limit + 2 m.
  data().ClimbSpeedLimitAltitude = 20000.0;
  perf().RunClimbPass(false);
  data().ClimbSpeedLimitAltitude = 3048.0;
  w->SetDistFromPrev(2000.0);
  const ClimbLegRecord shortLeg{route().GetNumberOfWayPoints(), slot, 150.0, weight, 3000.0, w};
  EXPECT_DOUBLE_EQ(perf().PredictClimbLegAltitude(shortLeg), 3050.0);
  // A leg left at 1 m/s or less takes no time: it ends where it starts.
  w->SetDistFromPrev(30000.0);
  const ClimbLegRecord stopped{route().GetNumberOfWayPoints(), slot, 1.0, weight, 5000.0, w};
  EXPECT_DOUBLE_EQ(perf().PredictClimbLegAltitude(stopped), 5000.0);
}

TEST_F(ClimbPredictionsTest, V2WaypointIsPredicted500FeetAboveItsReference) {
  LoadCompanyRoute();
  Cruise(kFl310);
  AtOrigin();
  CWayPoint* v2 = route().GetWayPoint(1);
  v2->SetType(V2_WAYPOINT);
  perf().SetV2ReferenceAltitude(25.0);
  perf().RunClimbPass(false);
  EXPECT_DOUBLE_EQ(perf().GetPredictedClimbAltitude(1), 25.0 + 152.4);
  // With the fuel-distribution flag the reference is the present altitude.
  data().FuelDistribution = 1;
  data().Input.Altitude = 100.0f;
  perf().RunClimbPass(false);
  EXPECT_DOUBLE_EQ(perf().GetPredictedClimbAltitude(1), 100.0 + 152.4);
}

TEST_F(ClimbPredictionsTest, TopOfClimbEstimateAndCeilings) {
  LoadCompanyRoute();
  Cruise(kFl310);
  AtOrigin();
  const double estimate = perf().EstimateTopOfClimbDistance();
  EXPECT_GE(estimate, 50000.0);
  EXPECT_LE(estimate, 150000.0);
  data().Input.Altitude = 11000.0f;  // above the cruise altitude
  EXPECT_DOUBLE_EQ(perf().EstimateTopOfClimbDistance(), 150000.0);
  data().Input.Altitude = 25.0f;
  // A BELOW constraint within the estimate caps every slot up to it; one
  // beyond the estimate caps nothing.
  CWayPoint* big = route().GetWayPoint(1);
  ASSERT_STREQ(big->GetName(), "BIG");
  ASSERT_LE(big->GetCumDistance(), 50000.0);
  big->SetTgtAlt(4000.0, BELOW_ALT);
  CWayPoint* bvs = route().GetWayPoint(route().GetWayPointSlotByName("BVS"));
  ASSERT_GT(bvs->GetCumDistance(), 150000.0);
  bvs->SetTgtAlt(3000.0, AT_ALT);
  perf().RunClimbPass(false);
  EXPECT_DOUBLE_EQ(perf().GetClimbCeilingAltitude(0), 4000.0);
  EXPECT_DOUBLE_EQ(perf().GetClimbCeilingAltitude(1), 4000.0);
  // Past BIG the constraint caps nothing (the slot is the cruise level's, or
  // the T/C leg's -1).
  EXPECT_NE(perf().GetClimbCeilingAltitude(2), 4000.0);
  EXPECT_TRUE(perf().GetClimbCeilingAltitude(2) == kFl310 || perf().GetClimbCeilingAltitude(2) == -1.0);
}

TEST_F(ClimbPredictionsTest, UnableConstraintReachedGetsItsKindBack) {
  LoadCompanyRoute();
  Cruise(kFl310);
  AtOrigin();
  for (int pass = 0; pass < 2; ++pass) perf().DoClimbPredictions();
  CWayPoint* big = route().GetWayPoint(route().GetWayPointSlotByName("BIG"));
  ASSERT_NE(big, nullptr);
  const double reached = big->GetEstAlt();
  ASSERT_GT(reached, 1000.0);
  big->SetTgtAlt(reached - 500.0, ABOVE_ALT);
  big->SetAltConstraint(CSTR_UNABLE);
  perf().DoClimbPredictions();
  EXPECT_EQ(big->GetAltConstraint(), ABOVE_ALT);
}

TEST_F(ClimbPredictionsTest, ClimbSpeedScheduleAndRtaAdjustment) {
  perf().ComputeClimbSpeeds();
  const double table = perf().WideBodyTables().Lookup(PerfTableRole::ClimbSpeed, 170000.0);
  EXPECT_NEAR(perf().GetEconClimbCas(), table * kMsPerKt - (1.0 - 0.035) * 15.0, 1e-9);
  EXPECT_NEAR(perf().GetClimbTasAtCrossover(), CasToTas(perf().GetClimbCas(), 7620.0), 0.05);
  // Speeding up stops at the 320 kt ceiling.
  int steps = 0;
  while (!perf().AdjustClimbSpeedForRta(10.0, 1.0) && steps < 200) ++steps;
  EXPECT_LT(steps, 200);
  EXPECT_GE(perf().GetClimbCas(), 164.62);
  EXPECT_LT(perf().GetClimbCas(), 164.62 + 1.0);
  EXPECT_FALSE(perf().AdjustClimbSpeedForRta(0.005, 1.0));
  EXPECT_DOUBLE_EQ(perf().GetClimbCasIncrement(), 0.0);
  // The path angle stays within 0.1 .. 22 degrees.
  EXPECT_DOUBLE_EQ(perf().GetClimbPathAngle(1000.0, 170000.0, 1.0), 22.0);
  const double angle = perf().GetClimbPathAngle(3000.0, 170000.0, 150.0);
  EXPECT_NEAR(perf().GetClimbDistance(3000.0, 4000.0, 170000.0, 150.0), 1000.0 / std::tan(angle / 57.29577951308232),
              1e-6);
  // The 1-in-16 gradient functions.
  EXPECT_DOUBLE_EQ(CPerformanceManager::GetGradientAltitude(1000.0, 1600.0), 1100.0);
  EXPECT_TRUE(CPerformanceManager::HasRoomToClimb(1000.0, 1100.0, 1700.0));
  EXPECT_FALSE(CPerformanceManager::HasRoomToClimb(1000.0, 1100.0, 1500.0));
}

// The second placement: on the leg into the first waypoint predicted at the
// cruise altitude, where the altitude between the leg's ends reaches it.
TEST_F(ClimbPredictionsTest, GradientPlacementOnTheLegReachingTheCruiseAltitude) {
  LoadCompanyRoute();
  Cruise(kFl310);
  AtOrigin();
  CWayPoint* big = route().GetWayPoint(1);
  CWayPoint* banva = route().GetWayPoint(2);
  ASSERT_STREQ(banva->GetName(), "BANVA");
  big->SetEstAlt(5000.0);
  banva->SetEstAlt(10000.0);
  const double share = (kFl310 - 5000.0) / 5000.0;
  const double along = share * banva->GetDistFromPrev();
  const GeoPosition from{big->GetLongitude(), big->GetLatitude(), 0.0};
  ASSERT_TRUE(perf().PlaceTopOfClimbByGradient());
  ASSERT_EQ(TopOfClimbSlot(), 2);
  const CWayPoint* tc = route().GetWayPoint(2);
  // Projections take a nautical mile as an arc minute, distances the earth
  // radius: the two differ by 0.6 %.
  EXPECT_NEAR(GreatCircleDistance(from, GeoPosition{tc->GetLongitude(), tc->GetLatitude(), 0.0}), along,
              0.007 * along);
  EXPECT_DOUBLE_EQ(tc->GetTgtAlt(), kFl310);
  // 16 m along the track for each metre of climb, from the higher of the base and the aircraft.
  EXPECT_DOUBLE_EQ(perf().GetGradientClimbDistance(1000.0, 1500.0), 8000.0);
  EXPECT_DOUBLE_EQ(perf().GetGradientClimbDistance(1000.0, 1000.5), 0.0);
}

// A straight plan south of EGLL of 10 km legs: the T/C distance against a
// fine-step integration of the same table rates, CAS and ISA atmosphere.
TEST_F(ClimbPredictionsTest, TopOfClimbDistanceMatchesAFineIntegration) {
  host_.BuildOriginDestination(RouteTestHost::kAct, "EGLL", "LFPG");
  const CWayPoint* origin = route().GetWayPoint(0);
  const GeoPosition start{origin->GetLongitude(), origin->GetLatitude(), 0.0};
  route().DeleteWayPoint(1);  // the discontinuity
  route().DeleteWayPoint(1);  // the destination: the plan ends at its END OF ROUTE
  for (int leg = 1; leg <= 40; ++leg) {
    GeoPosition p{};
    ASSERT_TRUE(ProjectPosition(start, 180.0, 10000.0 * leg, p));
    waypoint record{};
    std::snprintf(record.Name, sizeof record.Name, "P%02d", leg);
    record.Latitude = p.latitude;
    record.Longitude = p.longitude;
    record.Type = STANDARD_WAYPOINT;
    record.Phase = POF_UNKNOWN;
    record.AltConstraint = NO_CSTR;
    record.DataBaseIndex = 130000;
    record.Slot = static_cast<uint16_t>(leg);
    ASSERT_GE(route().InsertWayPoint(&record, leg), 0) << leg;
  }
  route().UpdateWholeRoute();
  const double cruise = 20000 * 0.3048;
  Cruise(cruise);
  AtOrigin();
  // The speed limit of 250 kt holds to above the cruise altitude: one CAS throughout.
  data().ClimbSpeedLimitAltitude = cruise + 1000.0;
  // The runway waypoint carries the speed the climb starts with.
  route().GetWayPoint(0)->SetTgtVtas(CasToTas(data().ClimbSpeedLimit, 25.0));
  for (int pass = 0; pass < 4; ++pass) perf().DoClimbPredictions();
  const int toc = TopOfClimbSlot();
  ASSERT_GT(toc, 1);
  const CWayPoint* tc = route().GetWayPoint(toc);
  const double predicted = GreatCircleDistance(start, GeoPosition{tc->GetLongitude(), tc->GetLatitude(), 0.0});

  double h = 25.0;
  double x = 0.0;
  const double dt = 0.5;
  A330_PerformanceTables& tables = perf().WideBodyTables();
  while (h < cruise) {
    const double tas = CasToTas(data().ClimbSpeedLimit, h);
    h += tables.GetClimbRate(PerfTableRequest{h, tas, 170000.0, 1.0}) * dt;
    x += tas * dt;
  }
  EXPECT_NEAR(predicted, x, 0.05 * x) << "integrated " << x << " m";
}

}  // namespace
