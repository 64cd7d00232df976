#pragma once
// The MCDU screen drawn by the panel's own screen drawing into an offscreen
// image at the main dialog's layout (scale 0.45, screen rectangle
// (434,199)-(650,381), the dialog's fixed row centres), and what the pixel
// tests read of it: the cells as the drawing places them, the pixels of a
// colour in an area and the outline those pixels ink.
#include <gtest/gtest.h>

#include <string>

#include "platform/DrawingTypes.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

class CMcduPanel;
struct OV_P_0001_02_genericSim;

class McduScreenPixels {
 public:
  // The screen rectangle on the main dialog's picture.
  static constexpr platform::Rect kScreen{434, 199, 650, 381};

  // Gives the panel the image's drawing object and the dialog's layout.
  McduScreenPixels(CMcduPanel& panel, OV_P_0001_02_genericSim& record);
  // Takes the drawing object back from the panel, which outlives it.
  ~McduScreenPixels();
  McduScreenPixels(const McduScreenPixels&) = delete;
  McduScreenPixels& operator=(const McduScreenPixels&) = delete;

  // The image filled white, then the panel's screen drawn into it.
  void Draw();
  platform::ColourRef PixelAt(int x, int y) const { return image_.PixelAt(x, y); }

  // A cell of data row 0..5 at the large characters' height, and of the
  // label row above it at the small height.
  platform::Rect DataCell(int row, int column) const;
  platform::Rect LabelCell(int row, int column) const;

  // Pixels of exactly the colour in the area.
  int Count(const platform::Rect& area, platform::ColourRef colour) const;
  // Pixels within 60 of the colour in every channel (the font's edges).
  int CountNear(const platform::Rect& area, platform::ColourRef colour) const;
  // The pixels of the colour in the cell are exactly the one-pixel border
  // of the outline (a box, or a ring at the screen's size), with black
  // inside it; the failure message pictures the cell.
  testing::AssertionResult InksOutline(const platform::Rect& cell, const platform::Rect& outline,
                                       platform::ColourRef colour) const;
  // The area as text rows, '#' for a pixel of exactly the colour, '.' for
  // any other: for failure messages.
  std::string Picture(const platform::Rect& area, platform::ColourRef colour) const;

 private:
  CMcduPanel& panel_;
  platform::Image image_{700, 420};
  CBaseDisplay display_;
};
