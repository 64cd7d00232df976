/*
 * Checks how an ECAM line is laid out and drawn, first through the call log of a recording device
 * context and at the end through the pixels of a real image. A test builds its data with Line,
 * places the line with Place and draws it; Written then reduces the log to position, text and
 * colour in drawing order. Placement has to come before drawing, because a line that was never
 * laid out draws nothing. The expected coordinates follow from the fixed text metrics and the
 * placement numbers, so changing either shifts them throughout.
 */
#include "ui/CDisplayEcamLine.h"

#include "BaseDisplayFixture.h"
#include "platform/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>

using ::testing::ElementsAre;
using platform::ColourRef;

namespace {

EcamLineData Line(const char* text, int colourCode, std::uint8_t attributes = 0) {
  EcamLineData data;
  std::strncpy(data.text, text, sizeof data.text - 1);
  data.colourCode = colourCode;
  data.attributes = attributes;
  return data;
}

// Every character 10 pixels wide, every text 20 pixels high. The line is
// placed as the main dialog places its status lines: width 80 %, x offset 2 %,
// y offset 2 %, at scale 0.45 from (390, 12): 288 pixels from x 397, y 19.
class EcamLineTest : public RecordedDisplay {
 protected:
  void SetUp() override {
    RecordedDisplay::SetUp();
    dc.SetFixedMetrics(10, 20);
  }

  // The length is set first, so the layout already knows the number of columns. 800 * 0.80 * 0.45
  // gives the 288 pixels they share.
  void Place(CDisplayEcamLine& line, int length) {
    line.SetLength(length);
    DisplayItemPlacementData p;
    p.width = 80;
    p.height = 0;
    p.xOffset = 2;
    p.yOffset = 2;
    p.scale = 0.45;
    p.originX = 390;
    p.originY = 12;
    p.display = &display;
    line.SetPlacement(&p);
    dc.Clear();
  }

  // "x,y,text,colour" of every text written, in order.
  std::vector<std::string> Written() const {
    std::vector<std::string> out;
    std::string colour = "?";
    for (const std::string& call : dc.Calls()) {
      // Remembers the latest colour, since a TextOut entry carries none. 14 is the length of
      // "SetTextColour(" and 15 adds the closing bracket, so "SetTextColour(0x00FF00)" leaves
      // "0x00FF00".
      if (call.rfind("SetTextColour(", 0) == 0) colour = call.substr(14, call.size() - 15);
      if (call.rfind("TextOut(", 0) == 0) out.push_back(call.substr(8, call.size() - 9) + "," + colour);
    }
    return out;
  }

