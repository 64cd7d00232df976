#include "app/PelmoraIcon.h"

#include "platform/ColourRef.h"

namespace {

constexpr int kSize = 32;

}  // namespace

platform::Bitmap MakePelmoraIcon() {
  const platform::ColourRef face = platform::MakeColourRef(70, 76, 84);
  const platform::ColourRef edge = platform::MakeColourRef(30, 32, 36);
  const platform::ColourRef key = platform::MakeColourRef(190, 192, 196);
  platform::Bitmap icon(kSize, kSize, platform::MakeColourRef(0, 0, 0));
  icon.FillRect(2, 0, 30, 32, edge);
  icon.FillRect(3, 1, 29, 31, face);
  icon.FillRect(5, 3, 27, 16, platform::MakeColourRef(0, 0, 0));           // the screen
  icon.FillRect(11, 4, 21, 5, platform::MakeColourRef(255, 255, 255));     // title
  icon.FillRect(7, 7, 16, 8, platform::MakeColourRef(0, 255, 0));          // data lines
  icon.FillRect(18, 7, 25, 8, platform::MakeColourRef(130, 230, 255));
  icon.FillRect(7, 10, 14, 11, platform::MakeColourRef(0, 255, 0));
  icon.FillRect(19, 10, 25, 11, platform::MakeColourRef(251, 168, 45));    // an amber box
  icon.FillRect(7, 13, 22, 14, platform::MakeColourRef(255, 255, 255));    // scratchpad
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int x = 5 + column * 5;
      const int y = 19 + row * 4;
      icon.FillRect(x, y, x + 3, y + 2, key);
    }
  }
  return icon;
}
