#pragma once
// The four pilot-defined-waypoint counters of the MCDU page base (lat/long,
// place/bearing/distance, place/distance and the fourth kind), as the
// flight-state file saves and restores them. The page base implements it and
// the executive connects it to the route managers, so the route layer never
// depends on the MCDU pages.
#include <array>
#include <cstdint>

class CPilotWaypointCounters {
 public:
  static constexpr int kCounters = 4;  // LL, PBD, PD, PDX
  virtual ~CPilotWaypointCounters() = default;
  virtual std::array<int32_t, kCounters> GetPilotWaypointCounters() const = 0;
  // The page base limits each counter to 0..19.
  virtual void RestorePilotWaypointCounters(const std::array<int32_t, kCounters>& counters) = 0;
};
