#pragma once
// NO FUNCTION: the placeholder of the page ids whose function the trainer
// does not model; RETURN goes back to the page shown before.
#include <cstdint>

#include "mcdu/pages/perf/CMenuFamilyPage.h"

class CNoFunctionPage : public CMenuFamilyPage {
 public:
  CNoFunctionPage();

 protected:
  void ShowTitle() override;
  const McduPageText& PageText() const override;
  uint8_t TextColour() const override { return MCDU_MAGENTA; }
};
