#pragma once
// POSITION MONITOR: the FMGC position, the mean of the valid IRS positions
// and each IRS's distance from the FMGC position; 6L freezes and unfreezes.
#include <cstdint>
#include <optional>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/perf/IrsSnapshot.h"

class CPositionMonPage : public CMcduBasePage {
 public:
  CPositionMonPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  bool IsFrozen() const { return frozen_; }

  // The mean position of the valid IRSs (latitude, longitude), longitudes
  // taken about the first so that a mean across 180 degrees stays there.
  static std::optional<std::array<double, 2>> MixIrsPosition(const IrsSnapshot& snapshot);
  static bool IrsValid(const FmsIruRecord& irs);

 protected:
  void SetUpKeyTables() override;

 private:
  void ShowTitle();
  void ShowPositions();
  void ShowDistances();

  bool frozen_ = false;
  IrsSnapshot snapshot_{};
};
