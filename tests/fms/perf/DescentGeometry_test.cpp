#include <gtest/gtest.h>

#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/CAtmosphere.h"
#include "navdb/CWayPoint.h"
#include "tests/support/RouteTestHost.h"

namespace {

// Speed of sound of the standard atmosphere below 11 km (m/s).
double SpeedOfSound(double altitude) { return std::sqrt(1.4 * 287.05287 * (288.15 - 0.0065 * altitude)); }

class DescentGeometryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    host_.LinkPerformanceManagers();
    host_.BuildPlan(RouteTestHost::kAct, "EGLL", {"POKIT", "LUMBA", "HASTY"}, "LFPG");
    data().DescentSpeedLimit = 250 * 0.5144444;
    data().DescentSpeedLimitAltitude = 3048.0;
    data().CRZ_ALT = 9000.0;
    data().COST_IDX.Integer = 40;
    perf().ComputeDescentSpeed();
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CPerformanceManager& perf() { return host_.PerformanceManager(RouteTestHost::kAct); }
  CWayPoint* At(int slot) { return host_.Route(RouteTestHost::kAct).GetWayPoint(slot); }

  RouteTestHost host_;
};

TEST_F(DescentGeometryTest, PathAnglesOfTheLightestAndHeaviestWeights) {
  // The table's last row (any positive second input) runs -1.2 .. -2.5 degrees.
  EXPECT_DOUBLE_EQ(perf().GetDescentPathAngle(1.0, 200.0), -1.2);
  EXPECT_DOUBLE_EQ(perf().GetDescentPathAngle(1.0e9, 200.0), -2.5);
}

TEST_F(DescentGeometryTest, DistanceAndAltitudeAreInverseAcrossTheSpeedLimitAltitude) {
  const double weight = 1.0;  // the -1.2 degree path at every speed
  const double tangent = std::tan(1.2 * 3.14159265358979323846 / 180.0);
  EXPECT_NEAR(perf().GetGeometricDescentDistance(9000.0, 6000.0, weight, 200.0), 3000.0 / tangent, 1e-6);
  // Split at 3048 m: the same angle either side, so the parts add up.
  EXPECT_NEAR(perf().GetGeometricDescentDistance(9000.0, 1000.0, weight, 200.0), 8000.0 / tangent, 1e-6);
  EXPECT_NEAR(perf().GetGeometricDescentDistance(1000.0, 9000.0, weight, 200.0), 8000.0 / tangent, 1e-6);
  // The heavy aircraft: -2.5 degrees above the limit altitude and below it.
  const double heavy = 1.0e9;
  const double steep = std::tan(2.5 * 3.14159265358979323846 / 180.0);
  EXPECT_NEAR(perf().GetGeometricDescentDistance(9000.0, 2000.0, heavy, 200.0), 7000.0 / steep, 1e-6);
  for (double to : {6000.0, 3048.0, 2000.0, 400.0}) {
    const double d = perf().GetGeometricDescentDistance(9000.0, to, weight, 200.0);
    EXPECT_NEAR(perf().GetGeometricDescentAltitude(9000.0, d, weight, 200.0), to, 1e-6) << to;
  }
  // Never below 1000 ft nor above the start.
  EXPECT_DOUBLE_EQ(perf().GetGeometricDescentAltitude(9000.0, 1.0e7, weight, 200.0), 304.8);
  EXPECT_DOUBLE_EQ(perf().GetGeometricDescentAltitude(9000.0, 0.0, weight, 200.0), 9000.0);
}

TEST_F(DescentGeometryTest, ConstraintsOnTheGeometricAltitude) {
  const double start = 8000.0;
  const double distance = 100000.0;
  CWayPoint* w = At(2);
  w->SetAltConstraint(NO_CSTR);
  const double free = perf().EstimateGeometricDescentAltitude(2, start, distance);
  ASSERT_GT(free, 4000.0);
  struct Case {
    int32_t kind;
    double constraint;
    double expected;  // < 0: the geometric altitude
    int32_t kindAfter;
  };
  const Case cases[] = {{AT_ALT, free - 10.0, free - 10.0, AT_ALT},        // close enough: taken
                        {AT_ALT, free - 25.0, -1.0, CSTR_UNABLE},          // 20 m or more below
                        {BELOW_ALT, free - 15.0, free - 15.0, BELOW_ALT},
                        {BELOW_ALT, free - 20.0, -1.0, CSTR_UNABLE},
                        {BELOW_ALT, free + 500.0, -1.0, BELOW_ALT},        // already below it
                        {ABOVE_ALT, free + 300.0, free + 300.0, ABOVE_ALT},
                        {ABOVE_ALT, free - 300.0, -1.0, ABOVE_ALT}};
  for (const Case& c : cases) {
    w->SetTgtAlt(c.constraint, static_cast<wpt_alt_constraint>(c.kind));
    const double altitude = perf().EstimateGeometricDescentAltitude(2, start, distance);
    EXPECT_NEAR(altitude, c.expected < 0.0 ? free : c.expected, 1e-9) << c.kind << " " << c.constraint;
    EXPECT_EQ(w->GetAltConstraint(), c.kindAfter) << c.kind << " " << c.constraint;
  }
}

TEST_F(DescentGeometryTest, SinglePointLegAndTargetSpeeds) {
  CWayPoint* w = At(1);
  w->SetTgtVtas(0.0);  // no leg time
  EXPECT_DOUBLE_EQ(perf().GetSinglePointDescentAltitude(1, 3000.0), 3000.0);
  w->SetTgtVtas(150.0);
  const double rate =
      perf().RateTables().GetDescentRate(PerfTableRequest{3000.0, 150.0, w->GetFob() + perf().GetZeroFuelWeight(), 1.0});
  EXPECT_NEAR(perf().GetSinglePointDescentAltitude(1, 3000.0), 3000.0 + std::fabs(rate) * w->GetLegTime(), 1e-9);
  // The CAS of the Mach at 7620 m between the limit altitude and 7620 m, the
  // Mach above, the limit speed below.
  CAtmosphere atmosphere(false);
  w->SetAltConstraint(NO_CSTR);
  const double cas = atmosphere.TasToCas(perf().GetDescentMach() * SpeedOfSound(7620.0), 7620.0);
  for (double altitude : {4000.0, 7000.0}) {
    perf().SetGeometricDescentSpeed(1, altitude);
    EXPECT_NEAR(atmosphere.TasToCas(w->GetTgtVtas(), altitude), cas, 0.3) << altitude;
  }
  perf().SetGeometricDescentSpeed(1, 9000.0);
  EXPECT_NEAR(w->GetTgtVtas(), perf().GetDescentMach() * SpeedOfSound(9000.0), 0.3);
  perf().SetGeometricDescentSpeed(1, 2000.0);
  EXPECT_NEAR(atmosphere.TasToCas(w->GetTgtVtas(), 2000.0), 250 * 0.5144444, 0.05);
  // The intercept point at the end of the current leg.
  perf().PlaceInterceptAtLegEnd();
  EXPECT_FLOAT_EQ(data().DescentInterceptLatitude, static_cast<float>(w->GetLatitude()));
  EXPECT_FLOAT_EQ(data().DescentInterceptLongitude, static_cast<float>(w->GetLongitude()));
}

}  // namespace
