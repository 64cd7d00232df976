#include "feeder/VostrelIcon.h"

#include <cmath>

#include "platform/ColourRef.h"

platform::Bitmap MakeVostrelIcon() {
  constexpr int kSize = 32;
  constexpr double kCentreX = 7.5;
  constexpr double kCentreY = 24.5;
  const platform::ColourRef navy = platform::MakeColourRef(28, 40, 72);
  const platform::ColourRef green = platform::MakeColourRef(0, 255, 0);
  const platform::ColourRef white = platform::MakeColourRef(255, 255, 255);
  platform::Bitmap icon(kSize, kSize, navy);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x + 0.5 - kCentreX;
      const double dy = kCentreY - (y + 0.5);
      const double distance = std::hypot(dx, dy);
      if (distance <= 3.5) {
        icon.SetPixel(x, y, green);  // the aircraft's position
      } else if (dx >= 0.0 && dy >= 0.0) {
        // Quarter rings towards the upper right, 1.5 pixels thick.
        for (double radius : {9.0, 15.0, 21.0}) {
          if (std::fabs(distance - radius) <= 0.9) icon.SetPixel(x, y, white);
        }
      }
    }
  }
  return icon;
}
