// The MCDU panel's keys: what each key writes into the key record, typing,
// the CLR key, line-select hand-over, lights, binding by fit and the key log.
#include "tests/mcdu/CMcduPanelFixture.h"

#include <string>
#include <vector>

namespace mcdu_panel_test {
namespace {

// ---- Every key ----

struct KeyRow {
  // Null for the generated letter and digit rows; the test then builds the trace name from the
  // typed character, so a row with neither would give a name holding a single NUL.
  const char* name;
  KeyPoint at;
  // The value expected in LskCode while the key is held. The line-select keys use 1 to 6 on the
  // left and 7 to 12 on the right, the slew keys use 13 to 16, and 0 means the key must leave the
  // code at 0.
  int32_t lskCode;
  // The page-key number expected while held. The numbers do not follow the keys' places on the
  // panel: Data is 11 while FPlan, on the next row, is 5. The two blank keys expect 0, as do the
  // keys that are not page keys.
  int32_t functionKey;
  char typed;  // 0 when the key types nothing
};

// Lists the special keys by hand and appends letters and digits from the fixture's position
// helpers. A row expects at most one of the three effects, so the single loop in the test can
// check that the other two stay idle.
std::vector<KeyRow> AllKeys() {
  std::vector<KeyRow> rows = {
      {"L1", {14, 68}, 1, 0, 0},    {"L2", {14, 91}, 2, 0, 0},     {"L3", {14, 112}, 3, 0, 0},
      {"L4", {14, 136}, 4, 0, 0},   {"L5", {14, 158}, 5, 0, 0},    {"L6", {14, 179}, 6, 0, 0},
      {"R1", {278, 70}, 7, 0, 0},   {"R2", {278, 91}, 8, 0, 0},    {"R3", {278, 115}, 9, 0, 0},
      {"R4", {278, 137}, 10, 0, 0}, {"R5", {278, 158}, 11, 0, 0},  {"R6", {278, 179}, 12, 0, 0},
      {"SlewLeft", {47, 307}, 15, 0, 0}, {"SlewUp", {87, 307}, 14, 0, 0},
      {"SlewRight", {47, 335}, 16, 0, 0}, {"SlewDown", {87, 335}, 13, 0, 0},
      {"Dir", {47, 223}, 0, 1, 0},  {"Prog", {87, 223}, 0, 2, 0},  {"Perf", {130, 223}, 0, 3, 0},
      {"Init", {170, 223}, 0, 4, 0}, {"Data", {210, 223}, 0, 11, 0}, {"FPlan", {47, 251}, 0, 5, 0},
      {"RadNav", {87, 251}, 0, 7, 0}, {"FuelPred", {130, 251}, 0, 8, 0}, {"SecFPlan", {170, 251}, 0, 6, 0},
      {"BlankUpper", {210, 251}, 0, 0, 0}, {"Menu", {250, 251}, 0, 9, 0}, {"Airport", {47, 279}, 0, 10, 0},
      {"BlankLower", {87, 279}, 0, 0, 0},
      {"Minus", {161, 450}, 0, 0, '-'}, {"Plus", {192, 450}, 0, 0, '+'}, {"Overfly", {223, 450}, 0, 0, ';'},
      {"Point", {37, 460}, 0, 0, '.'}, {"Slash", {99, 460}, 0, 0, '/'},
  };
  for (char c = 'A'; c <= 'Z'; ++c) {
    rows.push_back({nullptr, LetterKey(c), 0, 0, c});
  }
  for (char c = '0'; c <= '9'; ++c) rows.push_back({nullptr, DigitKey(c), 0, 0, c});
  return rows;
}

TEST_F(PanelTest, EveryKeyWritesItsCodeOrTypesItsCharacter) {
  ASSERT_TRUE(InitialisePanel()) << panel_.GetMessage();
  // A frame without a key has to come first, because a key already down on the first frame types
  // nothing and the first typing row would then depend on the rows before it.
  Release();
  for (const KeyRow& row : AllKeys()) {
    const std::string name = row.name ? row.name : std::string(1, row.typed);
    SCOPED_TRACE(name);
    // Two frames rather than one, so a key that typed on each frame would show up as a doubled
    // character.
    Hold(row.at, 2);
    EXPECT_EQ(Keys().LskCode, row.lskCode);
    EXPECT_EQ(Keys().FunctionKey, row.functionKey);
    // Keys that type nothing must leave the line empty, which also proves that the previous row
    // cleaned up after itself.
    EXPECT_EQ(PanelText(), row.typed ? std::string(1, row.typed) : std::string());
    Release();
    EXPECT_EQ(Keys().LskCode, 0);
    if (row.typed) {
      EXPECT_EQ(KeyScratchpad(), std::string(1, row.typed));
      Tap(kKeyClr);  // back to an empty line for the next key (and the overfly key)
    }
    EXPECT_EQ(PanelText(), "");
  }
  // A frame with no mouse button must bring the page-key number back to 0, whichever rows ran
  // before it.
  Frame(MOUSE_NONE);
  EXPECT_EQ(Keys().FunctionKey, 0);
}

// ---- Typing ----

TEST_F(PanelTest, OneCharacterPerPressHoweverLongTheKeyIsHeld) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  // Ten held frames give one A. The release in between arms the key again, so the next three
  // frames add one more and the line reads AA, not thirteen letters.
  Hold(LetterKey('A'), 10);
  EXPECT_EQ(PanelText(), "A");
  Release();
  Hold(LetterKey('A'), 3);
  EXPECT_EQ(PanelText(), "AA");
  EXPECT_EQ(KeyScratchpad(), "AA");
  EXPECT_TRUE(panel_.IsScratchpadShown());
}

TEST_F(PanelTest, NothingIsTypedBeforeTheFirstFrameWithoutAKey) {
  ASSERT_TRUE(InitialisePanel());
  // The key is down from the very first frame, so it counts as already held and is ignored. Only
  // after a release does the same key type its B.
  Hold(LetterKey('B'));
  EXPECT_EQ(PanelText(), "");
  Release();
  Tap(LetterKey('B'));
  EXPECT_EQ(PanelText(), "B");
}

TEST_F(PanelTest, OverflyKeyTypesOnlyOnAnEmptyLine) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  Tap(kKeyOverfly);
  EXPECT_EQ(PanelText(), ";");
  Tap(LetterKey('A'));
  // The line holds ";A" by now, so this second press is dropped. A character typed without the
  // empty-line rule would give ";A;".
  Tap(kKeyOverfly);
  EXPECT_EQ(PanelText(), ";A");
}

