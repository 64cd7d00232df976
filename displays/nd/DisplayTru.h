#pragma once
// The "TRU" box of the ND pages: shown while the headings are true rather
// than magnetic.
#include "ui/CBaseDisplayItem.h"

class DisplayTru : public CBaseDisplayItem {
 public:
  DisplayTru();

  void Layout() override;
  void Draw() override;

 private:
  platform::Point anchor_{};
};
