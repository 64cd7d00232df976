#pragma once
// The wide-body HYD and FUEL pages of the system display: the three
// hydraulic systems with their engine pumps, and the tank quantities from
// the fuel computer on bus 3 (LRI 41) with the valve and pump states.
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

  SdHydraulicFuelPages(OV_P_0001_02_genericSim* record, SdEnginePages& engines);
  ~SdHydraulicFuelPages();
  SdHydraulicFuelPages(const SdHydraulicFuelPages&) = delete;
  SdHydraulicFuelPages& operator=(const SdHydraulicFuelPages&) = delete;

  void WideBodyHydraulic();
  // fuelOnBoard and fuelState are the display system's.
  void WideBodyFuel(float fuelOnBoard, int32_t fuelState);

 private:
  void Tanks(SdFuelPage& page);

  OV_P_0001_02_genericSim* record_;
  SdEnginePages& engines_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::array<uint8_t, 4> lastEnginePump_{};
  std::array<uint8_t, 4> lastPumpByte_{};
  std::array<float, 8> tanks_{};
};