TEST_F(PanelTest, TwentySixthCharacterIgnoredAndTheRecordCarries24) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  Type(text);
  // Three lengths meet here: 26 letters are pressed, the panel keeps 25 (A to Y), and the key
  // record carries the first 24 (A to X).
  EXPECT_EQ(PanelText(), text.substr(0, 25));
  EXPECT_EQ(KeyScratchpad(), text.substr(0, 24));
}

// ---- CLR ----

// CLR on typed text edits it: the message list is not told to clear a
// message (one may wait behind the text, unseen).
TEST_F(PanelTest, ClrRemovesTheLastTypedCharacterAndLeavesTheMessageList) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  Type("ABC");
  Hold(kKeyClr);
  EXPECT_EQ(PanelText(), "AB");
  EXPECT_EQ(KeyScratchpad(), "AB");
  EXPECT_EQ(Keys().ClrCancel, 0);
  EXPECT_EQ(Keys().ClrRequest, 0);
  // The key has not been released since the frame that removed the C, so these three frames belong
  // to the same press and must not take the B as well.
  Hold(kKeyClr, 3);
  EXPECT_EQ(PanelText(), "AB");
  Release();
  EXPECT_EQ(Keys().ClrCancel, 0);
  EXPECT_EQ(Keys().ClrRequest, 0);
}

