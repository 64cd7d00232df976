#pragma once
// The N2 read-out of one engine in the N1 layout of the engine/warning
// display: the value with a small tenths digit, on a dark grey box while the
// engine is at or below 36 % (starting), nothing below 2 % or without data.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

class DisplayN2 : public CBaseDisplayItem {
 public:
  DisplayN2();

  void Layout() override;
  void Update(float value, int32_t state);

  platform::Point GetNumberAnchor() const { return number_; }
  const platform::Rect& GetGreyBox() const { return greyBox_; }

 private:
  platform::Point number_{};
  platform::Rect greyBox_{};
};
