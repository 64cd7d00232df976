#pragma once
// The tuned station of the ROSE ILS and ROSE VOR pages: frequency, selected
// course and identifier, in the top-right corner.
#include "displays/nd/NdRecords.h"
#include "ui/CBaseDisplayItem.h"

class StationData : public CBaseDisplayItem {
 public:
  StationData();

  void Layout() override;
  void Draw(const StationRecord& station);
  using CBaseDisplayItem::Draw;

 private:
  platform::Point frequency_{}, course_{}, ident_{}, dme_{};
};
