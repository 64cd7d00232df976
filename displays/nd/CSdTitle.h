#pragma once
// A title line of the navigation display ("MODE CHANGE", "MAP PARTIALLY
// DISPLAYED"): one text in the title font at the item's top-left.
#include "ui/CBaseDisplayItem.h"

class CSdTitle : public CBaseDisplayItem {
 public:
  CSdTitle();

  void SetColour(platform::ColourRef colour) { colour_ = colour; }
  platform::ColourRef GetColour() const { return colour_; }
  void Layout() override;
  // A text of 0 or 1 character draws nothing.
  void DrawTitle(const char* text, bool underline);

  int GetLetterHeight() const { return letterHeight_; }
  platform::Point GetFirstOrigin() const { return first_; }
  platform::Point GetSecondOrigin() const { return second_; }

 private:
  platform::ColourRef colour_ = 0xFFFFFF;
  int letterHeight_ = 0;
  platform::Point first_{};
  platform::Point second_{};
};