  CDisplayEcamLine line;
};

TEST_F(EcamLineTest, LengthIsHeldWithinTheGrid) {
  line.SetLength(25);
  EXPECT_EQ(line.GetLength(), 24);
  line.SetLength(0);
  EXPECT_EQ(line.GetLength(), 1);
}

TEST_F(EcamLineTest, LayoutCutsTheWidthIntoColumns) {
  Place(line, 24);
  ASSERT_TRUE(line.IsLaidOut());
  EXPECT_EQ(line.GetColumnWidth(), 12);  // 288 / 24
  // Column 0 starts 2 pixels inside the left edge: 397 + 2 = 399. The maximum x adds one 10 pixel
  // character to the last column: 399 + 276 + 10 = 685.
  EXPECT_EQ(line.GetColumn(0), (platform::Point{399, 19}));
  EXPECT_EQ(line.GetColumn(23), (platform::Point{399 + 23 * 12, 19}));
  EXPECT_EQ(line.GetMaximumX(), 399 + 23 * 12 + 10);
  EXPECT_EQ(line.GetItemRect(), (platform::Rect{397, 19, 685, 39}));  // as high as the text
  EXPECT_EQ(CDisplayEcamLine::GetLineHeight(&display), 20);
  EXPECT_EQ(CDisplayEcamLine::GetLineHeight(nullptr), -1);
}

TEST_F(EcamLineTest, LineNeverLaidOutDrawsNothing) {
  const EcamLineData data = Line("ALT 35000", 4);
  line.DrawEcamLine(&data);
  EXPECT_TRUE(dc.Calls().empty());
}

// One colour code with the colour of its text and that of its underline and box. In the table
// below the two differ for code 3 alone.
struct ColourRow {
  int code;
  ColourRef text;
  ColourRef lines;
};

class EcamColours : public EcamLineTest, public ::testing::WithParamInterface<ColourRow> {};

TEST_P(EcamColours, TextAndLineColoursOfTheCode) {
  const ColourRow& row = GetParam();
  EXPECT_EQ(CDisplayEcamLine::TextColourOf(row.code), row.text);
  EXPECT_EQ(CDisplayEcamLine::LineColourOf(row.code), row.lines);
  Place(line, 24);
  const EcamLineData data = Line("GS 140", row.code);
  line.DrawEcamLine(&data);
  EXPECT_THAT(Written(), ElementsAre("399,19,\"GS 140\"," + platform::RecordingDeviceContext::FormatColour(row.text)));
}

INSTANTIATE_TEST_SUITE_P(Codes, EcamColours,
                         ::testing::Values(ColourRow{0, kColourBlack, kColourBlack}, ColourRow{1, kColourRed, kColourRed},
                                           ColourRow{2, kColourAmber, kColourAmber}, ColourRow{3, kColourCyan, kColourBlue},
                                           ColourRow{4, kColourGreen, kColourGreen}, ColourRow{5, kColourWhite, kColourWhite},
                                           ColourRow{6, kColourMagenta, kColourMagenta},
                                           ColourRow{7, kColourBlack, kColourBlack}),
                         [](const ::testing::TestParamInfo<ColourRow>& info) {
                           return "Code" + std::to_string(info.param.code);
                         });

TEST_F(EcamLineTest, ThreeDotsSplitTheLineWithADottedLeader) {
  Place(line, 24);
  // The label keeps the colour of code 4, while the value and the leader dots are cyan. The value
  // is written before the dots, so it comes second in the expected list.
  const EcamLineData data = Line("SEAT BELTS...ON", 4);
  line.DrawEcamLine(&data);
  // Right part at 685 - 20 - 5 = 660; leader from 399 + 100 + 11 = 510 in
  // steps of 11 while below 685 - 20 - 6 = 659.
  std::vector<std::string> expected = {"399,19,\"SEAT BELTS\",0x00FF00", "660,19,\"ON\",0xFFE682"};
  for (int x = 510; x < 659; x += 11) expected.push_back(std::to_string(x) + ",19,\".\",0xFFE682");
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(expected.size(), 2u + 14u);
}

TEST_F(EcamLineTest, LeaderStopsAtFiftyDots) {
  DisplayItemPlacementData p;
  p.width = 100;
  p.scale = 1.0;
  p.display = &display;
  line.SetLength(24);
  // The label "A" covers 2 to 12 and the first dot lies one step of 25 further, at 37; (762 - 37)
  // / 25 + 1 = 30 dots.
  line.SetPlacement(&p);  // 800 pixels wide: dots from 37 to 762, 25 apart
  dc.Clear();
  EcamLineData data = Line("A...B", 2);
  line.DrawEcamLineInColour(&data, kColourWhite);
  EXPECT_EQ(Written().size(), 2u + 30u);

  // At a scale that rounds the step to 0 the leader cannot run away.
  p.scale = 0.015;
  p.width = 1000;
  line.SetPlacement(&p);
  dc.Clear();
  line.DrawEcamLineInColour(&data, kColourWhite);
  EXPECT_EQ(Written().size(), 2u + 50u);
}

TEST_F(EcamLineTest, IndentMovesOneColumnButNotPastTheLastColumn) {
  Place(line, 24);
  const EcamLineData data = Line("FLAPS", 5, kEcamIndent);
  line.DrawEcamLine(&data);
  EXPECT_THAT(Written(), ElementsAre("411,19,\"FLAPS\",0xFFFFFF"));

  // The maximum x is now 399 + 0 + 10 = 409, while a full indent would reach 399 + 288 = 687, so
  // the text is held at 409.
  Place(line, 1);  // one column of 288 pixels: the indent would pass the maximum x
  dc.Clear();
  line.DrawEcamLine(&data);
  EXPECT_THAT(Written(), ElementsAre("409,19,\"FLAPS\",0xFFFFFF"));
}

TEST_F(EcamLineTest, CyanLineHasBlueUnderlineAndBox) {
  Place(line, 24);
  const EcamLineData data = Line("QNH 1013", 3, kEcamUnderline | kEcamBox);
  line.DrawEcamLine(&data);
  EXPECT_THAT(Written(), ElementsAre("399,19,\"QNH 1013\",0xFFE682"));
  // Underline under "QNH" at 9/10 of the text height, box around "1013", both
  // asked for in blue, which the drawing base draws with its cyan pen.
  EXPECT_EQ(CDisplayEcamLine::LineColourOf(3), kColourBlue);
  EXPECT_THAT(dc.CallsStartingWith("SelectPen"),
              ElementsAre("SelectPen(solid,1,0xFFE682)", "SelectPen(solid,1,0xFFE682)"));
  // The underline lies at 19 + 20 * 9 / 10 = 37 and runs 30 pixels, the width of "QNH". The four
  // lines of the box end where they began, at (429,19).
  EXPECT_THAT(dc.CallsStartingWith("MoveTo"), ElementsAre("MoveTo(399,37)", "MoveTo(429,19)"));
  EXPECT_THAT(dc.CallsStartingWith("LineTo"),
              ElementsAre("LineTo(429,37)", "LineTo(471,19)", "LineTo(471,39)", "LineTo(429,39)", "LineTo(429,19)"));
}

TEST_F(EcamLineTest, BoxNeedsAPartAfterTheFirstWord) {
  Place(line, 24);
  const EcamLineData data = Line("NOBLANK", 4, kEcamBox);
  line.DrawEcamLine(&data);
  EXPECT_TRUE(dc.CallsStartingWith("LineTo").empty());
}

TEST_F(EcamLineTest, TextIsCutAtTwentyThreeCharacters) {
  Place(line, 24);
  EcamLineData data;
  // With no zero byte in the array the drawing has to stop by count, not by looking for the end of
  // the text.
  std::memset(data.text, 'X', sizeof data.text);  // not even terminated
  data.colourCode = 4;
  line.DrawEcamLine(&data);
  EXPECT_THAT(Written(), ElementsAre("399,19,\"" + std::string(23, 'X') + "\",0x00FF00"));
}

TEST_F(EcamLineTest, BackgroundFillsTheLineFirst) {
  line.SetBackground(kColourGrey);
  Place(line, 24);
  const EcamLineData data = Line("HDG 270", 4);
  line.DrawEcamLine(&data);
  EXPECT_EQ(dc.CallsStartingWith("FillRect").front(), "FillRect(397,19,685,39,0x6E6E6E)");
}

TEST(EcamLineRendering, LineDrawnIntoAnImageShowsGreenTextAndCyanDots) {
  platform::EnsureApplication();
  platform::Image image(400, 60);
  CBaseDisplay display;
  display.SetDC(&image.Context());
  display.SetScale(1.0);
  CDisplayEcamLine line;
  DisplayItemPlacementData p;
  p.width = 45;
  p.scale = 1.0;
  p.originX = 10;
  p.originY = 10;
  p.display = &display;
  line.SetPlacement(&p);
  const EcamLineData data = Line("ALT...35000", 4);
  line.DrawEcamLine(&data);
  // Boxes (inclusive) of the pixels of one colour between two columns.
  struct Box {
    // Starts inverted, so the first matching pixel sets all four sides. If no pixel matches, right
    // stays at -1, which the assertions below test for.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  };
  const auto boxOf = [&image](ColourRef colour, int from, int to) {
    Box box;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = from; x < to; ++x) {
        if (image.PixelAt(x, y) != colour) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
    }
    return box;
  };
  // The green label starts the line; the cyan value ends 10 pixels before
  // its right edge, each within its measured width; cyan dots, low in the
  // line like full stops, fill the gap between them.
  const int right = line.GetItemRect().right;
  const int valueWidth = display.GetTextWidth(200, "35000");
  // Value and dots are both cyan, so the computed start of the value splits the search into two
  // areas.
  const int valueX = right - valueWidth - 10;
  const Box label = boxOf(kColourGreen, 0, 400);
  const Box value = boxOf(kColourCyan, valueX, 400);
  const Box dots = boxOf(kColourCyan, 0, valueX);
  ASSERT_GE(label.right, 0);
  ASSERT_GE(value.right, 0);
  ASSERT_GE(dots.right, 0);
  EXPECT_GE(label.left, 10);
  EXPECT_LE(label.right, 12 + display.GetTextWidth(200, "ALT"));
  EXPECT_LE(value.right, valueX + valueWidth);
  EXPECT_GE(value.right, valueX + valueWidth - 4);
  EXPECT_GT(dots.left, label.right);
  EXPECT_LT(dots.right, value.left);
  // y grows downwards, so a top beyond the middle of the label puts the dots in its lower half.
  EXPECT_GT(dots.top, (label.top + label.bottom) / 2);
}

}  // namespace
