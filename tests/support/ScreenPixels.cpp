#include "tests/support/ScreenPixels.h"

#include <algorithm>
#include <cstdlib>

#include "ui/CockpitColours.h"

namespace {
constexpr int kNear = 60;
}  // namespace

bool ScreenPixels::Near(platform::ColourRef pixel, platform::ColourRef colour) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
    if (std::abs(d) >= kNear) return false;
  }
  return true;
}

int ScreenPixels::Count(const platform::Rect& area, platform::ColourRef colour) const {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += image_.PixelAt(x, y) == colour ? 1 : 0;
  }
  return n;
}

int ScreenPixels::CountNear(const platform::Rect& area, platform::ColourRef colour) const {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += Near(image_.PixelAt(x, y), colour) ? 1 : 0;
  }
  return n;
}

testing::AssertionResult ScreenPixels::InksOutline(const platform::Rect& cell, const platform::Rect& outline,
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

platform::Rect ScreenPixels::InkBox(const platform::Rect& area, platform::ColourRef colour) const {
  platform::Rect box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!Near(image_.PixelAt(x, y), colour)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  if (box.left >= box.right) return {};
  return box;
}

std::string ScreenPixels::Picture(const platform::Rect& area, platform::ColourRef colour) const {
  std::string text;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) text += image_.PixelAt(x, y) == colour ? '#' : '.';
    text += '\n';
  }
  return text;
}
