#pragma once
// GPS MONITOR: both receivers show the FMGC position and time, IRS 1's track
// and ground speed and the aircraft altitude; the page has no keys.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CGpsPage : public CMcduBasePage {
 public:
  CGpsPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

 protected:
  void SetUpKeyTables() override;

 private:
  void ShowReceiver(int32_t firstRow);
};
