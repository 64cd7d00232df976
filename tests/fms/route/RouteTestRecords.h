#pragma once
// Small builders for the route-manager tests.
#include <cstring>

#include "fms/route/CRouteManager.h"

inline waypoint MakeRecord(const char* name, int32_t type, double latitude, double longitude) {
  waypoint r{};
  std::memcpy(r.Name, name, strnlen(name, sizeof(r.Name) - 1));  // the rest stays zero
  r.Type = type;
  r.Phase = POF_CRUISE;
  r.AltConstraint = NO_CSTR;
  r.DataBaseIndex = 130000;
  r.Latitude = latitude;
  r.Longitude = longitude;
  return r;
}

// Appends a waypoint at the end of the plan through the insertion pattern.
inline int Append(CRouteManager& route, const char* name, int32_t type, double latitude, double longitude) {
  waypoint r = MakeRecord(name, type, latitude, longitude);
  return route.InsertWayPoint(&r, route.GetNumberOfWayPoints());
}

// How many waypoints of the plan have the type.
inline int CountWayPointsOfType(CRouteManager& route, int32_t type) {
  int n = 0;
  for (int i = 0; i < route.GetNumberOfWayPoints(); ++i) n += route.GetWayPoint(i)->GetType() == type;
  return n;
}
