#include "displays/SdHydraulicFuelPages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "displays/SdEnginePages.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
class SdHydraulicFuelPagesTest : public SystemsRecordTest {
 protected:
  template <typename T>
  void Put(size_t offset, T value) {
    std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + offset, &value, sizeof value);
  }
  SdEnginePages engines_{record_.get()};
  SdHydraulicFuelPages pages_{record_.get(), engines_};
};

TEST_F(SdHydraulicFuelPagesTest, PressureStatesAndThePressurisedByte) {
  struct Case {
    double pressure;
    uint8_t pressurised;
    int32_t state;
  };
  for (const Case& c : {Case{99.9, 0, 2}, Case{100.0, 1, 0}, Case{0.0, 0, 2}, Case{3000.0, 1, 0}}) {
    for (size_t s = 0; s < 3; ++s) Put<double>(32256 + 24 * s, c.pressure);
    pages_.WideBodyHydraulic();
    for (size_t s = 0; s < 3; ++s) {
      const SdHydraulicBlock& block = record_->SdData.Hydraulic.Blocks[s];
      EXPECT_EQ(block.Pressurised, c.pressurised) << c.pressure;
      EXPECT_EQ(block.PressurisedCopy, c.pressurised);
      EXPECT_EQ(block.Pressure.State, c.state) << c.pressure;
      EXPECT_FLOAT_EQ(block.Pressure.Value, static_cast<float>(c.pressure));
    }
    EXPECT_EQ(record_->SdData.Hydraulic.Blocks[3].Pressurised, c.pressurised);
  }
  EXPECT_EQ(record_->SdData.PageId, 11);
}

TEST_F(SdHydraulicFuelPagesTest, EnginePumpsNeedTheirEngineAndThePumpLowByteLagsOneComputation) {
  Put<uint8_t>(32401 + 2 * 2, 1);  // pump 2 (engine 2) on
  Put<uint8_t>(32331 + 24 * 2, 1);  // system 2's +5
  pages_.WideBodyHydraulic();
  const SdHydraulicPage& page = record_->SdData.Hydraulic;
  EXPECT_EQ(page.Blocks[2].EnginePump, 0);  // engine 2 stopped
  record_->EngineBlocks[1].Running = 1;
  pages_.WideBodyHydraulic();
  EXPECT_EQ(page.Blocks[2].EnginePump, 1);
  EXPECT_EQ(page.Blocks[2].PumpLow, 0);  // from the previous computation
  EXPECT_EQ(page.EngineRunning[1], 1);
  pages_.WideBodyHydraulic();
  EXPECT_EQ(page.Blocks[2].PumpLow, 1);
  Put<uint8_t>(32400 + 2 * 2, 1);
  pages_.WideBodyHydraulic();
  EXPECT_EQ(page.Blocks[2].PumpLow, 1);
  pages_.WideBodyHydraulic();
  EXPECT_EQ(page.Blocks[2].PumpLow, 0);
}

TEST_F(SdHydraulicFuelPagesTest, TankQuantitiesRoundDownAndKeepTheLastValue) {
  SetBusDouble(3, 92, 12345.0, 41);
  SetBusDouble(3, 97, 9.0, 41);
  pages_.WideBodyFuel(0.0f, 0);
  const SdFuelPage& page = record_->SdData.Fuel;
  EXPECT_FLOAT_EQ(page.Tanks[0].Value, 12340.0f);
  EXPECT_EQ(page.Tanks[0].State, 0);
  EXPECT_FLOAT_EQ(page.Tanks[7].Value, 0.0f);
  SetBusDouble(3, 92, 500.0, 41, 0, false);
  pages_.WideBodyFuel(0.0f, 0);
  EXPECT_FLOAT_EQ(page.Tanks[0].Value, 12340.0f);
  EXPECT_EQ(page.Tanks[0].State, 1);
  EXPECT_EQ(page.Tanks[3].State, 1);  // never received
  EXPECT_EQ(record_->SdData.PageId, 18);
}

TEST_F(SdHydraulicFuelPagesTest, ValveWordsAndPumpDiscretesFollowTheFuelComputer) {
  for (size_t v = 0; v < 11; ++v) Put<int32_t>(32416 + 4 * v, static_cast<int32_t>(20 + v));
  SetBusSlot(3, 103, 0, 41).Value.Discretes[5] = 1;
  pages_.WideBodyFuel(0.0f, 0);
  SdFuelPage& page = record_->SdData.Fuel;
  EXPECT_EQ(page.ValveWords[0], 20);
  EXPECT_EQ(page.ValveWords[10], 30);
  EXPECT_EQ(page.PumpDiscretes[0], 1);
  EXPECT_EQ(page.PumpDiscretes[1], 0);
  page.ValveWords[4] = 77;  // words 3 to 5 are left as they are
  pages_.WideBodyFuel(0.0f, 0);
  EXPECT_EQ(page.ValveWords[4], 77);
  record_->ArincBus[2].LriActive[41] = 0;
  pages_.WideBodyFuel(0.0f, 0);
  for (int32_t word : page.ValveWords) EXPECT_EQ(word, 5);
  for (int32_t pump : page.PumpDiscretes) EXPECT_EQ(pump, 3);
}

TEST_F(SdHydraulicFuelPagesTest, TotalFuelUsedLeavesOutAnInvalidEngineAndFuelOnBoardRoundsDown) {
  SetBusDouble(3, 64, 1234.0, 54, 0);
  SetBusDouble(3, 64, 567.0, 55, 1);
  pages_.WideBodyFuel(45678.9f, 0);
  const SdFuelPage& page = record_->SdData.Fuel;
  EXPECT_FLOAT_EQ(page.FuelUsed[1].Value, 560.0f);
  EXPECT_FLOAT_EQ(page.TotalUsed.Value, 1790.0f);
  EXPECT_FLOAT_EQ(page.FuelOnBoard.Value, 45670.0f);
  SetBusDouble(3, 64, 567.0, 55, 1, false);
  pages_.WideBodyFuel(45678.9f, 1);
  EXPECT_FLOAT_EQ(page.TotalUsed.Value, 1230.0f);
  EXPECT_EQ(page.FuelUsed[1].State, 1);
  EXPECT_EQ(page.FuelOnBoard.State, 1);
}
}  // namespace
