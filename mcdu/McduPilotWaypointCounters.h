#pragma once
// The page base's pilot-waypoint counters as the route side sees them: the
// flight-state file saves and restores them through this object, which the
// executive hands to each route manager.
#include "fms/route/PilotWaypointCounters.h"

class McduPilotWaypointCounters : public CPilotWaypointCounters {
 public:
  std::array<int32_t, kCounters> GetPilotWaypointCounters() const override;
  void RestorePilotWaypointCounters(const std::array<int32_t, kCounters>& counters) override;
};
