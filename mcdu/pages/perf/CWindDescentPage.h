#pragma once
// DESCENT WIND (62, secondary copy 87): the descent levels, frozen once the
// descent has begun, and before it the way back to the cruise winds.
#include <cstdint>

#include "mcdu/pages/perf/CWindPage.h"

class CWindDescentPage : public CWindPage {
 public:
  CWindDescentPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  bool IsFrozen() const { return frozen_; }

 private:
  bool frozen_ = false;
};
