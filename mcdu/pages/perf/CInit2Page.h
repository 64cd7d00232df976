#pragma once
// The INIT fuel prediction page: taxi fuel, zero-fuel weight and CG, block
// fuel, route reserve, final reserve and trip wind; what the performance
// manager derives from them; the fuel-planning request and its confirmation.
// Weights are typed and shown in tonnes, or thousands of pounds without the
// kilogram option, and stored in kilograms.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CInit2Page : public CMcduBasePage {
 public:
  // Page states: which title the page shows.
  static constexpr int32_t kInitial = 0;
  static constexpr int32_t kPrediction = 1;
  static constexpr int32_t kPlanning = 2;

  CInit2Page();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;

  void HandleKey(int32_t key, const char* text);
  void RequestFuelPlanning();
  void ConfirmFuelPlanning();
  // The trip wind on every cruise waypoint, unless a phase wind is in use.
  void ApplyTripWind();

  int32_t GetPageState() const { return pageState_; }
  bool IsPlanningOffered() const { return planningOffered_; }

 private:
  void ShowTitle();
  void ShowWeights();
  void ShowBlock();
  void ShowPlanningPrompt();
  void ShowTripWind();
  void ShowFuelAndTime(int32_t row, double kilograms, int32_t hhmm);
  void ShowWeight(int32_t row, double kilograms);
  void EnterZfwCg(const char* text);

  bool resetDone_ = false;
  bool taxiEntered_ = false;
  bool planningOffered_ = false;
  int32_t pageState_ = kInitial;
};
