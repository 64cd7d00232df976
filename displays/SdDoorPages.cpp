#include "displays/SdDoorPages.h"

#include <cstring>

void SdDoorPages::WideBodyDoor(bool aircraftPowered) {
  record_->SdData.PageId = kDoorPageId;
  SdDoorPage& page = record_->SdData.Door;
  const auto* bytes = reinterpret_cast<const uint8_t*>(record_);
  std::memcpy(&page.CabinVerticalSpeed, bytes + generic_sim::kSdCabinVerticalSpeed, sizeof page.CabinVerticalSpeed);
  std::memcpy(&page.Value, bytes + generic_sim::kSdDoorValue, sizeof page.Value);
  page.Flag = bytes[generic_sim::kSdDoorFlag];
  for (size_t d = 0; d < 12; ++d) {
    page.Doors[d] = record_->DoorFlags[2 * d];
    page.DoorsSecond[d] = record_->DoorFlags[2 * d + 1];
  }
  page.Powered = aircraftPowered ? 1 : 0;
}
