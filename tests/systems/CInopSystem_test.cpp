#include "systems/CInopSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class InopSystemTest : public testing::Test {
 protected:
  InopSystemTest() {
    CInopSystem::ResetProcessState();
    record_ = std::make_unique<OV_P_0001_02_genericSim>();
    std::memset(&record_->InoperativeSystems, 0x5a, sizeof record_->InoperativeSystems);
    inop_ = std::make_unique<CInopSystem>(record_.get());
  }
  // The ids GetList packs into a buffer of n records.
  std::vector<int32_t> ListedIds(size_t records) const {
    std::vector<unsigned char> buffer(records * 28);
    inop_->GetList(buffer.data(), buffer.size());
    std::vector<int32_t> ids;
    for (size_t i = 0; i < records; ++i) {
      int32_t id;
      std::memcpy(&id, buffer.data() + 28 * i + 4, 4);
      if (id != 0) ids.push_back(id);
    }
    return ids;
  }
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
  std::unique_ptr<CInopSystem> inop_;
};

TEST_F(InopSystemTest, FirstObjectClearsTheAreaLaterOnesShareIt) {
  EXPECT_TRUE(inop_->IsEmpty());
  EXPECT_FALSE(inop_->CountEntries());
  EXPECT_EQ(0, record_->InoperativeSystems.UsedCount);
  inop_->AddInopSystem("ADR 1", 6723421);
  CInopSystem second(record_.get());
  EXPECT_FALSE(second.IsEmpty());
  EXPECT_TRUE(second.CountEntries());
  EXPECT_EQ(1, record_->InoperativeSystems.UsedCount);
  EXPECT_FALSE(second.GetStatusFlag());
}

TEST_F(InopSystemTest, AddingIsOncePerIdAndStopsAtFourteen) {
  inop_->AddInopSystem("ADR 2", 6723424);
  inop_->AddInopSystem("ADR 2", 6723424);
  EXPECT_EQ(std::vector<int32_t>{6723424}, ListedIds(14));
  for (int32_t id = 1; id <= 15; ++id) inop_->AddInopSystem("X", 100 + id);
  EXPECT_EQ(14u, ListedIds(14).size());
  EXPECT_EQ(6723424, record_->InoperativeSystems.Entries[0].Id);
  EXPECT_EQ(113, record_->InoperativeSystems.Entries[13].Id);  // 114 and 115 were not taken
}

TEST_F(InopSystemTest, RemovalFreesTheSlotForTheNextAddition) {
  inop_->AddInopSystem("A", 1);
  inop_->AddInopSystem("B", 2);
  inop_->AddInopSystem("C", 3);
  inop_->RemoveInopSystem(2);
  EXPECT_EQ(-1, record_->InoperativeSystems.Entries[1].Slot);
  EXPECT_EQ((std::vector<int32_t>{1, 3}), ListedIds(14));  // packed without the gap
  inop_->RemoveInopSystem(1);
  inop_->AddInopSystem("D", 4);
  EXPECT_EQ(0, record_->InoperativeSystems.Entries[0].Slot);
  EXPECT_EQ(4, record_->InoperativeSystems.Entries[0].Id);
}

TEST_F(InopSystemTest, NamesAreCutToSeventeenCharacters) {
  inop_->AddInopSystem("ABCDEFGHIJKLMNOPQRST", 9);
  EXPECT_EQ("ABCDEFGHIJKLMNOPQ", std::string(record_->InoperativeSystems.Entries[0].Name));
  unsigned char buffer[28];
  inop_->GetList(buffer, sizeof buffer);
  EXPECT_EQ(0, buffer[0] | buffer[1] | buffer[2] | buffer[3]);
  EXPECT_EQ("ABCDEFGHIJKLMNOPQ", std::string(reinterpret_cast<char*>(buffer + 8)));
}

TEST_F(InopSystemTest, GetListWritesOnlyTheRecordsThatFit) {
  for (int32_t id = 1; id <= 5; ++id) inop_->AddInopSystem("SYS", id);
  std::vector<unsigned char> buffer(2 * 28 + 16, 0xee);
  inop_->GetList(buffer.data(), 2 * 28);
  int32_t second;
  std::memcpy(&second, buffer.data() + 28 + 4, 4);
  EXPECT_EQ(2, second);
  for (size_t i = 2 * 28; i < buffer.size(); ++i) EXPECT_EQ(0xee, buffer[i]) << i;
  // A buffer smaller than one record is only cleared.
  unsigned char small[20];
  std::memset(small, 0xee, sizeof small);
  inop_->GetList(small, sizeof small);
  for (unsigned char c : small) EXPECT_EQ(0, c);
}

TEST_F(InopSystemTest, CountersRiseOnlyAboveTheirCopiesAndResetOnRemoval) {
  int32_t c1, c2, c3;
  inop_->ResetCounters();
  inop_->AddInopSystemWithCounters("A", 1, 3, 0, 2);
  inop_->GetPageCounters(c1, c2, c3);
  EXPECT_EQ(3, c1);
  EXPECT_EQ(1, c2);
  EXPECT_EQ(2, c3);
  EXPECT_EQ(1, CInopSystem::GetCallCount());
  inop_->RaiseCounters(2, 5, 2);
  inop_->GetPageCounters(c1, c2, c3);
  EXPECT_EQ(3, c1);
  EXPECT_EQ(5, c2);
  inop_->RemoveInopSystem(99);  // not listed: nothing changes
  inop_->GetPageCounters(c1, c2, c3);
  EXPECT_EQ(5, c2);
  inop_->RemoveInopSystem(1);
  inop_->GetPageCounters(c1, c2, c3);
  EXPECT_EQ(1, c1 * c2 * c3);
}

TEST_F(InopSystemTest, SecondListAddsOncePerIdAndClearsOnRemoval) {
  inop_->AddListEntry("EFIS DMC 1 FAULT", "DMC1", 745603);
  inop_->AddListEntry("EFIS DMC 1 FAULT", "DMC1", 745603);
  inop_->AddListEntry("EFIS DMC 2 FAULT", "DMC2", 873514);
  EXPECT_EQ(873514, record_->InoperativeList[1].Id);
  EXPECT_EQ(0, record_->InoperativeList[2].Id);
  inop_->RemoveListEntry(745603);
  EXPECT_EQ(-1, record_->InoperativeList[0].Id);
  EXPECT_EQ('\0', record_->InoperativeList[0].Text[0]);
  InopListEntry copy[10];
  inop_->CopyList(copy, sizeof copy);
  EXPECT_EQ("EFIS DMC 2 FAULT", std::string(copy[1].Text));
  EXPECT_EQ("DMC2", std::string(copy[1].ShortText));
}

}  // namespace
