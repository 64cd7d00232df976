#pragma once
// The intercept-point symbol of the moving map: a horizontal line with a step
// up and a slanted drop in its middle third and an arrowhead at its right end,
// the tip at the point it marks.
#include <array>

#include "ui/CBaseDisplayItem.h"

class InterceptSymbol : public CBaseDisplayItem {
 public:
  InterceptSymbol();

  void Layout() override;
  // Moves the item so that the arrow tip lies at x and the line at y + h.
  void Draw(int x, int y, platform::ColourRef colour);
  using CBaseDisplayItem::Draw;

  const std::array<LineCoords, 7>& GetLines() const { return lines_; }

 private:
  int w_ = 0;
  int h_ = 0;
  int a_ = 0;
  int b_ = 0;
  int c_ = 0;
  std::array<LineCoords, 7> lines_{};
};
