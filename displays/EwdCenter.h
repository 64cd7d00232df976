#pragma once
// The legends between the two engines' gauges on the engine/warning
// display, placed over the whole page: "N1", "EGT", "N2", "FF" and their
// units with the slanted lines beside N2 and FF in the N1 style; "EPR",
// "EGT" and "N1" with their units in the EPR style.
#include <array>

#include "ui/CBaseDisplayItem.h"

class EwdCenter : public CBaseDisplayItem {
 public:
  EwdCenter();

  void SetEprStyle(bool on) { eprStyle_ = on; }
  bool IsEprStyle() const { return eprStyle_; }
  void Layout() override;
  void Draw() override;

  // The legend points C1 to C5 (index 0 to 4) and the unit points below them.
  platform::Point GetLegend(int i) const { return legends_[static_cast<size_t>(i)]; }
  platform::Point GetUnit(int i) const { return units_[static_cast<size_t>(i)]; }

 private:
  void Label(int i, const char* legend, const char* unit);
  void SlantedLines(int i, int nearDrop, int farDrop);

  bool eprStyle_ = false;
  std::array<platform::Point, 5> legends_{};
  std::array<platform::Point, 5> units_{};
};
