#include "platform/RecordingDeviceContext.h"

#include "platform/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::RecordingDeviceContext;
using ::testing::ElementsAre;

TEST(RecordingDeviceContext, LogsCallsAndKeepsSelections) {
  platform::EnsureApplication();
  RecordingDeviceContext dc;
  const auto previous = dc.SelectPen({platform::PenStyle::Solid, 3, 0x00FF00});
  EXPECT_EQ(previous.colour, 0u);
  dc.SelectBrush({0x0000FF});
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  dc.SelectFont(platform::Font::FromPointSize(210, "Arial"));
  dc.TextOut(5, 6, "AB");
  EXPECT_EQ(dc.CurrentPen().width, 3);
  EXPECT_EQ(dc.CurrentPosition(), (platform::Point{3, 4}));
  EXPECT_THAT(dc.Calls(), ElementsAre("SelectPen(solid,3,0x00FF00)", "SelectBrush(0x0000FF)", "MoveTo(1,2)",
                                      "LineTo(3,4)", "SelectFont(Arial,210)", "TextOut(5,6,\"AB\")"));
  // 28-pixel font: 14 pixels a character, 28 high.
  EXPECT_EQ(dc.TextExtent("AB"), (platform::Size{28, 28}));
  dc.SetFixedMetrics(10, 16);
  EXPECT_EQ(dc.TextExtent("ABC"), (platform::Size{30, 16}));
  EXPECT_EQ(dc.CallsStartingWith("TextOut").size(), 1u);
}
