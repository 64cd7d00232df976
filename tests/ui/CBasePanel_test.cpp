/*
 * Checks a panel's defaults, limits and hit test, then how a screen position relates the mouse to
 * a control. The shared record, mouse and picture size are set through static calls, so they
 * outlive the object that a test builds. Tests therefore set the values they need, or reset them,
 * before reading.
 */
#include "ui/CBasePanel.h"

#include "ui/CScreenPosition.h"

#include <gtest/gtest.h>

namespace {

TEST(BasePanel, ConstructedDefaults) {
  CBasePanel panel("%Z% NavPanel OV-1 NavPanel $Revision: 1.3 $", "%Z% NavPanel OV-1 NavPanel $Revision: 1.1 $");
  EXPECT_DOUBLE_EQ(panel.GetScale(), 1.0);
  EXPECT_FALSE(panel.IsInputMode());
  EXPECT_EQ(panel.GetAircraftFit(), 9);
  // Starts at (1, 1) so that the expected (0, 0) proves GetOrigin wrote to it.
  platform::Point origin{1, 1};
  panel.GetOrigin(&origin);
  EXPECT_EQ(origin, (platform::Point{0, 0}));
}

TEST(BasePanel, ScaleIsHeldWithinItsRange) {
  CBasePanel panel;
  panel.SetScale(0.05);
  EXPECT_DOUBLE_EQ(panel.GetScale(), 0.1);
  panel.SetScale(7.0);
  EXPECT_DOUBLE_EQ(panel.GetScale(), 5.0);
  panel.SetScale(0.45);
  EXPECT_DOUBLE_EQ(panel.GetScale(), 0.45);
}

TEST(BasePanel, InsideIncludesTheEdges) {
  CBasePanel panel;
  const platform::Rect rect{10, 20, 30, 40};
  panel.SetRect(&rect);
  EXPECT_TRUE(panel.IsInside(10, 20));
  EXPECT_TRUE(panel.IsInside(30, 40));
  EXPECT_FALSE(panel.IsInside(31, 40));
  EXPECT_FALSE(panel.IsInside(10, 19));
}

TEST(BasePanel, DefaultConstructionClearsTheSharedRecord) {
  // A made-up address is enough, as the test compares the pointer and never reads through it.
  auto* record = reinterpret_cast<OV_P_0001_02_genericSim*>(0x1000);
  // Built before the record is set, because default construction would clear it again. The
  // constructor with two idents leaves it alone.
  CBasePanel setter;
  CBasePanel::SetSharedRecord(record);
  CBasePanel named("a b", "c d");
  EXPECT_EQ(CBasePanel::GetSharedRecord(), record);
  CBasePanel second;
  EXPECT_EQ(CBasePanel::GetSharedRecord(), nullptr);
}

TEST(BasePanel, BaseBindsNoFitAndStoresTheFit) {
  CBasePanel panel;
  for (int fit = 5; fit <= 13; ++fit) {
    panel.SetAircraftFit(fit);
    EXPECT_EQ(panel.GetAircraftFit(), fit);
    EXPECT_FALSE(panel.BindRecordBlocks()) << fit;
  }
}

TEST(ScreenPosition, MouseRelativeToTheControl) {
  CScreenPosition control;
  control.SetPosition(100, 50);
  CScreenPosition::SetMouse(0, 0, 130, 70);
  platform::Point p;
  control.GetMouseRelative(&p);
  EXPECT_EQ(p, (platform::Point{30, 20}));
  // The first pair is added to the second: 130 + 5 and 70 - 5 give (135, 65), and taking off the
  // control's (100, 50) leaves (35, 15).
  CScreenPosition::SetMouse(5, -5, 130, 70);
  control.GetMousePoint(&p);
  EXPECT_EQ(p, (platform::Point{135, 65}));
  control.GetMouseRelative(&p);
  EXPECT_EQ(p, (platform::Point{35, 15}));
  CScreenPosition::SetPictureSize(1024, 768);
  EXPECT_EQ(CScreenPosition::GetPictureWidth(), 1024);
  CScreenPosition::ResetClassWide();
  control.GetMousePoint(&p);
  EXPECT_EQ(p, (platform::Point{0, 0}));
  EXPECT_EQ(CScreenPosition::GetPictureHeight(), 0);
}

}  // namespace
