#pragma once
// LAT REV at the origin: DEPARTURE, FIX INFO, a new destination, the
// alternate and RETURN, for the waypoint on the F-PLN page's first line.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "navdb/WayPointRecord.h"

class CLatRevPage : public CMcduBasePage {
 public:
  CLatRevPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  // The position line (the initial position once FROM/TO is entered).
  void ShowData() override;
  void UpdateSharedData() override {}

 private:
  int32_t FlightPlanPageId() const { return secondary_ ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE; }

  bool keyReleased_ = true;
  waypoint record_{};
};
