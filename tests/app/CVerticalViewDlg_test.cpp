// The vertical profile through the recording device context. The chart frame
// is 1193 x 512 px at the client origin: the baseline (0 ft) at y 472, the
// texts from y 537, 11 px per 1000 ft and 119 px between waypoints.
#include "app/CVerticalViewDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"
#include "platform/Application.h"
#include "platform/RecordingDeviceContext.h"

namespace {

using platform::RecordingDeviceContext;

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The index of the first call equal to `call` at or after `from`; -1 when none.
int IndexOf(const std::vector<std::string>& calls, const std::string& call, int from = 0) {
  for (size_t i = static_cast<size_t>(from); i < calls.size(); ++i) {
    if (calls[i] == call) return static_cast<int>(i);
  }
  return -1;
}

class VerticalViewTest : public testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }

  CWayPoint& Add(const char* name, double targetMetres, double estimatedMetres, int phase) {
    CWayPoint& waypoint = plan_.emplace_back();
    waypoint.SetName(name);
    waypoint.SetTgtAlt(targetMetres);
    waypoint.SetEstAlt(estimatedMetres);
    waypoint.SetPhase(phase);
    return waypoint;
  }
  void Show(int count) {
    dlg_.SetData(
        [this](int slot) -> CWayPoint* {
          maxSlotAsked_ = std::max(maxSlotAsked_, slot);
          return slot < static_cast<int>(plan_.size()) ? &plan_[static_cast<size_t>(slot)] : nullptr;
        },
        count);
    dlg_.OnInitDialog();
  }
  std::vector<std::string> Paint() {
    RecordingDeviceContext dc;
    dlg_.OnPaint(dc);
    return dc.Calls();
  }

  std::deque<CWayPoint> plan_;
  CVerticalViewDlg dlg_;
  int maxSlotAsked_ = -1;
};

TEST_F(VerticalViewTest, ThreeWaypointsDrawTheirStaircaseEstimatedLineTextsAndTicks) {
  CWayPoint& first = Add("BPK", 3100.0, 1600.0, POF_CLIMB);  // 10170 ft at y 361, 5249 ft at y 415
  first.SetVertSpeed(10.0);                                     // 1968 ft/min
  first.SetFob(50000.0);
  first.SetDistFromPrev(20000.0);  // 10.8 nm
  CWayPoint& second = Add("CPT", 10700.0, 0.0, POF_C_LEVEL);  // 35104 ft at y 86
  second.SetType(CLB_ACCELL_WAYPOINT);
  second.SetEstAltOfSpeedLimitPoint(9200.0);  // 30183 ft at y 140
  second.SetTgtMach(0.82);
  CWayPoint& third = Add("DVR", 0.0, 2000.0, POF_DESCENT);
  third.SetTgtAlt(2000.0, AT_ALT);  // 6561 ft at y 400, an AT constraint
  Show(3);
  const std::vector<std::string> calls = Paint();

  EXPECT_EQ(calls.front(), "FillRect(0,0,1193,512,0xFFFFFF)");
  EXPECT_TRUE(Has(calls, "SelectFont(Courier,80)"));  // 11 px: legible
  for (const char* text : {"TextOut(0,537,\"BPK\")", "TextOut(119,537,\"CPT\")", "TextOut(238,537,\"DVR\")",
                           "TextOut(5,356,\"10170\")", "TextOut(0,455,\"+1968 ft/min\")",
                           "TextOut(0,435,\"+5249 ft\")", "TextOut(0,562,\"FOB :  50\")",
                           "TextOut(0,577,\"DIST:    10 nm\")", "TextOut(238,370,\"AT\")",
                           "TextOut(243,390,\"6561\")"}) {
    EXPECT_TRUE(Has(calls, text)) << text;
  }
  // The constrained waypoint writes no plain target altitude; its box is magenta.
  EXPECT_FALSE(Has(calls, "TextOut(243,395,\"6561\")"));
  const int box = IndexOf(calls, "Rectangle(238,390,288,410)");
  ASSERT_GT(box, 1);
  EXPECT_EQ(calls[static_cast<size_t>(box - 2)], "SelectPen(solid,1,0xD30ED3)");
  // The speed-change point's magenta tick at its estimated altitude.
  const int tick = IndexOf(calls, "MoveTo(69,140)");
  ASSERT_GT(tick, 0);
  EXPECT_EQ(calls[static_cast<size_t>(tick - 1)], "SelectPen(solid,1,0xD30ED3)");
  EXPECT_EQ(calls[static_cast<size_t>(tick + 1)], "LineTo(169,140)");
  // The step at the Mach waypoint: 3 px wide, back to the first waypoint and
  // down to the third one's target.
  const int step = IndexOf(calls, "SelectPen(solid,3,0xFF0000)");
  ASSERT_GE(step, 0);
  const std::vector<std::string> staircase(calls.begin() + step + 1, calls.begin() + step + 5);
  EXPECT_EQ(staircase, (std::vector<std::string>{"MoveTo(119,86)", "LineTo(0,86)", "MoveTo(119,86)",
                                                 "LineTo(119,400)"}));
  EXPECT_EQ(calls[calls.size() - 2], "SelectPen(solid,1,0x6E6E6E)");
  EXPECT_EQ(calls.back(), "Polyline(0,415 119,140 238,400)");
}

