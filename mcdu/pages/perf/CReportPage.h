#pragma once
// REPORT (47): a position report of the active flight. The last waypoint
// overflown with its time, altitude, temperature, wind and fuel, the TO and
// NEXT waypoints, the top of descent in cruise and the destination line.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CReportPage : public CMcduBasePage {
 public:
  CReportPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  void ShowData() override;

 private:
  void ShowOverhead();
  void ShowWaypointRow(int32_t row, int32_t slot);
  void ShowTopOfDescent();
  bool latch_ = true;
  bool setUpDone_ = false;
};
