#pragma once
// The PERF CLB page: speed mode, cost index, PRED TO level with the managed,
// selected and expedite predictions (one refreshed per update, in turn), the
// climb PRESEL before take-off, DERATE for the engines that offer it and the
// phase prompts or the approach-phase activation.
#include <cstdint>

#include "mcdu/pages/perf/CClbDesPage.h"

class CClimbPage : public CClbDesPage {
 public:
  static constexpr int kManaged = 0;
  static constexpr int kSelected = 1;
  static constexpr int kExpedite = 2;

  CClimbPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override;
  // Managed speed became active in CLIMB: the PRESEL is withdrawn.
  void ClearPresel();

 private:
  int32_t HandleKey(int32_t key, const char* text, int32_t next);
  void ShowSelectedOrPresel();
  void ShowDerate();
  bool IsDerateOffered() const;
  void PredictNextLine();
  void ShowPredictions();
  int32_t OwnId() const;

  int32_t turn_ = 0;
};
