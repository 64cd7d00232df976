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

void SdDoorPages::NarrowBodyDoor(const DisplayValue& cabinVerticalSpeed, bool aircraftPowered) {
  record_->SdData.PageId = kNarrowBodyDoorPageId;
  SdNarrowBodyDoorPage& page = record_->SdData.NarrowBodyDoor;
  const auto* bytes = reinterpret_cast<const uint8_t*>(record_);
  page.CabinVerticalSpeed = cabinVerticalSpeed;
  std::memcpy(&page.Value, bytes + generic_sim::kSdDoorValue, sizeof page.Value);
  page.Flag = bytes[generic_sim::kSdDoorFlag];
  page.AircraftFit = record_->Aircraft;
  const size_t doors = generic_sim::kNarrowBodyDoorFlags;  // 12 byte pairs
  for (size_t d = 0; d < 12; ++d) {
    page.Doors[d] = bytes[doors + 2 * d];
    page.DoorsSecond[d] = bytes[doors + 2 * d + 1];
  }
  page.Powered = aircraftPowered ? 1 : 0;
  page.Byte49 = bytes[generic_sim::kSdNarrowBodyDoorByte];
}
