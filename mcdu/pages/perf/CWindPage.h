#pragma once
// Base of the wind pages and the WIND page itself (id 25). The winds live in
// the plan's FMS data record: per phase (climb 0, cruise 1, descent 2,
// history 3) up to five levels sorted by altitude, with the directions stored
// as the reciprocal of what the pilot enters and sees. The shared operations
// enter, insert, clear and show those levels.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CWindPage : public CMcduBasePage {
 public:
  static constexpr int32_t kClimb = 0;
  static constexpr int32_t kCruise = 1;
  static constexpr int32_t kDescent = 2;
  static constexpr int32_t kHistory = 3;
  static constexpr double kMaxWindKnots = 200.0;

  CWindPage();
  CWindPage(const char* sourceIdent, const char* headerIdent);

  // The WIND page: a title and 6R back to the previous page.
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;

  // An entry DIR/SPD/ALT on keys 1L to 5L (not 5L on the cruise page).
  void DoWindEntry(int32_t phase, int32_t key, const char* text);
  // Puts a level where its altitude sorts it; false when a full table has no
  // level at or above the altitude (nothing is changed then).
  bool InsertWindLevel(int32_t phase, double direction, double speed, double altitude);
  // CLR on a used level's key removes it.
  void DoWindClear(int32_t phase, int32_t key, const char* text);
  void ClearWindLevels(int32_t phase);
  // One level on its data row, or the entry boxes after the last used level.
  void ShowWindLevel(int32_t level, int32_t phase, uint8_t colour);
  // The cruise wind of the waypoint in the slot copied to the later cruise
  // waypoints before the T/D.
  void PropagateCruiseWind(int32_t slot);

  int32_t LevelCount(int32_t phase) const;
  // The rows that show levels on this page (5, the cruise page 4).
  virtual int32_t LevelRows() const { return kWindLevels; }

 protected:
  // The unique id of the waypoint whose cruise wind is entered; -1 none.
  virtual int32_t CruiseWaypointId() const { return -1; }
  void SetLevelCount(int32_t phase, int32_t count);
  void RecountLevels(int32_t phase);
  void ShowLevels(int32_t phase, uint8_t colour);
  bool latch_ = true;
  bool setUpDone_ = false;
};
