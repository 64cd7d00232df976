#pragma once
// LAT REV FROM the FROM waypoint or the present position: the lateral offset
// in its four states (none, pending, active, active with a pending
// replacement), HOLD, FIX INFO and RETURN. The offset lives in the plan's
// FmcSharedData; the page manager clears it after a direct-to.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "navdb/WayPointRecord.h"

class CFromLatRevPage : public CMcduBasePage {
 public:
  CFromLatRevPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // Offset entry of 2L (active plan): CLR clears an active offset.
  void EnterOffset();
  // A non-zero offset whose magnitude the distance to the TO waypoint
  // exceeds.
  bool IsDoAble(double offset);
  void RestoreOffset();
  void InsertOffset();
  // Every offset flag cleared and the route manager's offset removed.
  void ClearOffset();

 private:
  int32_t FlightPlanPageId() const { return secondary_ ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE; }
  void Draw();
  int32_t ActOnKey(int32_t key, int32_t currentPage);

  bool keyReleased_ = true;
  waypoint record_{};
};
