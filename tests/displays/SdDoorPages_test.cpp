#include "displays/SdDoorPages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/SystemsRecordFixture.h"

namespace {
TEST(SdDoorPagesTest, DoorBytesCabinVerticalSpeedAndPower) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  auto* bytes = reinterpret_cast<uint8_t*>(record.get());
  const double climb = -2.5;
  const double value = 17.25;
  std::memcpy(bytes + 33424, &climb, sizeof climb);
  std::memcpy(bytes + 67304, &value, sizeof value);
  bytes[67416] = 1;
  record->DoorFlags[2 * 11] = 1;      // door 11 open
  record->DoorFlags[2 * 3 + 1] = 5;  // door 3's second byte
  SdDoorPages pages(record.get());
  pages.WideBodyDoor(true);
  const SdDoorPage& page = record->SdData.Door;
  EXPECT_EQ(record->SdData.PageId, 15);
  EXPECT_DOUBLE_EQ(page.CabinVerticalSpeed, -2.5);
  EXPECT_DOUBLE_EQ(page.Value, 17.25);
  EXPECT_EQ(page.Flag, 1);
  EXPECT_EQ(page.Doors[11], 1);
  EXPECT_EQ(page.Doors[10], 0);
  EXPECT_EQ(page.DoorsSecond[3], 5);
  EXPECT_EQ(page.DoorsSecond[11], 0);
  EXPECT_EQ(page.Powered, 1);
  pages.WideBodyDoor(false);
  EXPECT_EQ(page.Powered, 0);
}
}  // namespace
