#pragma once
// The HYD and FUEL pages of the system display. Wide-body: the three
// hydraulic systems with their engine pumps, and the tank quantities from
// the fuel computer on bus 3 (LRI 41) with the valve and pump states.
// Narrow-body: the systems areas of the record with their states, the fuel
// values in the display's weight unit.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"

class OVP0001_02_ArincBus;
class SdEnginePages;

class SdHydraulicFuelPages {
 public:
  static constexpr int32_t kHydraulicPageId = 11;
  static constexpr int32_t kFuelPageId = 18;
  static constexpr int32_t kNarrowBodyHydraulicPageId = 23;
  static constexpr int32_t kNarrowBodyFuelPageId = 22;

  SdHydraulicFuelPages(OV_P_0001_02_genericSim* record, SdEnginePages& engines);
  ~SdHydraulicFuelPages();
  SdHydraulicFuelPages(const SdHydraulicFuelPages&) = delete;
  SdHydraulicFuelPages& operator=(const SdHydraulicFuelPages&) = delete;

  void WideBodyHydraulic();
  // fuelOnBoard and fuelState are the display system's.
  void WideBodyFuel(float fuelOnBoard, int32_t fuelState);
  void NarrowBodyHydraulic();
  // weightFactor is the display system's: 1.0 for kilograms, else pounds.
  void NarrowBodyFuel(float fuelOnBoard, int32_t fuelState, double weightFactor);
  // A narrow-body fuel state turned into a page state.
  static int32_t MapFuelState(int32_t state);

 private:
  void Tanks(SdFuelPage& page);

  OV_P_0001_02_genericSim* record_;
  SdEnginePages& engines_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::array<uint8_t, 4> lastEnginePump_{};
  std::array<uint8_t, 4> lastPumpByte_{};
  std::array<float, 8> tanks_{};
};
