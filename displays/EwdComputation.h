#pragma once
// The engine and warning display record: each tick the display system has
// EwdComputation refill EwdData from the engines' signals on bus 3 (colour
// states against their limits), the fuel on board, the thrust-limit data,
// the flap and slat positions, the AVAIL and alpha-floor flags.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"

class OVP0001_02_ArincBus;

class EwdComputation {
 public:
  explicit EwdComputation(OV_P_0001_02_genericSim* record);
  ~EwdComputation();
  EwdComputation(const EwdComputation&) = delete;
  EwdComputation& operator=(const EwdComputation&) = delete;

  void Update();

  // What the fuel pages show beside it.
  float FuelOnBoard() const { return fuelOnBoard_; }
  int32_t FuelState() const { return fuelState_; }

 private:
  struct Reading {
    bool valid;
    double value;
  };
  EwdData& Data() { return record_->EwdData; }
  Reading EngineSignal(int engine, int32_t signal) const;
  Reading SourceSignal(int32_t lri, int32_t signal) const;
  DisplayValue Graded(Reading reading, double red, double amber) const;

  void UpdateEngineSpeedsFlowAndEgt(int engine);
  void UpdateFuelOnBoard();
  void UpdateLimits();
  void UpdateThrustLever(int engine);
  void UpdateFlaps();
  void UpdateAvail(int engine);
  void UpdateCommandDifferences(int engine);

  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::array<bool, 2> n1Mode_{};
  std::array<int32_t, 2> availCountdown_{};
  float fuelOnBoard_ = 0.0f;
  int32_t fuelState_ = 1;
};
