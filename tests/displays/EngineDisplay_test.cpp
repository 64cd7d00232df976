// The engine/warning display page on a recording context at the navigation
// display's scale: the layouts by engine type, the thrust-limit texts,
// "IDLE" with its flash, fuel on board and the items each layout draws.
#include <gtest/gtest.h>

#include <cstring>

#include "displays/EngineDisplay.h"
#include "tests/displays/EwdRecordedDisplay.h"
#include "ui/CockpitColours.h"

namespace {

// A page on the N1 layout of type 3 with both engines running normally, well above idle, and each
// value in state 0. Tests change single fields and draw another frame, so whatever differs comes
// from the field they touched.
class EwdPage : public EwdRecordedDisplay {
 protected:
  void SetUp() override {
    EwdRecordedDisplay::SetUp();
    Initialise(page);
    // Drops what setting up has drawn, so each test's recording starts with its own first frame.
    dc.Clear();
    EwdData& d = Data();
    d.EngineType = 3;
    for (int i = 0; i < 2; ++i) {
      d.N1[i] = {85.0f, 0};
      d.N2[i] = {95.0f, 0};
      d.Egt[i] = {600.0f, 0};
      d.FuelFlow[i] = {2500.0f, 0};
      d.Epr[i] = {1.4f, 0};
      d.EgtAmberLimit[i] = 900.0f;
      d.EgtRedLimit[i] = 1000.0f;
    }
    d.FuelOnBoard = {45670.0f, 0};
    // Five bytes, the four letters and the terminator.
    std::memcpy(d.LimitModeText, "TOGA", 5);
    d.LimitValue = 98.3f;
  }
  // Takes the page as an argument so that a test can set up a second one on the same context,
  // record and scale.
  void Initialise(EngineDisplay& p) {
    EwdInit init;
    init.scale = kScale;
    init.right = 360;
    init.bottom = 360;
    init.display = &display;
    init.record = record.get();
    p.Initialise(init);
  }
  EwdData& Data() { return record->EwdData; }
  void Frame() { page.Update(Data()); }
  // Sets both engines alike; with low N1 and some fuel flow this is what brings up "IDLE".
  void Idle(float n1, float ff) {
    for (int i = 0; i < 2; ++i) {
      Data().N1[i].Value = n1;
      Data().FuelFlow[i].Value = ff;
    }
  }

