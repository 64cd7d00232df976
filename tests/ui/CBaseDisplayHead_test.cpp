/*
 * Checks the head's unit mask, aircraft fit, percent placement, frame timer and shared record by
 * plain calls, and its debug drawing by reading back recorded device calls. The drawing tests
 * share a fixture that gives the head a display and a 50 x 25 rectangle, then compare the text of
 * what reached dc. The clock and the shared record are set outside the head object, so the tests
 * that install them set null again before their local objects go away.
 */
#include "ui/CBaseDisplayHead.h"

#include "BaseDisplayFixture.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::ElementsAre;

namespace {

struct UnitRow {
  const char* name;
  int unit;
  int mask;
  bool selected;
};

class HeadUnits : public ::testing::TestWithParam<UnitRow> {};

TEST_P(HeadUnits, UnitSelectedByItsMaskBit) {
  CBaseDisplayHead head;
  head.SetDisplayUnit(GetParam().unit);
  EXPECT_EQ(head.IsUnitSelected(GetParam().mask), GetParam().selected);
}

// A unit is selected when bit number unit is set in the mask: unit 3 needs 8, which 15 contains
// and 7 does not. Units 6 and -1 fail even with mask -1, where all bits are set, so the unit's
// range counts before the mask does.
INSTANTIATE_TEST_SUITE_P(Masks, HeadUnits,
                         ::testing::Values(UnitRow{"ThreeInEight", 3, 8, true}, UnitRow{"ThreeInFifteen", 3, 15, true},
                                           UnitRow{"ThreeNotInSeven", 3, 7, false}, UnitRow{"ZeroInOne", 0, 1, true},
                                           UnitRow{"FiveInThirtyTwo", 5, 32, true},
                                           UnitRow{"SixNeverSelected", 6, 64, false},
                                           UnitRow{"SixNotInAll", 6, -1, false},
                                           UnitRow{"NegativeNeverSelected", -1, -1, false}),
                         [](const ::testing::TestParamInfo<UnitRow>& info) { return std::string(info.param.name); });

TEST(DisplayHead, AircraftFitSetsTheNarrowBodyFamily) {
  CBaseDisplayHead head;
  EXPECT_FALSE(head.IsA320Family());
  for (int fit : {10, 13}) {
    head.SetAircraftFit(fit);
    EXPECT_TRUE(head.IsA320Family()) << fit;
  }
  // The two loops straddle both ends of the range: 10 and 13 belong to it, 9 and 14 lie just
  // outside.
  for (int fit : {9, 14}) {
    head.SetAircraftFit(fit);
    EXPECT_FALSE(head.IsA320Family()) << fit;
  }
}

TEST(DisplayHead, PlacementInPercentOfTheHead) {
  CBaseDisplayHead head;
  head.SetHeadRect({387, 100, 688, 300});
  EXPECT_EQ(head.GetHeadWidth(), 301);
  // Percent positions are cut to whole pixels: 387 + 85 % of 301 = 642.85 gives 642, and 100 + 95
  // % of 200 gives 290.
  EXPECT_EQ(head.PercentX(85.0), 642);
  EXPECT_EQ(head.PercentY(95.0), 290);
  head.SetLayoutPoint();
  EXPECT_EQ(head.GetLayoutPoint(), (platform::Point{642, 290}));
}

TEST(DisplayHead, FrameTimerUsesTheCounterPeriod) {
  platform::ManualClock clock;
  platform::SetClock(&clock);
  CBaseDisplayHead head;
  // The period already matches the clock right after construction, so the clock has to be
  // installed before the head is built.
  EXPECT_DOUBLE_EQ(head.GetCounterPeriod(), 1.0 / static_cast<double>(clock.CounterFrequency()));
  head.StampFrameStart();
  clock.Advance(0.004);
  head.StampFrameEnd();
  head.EndFrame();
  EXPECT_NEAR(head.GetFrameSeconds(), 0.004, 1e-9);
  platform::SetClock(nullptr);
}

TEST(DisplayHead, SharedRecordGetters) {
  CBaseDisplayHead::SetSharedRecord(nullptr);
  EXPECT_EQ(CBaseDisplayHead::GetSharedCounter(), 0);
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  record->DisplayCounter = 123456;
  record->FlashFlag = 1;
  record->AdvisoryFlag = 2;
  CBaseDisplayHead::SetSharedRecord(record.get());
  EXPECT_EQ(CBaseDisplayHead::GetSharedCounter(), 123456);
  EXPECT_EQ(CBaseDisplayHead::GetSharedFlag(), 1);
  EXPECT_EQ(CBaseDisplayHead::GetSharedFlag2(), 2);
  // The record is freed when the test ends, so the class-wide pointer is dropped first.
  CBaseDisplayHead::SetSharedRecord(nullptr);
}

class DrawnHead : public RecordedDisplay {
 protected:
  void SetUp() override {
    RecordedDisplay::SetUp();
    head.SetDisplay(&display);
    head.SetHeadRect({10, 20, 60, 45});
  }
  CBaseDisplayHead head;
};

TEST_F(DrawnHead, GridWiderThanTheHeadDrawsItsLeftAndTopEdges) {
  head.DrawDebugGrid(100);
  EXPECT_THAT(dc.CallsStartingWith("MoveTo"), ElementsAre("MoveTo(10,20)", "MoveTo(10,20)"));
  EXPECT_THAT(dc.CallsStartingWith("LineTo"), ElementsAre("LineTo(10,45)", "LineTo(60,20)"));
  dc.Clear();
  // Spacing 0 must draw nothing, and dc is cleared first so that the earlier lines don't count.
  head.DrawDebugGrid(0);
  EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(DrawnHead, GridStepsAcrossTheHead) {
  head.DrawDebugGrid(25);  // x 10, 35, 60; y 20, 45
  // Lines on the far edges are included: 10 + 2 * 25 = 60 is the right edge and 20 + 25 = 45 the
  // bottom. Verticals come first.
  EXPECT_THAT(dc.CallsStartingWith("MoveTo"),
              ElementsAre("MoveTo(10,20)", "MoveTo(35,20)", "MoveTo(60,20)", "MoveTo(10,20)", "MoveTo(10,45)"));
}

TEST_F(DrawnHead, DebugShapes) {
  head.FillRectRed();
  head.DrawRedFrame();
  head.DrawGreenDiagonal();
  EXPECT_EQ(dc.CallsStartingWith("FillRect").front(), "FillRect(10,20,60,45,0x0000FF)");
  EXPECT_THAT(dc.CallsStartingWith("SelectPen"),
              ElementsAre("SelectPen(solid,1,0x0000FF)", "SelectPen(solid,1,0x00FF00)"));
  // The diagonal keeps 10 pixels inside the head, from (10 + 10, 45 - 10) up to (60 - 10, 20 +
  // 10).
  EXPECT_EQ(dc.CallsStartingWith("MoveTo").back(), "MoveTo(20,35)");
  EXPECT_EQ(dc.CallsStartingWith("LineTo").back(), "LineTo(50,30)");
}

}  // namespace