TEST_F(PanelTest, ClrOnAnEmptyLineRequestsClearOncePerPress) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  int rises = 0;
  uint8_t previous = 0;
  for (int frame = 0; frame < 4; ++frame) {
    Hold(kKeyClr);
    // Counts changes from zero to non-zero, so the test holds whether the request stays up during
    // the press or drops after a frame; a request raised twice would give 2.
    if (Keys().ClrRequest && !previous) ++rises;
    previous = Keys().ClrRequest;
  }
  EXPECT_EQ(rises, 1);
  EXPECT_EQ(Keys().ClrCancel, 0);
  EXPECT_EQ(PanelText(), "");
  Release();
  EXPECT_EQ(Keys().ClrRequest, 0);
}

TEST_F(PanelTest, HeldClrClearsTheLineOnHoldDownPlusThreeFrames) {
  ASSERT_TRUE(InitialisePanel());
  // The frame numbers below rest on this count: 22 + 3 = 25, so the whole line goes on the 25th
  // held frame. A different default would shift them.
  ASSERT_EQ(panel_.GetHoldDownCount(), 22);
  Release();
  Type("ABCD");
  // The first frame acts as an ordinary CLR and takes the D; the long hold is counted from this
  // same press.
  Hold(kKeyClr);
  EXPECT_EQ(PanelText(), "ABC");
  Hold(kKeyClr, 23);  // frames 2..24
  EXPECT_EQ(PanelText(), "ABC");
  EXPECT_EQ(KeyScratchpad(), "ABC");
  Hold(kKeyClr);  // frame 25
  EXPECT_EQ(PanelText(), "");
  EXPECT_EQ(KeyScratchpad(), "");
  EXPECT_FALSE(panel_.IsScratchpadShown());
}

// ---- Line-select keys ----

TEST_F(PanelTest, LineSelectKeyHandsTheTextOverWhileHeld) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  Type("KJFK");
  // The record keeps KJFK during the whole press, giving the reader several frames to pick it up,
  // while the panel's own line is empty from the first frame. The release then empties the record.
  for (int frame = 0; frame < 5; ++frame) {
    Hold(kKey1L);
    EXPECT_EQ(Keys().LskCode, 1);
    EXPECT_EQ(KeyScratchpad(), "KJFK");
    EXPECT_EQ(PanelText(), "");
  }
  Release();
  EXPECT_EQ(Keys().LskCode, 0);
  EXPECT_EQ(KeyScratchpad(), "");
}

// A message is never an entry: the key hands the page an empty line while
// the message stays on the panel, and the record shows it again on release.
TEST_F(PanelTest, LineSelectKeyHandsOverNoShownMessage) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  HandOver("NOT IN DATA BASE", 1);
  for (int frame = 0; frame < 3; ++frame) {
    Hold(kKey2R);
    EXPECT_EQ(Keys().LskCode, 8);
    EXPECT_EQ(KeyScratchpad(), "");
    EXPECT_EQ(PanelText(), "NOT IN DATA BASE");
  }
  Release();
  EXPECT_EQ(PanelText(), "NOT IN DATA BASE");
  EXPECT_TRUE(panel_.IsMessageShown());
  EXPECT_EQ(KeyScratchpad(), "NOT IN DATA BASE");
}

TEST_F(PanelTest, TheFirstTypedCharacterReplacesAShownMessage) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  HandOver("NEW CRZ ALT FL350", 1);
  // The 3 wipes the whole message and starts a new line; the four characters after it are
  // appended. From then on the line counts as typed text, so a line-select key hands it over.
  Type("35000");
  EXPECT_FALSE(panel_.IsMessageShown());
  EXPECT_EQ(PanelText(), "35000");
  EXPECT_EQ(KeyScratchpad(), "35000");
  Hold(kKey1L);
  EXPECT_EQ(KeyScratchpad(), "35000") << "typed text is an entry";
  Release();
  // Text that was a message and became ordinary under CLR is typed onto.
  HandOver("NOT ALLOWED", 1);
  // The CLR shortens NOT ALLOWED to NOT ALLOWE and turns it into ordinary text, so the X is
  // appended instead of replacing the line.
  Tap(kKeyClr);
  Type("X");
  EXPECT_EQ(PanelText(), "NOT ALLOWEX");
}

