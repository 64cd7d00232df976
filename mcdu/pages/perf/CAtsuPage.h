#pragma once
// ATSU DATA LINK: the way to FLT PLAN SAVE and the COMM MENU.
#include <cstdint>

#include "mcdu/pages/perf/CMenuFamilyPage.h"

class CAtsuPage : public CMenuFamilyPage {
 public:
  CAtsuPage();

 protected:
  void ShowTitle() override;
  const McduPageText& PageText() const override;
};