TEST_F(VerticalViewTest, AStepAtACasTargetIsOnePixelWide) {
  Add("A", 3100.0, 1600.0, POF_CLIMB);
  Add("B", 10700.0, 9200.0, POF_C_LEVEL).SetTgtCasUnlimited(150.0);
  Add("C", 3100.0, 1600.0, POF_DESCENT);
  Show(3);
  const std::vector<std::string> calls = Paint();
  EXPECT_FALSE(Has(calls, "SelectPen(solid,3,0xFF0000)"));
  const int step = IndexOf(calls, "SelectPen(solid,1,0xFF0000)");
  ASSERT_GE(step, 0);
  EXPECT_EQ(calls[static_cast<size_t>(step + 1)], "MoveTo(119,86)");
  EXPECT_TRUE(Has(calls, "TextOut(119,549,\"IAS:  291.58\")"));  // 150 m/s in knots
}

TEST_F(VerticalViewTest, APlanOfMoreThanTwoHundredWaypointsDrawsTheFirstTwoHundred) {
  for (int i = 0; i < 249; ++i) Add("WPT", 3100.0, 1600.0, POF_CLIMB);
  Show(249);
  const std::vector<std::string> calls = Paint();
  EXPECT_EQ(maxSlotAsked_, 199);
  const std::string line = calls.back();
  ASSERT_EQ(line.rfind("Polyline(", 0), 0u);
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 200);
  EXPECT_NE(line.find(" 23681,415)"), std::string::npos);  // waypoint 199 at 199 x 119
}

TEST_F(VerticalViewTest, AnEmptyPlanLeavesTheChartUndrawn) {
  Show(0);
  EXPECT_TRUE(Paint().empty());
  EXPECT_EQ(maxSlotAsked_, -1);
}

TEST_F(VerticalViewTest, AMissingWaypointLiesOnTheBaseline) {
  Add("A", 3100.0, 1600.0, POF_CLIMB);
  Show(2);  // slot 1 delivers nothing
  EXPECT_EQ(Paint().back(), "Polyline(0,415 119,472)");
}

TEST_F(VerticalViewTest, ScrollingMovesTheChartAHundredPixelsAStep) {
  Add("A", 3100.0, 1600.0, POF_CLIMB);
  Show(1);
  auto* bar = dlg_.GetDialog().ItemAs<platform::ScrollBar>(profile_ids::kScrollBar);
  bar->Scroll(platform::ScrollAction::LineRight);
  EXPECT_EQ(dlg_.ScrollPosition(), 1);
  EXPECT_TRUE(Has(Paint(), "TextOut(-100,537,\"A\")"));
  bar->Scroll(platform::ScrollAction::LineLeft);
  bar->Scroll(platform::ScrollAction::LineLeft);  // not below 0
  EXPECT_EQ(dlg_.ScrollPosition(), 0);
  bar->DragThumbTo(100);
  EXPECT_EQ(dlg_.ScrollPosition(), 100);
  EXPECT_EQ(bar->Position(), 100);
  EXPECT_TRUE(Has(Paint(), "TextOut(-10000,537,\"A\")"));
  bar->Scroll(platform::ScrollAction::LineRight);  // not above 100
  EXPECT_EQ(dlg_.ScrollPosition(), 100);
}

TEST_F(VerticalViewTest, TheWindowPaintsTheChartWhite) {
  Add("A", 3100.0, 1600.0, POF_CLIMB);
  Add("B", 3100.0, 1600.0, POF_CLIMB);
  Show(2);
  EXPECT_TRUE(dlg_.PensCreated());
  EXPECT_EQ(dlg_.GetDialog().Caption(), "View Vertical Profile");
  // White under the frame's faint shading.
  const platform::ColourRef inside = dlg_.GetDialog().RenderedPixel(600, 250);
  EXPECT_GE(platform::RedOf(inside), 0xF0);
  EXPECT_GE(platform::GreenOf(inside), 0xF0);
  EXPECT_GE(platform::BlueOf(inside), 0xF0);
  EXPECT_LT(platform::GreenOf(dlg_.GetDialog().RenderedPixel(600, 600)), 0xF0);  // below the chart: the dialog's face
}

}  // namespace
