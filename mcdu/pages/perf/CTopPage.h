#pragma once
// A/C STATUS: the first page of the MCDU. The aircraft model, the engine, the
// active and second navigation databases with their validity periods (3L
// swaps them) and, in preflight, the prompt to the part-number page.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CTopPage : public CMcduBasePage {
 public:
  static constexpr int32_t kPeriods = 5;

  CTopPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  // Each database period from the simulation date (local calendar), once.
  void ComputeDataBasePeriods();
  void SwapDataBases();
  void ShowDataBases();
  int32_t GetActivePeriod() const { return activePeriod_; }
  int32_t GetSecondPeriod() const { return secondPeriod_; }

  static const char* PeriodText(int32_t period);
  static const char* AircraftModel(int32_t fit);
  static const char* EngineText(int32_t engineType);
  // The active and second period of a month (1..12) and day.
  static std::array<int32_t, 2> PeriodsOfDate(int32_t month, int32_t day);

 protected:
  void ShowData() override;
  void UpdateSharedData() override;

 private:
  bool periodsComputed_ = false;
  int32_t computedActive_ = 0;
  int32_t computedSecond_ = 1;
  int32_t activePeriod_ = 0;
  int32_t secondPeriod_ = 1;
  bool armed_ = true;
};
