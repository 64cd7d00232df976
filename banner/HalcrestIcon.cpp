#include "banner/HalcrestIcon.h"

#include "platform/ColourRef.h"

namespace {

constexpr int kSize = 32;

void Fill(platform::Bitmap& icon, int left, int top, int right, int bottom, platform::ColourRef colour) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) icon.SetPixel(x, y, colour);
  }
}

}  // namespace

platform::Bitmap MakeHalcrestIcon() {
  const platform::ColourRef navy = platform::MakeColourRef(28, 40, 72);
  const platform::ColourRef white = platform::MakeColourRef(255, 255, 255);
  const platform::ColourRef grey = platform::MakeColourRef(150, 160, 180);
  const platform::ColourRef green = platform::MakeColourRef(0, 255, 0);
  platform::Bitmap icon(kSize, kSize, navy);
  Fill(icon, 4, 6, 24, 9, white);   // the program's name
  Fill(icon, 4, 12, 20, 14, grey);  // its status
  Fill(icon, 3, 19, 29, 27, white);  // the bar's frame
  Fill(icon, 4, 20, 28, 26, navy);
  Fill(icon, 5, 21, 20, 25, green);  // two thirds done
  return icon;
}