TEST_F(PanelTest, SlewKeyKeepsTheTypedText) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  Type("12");
  // The slew keys share LskCode with the line-select keys (this one is 14) but do not hand the
  // text over, so 12 stays both in the record and on the panel.
  Hold(kKeySlewUp);
  EXPECT_EQ(Keys().LskCode, 14);
  EXPECT_EQ(KeyScratchpad(), "12");
  Release();
  EXPECT_EQ(PanelText(), "12");
}

// Every change of the panel's line reaches Scratchpad of the key record, so
// the message list always sees what the scratchpad shows.
TEST_F(PanelTest, KeyRecordFollowsEveryChangeOfTheLine) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  Type("AB");
  EXPECT_EQ(KeyScratchpad(), "AB");  // typed
  Tap(kKeyClr);
  EXPECT_EQ(KeyScratchpad(), "A");  // CLR removal
  HandOver("CHECK WEIGHT", 1);
  EXPECT_EQ(KeyScratchpad(), "A");  // the message waits behind typed text
  // Removes the A, the last typed character. The line is then empty, which is the condition for
  // the waiting message to be taken by the call below.
  Tap(kKeyClr);
  panel_.TakeMessage();
  EXPECT_EQ(KeyScratchpad(), "CHECK WEIGHT");  // message taken once the line is empty
  HandOver("@", 0);
  EXPECT_EQ(KeyScratchpad(), "");  // the clear order
  EXPECT_EQ(PanelText(), "");
  Type("X");
  // The first of these 25 frames already removes the single X; the others run on to the frame of
  // the full clear (22 + 3) and must leave the record empty.
  Hold(kKeyClr, 25);
  EXPECT_EQ(KeyScratchpad(), "");  // cleared by a held CLR
  Release();
  HandOver("CLR", 0);
  EXPECT_EQ(KeyScratchpad(), "CLR");
  Tap(kKey1L);
  EXPECT_EQ(KeyScratchpad(), "");  // handed over with a line-select key
}

TEST_F(PanelTest, ClrOnAMessageMakesItOrdinaryText) {
  ASSERT_TRUE(InitialisePanel());
  Release();
  HandOver("NOT ALLOWED", 1);
  ASSERT_TRUE(panel_.IsMessageShown());
  Hold(kKeyClr);
  EXPECT_FALSE(panel_.IsMessageShown());
  EXPECT_EQ(PanelText(), "NOT ALLOWE");
  // On a shown message CLR raises ClrCancel as well as removing a character. On typed text it
  // leaves this flag at 0, and on an empty line it raises ClrRequest instead.
  EXPECT_EQ(Keys().ClrCancel, 1);
  Release();
}

// ---- Timers ----

TEST_F(PanelTest, HoldDownFromTheTickAndFromTheSlider) {
  struct Row {
    double step;
    int holdDown;
  };
  // The accepted rows are the whole part of 2 / step: 2 / 0.03 = 66.7 gives 66, 0.001 gives 2000
  // and 0.05 gives 40. A step of 0.0005 would give 4000, and there the count is 4.
  for (const Row& row : {Row{0.03, 66}, Row{0.0005, 4}, Row{0.001, 2000}, Row{0.05, 40}}) {
    panel_.InitialisePanelTimer(row.step);
    EXPECT_EQ(panel_.GetHoldDownCount(), row.holdDown) << row.step;
  }
  // The setter has a narrower range than the timer: 2 gives 4, and 150 or -1 leave the count
  // reading 4, although the timer may set 2000. The value 100 is taken as it is.
  panel_.SetHoldDownCount(2);
  EXPECT_EQ(panel_.GetHoldDownCount(), 4);
  panel_.SetHoldDownCount(150);
  EXPECT_EQ(panel_.GetHoldDownCount(), 4);
  panel_.SetHoldDownCount(-1);
  EXPECT_EQ(panel_.GetHoldDownCount(), 4);
  panel_.SetHoldDownCount(100);
  EXPECT_EQ(panel_.GetHoldDownCount(), 100);
}

// ---- Lights ----

