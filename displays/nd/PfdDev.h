#pragma once
// A vertical deviation scale (the glide slope of the ROSE ILS page): a yellow
// zero mark, two white dots either side of it and a magenta diamond moved
// along the scale by the deviation, only its near half drawn, at the end,
// when the deviation lies beyond the scale. The scale is laid out only when
// the placement's second option byte asks for the vertical form; the item
// offers no other form.
#include <array>

#include "ui/CBaseDisplayItem.h"

class PfdDev : public CBaseDisplayItem {
 public:
  PfdDev();

  // Called before the placement, which lays the scale out over the range.
  // The divisions are held to 1..100.
  void SetScale(double minimum, double maximum, double divisions);
  void Layout() override;
  // A positive deviation moves the pointer down.
  void Draw(double value, bool showPointer);
  using CBaseDisplayItem::Draw;

  bool IsVertical() const { return GetOption2() != 0; }
  double GetDivisions() const { return divisions_; }
  double GetStep() const { return step_; }
  const std::array<platform::Rect, 4>& GetDotBoxes() const { return dots_; }
  LineCoords GetZeroMark() const { return zeroMark_; }
  int GetUnit() const { return unit_; }

 private:
  std::array<platform::Rect, 4> dots_{};
  LineCoords zeroMark_{};
  int unit_ = 0;
  int markInset_ = 0;
  std::array<LineCoords, 4> pointer_{};
  double pixelsPerUnit_ = 0.0;
  double minimum_ = -2.0;
  double maximum_ = 2.0;
  double range_ = 4.0;
  double divisions_ = 4.0;
  double step_ = 1.0;
  int baselineAcross_ = 0;
  int baselineAlong_ = 0;
  bool laidOut_ = false;
};
