#pragma once
// The moving map drawn into an offscreen image of the ND window's size at its
// scale (360 x 360 pixels at 0.45, black), and what the pixel tests read of
// it through the shared pixel reader.
#include <gtest/gtest.h>

#include "displays/nd/MapDisplay.h"
#include "displays/nd/NdRecords.h"
#include "platform/Image.h"
#include "tests/support/ScreenPixels.h"
#include "ui/BaseDisplay.h"

class NdScreenPixels {
 public:
  static constexpr double kScale = 0.45;
  static constexpr int kSize = 360;

  NdScreenPixels();
  NdScreenPixels(const NdScreenPixels&) = delete;
  NdScreenPixels& operator=(const NdScreenPixels&) = delete;

  // The window's initialisation record over this image's drawing base.
  NdInit Init(OV_P_0001_02_genericSim& record, int side = 0);
  // The image cleared to black, then one frame of the map drawn into it.
  void Draw(MapDisplay& map, MapDrawRequest request);

  CBaseDisplay& Display() { return display_; }
  platform::ColourRef PixelAt(int x, int y) const { return image_.PixelAt(x, y); }
  const ScreenPixels& Pixels() const { return pixels_; }
  static platform::Rect Whole() { return {0, 0, kSize, kSize}; }

 private:
  platform::Image image_{kSize, kSize};
  CBaseDisplay display_;
  ScreenPixels pixels_{image_};
};
