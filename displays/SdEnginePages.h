#pragma once
// The ENGINE, BLEED and APU pages of the system display. Engine values come
// from bus 3 (engine 1 from LRI 54 slot 0, engine 2 from LRI 55 slot 1), the
// others from the systems area of the shared record. The per-engine values
// kept here change only while their page is computed.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"

class OVP0001_02_ArincBus;

class SdEnginePages {
 public:
  static constexpr int32_t kEnginePageId = 6;
  static constexpr int32_t kBleedPageId = 7;
  static constexpr int32_t kApuPageId = 13;
  static constexpr int32_t kNarrowBodyEnginePageId = 30;
  static constexpr int32_t kNarrowBodyBleedPageId = 29;

  explicit SdEnginePages(OV_P_0001_02_genericSim* record);
  ~SdEnginePages();
  SdEnginePages(const SdEnginePages&) = delete;
  SdEnginePages& operator=(const SdEnginePages&) = delete;

  void WideBodyEngine();
  void WideBodyBleed();
  void Apu();
  // dt is the tick's length, for the oil-temperature and bleed timers.
  void NarrowBodyEngine(double dt, bool aircraftPowered);
  void NarrowBodyBleed(double dt);

  float KeptFuelUsed(int engine) const { return fuelUsed_[engine == 1 ? 1 : 0]; }
  float KeptN2(int engine) const { return n2_[engine == 1 ? 1 : 0]; }
  // The fuel-used block of an engine; false when its signal is invalid.
  bool FuelUsed(int engine, DisplayValue& out);
  // The first count vibration values of an engine (N1, N2, the third).
  void Vibrations(int engine, SdVibrationBlock& out, int count = 3) const;
  // Oil quantity: warning below 3.0, caution below 3.1.
  void OilQuantity(int engine, DisplayValue& out) const;

 private:
  struct Signal {
    bool valid;
    double value;
  };
  Signal EngineSignal(int engine, int32_t signal) const;
  void N2(int engine, DisplayValue& out);
  void WideBodyOil(int engine, SdOilBlock& out) const;
  void NarrowBodyOil(int engine, double dt, SdOilBlock& out);
  int32_t Advisory() const;
  uint8_t StartValve(int engine, double n2) const;
  uint8_t Ignition(int engine, double n2, bool mode, bool continuous);
  void ApuWideBody(SdApuPage& page, double exhaust) const;
  void ApuNarrowBody(SdApuPage& page, double exhaust) const;

  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::array<float, 2> fuelUsed_{};
  std::array<float, 2> n2_{};
  std::array<bool, 2> startToggle_{};
  std::array<bool, 2> wasStarting_{};
  std::array<double, 2> oilHotSeconds_{};
  std::array<double, 2> bleedHotSeconds_{};
};
