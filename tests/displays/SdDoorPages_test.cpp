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

TEST(SdDoorPagesTest, NarrowBodyDoorBytesFitAndTheCabinVerticalSpeedGiven) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  auto* bytes = reinterpret_cast<uint8_t*>(record.get());
  const double value = 17.25;
  std::memcpy(bytes + 67304, &value, sizeof value);
  bytes[67416] = 1;
  bytes[104760] = 9;
  bytes[104761 + 2 * 11] = 1;      // door 11 open
  bytes[104762 + 2 * 3] = 5;       // door 3's second byte
  record->DoorFlags[0] = 1;        // the wide-body doors are not read
  record->Aircraft = 13;
  SdDoorPages pages(record.get());
  pages.NarrowBodyDoor({-2.5f, 2}, true);
  const SdNarrowBodyDoorPage& page = record->SdData.NarrowBodyDoor;
  EXPECT_EQ(record->SdData.PageId, 25);
  EXPECT_FLOAT_EQ(page.CabinVerticalSpeed.Value, -2.5f);
  EXPECT_EQ(page.CabinVerticalSpeed.State, 2);
  EXPECT_DOUBLE_EQ(page.Value, 17.25);
  EXPECT_EQ(page.Flag, 1);
  EXPECT_EQ(page.AircraftFit, 13);
  EXPECT_EQ(page.Doors[11], 1);
  EXPECT_EQ(page.Doors[0], 0);
  EXPECT_EQ(page.DoorsSecond[3], 5);
  EXPECT_EQ(page.DoorsSecond[11], 0);
  EXPECT_EQ(page.Powered, 1);
  EXPECT_EQ(page.Byte49, 9);
  pages.NarrowBodyDoor({0.0f, 0}, false);
  EXPECT_EQ(page.Powered, 0);
}
}  // namespace
