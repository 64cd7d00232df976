#pragma once
// What the route manager asks of its plan's performance manager. The
// performance manager implements it, so the route manager never depends on
// the performance layer; tests give a fake.
#include <cstdint>

class CRoutePerformanceLink {
 public:
  virtual ~CRoutePerformanceLink() = default;
  // Recomputes the fuel and time at the hold exit into the FMS data record.
  virtual void CalculateHoldExitTime() = 0;
  // Clears row (0..3) of the step-altitude table, giving the waypoint the
  // altitude back; failed marks a step that could not be flown.
  virtual void ClearStep(int32_t row, double altitude, bool failed) = 0;
};
