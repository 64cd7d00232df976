#pragma once
// The fuel-flow read-out of one engine in the EPR layout of the
// engine/warning display, with its own legends "FF" and "KG/H": whole
// kilograms per hour above 1, or amber "XX" without data.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

class DisplayEprFf : public CBaseDisplayItem {
 public:
  DisplayEprFf();

  void Layout() override;
  void Update(float value, int32_t state);

  platform::Point GetLabelAnchor() const { return label_; }
  platform::Point GetUnitAnchor() const { return unit_; }
  platform::Point GetNumberAnchor() const { return number_; }

 private:
  platform::Point label_{};
  platform::Point unit_{};
  platform::Point number_{};
};
