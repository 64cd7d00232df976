#pragma once
// MCDU MENU: the FMC, CMS, ATSU and NAV B/UP entries.
#include <cstdint>

#include "mcdu/pages/perf/CMenuFamilyPage.h"

class CMcduMenuPage : public CMenuFamilyPage {
 public:
  CMcduMenuPage();

 protected:
  void ShowTitle() override;
  const McduPageText& PageText() const override;
  void ShowData() override;
};
