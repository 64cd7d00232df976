/*
 * Paints the icon in layers on a sea-coloured bitmap: land, then the red route, then the white
 * waypoints. Later layers cover earlier ones, so the order matters.
 */
#include "routeviewer/TarnwickIcon.h"

#include <cstdlib>

#include "platform/ColourRef.h"

namespace {

constexpr int kSize = 32;

// Fills a disc: radius 1 gives a plus of five pixels, radius 2 gives thirteen.
void Dot(platform::Bitmap& icon, int cx, int cy, int radius, platform::ColourRef colour) {
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) icon.SetPixel(x, y, colour);
    }
  }
}

// A thick line between two points.
void Line(platform::Bitmap& icon, int x0, int y0, int x1, int y1, platform::ColourRef colour) {
  // One dot per pixel of the longer side leaves no gaps: from (5, 26) to (15, 14) takes 12 steps,
  // with step 6 at (10, 20). The end points must differ, because steps is the divisor.
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) Dot(icon, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, 1, colour);
}

}  // namespace

platform::Bitmap MakeTarnwickIcon() {
  const platform::ColourRef sea = platform::MakeColourRef(40, 80, 140);
  const platform::ColourRef land = platform::MakeColourRef(90, 140, 70);
  const platform::ColourRef red = platform::MakeColourRef(255, 0, 0);
  const platform::ColourRef white = platform::MakeColourRef(255, 255, 255);
  platform::Bitmap icon(kSize, kSize, sea);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // y / 2 drops the remainder, so (10, 9) is still sea and (10, 10) is land.
      if (x + y / 2 > 14 && x - y < 20) icon.SetPixel(x, y, land);
    }
  }
  Line(icon, 5, 26, 15, 14, red);
  Line(icon, 15, 14, 27, 6, red);
  for (auto [x, y] : {std::pair{5, 26}, std::pair{15, 14}, std::pair{27, 6}}) Dot(icon, x, y, 2, white);
  return icon;
}
