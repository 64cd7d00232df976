#pragma once
// APPROACH VIAS: the selection line with ERASE and INSERT of the arrival (on
// the secondary plan 5L and 6L insert and lead back to the destination's
// revision page). It offers no VIA list.
#include <cstdint>

#include "mcdu/pages/fplan/CArrivalTopPage.h"

class CArivalViaPage : public CArrivalTopPage {
 public:
  CArivalViaPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
};
