#pragma once
// IN DEVELOPMENT: the placeholder of the pages still to come (NAV B/UP and
// the not-yet page); RETURN goes back to the page shown before.
#include <cstdint>

#include "mcdu/pages/perf/CMenuFamilyPage.h"

class CNotYetDonePage : public CMenuFamilyPage {
 public:
  CNotYetDonePage();

 protected:
  void ShowTitle() override;
  const McduPageText& PageText() const override;
  uint8_t TextColour() const override { return MCDU_YELLOW; }
};
