#pragma once
// The yellow aircraft symbol of the PLAN page: fuselage, wings and tail plane
// drawn at a screen point, turned by the aircraft heading.
#include "ui/CBaseDisplayItem.h"

class AcSymbol : public CBaseDisplayItem {
 public:
  AcSymbol();

  void Layout() override;
  // Heading in degrees, clockwise from straight up.
  void Draw(int x, int y, double heading);
  using CBaseDisplayItem::Draw;

  int GetSize() const { return size_; }
  int GetSymbolLineWidth() const { return lineWidth_; }

 private:
  int size_ = 0;
  int tail_ = 0;
  int half_ = 0;
  int lineWidth_ = 1;
};
