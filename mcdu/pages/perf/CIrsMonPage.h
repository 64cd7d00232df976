#pragma once
// IRS MONITOR: chooses the IRS the IRS page shows.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CIrsMonPage : public CMcduBasePage {
 public:
  CIrsMonPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

 protected:
  void SetUpKeyTables() override;
};
