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

  // The wide-body tick, which reads neither the time step, the power nor
  // the weight factor.
  void Update() { Update(0.0, false, 1.0); }
  void Update(double dt, bool aircraftPowered, double weightFactor);

  // Fits 10 to 13 switch to the narrow-body rules; any other fit to the
  // wide-body rules.
  void SetAircraftFit(int fit);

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

  // The narrow-body rules.
  bool NarrowBody() const { return fit_ >= 10 && fit_ <= 13; }
  void UpdateNarrowBodyN1(int engine);
  void UpdateNarrowBodyEgt(int engine);
  void UpdateNarrowBodyFuelOnBoard(double weightFactor);
  void UpdateNarrowBodyLimits();
  void UpdateNarrowBodyEngineFlags(int engine, double dt, bool aircraftPowered);

  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::array<bool, 2> n1Mode_{};
  std::array<int32_t, 2> availCountdown_{};
  std::array<double, 2> engineFlagTimer_{};
  int fit_ = 8;
  float fuelOnBoard_ = 0.0f;
  int32_t fuelState_ = 1;
};
