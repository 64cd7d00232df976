#include "tests/support/McduScreenPixels.h"

#include <cstdlib>

#include "lib/ViewInitialise.h"
#include "mcdu/CMcduPanel.h"
#include "ui/CockpitColours.h"

namespace {
// The main dialog's row centres of the MCDU screen.
constexpr McduFixedRowRecord kDialogRows = {40, 77, 98, 120, 142, 164, 187, 0, 203, 0};
constexpr double kDialogScale = 0.45;
constexpr int kNear = 60;

bool Near(platform::ColourRef pixel, platform::ColourRef colour) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
    if (std::abs(d) >= kNear) return false;
  }
  return true;
}
}  // namespace

McduScreenPixels::McduScreenPixels(CMcduPanel& panel, OV_P_0001_02_genericSim& record) : panel_(panel) {
  image_.Fill(kColourWhite);
  display_.SetDC(&image_.Context());
  display_.SetScale(kDialogScale);
  panel_.SetFixedRowPositions(kDialogRows);
  panel_.SetDisplayScale({kDialogScale, kScreen.left, kScreen.top, kScreen.right, kScreen.bottom, &display_, &record});
}

McduScreenPixels::~McduScreenPixels() {
  panel_.SetDisplayScale({kDialogScale, kScreen.left, kScreen.top, kScreen.right, kScreen.bottom, nullptr, nullptr});
  // The start-up messages of the display set-up went to the shared record.
  ViewInitialise::SetRecord(nullptr);
}

void McduScreenPixels::Draw() {
  image_.Fill(kColourWhite);
  panel_.DrawScreen();
}

platform::Rect McduScreenPixels::DataCell(int row, int column) const {
  const platform::Point at = panel_.GetCellPosition(row, column);
  return {at.x, at.y, at.x + panel_.GetColumnWidth(), at.y + panel_.GetLargeHeight()};
}

platform::Rect McduScreenPixels::LabelCell(int row, int column) const {
  const platform::Point at = panel_.GetCellPosition(row, column);
  return {at.x, at.y - panel_.GetSmallHeight(), at.x + panel_.GetColumnWidth(), at.y};
}

int McduScreenPixels::Count(const platform::Rect& area, platform::ColourRef colour) const {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += image_.PixelAt(x, y) == colour ? 1 : 0;
  }
  return n;
}

int McduScreenPixels::CountNear(const platform::Rect& area, platform::ColourRef colour) const {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += Near(image_.PixelAt(x, y), colour) ? 1 : 0;
  }
  return n;
}

testing::AssertionResult McduScreenPixels::InksOutline(const platform::Rect& cell, const platform::Rect& outline,
                                                       platform::ColourRef colour) const {
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      const bool within = x >= outline.left && x < outline.right && y >= outline.top && y < outline.bottom;
      const bool border =
          within && (x == outline.left || x == outline.right - 1 || y == outline.top || y == outline.bottom - 1);
      const platform::ColourRef pixel = image_.PixelAt(x, y);
      const bool good = border ? pixel == colour : (within ? pixel == kColourBlack : pixel != colour);
      if (!good) {
        return testing::AssertionFailure() << "pixel (" << x - cell.left << ", " << y - cell.top
                                           << ") of the cell; the colour's pixels:\n"
                                           << Picture(cell, colour);
      }
    }
  }
  return testing::AssertionSuccess();
}

std::string McduScreenPixels::Picture(const platform::Rect& area, platform::ColourRef colour) const {
  std::string text;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) text += image_.PixelAt(x, y) == colour ? '#' : '.';
    text += '\n';
  }
  return text;
}
