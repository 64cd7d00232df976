// The aircraft model over whole phases: a straight-in ILS landing on a
// runway of the bundled file at both ends of the speed range, and two hours
// of random FMS targets.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "navdb/RunwayManager.h"
#include "tests/app/AircraftModelFixture.h"

namespace {

struct LandingResult {
  double touchdownFromThreshold;  // m along the runway, negative before it
  double stopFromThreshold;
  double tickTravel;  // m flown in one tick at touchdown
  double touchdownSink;  // m/s
};

class LandingTest : public AircraftModelTest {
 protected:
  void SetUp() override {
    CRunwayManager::ClearRunwayTable();
    CRunwayManager runways;
    ASSERT_TRUE(runways.ReadDataBase(PELMORA_SOURCE_DIR "/data/navdb/pssrwy.dat"));
    const int index = runways.FindExactRunway("EGLL", "27L");
    ASSERT_GE(index, 0);
    ASSERT_TRUE(runways.GetRunway(index, &runway_));
  }
  void TearDown() override { CRunwayManager::ClearRunwayTable(); }

  // Metres north and east of the threshold on a local flat earth, and the
  // signed distance past it along the runway.
  static constexpr double kRadius = 6378137.0;
  double North(double latitude) const { return (latitude - runway_.latitude) * M_PI / 180.0 * kRadius; }
  double East(double longitude) const {
    return (longitude - runway_.longitude) * M_PI / 180.0 * kRadius * std::cos(runway_.latitude * M_PI / 180.0);
  }
  double AlongRunway() {
    const double c = runway_.course * M_PI / 180.0;
    return North(R().AircraftPosition.Latitude) * std::cos(c) + East(R().AircraftPosition.Longitude) * std::sin(c);
  }

  // From 15 km out at 650 m over the field, 150 kt, the route's sequencing
  // played by the test: the localiser intercept at 12 km, the runway 1.1 km
  // before the threshold.
  LandingResult Land(double dt) {
    const double c = runway_.course * M_PI / 180.0;
    const double startLatitude = runway_.latitude - 15000.0 * std::cos(c) / kRadius * 180.0 / M_PI;
    const double startLongitude =
        runway_.longitude - 15000.0 * std::sin(c) / (kRadius * std::cos(runway_.latitude * M_PI / 180.0)) * 180.0 / M_PI;
    R().FieldElevation = static_cast<float>(runway_.elevation);
    model_.UpdateStopped(dt);
    model_.SetPosition(startLatitude, startLongitude);
    model_.SetAltitude(runway_.elevation + 650.0);
    fms_.hasDestination = true;
    fms_.destinationLatitude = runway_.latitude;
    fms_.destinationLongitude = runway_.longitude;
    fms_.approachSpeed = 140.0 * 0.5144456333854638;
    fms_.zeroFuelWeight = 170000.0;
    SetTargets(runway_.course, 0.0, 0.0, 0.0, 0.0);
    S().state = LANDING;
    S().previousState = LANDING;
    S().heading = runway_.course * M_PI / 180.0;
    S().airspeed = S().speedDemand = 150.0 * 0.5144456333854638;
    R().AircraftTrack = runway_.course;
    S().flying = true;

    LandingResult result{};
    bool touched = false;
    for (int i = 0; i < static_cast<int>(600.0 / dt) && S().state != DISEMBARKING; ++i) {
      const double toGo = -AlongRunway();
      fms_.ilsIntercept = toGo < 12000.0;
      fms_.endOfRunway = toGo < 1100.0;
      model_.UpdateFlying(dt);
      if (!touched && R().OnGround[0] != 0) {
        touched = true;
        result.touchdownFromThreshold = AlongRunway();
        result.tickTravel = R().AircraftSpeed * dt;
        result.touchdownSink = -R().VerticalSpeed;
        EXPECT_NEAR(R().AircraftAltitude, runway_.elevation, 1e-6);
      }
    }
    EXPECT_TRUE(touched);
    EXPECT_EQ(S().state, DISEMBARKING);
    result.stopFromThreshold = AlongRunway();
    return result;
  }

  RunwayRecord runway_{};
};

TEST_F(LandingTest, FlaresIntoTheTouchdownZoneAndStopsOnTheRunwayAtAnySpeed) {
  const LandingResult normal = Land(0.03);
  const LandingResult fast = Land(0.48);
  for (const LandingResult& r : {normal, fast}) {
    // The flare from 50 ft: in the touchdown zone (150-900 m beyond the
    // threshold) at less than 300 ft/min (1.524 m/s).
    EXPECT_GT(r.touchdownFromThreshold, 150.0);
    EXPECT_LT(r.touchdownFromThreshold, 900.0);
    EXPECT_GT(r.touchdownSink, 0.0);
    EXPECT_LT(r.touchdownSink, 1.524);
    // Braking at 3.3 m/s^2 from about 140 kt: some 800 m of roll.
    EXPECT_GT(r.stopFromThreshold, 500.0);
    EXPECT_LT(r.stopFromThreshold, runway_.length);
  }
  EXPECT_NEAR(normal.stopFromThreshold, fast.stopFromThreshold, 50.0);
}

TEST_F(AircraftModelTest, TwoHoursOfRandomTargetsStayFinite) {
  std::mt19937 random(40);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  fms_.zeroFuelWeight = 170000.0;
  fms_.blockFuel = 8000.0;
  model_.UpdateStopped(0.48);
  model_.UpdateWeights();
  S().state = FLYING_ROUTE;
  S().previousState = FLYING_ROUTE;
  model_.SetAltitude(1000.0);
  constexpr double dt = 0.48;
  for (int i = 0; i < static_cast<int>(7200.0 / dt); ++i) {
    if (i % 125 == 0) {  // new targets each minute
      SetTargets(360.0 * unit(random), 10.0 * unit(random) - 5.0, 300.0 * unit(random), 41000.0 * unit(random),
                 12000.0 * unit(random) - 6000.0);
      if (unit(random) < 0.3) R().ManagedMach = static_cast<uint16_t>(900.0 * unit(random));
      R().DisplayPhaseOfFlight = static_cast<uint32_t>(9.0 * unit(random));
      R().SteeringValid = unit(random) < 0.9 ? 1 : 0;
    }
    model_.UpdateFlying(dt);
    const double written[] = {R().AircraftAltitude, R().AircraftSpeed, R().AircraftTrack, R().NorthVelocity,
                              R().EastVelocity, R().VerticalSpeed, R().RollDegrees, R().GrossWeight,
                              R().AircraftPosition.Latitude, R().AircraftPosition.Longitude, R().FuelFlow,
                              R().VerticalLawRate, S().turnRate, S().heading};
    for (double v : written) ASSERT_TRUE(std::isfinite(v)) << "step " << i;
    ASSERT_GE(R().FuelOnBoard, 0.0F);
    ASSERT_GE(R().GrossWeight, 170000.0);
    ASSERT_EQ(S().state, FLYING_ROUTE);
  }
}

}  // namespace
