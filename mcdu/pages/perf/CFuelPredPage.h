#pragma once
// FUEL PRED page of one MCDU side, on the active plan: arrival time and fuel
// at the destination and the alternate, gross weight and CG, fuel on board
// and its measurement source, reserves, cruise temperature and tropopause.
// In flight it takes a new gross weight/CG (3L) and fuel on board (3R); on
// the ground, until the engines run, it shows only placeholders.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CFuelPredPage : public CMcduBasePage {
 public:
  // Fuel-quantity source shown after the fuel on board.
  static constexpr int32_t kFfPlusFq = 0;
  static constexpr int32_t kFf = 1;
  static constexpr int32_t kFq = 2;
  // Fuel flow (kg/h) above which the engines count as running.
  static constexpr double kEnginesRunningFuelFlow = 200.0;

  CFuelPredPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  void ShowData() override;

  bool IsFlightForm() const;
  int32_t GetFuelSource() const { return fuelSource_; }
  int32_t GetDestinationEta() const { return destinationEta_; }
  double GetDestinationEfob() const { return destinationEfobTonnes_; }

 private:
  void ShowPlaceholders();
  void ShowCruiseTempAndTropo();
  void ShowFlightDisplay();
  void ShowDestinationRow();
  void ShowAlternateRow();
  void ShowWeightsRow();
  void ShowFuelOnBoard();
  void EnterWeightAndCg(const char* text);
  void EnterFuelOnBoard(const char* text);
  void ApplyWeights(bool weight, double tonnes, bool cg, double percent);

  int32_t destinationEta_ = 0;
  double destinationEfobTonnes_ = 0.0;
  int32_t fuelSource_ = kFfPlusFq;
  bool latch_ = true;
  bool setUpDone_ = false;
};
