/*
 * Lets a test fly the aircraft model without a real flight plan. The test writes the plan's
 * answers into the fields of `fms_` and the targets into the record, steps the model, then reads
 * the results back from the same record through `R()` and from the model's own state through
 * `S()`. Scripted answers stay as set until the test changes them, so the test itself must play
 * the route's sequencing.
 */
#pragma once
// The aircraft model on a heap record with its real position, atmosphere
// and phase-of-flight objects, and a scripted flight management computer:
// the test sets the plan's answers and, in the record, the FMS targets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/AircraftFmsSource.h"
#include "app/CAircraftModel.h"
#include "fms/perf/CPhaseOfFlight.h"
#include "lib/CAtmosphere.h"
#include "lib/CGeogPos.h"
#include "lib/OV_P_0001_02_genericSim.h"

struct ScriptedFms : AircraftFmsSource {
  double fromLatitude = 0.0, fromLongitude = 0.0, fromCourse = 0.0;
  double accelerationAltitude = 457.2;
  bool hasDestination = false;
  double destinationLongitude = 0.0, destinationLatitude = 0.0;
  double blockFuel = 0.0, zeroFuelWeight = 0.0, approachSpeed = 0.0;
  bool ilsIntercept = false, endOfRunway = false;

  double GetFromLatitude() override { return fromLatitude; }
  double GetFromLongitude() override { return fromLongitude; }
  double GetFromCourse() override { return fromCourse; }
  double GetAccelerationAltitude() override { return accelerationAltitude; }
  bool GetDestinationPosition(double& longitude, double& latitude) override {
    // Without a destination both outputs keep the caller's values, so only the return value tells
    // whether they were filled.
    if (!hasDestination) return false;
    longitude = destinationLongitude;
    latitude = destinationLatitude;
    return true;
  }
  double GetBlockFuel() override { return blockFuel; }
  double GetZeroFuelWeight() override { return zeroFuelWeight; }
  double GetApproachSpeed() override { return approachSpeed; }
  bool IsIlsInterceptSequenced() override { return ilsIntercept; }
  bool IsEndOfRunwaySequenced() override { return endOfRunway; }
};

class AircraftModelTest : public testing::Test {
 protected:
  AircraftModelTest()
      : record_(std::make_unique<OV_P_0001_02_genericSim>()),
        position_(CGeogPos::kWgs84),
        phase_(record_.get()),
        model_(AircraftModelLinks{record_.get(), &fms_, &position_, &atmosphere_, &phase_}) {}

  OV_P_0001_02_genericSim& R() { return *record_; }
  AircraftModelState& S() { return model_.State(); }

  // FMS targets as the executive publishes them.
  void SetTargets(double track, double correction, double speedMps, double altitudeFeet, double verticalFpm) {
    // Overwrites both validity flags and the Mach target, so a test that wants other values sets
    // them after this call.
    R().SteeringValid = 1;
    R().AltitudeCaseEnable = 1;  // a valid altitude target
    R().LateralTargetTrack = track;
    R().LateralCorrection = correction;
    R().ManagedMach = 0;
    R().ManagedSpeed = static_cast<uint16_t>(speedMps);
    // Hundreds of feet, fraction dropped: 10,000 ft is stored as 100. The unsigned casts need
    // non-negative speed and altitude.
    R().CandidateAltitude1 = static_cast<uint16_t>(altitudeFeet / 100.0);
    R().VerticalSpeedTarget = static_cast<int16_t>(verticalFpm / 100.0);
  }

  // Whole steps only: 1 s at 0.03 s gives 33 steps, 0.99 s flown.
  void Fly(double seconds, double dt) {
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) model_.UpdateFlying(dt);
  }

  // Declaration order matters: `phase_` and `model_` are built from pointers to the members above
  // them, and `model_` is destroyed first.
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
  ScriptedFms fms_;
  CGeogPos position_;
  CAtmosphere atmosphere_;
  CPhaseOfFlight phase_;
  CAircraftModel model_;
};
