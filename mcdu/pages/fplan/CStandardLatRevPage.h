#pragma once
// LAT REV en route: FIX INFO, LL XING, HOLD, NEXT WPT (a latitude/longitude,
// place/bearing/distance, place/distance or named waypoint inserted after
// the revised one), the alternate, NEW DEST and AIRWAYS. While the duplicate
// names chooser of a NEXT WPT entry is open it owns the screen.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduEntryRecords.h"
#include "mcdu/pages/fplan/CWayPointEntry.h"
#include "navdb/AirwaysManager.h"
#include "navdb/WayPointRecord.h"

class CStandardLatRevPage : public CMcduBasePage {
 public:
  // Entry kinds of GetEntryType.
  static constexpr int32_t kLatLon = 0;
  static constexpr int32_t kPlaceBearingDistance = 1;
  static constexpr int32_t kName = 2;
  static constexpr int32_t kPlaceBearingPlaceBearing = 3;
  static constexpr int32_t kPlaceDistance = 4;

  CStandardLatRevPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  bool InitialiseWayPointEntry();
  // NEXT WPT (3R): the page to show next.
  int32_t NextWaypointEntry(int32_t currentPage);
  CWayPointEntry& WayPointEntry() { return entry_; }

 private:
  int32_t FlightPlanPageId() const { return secondary_ ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE; }
  void Draw();
  int32_t ActOnKey(int32_t key, int32_t currentPage);
  // The temporary-revision flag after a NEXT WPT insertion.
  void MarkRevision();
  WayPointEntryRequest MakeRequest(int32_t kind);

  CWayPointEntry entry_;
  bool entryInitialised_ = false;
  AirwaysManager airways_;
  waypoint revised_{};
  int32_t lastEntryType_ = -1;
  PbdEntry pbd_{};
  bool xingLatch_ = false;
  int32_t result_ = 0;
  int32_t target_ = 0;
  bool keyReleased_ = true;
};
