#include "banner/HalcrestIcon.h"

#include "platform/ColourRef.h"

namespace {

constexpr int kSize = 32;

}  // namespace

platform::Bitmap MakeHalcrestIcon() {
  const platform::ColourRef navy = platform::MakeColourRef(28, 40, 72);
  const platform::ColourRef white = platform::MakeColourRef(255, 255, 255);
  const platform::ColourRef grey = platform::MakeColourRef(150, 160, 180);
  const platform::ColourRef green = platform::MakeColourRef(0, 255, 0);
  platform::Bitmap icon(kSize, kSize, navy);
  icon.FillRect(4, 6, 24, 9, white);   // the program's name
  icon.FillRect(4, 12, 20, 14, grey);  // its status
  icon.FillRect(3, 19, 29, 27, white);  // the bar's frame
  icon.FillRect(4, 20, 28, 26, navy);
  icon.FillRect(5, 21, 20, 25, green);  // two thirds done
  return icon;
}
