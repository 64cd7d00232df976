#pragma once
// The cardinal-point triangle of the PLAN page: an outline pointing up, down,
// left or right (codes 0, 2, 4, 6) or a filled triangle (1, 3, 5, 7) in the
// item rectangle.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

class SystemTriangle : public CBaseDisplayItem {
 public:
  SystemTriangle();

  void SetOrientation(int32_t code) { orientation_ = code; }
  int32_t GetOrientation() const { return orientation_; }
  // Codes above 7 (or below 0) draw nothing.
  void Draw(platform::ColourRef colour);
  using CBaseDisplayItem::Draw;

 private:
  int32_t orientation_ = 0;
  platform::ColourRef labelColour_ = 0;
};
