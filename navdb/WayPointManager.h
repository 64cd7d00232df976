#pragma once
// One identifier space and one record format for the two databases a pilot
// can name a waypoint from: identifiers below kFixIdBase are station-table
// slots, identifiers from kFixIdBase up are fix-table slots + kFixIdBase (so
// fix 0 is 20000). Both tables are process-wide.
#include <cstdint>

#include "lib/OV_ErrorReport.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"

class WayPointManager : public OV_ErrorReport {
 public:
  static constexpr int32_t kFixIdBase = 20000;
  static constexpr int32_t kFixKind = 20;
  static constexpr int32_t kUnknownKind = -1;

  static bool IsFixId(int32_t id) { return id >= kFixIdBase; }
  static bool IsStationId(int32_t id) { return id >= 0 && id < kFixIdBase; }
  static int32_t FixId(int32_t fixIndex) { return fixIndex + kFixIdBase; }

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
