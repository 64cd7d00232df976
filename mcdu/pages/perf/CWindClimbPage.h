#pragma once
// CLIMB WIND (61, secondary copy 86): the climb levels, frozen once the climb
// has begun, and in preflight the way to the wind history.
#include <cstdint>

#include "mcdu/pages/perf/CWindPage.h"

class CWindClimbPage : public CWindPage {
 public:
  CWindClimbPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  bool IsFrozen() const { return frozen_; }
  bool IsHistoryPromptShown() const { return historyPrompt_; }

 private:
  void ShowHistoryPrompt();
  bool frozen_ = false;
  bool historyPrompt_ = false;
};
