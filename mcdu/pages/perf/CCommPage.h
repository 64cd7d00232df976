#pragma once
// COMM MENU: a display of the communication functions; only the MCDU's page
// keys leave it.
#include <cstdint>

#include "mcdu/pages/perf/CMenuFamilyPage.h"

class CCommPage : public CMenuFamilyPage {
 public:
  CCommPage();

 protected:
  void ShowTitle() override;
  const McduPageText& PageText() const override;
  void ShowData() override;
};
