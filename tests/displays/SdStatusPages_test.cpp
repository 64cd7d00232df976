#include "displays/SdStatusPages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "displays/DisplaySystem.h"
#include "systems/CInopSystem.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
class SdStatusPagesTest : public SystemsRecordTest {
 protected:
  SdStatusPagesTest() { CInopSystem::ResetProcessState(); }
  ~SdStatusPagesTest() override { CInopSystem::ResetProcessState(); }
  std::string RowName(int row) const {
    return std::string(reinterpret_cast<const char*>(record_->SdData.Status.Rows[row] + 8),
                       strnlen(reinterpret_cast<const char*>(record_->SdData.Status.Rows[row] + 8), 18));
  }
  int32_t RowId(int row) const {
    int32_t id = 0;
    std::memcpy(&id, record_->SdData.Status.Rows[row] + 4, sizeof id);
    return id;
  }
};

TEST_F(SdStatusPagesTest, UsedEntriesArePackedFromRowZero) {
  CInopSystem inop(record_.get());
  InopEntry* entries = record_->InoperativeSystems.Entries;
  entries[2] = {2, 501, "HYD G ENG 1 PUMP", {}};
  entries[5] = {5, 502, "BLEED 2", {}};
  record_->InoperativeSystems.Counters[0] = 3;
  SdStatusPages pages(record_.get(), inop);
  std::memset(record_->SdData.Pages, 0x77, sizeof record_->SdData.Pages);
  pages.Status();
  EXPECT_EQ(record_->SdData.PageId, 19);
  EXPECT_EQ(RowId(0), 501);
  EXPECT_EQ(RowName(0), "HYD G ENG 1 PUMP");
  EXPECT_EQ(RowId(1), 502);
  EXPECT_EQ(RowName(1), "BLEED 2");
  for (int row = 2; row < 14; ++row) {
    for (uint8_t b : record_->SdData.Status.Rows[row]) ASSERT_EQ(b, 0) << row;
  }
  EXPECT_EQ(record_->SdData.Status.Counters[0], 3);
}

TEST_F(SdStatusPagesTest, AnEmptyListGivesZeroRowsAndTheCountersAsTheyAre) {
  CInopSystem inop(record_.get());
  record_->InoperativeSystems.Counters[0] = 4;
  record_->InoperativeSystems.Counters[1] = 5;
  record_->InoperativeSystems.Counters[2] = 6;
  SdStatusPages pages(record_.get(), inop);
  std::memset(record_->SdData.Pages, 0x77, sizeof record_->SdData.Pages);
  pages.Status();
  for (const auto& row : record_->SdData.Status.Rows) {
    for (uint8_t b : row) ASSERT_EQ(b, 0);
  }
  EXPECT_EQ(record_->SdData.Status.Counters[0], 4);
  EXPECT_EQ(record_->SdData.Status.Counters[1], 5);
  EXPECT_EQ(record_->SdData.Status.Counters[2], 6);
  EXPECT_EQ(record_->InoperativeSystems.Counters[2], 6);
}

TEST_F(SdStatusPagesTest, CircuitBreakerPageCopiesTheTextTable) {
  CInopSystem inop(record_.get());
  auto* table = reinterpret_cast<uint8_t*>(record_->InoperativeList);
  for (size_t i = 0; i < 400; ++i) table[i] = static_cast<uint8_t>(i * 7);
  SdStatusPages pages(record_.get(), inop);
  pages.CircuitBreakers();
  EXPECT_EQ(record_->SdData.PageId, 12);
  EXPECT_EQ(std::memcmp(record_->SdData.CircuitBreakers.Table, table, 400), 0);
}

// A DMC that comes alive leaves the STATUS rows on the next tick.
TEST_F(SdStatusPagesTest, ARecoveredDmcLeavesTheRows) {
  record_->Aircraft = 8;
  record_->EfisDmc1[1] = record_->EfisDmc1[2] = 1;
  DisplaySystem system(record_.get());
  system.Update(0.5);
  system.Update(0.5);  // STATUS called by the new entries
  ASSERT_EQ(record_->SdData.PageId, 19);
  EXPECT_EQ(RowName(0), "EFIS DMC 1");
  for (int tick = 0; tick < 6; ++tick) system.Update(0.5);  // 4 s: every DMC alive
  EXPECT_EQ(record_->SdData.PageId, 19);
  for (uint8_t b : record_->SdData.Status.Rows[0]) ASSERT_EQ(b, 0);
}
}  // namespace
