#pragma once
// What the pixel tests read of a rendered image: the pixels of a colour in
// an area, the outline those pixels ink, the box they fill and a picture of
// them for failure messages. Shared by the MCDU screen and the ND map.
#include <gtest/gtest.h>

#include <string>

#include "platform/DrawingTypes.h"
#include "platform/Image.h"

class ScreenPixels {
 public:
  explicit ScreenPixels(const platform::Image& image) : image_(image) {}

  // Pixels of exactly the colour in the area.
  int Count(const platform::Rect& area, platform::ColourRef colour) const;
  // Pixels within 60 of the colour in every channel (the font's edges).
  int CountNear(const platform::Rect& area, platform::ColourRef colour) const;
  // The pixels of the colour in the cell are exactly the one-pixel border
  // of the outline (a box, or a ring at the screen's size), with black
  // inside it; the failure message pictures the cell.
  testing::AssertionResult InksOutline(const platform::Rect& cell, const platform::Rect& outline,
                                       platform::ColourRef colour) const;
  // The smallest box holding every pixel near the colour in the area (right
  // and bottom outside it); an empty box when there is none.
  platform::Rect InkBox(const platform::Rect& area, platform::ColourRef colour) const;
  // The area as text rows, '#' for a pixel of exactly the colour, '.' for
  // any other: for failure messages.
  std::string Picture(const platform::Rect& area, platform::ColourRef colour) const;

  static bool Near(platform::ColourRef pixel, platform::ColourRef colour);

 private:
  const platform::Image& image_;
};
