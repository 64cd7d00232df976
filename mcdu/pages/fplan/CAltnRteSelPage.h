#pragma once
// ALTN ROUTE SELECTION (70, primary set only): the company routes from the
// plan's destination to the OTHER ALTN airport of the ALTERNATES page; 6R
// records the route for the ALTERNATES page to load when the alternate is
// inserted.
#include <cstdint>

#include "mcdu/pages/fplan/CRouteSelectionPage.h"

class CAltnRteSelPage : public CRouteSelectionPage {
 public:
  CAltnRteSelPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void ShowTitle() override;
  void InitialisePageDisplay() override;
};
