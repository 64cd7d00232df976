#pragma once
// The fuel-flow read-out of one engine in the N1 layout of the
// engine/warning display: whole kilograms per hour (the legends are the
// centre item's), nothing without data.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

class DisplayFf : public CBaseDisplayItem {
 public:
  DisplayFf();

  void Layout() override;
  void Update(float value, int32_t state);

  platform::Point GetNumberAnchor() const { return number_; }

 private:
  platform::Point number_{};
};
