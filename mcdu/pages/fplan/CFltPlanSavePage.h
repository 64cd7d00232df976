#pragma once
// FLT PLAN SAVE (33): 1L takes a route name, 2L saves the active plan as a
// company route "<origin>_<destination>_<name>.Flp" in the CompanyRoutes
// directory, where ROUTE SELECTION and INIT find it. A failed save shows the
// reason on rows 2 to 4 and is retried at each update until it succeeds.
#include <cstdint>

#include "fms/route/CFltPlanAccess.h"
#include "mcdu/CMcduBasePage.h"

class CFltPlanSavePage : public CMcduBasePage {
 public:
  static constexpr int32_t kSavedUpdates = 10;
  static constexpr int32_t kNameCells = 12;

  CFltPlanSavePage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void SetUpKeyTables() override;
  void ShowData() override;

  int32_t GetSavedCountdown() const { return savedCountdown_; }

 private:
  void RunSave();
  void ShowSaveError(const char* text);

  CFltPlanAccess fileAccess_;
  int32_t savedCountdown_ = 0;
  bool armed_ = true;
};