TEST_F(PanelTest, LightsLatchTheirRequests) {
  ASSERT_TRUE(InitialisePanel());
  using namespace mcdu_panel;
  struct Step {
    int32_t left;
    bool topLeft;
    bool bottomLeft;
  };
  // Bit 0 of the request drives the top light and bit 1 the bottom one. The order matters: going
  // from 3 to 2 must put out the top light alone, and the last 0 must put out the bottom one.
  for (const Step& step : {Step{0, false, false}, Step{1, true, false}, Step{3, true, true}, Step{2, false, true},
                           Step{0, false, false}}) {
    Screen().LeftLights = step.left;
    Release();
    EXPECT_EQ(panel_.IsLightOn(LIGHT_TOP_LEFT), step.topLeft) << step.left;
    EXPECT_EQ(panel_.IsLightOn(LIGHT_BOTTOM_LEFT), step.bottomLeft) << step.left;
    // The lamp object has its own lit state, which must agree with the panel's latch.
    EXPECT_EQ(panel_.GetLight(LIGHT_TOP_LEFT).IsLit(), step.topLeft) << step.left;
    EXPECT_FALSE(panel_.IsLightOn(LIGHT_TOP_RIGHT));
  }
  Screen().RightLights = 2;
  Release();
  EXPECT_TRUE(panel_.IsLightOn(LIGHT_BOTTOM_RIGHT));
  EXPECT_FALSE(panel_.IsLightOn(LIGHT_TOP_RIGHT));
}

TEST_F(PanelTest, ClrSwitchesTheLightsOffUntilTheirRequestRisesAgain) {
  ASSERT_TRUE(InitialisePanel());
  Screen().RightLights = 1;
  Release();
  ASSERT_TRUE(panel_.IsLightOn(mcdu_panel::LIGHT_TOP_RIGHT));
  Tap(kKeyClr);
  // The request stays at 1 during these frames, yet the light stays off: after CLR the level alone
  // is not enough. It has to fall to 0 for a frame and rise again, as the steps below do.
  Release(3);
  EXPECT_FALSE(panel_.IsLightOn(mcdu_panel::LIGHT_TOP_RIGHT));
  EXPECT_FALSE(panel_.GetLight(mcdu_panel::LIGHT_TOP_RIGHT).IsLit());
  Screen().RightLights = 0;
  Release();
  Screen().RightLights = 1;
  Release();
  EXPECT_TRUE(panel_.IsLightOn(mcdu_panel::LIGHT_TOP_RIGHT));
}

// ---- Binding ----

TEST_F(PanelTest, FitsBindTheirAreas) {
  ASSERT_TRUE(InitialisePanel(8));
  EXPECT_EQ(panel_.GetKeyRecord(), &record_->McduKeys[0]);
  EXPECT_EQ(panel_.GetScreenImage(), &record_->McduScreen[0]);

  // A second panel beside the fixture's shows that fit and side choose separately: fit 11 picks
  // the narrow-body keys and the mirror screen, and side 1 picks element 1 of each array.
  CMcduPanel narrow;
  narrow.SetAircraftFit(11);
  ASSERT_TRUE(narrow.Initialise(kBitmapFolder.c_str(), kOriginY, kOriginX, 1, 1.0));
  EXPECT_EQ(narrow.GetKeyRecord(), &record_->McduKeysNarrowBody[1]);
  EXPECT_EQ(narrow.GetScreenImage(), &record_->McduScreenMirror[1]);
  EXPECT_EQ(narrow.GetSide(), 1);
}

TEST_F(PanelTest, NarrowBodyFitWritesItsOwnKeyRecord) {
  ASSERT_TRUE(InitialisePanel(11));
  Release();
  Hold(kKey1L);
  EXPECT_EQ(record_->McduKeysNarrowBody[0].LskCode, 1);
  // The wide record must stay untouched, because a key written to both would reach a reader that
  // is not bound to this panel.
  EXPECT_EQ(record_->McduKeys[0].LskCode, 0);
}