  EngineDisplay page;
};

TEST_F(EwdPage, NothingIsDrawnBeforeInitialise) {
  // Update must tolerate a page that was never given a display or a record.
  EngineDisplay fresh;
  fresh.Update(Data());
  EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(EwdPage, AnUnknownEngineTypeDrawsExactlyWhatTypeThreeDraws) {
  Frame();
  const std::vector<std::string> type3 = dc.Calls();
  // Guards the comparison below, which two nearly empty recordings would pass as well.
  ASSERT_GT(type3.size(), 100u);
  // A second page is used so that both recordings are first frames; what the first page remembers
  // from its own frame cannot affect the result.
  EngineDisplay other;
  Initialise(other);
  dc.Clear();
  Data().EngineType = 7;
  other.Update(Data());
  EXPECT_EQ(dc.Calls(), type3);
  EXPECT_FALSE(other.IsEprLayoutShown());
}

TEST_F(EwdPage, LayoutsDrawTheirOwnLegendsAndReadouts) {
  struct Row {
    int32_t type;
    bool epr;
    const char* has;       // texts that must be drawn
    const char* hasNot;
  };
  const Row rows[] = {
      {0, true, "N3", "N2"},   // the three-spool engine's N3 read-outs
      {2, true, "N2", "N3"},   // the bundled two-spool engine: N2 beside the gauges
      {1, false, "N2", "N3"},
      {3, false, "kg/hr", "KG/H"},
  };
  // One page runs through all types, so the layout has to follow the type from frame to frame
  // without being initialised again.
  for (const Row& r : rows) {
    dc.Clear();
    Data().EngineType = r.type;
    Frame();
    EXPECT_EQ(page.IsEprLayoutShown(), r.epr) << r.type;
    EXPECT_TRUE(HasText(r.has)) << r.type;
    EXPECT_FALSE(HasText(r.hasNot)) << r.type;
    EXPECT_EQ(HasText("EPR"), r.epr) << r.type;
    EXPECT_EQ(HasText("1.400"), r.epr) << r.type << ": the EPR read-out";
    EXPECT_TRUE(HasText("FOB :")) << r.type;
  }
}

TEST_F(EwdPage, IdleUsesStrictTestsAndTheThresholdOfTheEngineType) {
  struct Row {
    int32_t type;
    float n1;
    float ff;
    bool shown;
  };
  // N1 must be below the type's threshold plus one: 22 for type 3, 24 for type 1, 23 for type 2
  // and 25 for type 0. Equality is not idle, and neither is a fuel flow of exactly 10. Type 7
  // behaves as type 3 does.
  const Row rows[] = {
      {3, 22.0f, 500.0f, false},  // threshold + 1 exactly: not idle
      {3, 21.9f, 10.0f, false},   // fuel flow of exactly 10: not idle
      {3, 21.9f, 10.1f, true},    {7, 21.9f, 10.1f, true}, {1, 23.9f, 300.0f, true}, {1, 24.0f, 300.0f, false},
      {2, 22.9f, 300.0f, true},   {2, 23.0f, 300.0f, false}, {0, 24.9f, 300.0f, true}, {0, 25.0f, 300.0f, false},
  };
  for (const Row& r : rows) {
    dc.Clear();
    Data().EngineType = r.type;
    Idle(r.n1, r.ff);
    Frame();
    EXPECT_EQ(HasText("IDLE"), r.shown) << r.type << " " << r.n1 << " " << r.ff;
  }
}

TEST_F(EwdPage, IdleFlashesWithTheFlagForSixHundredCountsThenStays) {
  record->DisplayCounter = 1000;
  // A frame above idle is needed first, because such a frame sets the deadline from which the
  // flashing is timed.
  Idle(60.0f, 2000.0f);
  Frame();  // not idle: the deadline is the counter plus 600
  EXPECT_EQ(page.GetIdleDeadline(), 1600);
  Idle(20.0f, 400.0f);
  struct Row {
    int32_t counter;
    uint8_t flag;
    bool shown;
  };
  // Before 1600 the text shows only while the flag is clear; from 1600 itself it shows whatever
  // the flag is. The last rows also prove that idle frames do not push the deadline on, or 1600
  // would still be flashing.
  const Row rows[] = {{1000, 1, false}, {1001, 0, true}, {1599, 1, false}, {1600, 1, true}, {5000, 1, true}};
  for (const Row& r : rows) {
    dc.Clear();
    record->DisplayCounter = r.counter;
    record->FlashFlag = r.flag;
    Frame();
    EXPECT_EQ(HasText("IDLE"), r.shown) << r.counter << " flag " << int{r.flag};
  }
  // With nothing writing the counter or the flag, "IDLE" shows on every frame.
  record->DisplayCounter = 0;
  record->FlashFlag = 0;
  // The deadline becomes 0 + 600 and the counter never reaches it, so it is the clear flag that
  // keeps "IDLE" visible.
  Idle(60.0f, 2000.0f);
  Frame();
  Idle(20.0f, 400.0f);
  for (int i = 0; i < 3; ++i) {
    dc.Clear();
    Frame();
    EXPECT_TRUE(HasText("IDLE"));
  }
}

TEST_F(EwdPage, ThrustLimitTextsInTheN1FormWithFlex) {
  Data().FlexShown = 1;
  Data().FlexTemperature = 45.9f;
  Frame();
  const std::string texts = Coloured();
  // The limit 98.3 is drawn in two pieces, "98" and ".3", and the flex temperature loses its
  // fraction, 45.9 giving 45. The search string also fixes the order and colour of the pieces.
  EXPECT_NE(texts.find("TOGA@FFE682|98@00FF00|.3@00FF00|%@FFE682|45@00FF00|C@FFE682|"), std::string::npos) << texts;
  dc.Clear();
  Data().LimitDisplayState = 1;
  Frame();
  EXPECT_FALSE(HasText("TOGA"));
  EXPECT_FALSE(HasText("45"));
  EXPECT_FALSE(HasText("98"));
}

TEST_F(EwdPage, TheLimitStateHidesTheEprTextsButNotTheN1ModeBox) {
  Data().EngineType = 2;
  Data().N1ModeShown = 1;
  Data().LimitValue = 1.5f;
  Frame();
  std::string texts = Coloured();
  // In N1 mode the limit is padded, has one decimal and is followed by a percent sign. Without
  // that mode, further down, the same 1.5 is drawn as 1.500 with no percent sign.
  EXPECT_NE(texts.find("N1 MODE@FFFFFF|TOGA@FFE682|  1.5@00FF00|%@FFE682|"), std::string::npos) << texts;
  dc.Clear();
  Data().LimitDisplayState = 1;
  Frame();
  texts = Coloured();
  EXPECT_NE(texts.find("N1 MODE@FFFFFF|"), std::string::npos);
  EXPECT_EQ(texts.find("TOGA"), std::string::npos);
  const platform::Rect& box = page.GetModeBox();
  // The outline is recognised by the move to the box's top left corner, taken from the page and
  // not written here as pixels.
  const std::string outline = "MoveTo(" + std::to_string(box.left) + "," + std::to_string(box.top) + ")";
  EXPECT_EQ(CountCalls(outline), 1) << "the mode box outline";
  dc.Clear();
  Data().N1ModeShown = 0;
  Data().LimitDisplayState = 0;
  Frame();
  texts = Coloured();
  EXPECT_NE(texts.find("TOGA@FFE682|1.500@00FF00|"), std::string::npos) << texts;
  EXPECT_FALSE(HasText("N1 MODE"));
}

TEST_F(EwdPage, TheLimitModeTextIsCopiedWithinItsTenByteField) {
  // A full field runs on into the limit state: only nine characters are shown.
  std::memcpy(Data().LimitModeText, "ABCDEFGHIJ", 10);
  // State 0 keeps the limit texts visible, and it is also the value that follows the full text
  // field.
  Data().LimitDisplayState = 0;
  Frame();
  EXPECT_TRUE(HasText("ABCDEFGHI"));
  // The EPR layout draws the limit text too, so it must keep to the same bound.
  Data().EngineType = 2;
  dc.Clear();
  Frame();
  EXPECT_TRUE(HasText("ABCDEFGHI"));
}

TEST_F(EwdPage, FuelOnBoardWithoutDataShowsItsLegendsAlone) {
  Frame();
  std::string texts = Coloured();
  EXPECT_NE(texts.find("45670@00FF00|kg@FFE682|FOB :@FFFFFF|"), std::string::npos) << texts;
  dc.Clear();
  Data().FuelOnBoard = {0.0f, 1};
  Frame();
  texts = Coloured();
  EXPECT_NE(texts.find("|kg@FFE682|FOB :@FFFFFF|"), std::string::npos) << texts;
  const platform::Point number = page.GetAnchor(EngineDisplay::kFobNumber);
  // No text at all may start at the number's anchor, not even a blank one, which a search for
  // digits would miss.
  for (const DrawnText& t : Drawn()) EXPECT_FALSE(t.x == number.x && t.y == number.y) << t.text;
}

TEST_F(EwdPage, TheEprLayoutNeverShowsAvailAndAlphaFloorComesLast) {
  // Both flags stay set for the two frames, so the change from one layout to the other is the only
  // reason for a different result.
  Data().Avail[0] = Data().Avail[1] = 1;
  Data().EngineType = 3;
  Frame();
  int avail = 0;
  for (const DrawnText& t : Drawn()) avail += t.text == "AVAIL";
  EXPECT_EQ(avail, 2) << "white AVAIL on both N1 dials";
  dc.Clear();
  Data().EngineType = 2;
  Data().AlphaFloor = 1;
  Frame();
  avail = 0;
  // The colour is part of the count here: a white AVAIL left over from the N1 dials would not be
  // counted, and two green ones are required.
  for (const DrawnText& t : Drawn()) avail += t.text == "AVAIL" && t.colour == kColourGreen;
  EXPECT_EQ(avail, 2) << "green AVAIL on the EPR dials only";
  const std::vector<DrawnText> all = Drawn();
  ASSERT_FALSE(all.empty());
  // What is drawn last lies on top, so the text has to close the frame's drawing and not merely be
  // somewhere in it.
  EXPECT_EQ(all.back().text, "ALPHA FLOOR");
  EXPECT_EQ(all.back().colour, kColourAmber);
}

TEST_F(EwdPage, AnchorsAreScaledTermByTerm) {
  // 740 x 0.45 = 333, 50 x 0.45 = 22.5 -> 22, 5 x 0.45 = 2.25 -> 2.
  EXPECT_EQ(page.GetAnchor(EngineDisplay::kPercentN1).x, 333 + 22);
  EXPECT_EQ(page.GetAnchor(EngineDisplay::kPercentN1).y, 18 + 2);
  EXPECT_EQ(page.GetAnchor(EngineDisplay::kIdle).x, 180);
  // A11 = (333, 31 + 15): the mode box from 333 - 22 to 333 + 23, 46 - 40 to 46 + 13.
  const platform::Rect& box = page.GetModeBox();
  EXPECT_EQ(box.left, 311);
  EXPECT_EQ(box.right, 356);
  EXPECT_EQ(box.top, 6);
  EXPECT_EQ(box.bottom, 59);
  const platform::Rect& inner = page.GetInnerModeBox();
  // The expected edges are written as outer edge plus inset: 311, 358, 19 and 50. The right edge
  // lies two pixels beyond the outer box's 356, so the inner box is not contained in the outer
  // one.
  EXPECT_EQ(inner.left, 311 - 0);
  EXPECT_EQ(inner.right, 356 + 2);
  EXPECT_EQ(inner.top, 6 + 13);
  EXPECT_EQ(inner.bottom, 59 - 9);
}

}  // namespace
