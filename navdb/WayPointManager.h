#pragma once
// One identifier space and one record format for the two databases a pilot
// can name a waypoint from: identifiers below kFixIdBase are station-table
// slots, identifiers from kFixIdBase up are fix-table slots + kFixIdBase (so
// fix 0 is 20000). The markers of an airport (99998) and of a lat/lon point
// (130000) lie inside that range: the two fixes whose id would be a marker
// take the two ids just past the fix range instead, so that no id names two
// things up to the tables' capacities. Both tables are process-wide.
#include <cstdint>

#include "lib/OV_ErrorReport.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/WayPointRecord.h"

class WayPointManager : public OV_ErrorReport {
 public:
  static constexpr int32_t kFixIdBase = 20000;
  static constexpr int32_t kFixKind = 20;
  static constexpr int32_t kUnknownKind = -1;

  static constexpr int32_t kFixIdEnd = kFixIdBase + CFixManager::kMaxFixes;  // first id past the fix range

  static bool IsFixId(int32_t id) { return FixIndexOf(id) >= 0; }
  static bool IsStationId(int32_t id) { return id >= 0 && id < kFixIdBase; }
  static constexpr int32_t FixId(int32_t fixIndex) {
    const int32_t id = fixIndex + kFixIdBase;
    if (id == kAirportWayPointIndex) return kFixIdEnd;
    if (id == kLatLonWayPointIndex) return kFixIdEnd + 1;
    return id;
  }
  // The fix index an id names; -1 for every id that is no fix id.
  static constexpr int32_t FixIndexOf(int32_t id) {
    if (id == kFixIdEnd) return kAirportWayPointIndex - kFixIdBase;
    if (id == kFixIdEnd + 1) return kLatLonWayPointIndex - kFixIdBase;
    if (id < kFixIdBase || id >= kFixIdEnd || id == kAirportWayPointIndex || id == kLatLonWayPointIndex) return -1;
    return id - kFixIdBase;
  }

  WayPointManager();
  ~WayPointManager();

  bool ReadFixDataBase(const char* path);
  bool ReadNavDataBase(const char* directory);

  // A station's record, or for a fix its name (27 characters), kind 20,
  // latitude and longitude; the other fields keep what the record held.
  bool GetWayPoint(int32_t id, NavAidRecord* out) const;
  // Four or more characters: whole fix names; fewer: station idents. The
  // array is filled with -1 first; at most max ids are stored.
  bool FindWayPoints(const char* text, int* ids, int max) const;
  int CountWayPoints(const char* text, int* ids, int max) const;
  bool IsInDataBase(const char* text);
  int32_t GetWayPointKind(int32_t id) const;

  CNavAidManager& Stations() { return stations_; }
  CFixManager& Fixes() { return fixes_; }

 private:
  static void ReportRevision();

  CNavAidManager stations_;
  CFixManager fixes_;
};
