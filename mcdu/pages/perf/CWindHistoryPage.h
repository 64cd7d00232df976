#pragma once
// HISTORY WIND (64): the winds of the last descent, offered for the next
// climb (6R). Before any flight it holds three built-in levels.
#include <array>
#include <cstdint>

#include "mcdu/pages/perf/CWindPage.h"

class CWindHistoryPage : public CWindPage {
 public:
  CWindHistoryPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;

  void LoadDefaultWinds();
  // At the end of a flight: the descent winds become the history.
  void TakeDescentWinds();
  // The history into the plan's wind table.
  void StoreHistory();
  bool IsStored() const { return stored_; }
  const std::array<WindLevel, kWindLevels>& GetHistory() const { return history_; }
  int32_t GetHistoryCount() const { return historyCount_; }

 private:
  std::array<WindLevel, kWindLevels> history_{};
  int32_t historyCount_ = 0;
  bool stored_ = false;
};