TEST_F(PanelTest, RefusedSetUps) {
  for (int fit : {5, 6, 14, 0}) {
    CMcduPanel panel;
    panel.SetAircraftFit(fit);
    EXPECT_FALSE(panel.Initialise(kBitmapFolder.c_str(), kOriginY, kOriginX, 0, 1.0)) << fit;
    EXPECT_STREQ(panel.GetErrorText(), "CMcduPanel::Initialise --> Incorrect aircraft fit") << fit;
    EXPECT_EQ(panel.GetKeyRecord(), nullptr);
    // A refused panel has no key record, so the call must return without writing through the null
    // pointer.
    const MouseRecord mouse{MOUSE_LEFT, 0, 0};
    panel.ProcessInput(&mouse);  // unusable, and harmless
  }

  // The record pointer is shared by the whole class, so it must be put back below; otherwise the
  // missing-bitmap case, and later users of the class, would fail for lack of a record.
  CBasePanel::SetSharedRecord(nullptr);
  CMcduPanel unbound;
  EXPECT_FALSE(unbound.Initialise(kBitmapFolder.c_str(), kOriginY, kOriginX, 0, 1.0));
  EXPECT_STREQ(unbound.GetErrorText(), "CMcduPanel::Initialise --> SharedMemory ptr not set");
  CBasePanel::SetSharedRecord(record_.get());

  CMcduPanel missing;
  // No fit is set on this panel, yet the expected error is about a bitmap, so a new panel starts
  // with an accepted fit. The error has to name the bitmap that could not be loaded.
  EXPECT_FALSE(missing.Initialise((kBitmapFolder + "/nowhere").c_str(), kOriginY, kOriginX, 0, 1.0));
  EXPECT_NE(std::string(missing.GetErrorText()).find("McduTopLeft"), std::string::npos) << missing.GetErrorText();
}

// ---- Logs ----

TEST_F(PanelTest, EachKeyIsLoggedOncePerPress) {
  // Created before the set-up and the first press, so the counts cover everything the panel logs
  // in this test.
  PanelLog log;
  ASSERT_TRUE(InitialisePanel());
  Release();
  Hold(kKey1L, 6);
  Release();
  Type("AB");
  Hold(kKey1L, 3);
  Release();
  Hold(kKeySlewUp, 4);
  Release();
  Hold(kKeyInit, 4);
  Release();
  Hold(kKeyInit, 2);
  // The newline is part of the text searched for, so the later press that carries the entry AB is
  // not counted here, although its line starts with the same words.
  EXPECT_EQ(log.Count("LSK_L01 pressed\n"), 1);
  EXPECT_EQ(log.Count("LSK_L01 pressed With scratch pad entry : AB\n"), 1);
  EXPECT_EQ(log.Count("ARROW_DN pressed\n"), 1);
  // A page key is logged when it differs from the one logged last.
  EXPECT_EQ(log.Count("INIT Key pressed\n"), 1);
}

TEST_F(PanelTest, ClrAndLightLogTexts) {
  PanelLog log;
  ASSERT_TRUE(InitialisePanel());
  // Called again with a known step, so that the logged line has fixed numbers: 66 frames, and the
  // step printed with six decimals.
  panel_.InitialisePanelTimer(0.03);
  Screen().LeftLights = 1;
  Release();
  Hold(kKeyClr);
  Release();
  const std::string text = log.Text();
  // These are substring checks on the whole log, so the order of the lines is not tested. The
  // spelling is part of the expected text.
  EXPECT_NE(text.find("CMcduPanel::InitialisePanelTimer->Seting HoldDown Timer to 66 based on 0.030000 DT"),
            std::string::npos);
  EXPECT_NE(text.find("##MCDU PANEL Top Left Light Requested On"), std::string::npos);
  EXPECT_NE(text.find("##MCDU PANEL All lights Requested Off from CLR press"), std::string::npos);
  EXPECT_NE(text.find("----------------------- 2 Request a CLR cmd to MCDU "), std::string::npos);
  EXPECT_NE(text.find("    <<<<<  2 Clr Pressed This Frame "), std::string::npos);
  EXPECT_NE(text.find("----------------------- 3 Clear Being Released "), std::string::npos);
  EXPECT_NE(text.find("----------------------- 3 Nothing being Pressed "), std::string::npos);
}

}  // namespace
}  // namespace mcdu_panel_test
