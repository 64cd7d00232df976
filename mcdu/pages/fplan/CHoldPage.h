#pragma once
// HOLD page: shows and edits the holding pattern at the waypoint under
// lateral revision (inbound course, turn direction, leg time and length, the
// last exit time and the extra fuel) and offers REVERT TO once the pattern
// has been changed. Entered for a plain waypoint, it first has the route
// manager insert a computed hold there as a temporary revision, which 6L
// erases and 6R inserts (active plan only).
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "navdb/WayPointRecord.h"

class CWayPoint;

class CHoldPage : public CMcduBasePage {
 public:
  CHoldPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // Re-reads the revised waypoint, asks for a computed hold at a plain
  // waypoint and refreshes the exit time; true when the page can be shown.
  bool EnterPage();
  void ModifyInbndCrs(const char* text);
  void ModifyDirection(const char* text);
  void ModifyTime(const char* text);

  bool IsComputedHold() const { return computedHold_; }
  CWayPoint* GetHoldWayPoint() const { return hold_; }

 private:
  int32_t OwnPageId() const { return secondary_ ? FMC_SEC_HOLD_PAGE : FMC_HOLD_PAGE; }
  int32_t FlightPlanPageId() const { return secondary_ ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE; }
  CWayPoint* FindHold();
  // The one variation entry and display share: the waypoint's own, rounded
  // to whole degrees.
  int32_t HoldVariation() const;
  void ShowTitle();
  void ShowHoldValues();
  void ShowNoHoldValues();
  void ShowExitLine();

  bool computedHold_ = false;
  waypoint revised_{};
  bool ready_ = false;
  int32_t inboundCourse_ = 0;
  std::array<char, 2> turnDirection_{};
  double legTime_ = 0.0;
  double legLength_ = 0.0;
  double inboundTrue_ = 0.0;
  double inboundMagnetic_ = 0.0;
  double variation_ = 0.0;
  CWayPoint* hold_ = nullptr;
  bool keyReleased_ = false;
};
