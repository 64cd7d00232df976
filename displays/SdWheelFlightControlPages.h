#pragma once
// The WHEEL and F/CTL pages of both system-display sets: brake
// temperatures, tyre pressures and gear positions; control-surface
// deflections from bus 4 scaled to -1..1, the hydraulic letters of each
// surface and the spoiler panels both pages show.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "lib/OV_P_0001_02_genericSim.h"

class OVP0001_02_ArincBus;

class SdWheelFlightControlPages {
 public:
  static constexpr int32_t kWheelPageId = 16;
  static constexpr int32_t kFlightControlPageId = 17;
  static constexpr int32_t kNarrowBodyFlightControlPageId = 27;
  static constexpr int32_t kNarrowBodyWheelPageId = 26;

  explicit SdWheelFlightControlPages(OV_P_0001_02_genericSim* record);
  ~SdWheelFlightControlPages();
  SdWheelFlightControlPages(const SdWheelFlightControlPages&) = delete;
  SdWheelFlightControlPages& operator=(const SdWheelFlightControlPages&) = delete;

  void WideBodyWheel(bool aircraftPowered);
  void WideBodyFlightControl();
  void NarrowBodyFlightControl();
  void NarrowBodyWheel(bool aircraftPowered);

  // Deflection scaling: positive span p, negative span n (below zero).
  static float Scale(double value, double p, double n);

 private:
  bool Pressurised(int system) const;
  bool ComputerHealthy(int computer) const;
  void Spoilers(SdSpoiler (&out)[12]) const;
  bool HighSpeed();
  void Letters(char (&out)[4], const char* systems) const;
  void Wheels(std::span<SdWheel> wheels, bool brakeData) const;
  void Gears(int32_t (&gears)[3], int32_t (&copy)[3]);
  void Autobrake(int32_t& word) const;
  uint8_t AutobrakeFault(bool aircraftPowered) const;

  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::unique_ptr<OVP0001_02_ArincBus> bus4_;
  std::array<bool, 3> gearDown_{};
};
