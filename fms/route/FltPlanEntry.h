#pragma once
// One waypoint of a company-route or saved-plan file, as the readers keep it.
#include <cstddef>
#include <cstdint>

struct FltPlanEntry {
  static constexpr int32_t kLatLongIndex = 130000;  // a waypoint defined by its position

  char name[10];
  char airway[10];
  int32_t index;     // navigation-database id, or kLatLongIndex
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive
  bool latLong;      // index == kLatLongIndex: inserted by position, not by id
  // The entry's own line gave a valid latitude and longitude; otherwise the
  // position is what an earlier line left.
  bool positionRead;
};

// File titles and route ids as the company-route listing hands them out.
struct CompanyRouteEntry {
  char title[20];
  char routeId[12];
};
static_assert(sizeof(CompanyRouteEntry) == 32);
