// A message that arrives while the trainee types waits behind the typed text
// and never eats a character; the clear order sent when the queue empties
// leaves typed text alone. Driven through the headless MCDU on INIT B, the
// message raised between two keys.
#include <gtest/gtest.h>

#include <string>

#include "mcdu/CMessages.h"
#include "tests/mcdu/pages/perf/PerfPageTestSupport.h"

namespace {

class ScratchpadMessageWaits : public perf_test::PerfDriverTest {
 protected:
  void SetUp() override {
    PerfDriverTest::SetUp();
    CMessages::ResetProcessWideValues();
    Show(FMC_INIT2_PAGE);
    Enter("25.0/150.0", "1R");
  }
  std::string Scratchpad() { return Line(13); }
  static std::string Padded(const std::string& text) { return text + std::string(24 - text.size(), ' '); }
  void RaiseCheckGw() { driver().Messages().AddMessage(CMessages::Descriptor(MSG_CHECK_GW)); }
  void RemoveCheckGw() { driver().Messages().RemoveMessage(CMessages::Descriptor(MSG_CHECK_GW)); }
};

TEST_F(ScratchpadMessageWaits, CheckGwBetweenTwoKeysWaitsAndTheBlockIsTheTypedOne) {
  ASSERT_TRUE(driver().Type("2"));
  RaiseCheckGw();
  driver().Wait(6);  // a whole check cycle: the message has reached the screen image
  EXPECT_EQ(Scratchpad(), Padded("2"));
  ASSERT_TRUE(driver().Type("5"));
  EXPECT_EQ(Scratchpad(), Padded("25"));
  ASSERT_TRUE(driver().Press("2R"));
  EXPECT_NEAR(Data().BlockFuel, 25000.0, 1e-6);
  // The line is empty after the entry: the waiting message shows now.
  driver().Wait(2);
  EXPECT_EQ(Scratchpad(), Padded("CHECK GW"));
}

TEST_F(ScratchpadMessageWaits, ClearOrderKeepsTypedTextAndDropsTheWaitingMessage) {
  ASSERT_TRUE(driver().Type("2"));
  RaiseCheckGw();
  driver().Wait(6);
  RemoveCheckGw();  // the queue empties: the clear order goes out
  driver().Wait(6);
  EXPECT_EQ(Scratchpad(), Padded("2"));
  // Emptying the line by hand brings back nothing: the message was dropped.
  ASSERT_TRUE(driver().Press("CLR"));
  driver().Wait(6);
  EXPECT_EQ(Scratchpad(), Padded(""));
}

TEST_F(ScratchpadMessageWaits, ClrOnTypedTextEditsItAndTheWaitingMessageFollows) {
  ASSERT_TRUE(driver().Type("27"));
  RaiseCheckGw();
  driver().Wait(6);
  ASSERT_TRUE(driver().Press("CLR"));  // one character off, the message still waits
  EXPECT_EQ(Scratchpad(), Padded("2"));
  EXPECT_TRUE(driver().Messages().IsQueued(CMessages::Descriptor(MSG_CHECK_GW)));
  ASSERT_TRUE(driver().Press("CLR"));
  driver().Wait(2);
  EXPECT_EQ(Scratchpad(), Padded("CHECK GW"));
}

TEST_F(ScratchpadMessageWaits, AShownMessageIsStillReplacedByTheFirstKeyAndIsNoEntry) {
  RaiseCheckGw();
  driver().Wait(6);
  ASSERT_EQ(Scratchpad(), Padded("CHECK GW"));
  ASSERT_TRUE(driver().Press("2R"));  // the message is not a block entry
  EXPECT_EQ(Data().BlockFuel, 0.0);
  ASSERT_TRUE(driver().Type("3"));
  EXPECT_EQ(Scratchpad(), Padded("3"));
}

}  // namespace
