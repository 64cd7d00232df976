#pragma once
// The outputs of one inertial reference unit model, in the order the IRS unit
// publishes them.
#include <cstddef>

struct IRS_Out {
  double longitudinalAcceleration = 0.0;  // m/s^2 at the unit
  double lateralAcceleration = 0.0;       // m/s^2
  double verticalAcceleration = 0.0;      // m/s^2
  double loadFactor = 0.0;                // g
  double pitchRate = 0.0;                 // degrees/s
  double rollRate = 0.0;
  double yawRate = 0.0;
  double pitch = 0.0;                     // degrees, -180..180
  double roll = 0.0;
  double heading = 0.0;                   // true, degrees, -180..180
  double verticalSpeed = 0.0;             // m/s, up
  double longitude = 0.0;                 // degrees, with drift
  double latitude = 0.0;
  double track = 0.0;                     // true, degrees, filtered
};
static_assert(sizeof(IRS_Out) == 14 * sizeof(double));
static_assert(offsetof(IRS_Out, heading) == 9 * sizeof(double));
static_assert(offsetof(IRS_Out, track) == 13 * sizeof(double));
