#pragma once
// The IRS page: one IRS's position, track, ground speed and heading; 6L
// freezes it (leaving the page unfreezes), 6R steps to the next IRS.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/perf/IrsSnapshot.h"

class CIrsPage : public CMcduBasePage {
 public:
  CIrsPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  bool IsFrozen() const { return frozen_; }
  // Valid on this page: data valid and not aligning.
  static bool IrsValid(const FmsIruRecord& irs);

 protected:
  void SetUpKeyTables() override;

 private:
  int32_t SelectedIrs() const;
  void ShowTitle();
  void ShowValues();

  bool frozen_ = false;
  IrsSnapshot snapshot_{};
};
