#pragma once
// LAT REV at the destination: ARRIVAL, the alternate, ALTERNATE and RETURN.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "navdb/WayPointRecord.h"

class CDestinationLatRevPage : public CMcduBasePage {
 public:
  CDestinationLatRevPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

 private:
  void SetTargets();

  bool keyReleased_ = true;
  waypoint record_{};
  int32_t alternatePage_ = FMC_ALTERNATE_PAGE;
  int32_t flightPlanPage_ = FMC_FPLAN_PAGE;
  int32_t arrivalPage_ = FMC_ARRIVAL_PAGE;
};
