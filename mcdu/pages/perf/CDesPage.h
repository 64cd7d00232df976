#pragma once
// The PERF DES page: speed mode, cost index and descent speed (changeable
// before the descent, CLR restoring the saved values), PRED TO level, the
// managed descent speed, destination time and EFOB, and the phase prompts or
// the approach-phase activation.
#include <cstdint>

#include "mcdu/pages/perf/CClbDesPage.h"

class CDesPage : public CClbDesPage {
 public:
  static constexpr double kDefaultMach = 0.6;
  static constexpr double kNoDescentAltitude = 10000.0;  // m, without a T/D

  CDesPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;
  void EnterDescentSpeed(const char* text);
  void EnterCostIndex(const char* text);

  int32_t GetSavedCostIndex() const { return savedCostIndex_; }
  double GetSavedMach() const { return savedMach_; }

 private:
  int32_t HandleKey(int32_t key, const char* text, int32_t currentPage);
  void ShowSelectedLine();
  int32_t OwnId() const;

  int32_t savedCostIndex_ = 0;
  double savedMach_ = kDefaultMach;
  bool saved_ = false;
};
