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
#include "tests/support/ScreenPixels.h"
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

  // The shared pixel reader's answers for this image (ScreenPixels.h).
  int Count(const platform::Rect& area, platform::ColourRef colour) const { return pixels_.Count(area, colour); }
  int CountNear(const platform::Rect& area, platform::ColourRef colour) const {
    return pixels_.CountNear(area, colour);
  }
  testing::AssertionResult InksOutline(const platform::Rect& cell, const platform::Rect& outline,
                                       platform::ColourRef colour) const {
    return pixels_.InksOutline(cell, outline, colour);
  }
  std::string Picture(const platform::Rect& area, platform::ColourRef colour) const {
    return pixels_.Picture(area, colour);
  }

 private:
  CMcduPanel& panel_;
  platform::Image image_{700, 420};
  CBaseDisplay display_;
  ScreenPixels pixels_{image_};
};
