// The FMS message list frame by frame: queueing, the head display, CLR, the
// condition checks with their constants and the type I flag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mcdu/CMessages.h"
#include "tests/support/McduTestFixture.h"

namespace {

class MessageList : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    FmcSharedData& data = Data(kAct);
    data.Input.FmgsPhase = FMS_POF_PREFLIGHT;
    data.DistanceToDestination = -1.0;
    for (int side = 0; side < 2; ++side) {
      ASSERT_TRUE(list_[side].InitialiseMcduManager(&Shared(), &data, side)) << list_[side].GetErrorText();
      InitPage(page_[side], side);
    }
  }
  // One frame of the executive: both lists, then the page manager's hand-over
  // of the slot and the panel taking the message into its scratchpad, whose
  // text the page manager mirrors into the record.
  void Frame() {
    // The panel's line as the key record mirrors it, and the page manager's copy.
    for (int side = 0; side < 2; ++side) std::memcpy(Keys(side).Scratchpad, line_[side], sizeof(line_[side]));
    std::memcpy(Data(kAct).TypedScratchpad, line_[0], sizeof(line_[0]));
    for (int side = 0; side < 2; ++side) list_[side].DoMessages();
    for (int side = 0; side < 2; ++side) {
      ScratchpadMessageSlot& slot = Data(kAct).ScratchpadMessage[side];
      if (slot.Pending != 0) {
        std::memcpy(Screen(side).Message, slot.Text, sizeof(slot.Text));
        slot.Pending = 0;
      }
      if (Screen(side).Message[0] != '\0') {
        const bool clear = Screen(side).Message[0] == '@';
        std::memcpy(line_[side], clear ? "" : Screen(side).Message, clear ? 1 : sizeof(line_[side]));
        Screen(side).Message[0] = '\0';
      }
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  std::string Line(int side) const { return line_[side]; }
  const FmsMessageQueueEntry& Head(int side) const { return list_[side].GetQueueEntry(0); }
  bool Queued(fms_message_row row, int side = 0) const { return list_[side].IsQueued(CMessages::Descriptor(row)); }

  CMessages list_[2];
  CMcduBasePage page_[2];
  char line_[2][25] = {};
};

TEST_F(MessageList, InitialiseChecksInOrder) {
  CMessages messages;
  EXPECT_FALSE(messages.InitialiseMcduManager(nullptr, nullptr, -1));
  EXPECT_EQ(messages.GetMessage(), "CMessages::InitialiseMcduManager\nSide Less than zero\n>-1<");
  EXPECT_FALSE(messages.InitialiseMcduManager(&Shared(), &Data(kAct), 3));
  EXPECT_EQ(messages.GetMessage(), "CMessages::InitialiseMcduManager\nSide > CENTER\n>3<");
  EXPECT_FALSE(messages.InitialiseMcduManager(nullptr, &Data(kAct), 0));
  EXPECT_EQ(messages.GetMessage(), "CMessages::InitialiseMcduManager\nShared Memory pointer is NULL");
  EXPECT_FALSE(messages.InitialiseMcduManager(&Shared(), nullptr, 0));
  EXPECT_EQ(messages.GetMessage(), "CMessages::InitialiseMcduManager\nRoute Page data pointer is NULL");
  EXPECT_EQ(list_[0].GetShownId(), -1);
  EXPECT_EQ(list_[0].GetQueueEntry(4).Id, -1);
}

TEST_F(MessageList, DescriptorTableInStoredOrder) {
  EXPECT_EQ(CMessages::Descriptor(MSG_AC_POSITION_INVALID)->Id, 1001u);
  EXPECT_EQ(CMessages::Descriptor(MSG_NO_INTERSECTION_FOUND)->Id, 1015u);
  EXPECT_EQ(CMessages::Descriptor(MSG_STEP_DELETED)->Id, 1015u);
  EXPECT_STREQ(CMessages::Descriptor(MSG_STEP_DELETED)->Text, "STEP DELETED");
  EXPECT_STREQ(CMessages::Descriptor(MSG_NEW_CRZ_ALT)->Text, "NEW CRZ ALT\t");
  EXPECT_STREQ(CMessages::Descriptor(MSG_SET_GREEN_DOT_SPD)->Text, "SET GREEEN DOT SPD");
  EXPECT_EQ(CMessages::Descriptor(MSG_SET_GREEN_DOT_SPD)->Id, 1024u);
  EXPECT_EQ(CMessages::Descriptor(MSG_CHECK_GW)->Period, 100);
  EXPECT_EQ(CMessages::Descriptor(MSG_CRZ_FL_ABOVE_MAX_FL)->Period, 30);
  EXPECT_EQ(CMessages::Descriptor(MSG_ENTER_DEST_DATA)->Latch, 1);
  EXPECT_EQ(CMessages::Descriptor(MSG_ENTER_DEST_DATA)->Colour, 1u);
  EXPECT_EQ(CMessages::Descriptor(MSG_ROW_COUNT), nullptr);
}

TEST_F(MessageList, OneErrorTwiceQueuesOnceShownAsEntryOutOfRange) {
  page_[0].SetColorMessage("OUT OF RANGE", 0);
  page_[0].SetColorMessage("ENTRY OUT OF RANGE", 0);
  Frame();
  page_[0].SetColorMessage("OUT OF RANGE", 0);
  Frame();
  EXPECT_EQ(list_[0].GetQueueCount(), 1);
  EXPECT_EQ(Line(0), "ENTRY OUT OF RANGE");
  EXPECT_EQ(Screen(0).MessageColour, 0);
  EXPECT_EQ(list_[1].GetQueueCount(), 0);  // the other side's flags are its own
}

TEST_F(MessageList, AFullQueueDropsFurtherRaises) {
  const fms_message_row rows[] = {MSG_FORMAT_ERROR, MSG_ENTRY_OUT_OF_RANGE, MSG_NOT_ALLOWED,
                                  MSG_MORE_DRAG,    MSG_SET_HOLD_SPD,       MSG_SET_MNGD_SPD};
  for (fms_message_row row : rows) list_[0].AddMessage(CMessages::Descriptor(row));
  EXPECT_EQ(list_[0].GetQueueCount(), 5);
  EXPECT_FALSE(Queued(MSG_SET_MNGD_SPD));
  EXPECT_EQ(list_[0].GetQueueEntry(4).Id, 1022);
  // The head goes first, the next one moves up and is shown.
  Frame();
  EXPECT_EQ(Line(0), "FORMAT ERROR");
  list_[0].SendClrPressedNow();
  Frame();
  EXPECT_EQ(Line(0), "ENTRY OUT OF RANGE");
  EXPECT_EQ(list_[0].GetQueueCount(), 4);
}

TEST_F(MessageList, PositionInvalidClearedWithClrNeverReturns) {
  Data(kAct).AircraftSpeed = 50.0f;
  Frames(9);
  ASSERT_TRUE(Queued(MSG_AC_POSITION_INVALID));
  EXPECT_EQ(Line(0), "A/C POSITION INVALID");
  EXPECT_EQ(Screen(0).MessageColour, 0);  // the colour goes with the slot, checked below
  EXPECT_EQ(Data(kAct).ScratchpadMessage[0].Colour, 1);
  list_[0].SendClrPressedNow();
  EXPECT_STREQ(Data(kAct).ScratchpadMessage[0].Text, "@");  // the last removal clears the scratchpad
  Frame();
  EXPECT_EQ(Line(0), "");
  Frames(9 * 300);
  EXPECT_FALSE(Queued(MSG_AC_POSITION_INVALID));
  EXPECT_FALSE(Queued(MSG_AC_POSITION_INVALID, 1));  // inhibited for both sides
  // A valid IRS position and the condition is gone anyway.
  Data(kAct).Input.Iru[1].NavDiscrete = 1;
  Frames(9);
  EXPECT_FALSE(Queued(MSG_AC_POSITION_INVALID));
}

TEST_F(MessageList, CheckGwComesBackAfterExactly100FurtherRaises) {
  FmcSharedData& data = Data(kAct);
  data.Input.FmgsPhase = FMS_POF_CLIMB;
  data.GW_NOW = 200000.0;
  data.Input.GrossWeight = 207001.0;  // more than 7000 kg apart
  Frames(9);
  ASSERT_TRUE(Queued(MSG_CHECK_GW));
  EXPECT_EQ(Line(0), "CHECK GW");
  list_[0].SendClrPressedNow();
  ASSERT_FALSE(Queued(MSG_CHECK_GW));
  int raises = 0;
  while (!Queued(MSG_CHECK_GW) && raises < 200) {
    list_[0].DoMessages();
    if (list_[0].GetCheckStep() == 3) ++raises;
  }
  EXPECT_EQ(raises, 100);
  // 7000 kg apart is within the tolerance: removed on the next check.
  data.Input.GrossWeight = 207000.0;
  Frames(9);
  EXPECT_FALSE(Queued(MSG_CHECK_GW));
}

TEST_F(MessageList, EnterDestDataWithin180NauticalMilesInCruise) {
  struct Case {
    double distance;
    bool qnh;
    int32_t phase;
    bool raised;
  };
  const Case cases[] = {
      {333288.744309, false, FMS_POF_CRUISE, true},   {333288.745309, false, FMS_POF_CRUISE, false},
      {0.0, false, FMS_POF_CRUISE, true},             {-1.0, false, FMS_POF_CRUISE, false},
      {100000.0, true, FMS_POF_CRUISE, false},        {100000.0, false, FMS_POF_DESCENT, false},
  };
  for (const Case& c : cases) {
    CMessages::ResetProcessWideValues();
    CMessages list;
    ASSERT_TRUE(list.InitialiseMcduManager(&Shared(), &Data(kAct), 0));
    Data(kAct).DistanceToDestination = c.distance;
    Data(kAct).QNH_SET = c.qnh;
    Data(kAct).Input.FmgsPhase = c.phase;
    for (int i = 0; i < 9; ++i) list.DoMessages();
    EXPECT_EQ(list.IsQueued(CMessages::Descriptor(MSG_ENTER_DEST_DATA)), c.raised) << c.distance;
  }
}

TEST_F(MessageList, PostedTextsFromBothSides) {
  page_[0].SetMessage("KOPUL");
  page_[1].SetMessage("BIBAX");
  Frame();
  EXPECT_EQ(Line(0), "KOPUL");
  EXPECT_EQ(Line(1), "BIBAX");
  EXPECT_EQ(Head(0).Id, 1020);
  EXPECT_EQ(Head(1).Id, 1020);
  EXPECT_EQ(Data(kAct).MessageRequests[0].TextPending, 0);
  // "CLR" goes to the line at once and is not queued.
  page_[1].SetMessage("CLR");
  EXPECT_STREQ(Data(kAct).ScratchpadMessage[1].Text, "CLR");
  EXPECT_EQ(list_[1].GetQueueCount(), 1);
}

TEST_F(MessageList, AHeadWithAnUnshownCharacterBlocksTheQueue) {
  page_[0].SetMessage("A|B");  // '|' is beyond 123
  Frame();
  EXPECT_EQ(list_[0].GetQueueCount(), 1);
  EXPECT_EQ(Line(0), "");
  page_[0].ShowFormatError();
  Frame();
  EXPECT_EQ(Line(0), "");
  list_[0].RemoveMessage(CMessages::Descriptor(MSG_POSTED_TEXT));
  Frame();
  EXPECT_EQ(Line(0), "FORMAT ERROR");
}

TEST_F(MessageList, TypeITextOverAShownHead) {
  page_[0].ShowFormatError();
  page_[1].ShowNotAllowed();
  Frame();
  ASSERT_EQ(Line(1), "NOT ALLOWED");
  ASSERT_EQ(Line(0), "FORMAT ERROR");
  page_[0].SetColorMessage("CHECK DEST", 1);  // a type I text replaces the line
  EXPECT_TRUE(CMessages::IsTypeIShowing());
  Frame();  // the posting tick: the slot is handed over, the line shows it
  EXPECT_TRUE(CMessages::IsTypeIShowing());
  EXPECT_EQ(Line(0), "CHECK DEST");
  // CLR edits the type I text on the line: the queue stays on both sides.
  list_[0].SendClrPressedNow();
  list_[1].SendClrPressedNow();
  std::strcpy(line_[0], "CHECK DES");
  Frame();
  EXPECT_EQ(list_[0].GetQueueCount(), 1);
  EXPECT_EQ(list_[1].GetQueueCount(), 1);
  EXPECT_TRUE(CMessages::IsTypeIShowing());
  // The line emptied: the flag ends and the head comes back.
  line_[0][0] = '\0';
  Frame();
  EXPECT_FALSE(CMessages::IsTypeIShowing());
  EXPECT_EQ(Line(0), "FORMAT ERROR");
  // The next CLR drops it.
  list_[0].SendClrPressedNow();
  EXPECT_EQ(list_[0].GetQueueCount(), 0);
  Frame();
  EXPECT_EQ(Line(0), "");
}

TEST_F(MessageList, AHeadRaisedOverATypeITextEndsTheFlag) {
  page_[0].SetColorMessage("CHECK DEST", 1);
  Frame();
  ASSERT_TRUE(CMessages::IsTypeIShowing());
  page_[0].SetColorMessage("NOT ALLOWED", 0);
  Frame();
  EXPECT_EQ(Line(0), "NOT ALLOWED");
  EXPECT_FALSE(CMessages::IsTypeIShowing());
  page_[0].ResetMessage();
  EXPECT_STREQ(Data(kAct).ScratchpadMessage[0].Text, "@");
}

// A level entered while NEW CRZ ALT is still queued for the one before: the
// queued message takes the new level, on the line at once when it shows there,
// and after typed text once the line is empty again.
TEST_F(MessageList, AQueuedNewCruiseLevelTakesTheLevelEnteredSince) {
  FmcSharedData& data = Data(kAct);
  const auto enter = [&data](const char* text, double feet) {
    std::strcpy(data.FLVL.Text, text);
    data.CRZ_ALT = feet * 0.3048;
  };
  enter("FL310", 31000);
  Frames(9);
  ASSERT_EQ(Line(0), "NEW CRZ ALT FL310");
  enter("FL240", 24000);
  Frames(9);
  EXPECT_EQ(Line(0), "NEW CRZ ALT FL240");
  EXPECT_EQ(list_[0].GetQueueCount(), 1);
  std::strcpy(line_[0], "PL1");  // the trainee types over the message
  enter("FL200", 20000);
  Frames(9);
  EXPECT_EQ(Line(0), "PL1");
  EXPECT_STREQ(Head(0).Text, "NEW CRZ ALT FL200");
  line_[0][0] = '\0';
  Frames(2);
  EXPECT_EQ(Line(0), "NEW CRZ ALT FL200");
}

TEST_F(MessageList, CruiseLevelMenuAndSpeedLimitChecks) {
  FmcSharedData& data = Data(kAct);
  // A new cruise level, not in phase 0.
  data.Input.FmgsPhase = FMS_POF_UNDETERMINED;
  std::strcpy(data.FLVL.Text, "FL350");
  data.CRZ_ALT = 35000 * 0.3048;
  Frames(9);
  EXPECT_FALSE(Queued(MSG_NEW_CRZ_ALT));
  data.Input.FmgsPhase = FMS_POF_PREFLIGHT;
  std::strcpy(data.FLVL.Text, "FL390");
  data.CRZ_ALT = 39000 * 0.3048;
  data.RecMaxFlightLevel = 380;
  Frames(9);
  EXPECT_TRUE(Queued(MSG_NEW_CRZ_ALT));
  EXPECT_TRUE(Queued(MSG_CRZ_FL_ABOVE_MAX_FL));
  EXPECT_STREQ(Head(0).Text, "NEW CRZ ALT FL390");

  // SELECT DESIRED SYSTEM while side 1 shows the MCDU MENU page.
  data.SidePageId[1] = FMC_MENU_PAGE;
  Frames(9);
  EXPECT_TRUE(Queued(MSG_SELECT_DESIRED_SYSTEM, 1));
  data.SidePageId[1] = FMC_INIT_PAGE;
  Frames(9);
  EXPECT_FALSE(Queued(MSG_SELECT_DESIRED_SYSTEM, 1));

  // SPD LIM EXCEEDED on the first exceeding check and on the 101st.
  data.Input.FmgsPhase = FMS_POF_CLIMB;
  data.ClimbSpeedLimit = 128.6;
  data.ClimbSpeedLimitAltitude = 3048.0;
  data.Input.Altitude = 3048.0f - 45.73f;
  data.Input.Vcas = 128.6f + 5.2f;
  int checks = 0;
  int queuedAt = -1;
  for (int frame = 0; frame < 9 * 110; ++frame) {
    list_[0].DoMessages();
    if (list_[0].GetCheckStep() != 7) continue;
    ++checks;
    if (checks == 1) {
      EXPECT_TRUE(Queued(MSG_SPD_LIM_EXCEEDED));
      list_[0].RemoveOneMessage();  // cleared: not raised again until the 101st
      while (list_[0].GetQueueCount() > 0) list_[0].RemoveOneMessage();
      CMessages::Descriptor(MSG_SPD_LIM_EXCEEDED)->Countdown = 0;
    } else if (queuedAt < 0 && Queued(MSG_SPD_LIM_EXCEEDED)) {
      queuedAt = checks;
    }
  }
  EXPECT_EQ(queuedAt, 101);
}

}  // namespace
