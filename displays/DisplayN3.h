#pragma once
// The N3 read-out of one engine of the three-spool engine on the
// engine/warning display, also used for N2 with the label "N2" in the EPR
// layout of the two-spool engine: label and "%", then the value with a small
// tenths digit (on a dark grey box up to 36 %), or amber "XX" without data.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

class DisplayN3 : public CBaseDisplayItem {
 public:
  DisplayN3();

  void Layout() override;
  void Update(float value, int32_t state) { UpdateLabelled(value, state, "N3"); }
  void UpdateLabelled(float value, int32_t state, const char* label);

  platform::Point GetLabelAnchor() const { return label_; }
  platform::Point GetUnitAnchor() const { return unit_; }
  platform::Point GetNumberAnchor() const { return number_; }
  const platform::Rect& GetGreyBox() const { return greyBox_; }

 private:
  platform::Point label_{};
  platform::Point unit_{};
  platform::Point number_{};
  platform::Rect greyBox_{};
};
