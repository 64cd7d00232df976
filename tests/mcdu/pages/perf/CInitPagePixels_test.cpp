// INIT rendered by the panel's screen drawing into an offscreen image at the
// main dialog's layout: the amber outline of an entry box, a light-blue
// bracket of the secondary page, the white slew marker and the title arrow.
#include <memory>

#include "tests/mcdu/pages/perf/CInitPageTestSupport.h"
#include "tests/support/McduScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

using platform::ColourRef;

constexpr int kTop = McduScreenPixels::kScreen.top;

class InitPixelTest : public InitPageTest {
 protected:
  void SetUp() override {
    InitPageTest::SetUp();
    pixels_ = std::make_unique<McduScreenPixels>(driver_.Panel(), driver_.Shared());
  }
  void TearDown() override { pixels_.reset(); }
  void Draw() { pixels_->Draw(); }
  ColourRef PixelAt(int x, int y) const { return pixels_->PixelAt(x, y); }
  // Pixels of exactly the colour in the rectangle.
  int Count(int x0, int y0, int x1, int y1, ColourRef colour) const { return pixels_->Count({x0, y0, x1, y1}, colour); }
  // The cell of a label row character, as the drawing places it.
  int LabelCount(int row, int column, ColourRef colour) const {
    return pixels_->Count(pixels_->LabelCell(row, column), colour);
  }

  std::unique_ptr<McduScreenPixels> pixels_;
};

TEST_F(InitPixelTest, EmptyPrimaryDrawsAmberBoxesAndTheTitleArrow) {
  ShowInit();
  Draw();
  CMcduPanel& panel = driver_.Panel();
  const int box = panel.GetBoxSize();
  ASSERT_GT(box, 2);
  const platform::Point cell = panel.GetCellPosition(0, 0);
  EXPECT_EQ(PixelAt(cell.x, cell.y + 1 + box / 2), kColourAmber);                // left edge
  EXPECT_EQ(PixelAt(cell.x + box / 2, cell.y + 1 + box / 2), kColourBlack);      // inside
  const platform::Point from = panel.GetCellPosition(0, 15);
  EXPECT_EQ(PixelAt(from.x, from.y + 1 + box / 2), kColourAmber);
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
  EXPECT_EQ(PixelAt(open.x + 1, open.y + 1 + box / 2), kColourLightBlue);
  const platform::Point flight = panel.GetCellPosition(2, 0);
  EXPECT_EQ(PixelAt(flight.x + 1, flight.y + 1 + box / 2), kColourLightBlue);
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
