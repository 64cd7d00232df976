#pragma once
// A place/bearing/distance waypoint whose place is a navigation-database
// point, named "PBDnn" from the page's pilot-waypoint numbers.
#include <cstdint>
#include <cstdio>

#include "fms/route/CRouteManager.h"
#include "mcdu/CMcduBasePage.h"

inline bool InsertPbdAtDataBasePoint(CMcduBasePage& page, CRouteManager* route, int32_t slot, int32_t id,
                                     const PbdEntry& place, bool temporary) {
  if (route == nullptr) return false;
  char name[10] = {};
  std::snprintf(name, sizeof(name), "PBD%02d", page.AllocatePilotWaypointNumber(1));
  return route->InsertPbdWaypoint(slot, name, id, place.Bearing, place.Distance, temporary);
}
