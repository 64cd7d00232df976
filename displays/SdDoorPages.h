#pragma once
// The DOOR pages of the system display: the twelve doors' bytes, the cabin
// vertical speed and whether the aircraft is powered.
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

class SdDoorPages {
 public:
  static constexpr int32_t kDoorPageId = 15;
  static constexpr int32_t kNarrowBodyDoorPageId = 25;

  explicit SdDoorPages(OV_P_0001_02_genericSim* record) : record_(record) {}

  void WideBodyDoor(bool aircraftPowered);
  // cabinVerticalSpeed is the cabin-pressure block's value and state.
  void NarrowBodyDoor(const DisplayValue& cabinVerticalSpeed, bool aircraftPowered);

 private:
  OV_P_0001_02_genericSim* record_;
};
