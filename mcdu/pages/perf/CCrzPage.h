#pragma once
// The PERF CRZ page: speed mode, cost index, managed cruise Mach, the cruise
// PRESEL before the cruise, destination time and EFOB, the fixed cabin rate,
// the STEP ALTS prompt and the next step, and the phase prompts or the
// approach-phase activation.
#include <cstdint>

#include "mcdu/pages/perf/CClbDesPage.h"

class CCrzPage : public CClbDesPage {
 public:
  CCrzPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;
  // Managed speed became active in CRUISE: the PRESEL is withdrawn.
  void ClearPresel();
  bool IsStepActive() const;

 private:
  int32_t HandleKey(int32_t key, const char* text, int32_t currentPage);
  void ShowCabinRate();
  void ShowStepTo();
  int32_t OwnId() const;
};
