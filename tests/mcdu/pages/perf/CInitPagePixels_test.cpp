// INIT rendered by the panel's screen drawing into an offscreen image at the
// main dialog's layout: the amber outline of an entry box, a light-blue
// bracket of the secondary page, the white slew marker and the title arrow.
#include "lib/ViewInitialise.h"
#include "platform/Image.h"
#include "tests/mcdu/pages/perf/CInitPageTestSupport.h"
#include "ui/BaseDisplay.h"
#include "ui/CockpitColours.h"

namespace {

using platform::ColourRef;

constexpr McduFixedRowRecord kDialogRows = {40, 77, 98, 120, 142, 164, 187, 0, 203, 0};
constexpr int kLeft = 434;
constexpr int kTop = 199;
constexpr int kRight = 650;
constexpr int kBottom = 381;

class InitPixelTest : public InitPageTest {
 protected:
  void SetUp() override {
    InitPageTest::SetUp();
    image_.Fill(kColourWhite);
    display_.SetDC(&image_.Context());
    display_.SetScale(0.45);
    CMcduPanel& panel = driver_.Panel();
    panel.SetFixedRowPositions(kDialogRows);
    panel.SetDisplayScale({0.45, kLeft, kTop, kRight, kBottom, &display_, &driver_.Shared()});
  }
  void TearDown() override {
    driver_.Panel().SetDisplayScale({0.45, kLeft, kTop, kRight, kBottom, nullptr, nullptr});
    ViewInitialise::SetRecord(nullptr);
  }
  void Draw() {
    image_.Fill(kColourWhite);
    driver_.Panel().DrawScreen();
  }
  // Pixels of exactly the colour in the rectangle.
  int Count(int x0, int y0, int x1, int y1, ColourRef colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += image_.PixelAt(x, y) == colour ? 1 : 0;
    }
    return n;
  }
  // The cell of a label row character, as the drawing places it.
  int LabelCount(int row, int column, ColourRef colour) {
    const platform::Point at = driver_.Panel().GetCellPosition(row, column);
    const int small = driver_.Panel().GetSmallHeight();
    return Count(at.x, at.y - small, at.x + driver_.Panel().GetColumnWidth(), at.y, colour);
  }

  platform::Image image_{700, 420};
  CBaseDisplay display_;
};

TEST_F(InitPixelTest, EmptyPrimaryDrawsAmberBoxesAndTheTitleArrow) {
  ShowInit();
  Draw();
  CMcduPanel& panel = driver_.Panel();
  const int box = panel.GetBoxSize();
  ASSERT_GT(box, 2);
  const platform::Point cell = panel.GetCellPosition(0, 0);
  EXPECT_EQ(image_.PixelAt(cell.x, cell.y + 1 + box / 2), kColourAmber);                // left edge
  EXPECT_EQ(image_.PixelAt(cell.x + box / 2, cell.y + 1 + box / 2), kColourBlack);      // inside
  const platform::Point from = panel.GetCellPosition(0, 15);
  EXPECT_EQ(image_.PixelAt(from.x, from.y + 1 + box / 2), kColourAmber);
  EXPECT_EQ(Count(cell.x, cell.y, cell.x + 12 * panel.GetColumnWidth(), cell.y + box + 2, kColourLightBlue), 0);
  // The right arrow at title column 23, white; nothing right of "INIT" else.
  const int x23 = panel.GetCellPosition(0, 23).x;
  EXPECT_GT(Count(x23, kTop, x23 + panel.GetColumnWidth(), kTop + 14, kColourWhite), 5);
  const int x20 = panel.GetCellPosition(0, 20).x;
  EXPECT_EQ(Count(x20, kTop, x23, kTop + 14, kColourWhite), 0);
}

TEST_F(InitPixelTest, EmptySecondaryDrawsLightBlueBrackets) {
  ShowSecInit();
  Draw();
  CMcduPanel& panel = driver_.Panel();
  const int box = panel.GetBoxSize();
  const platform::Point open = panel.GetCellPosition(0, 0);
  EXPECT_EQ(image_.PixelAt(open.x + 1, open.y + 1 + box / 2), kColourLightBlue);
  const platform::Point flight = panel.GetCellPosition(2, 0);
  EXPECT_EQ(image_.PixelAt(flight.x + 1, flight.y + 1 + box / 2), kColourLightBlue);
  EXPECT_EQ(Count(open.x, open.y, open.x + 10 * panel.GetColumnWidth(), open.y + box + 2, kColourAmber), 0);
}

TEST_F(InitPixelTest, SlewMarkerIsWhiteBesideTheSelectedCoordinate) {
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  SetIrsAligning(true);
  ASSERT_TRUE(driver_.Press("4L"));
  Draw();
  EXPECT_GE(LabelCount(3, 4, kColourWhite), 4);
  EXPECT_EQ(LabelCount(3, 18, kColourWhite), 0);
  ASSERT_TRUE(driver_.Press("4R"));
  Draw();
  EXPECT_EQ(LabelCount(3, 4, kColourWhite), 0);
  EXPECT_GE(LabelCount(3, 18, kColourWhite), 4);
  // No marker once the prompt is gone.
  SetIrsAligning(false);
  driver_.Wait(2);
  Draw();
  EXPECT_EQ(LabelCount(3, 18, kColourWhite), 0);
}

}  // namespace
