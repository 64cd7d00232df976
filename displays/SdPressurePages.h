#pragma once
// The PRESS, COND and CRUISE pages of the system display. PRESS and the
// narrow-body CRUISE page show the cabin-pressure block with its latches;
// the wide-body CRUISE page applies plain limits to the same cabin values.
// The engine values of the CRUISE pages come from the ENGINE page's blocks.
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

class SdEnginePages;
class SdPressureBlock;

class SdPressurePages {
 public:
  static constexpr int32_t kPressPageId = 8;
  static constexpr int32_t kNarrowBodyPanelsPressPageId = 31;
  static constexpr int32_t kCondPageId = 14;
  static constexpr int32_t kNarrowBodyCondPageId = 24;
  static constexpr int32_t kCruisePageId = 20;
  static constexpr int32_t kNarrowBodyCruisePageId = 28;

  SdPressurePages(OV_P_0001_02_genericSim* record, SdEnginePages& engines, SdPressureBlock& cabin)
      : record_(record), engines_(engines), cabin_(cabin) {}

  void Press();
  void WideBodyCond();
  void NarrowBodyCond();
  void WideBodyCruise();
  void NarrowBodyCruise();

 private:
  // Zone temperatures, -1.0 each while the zone data are not valid.
  int32_t ZoneTemperatures(float (&zones)[6]) const;
  void CruiseEngines(SdCruiseEngines& out, int vibrations);
  void CruiseCabinTail(SdCruiseCabin& out, uint8_t byte) const;
  int32_t WideBodyCruiseState(double magnitude, double limit) const;

  OV_P_0001_02_genericSim* record_;
  SdEnginePages& engines_;
  SdPressureBlock& cabin_;
};
