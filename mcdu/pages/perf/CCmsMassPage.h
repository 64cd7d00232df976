#pragma once
// CMS A/C MASS DATA: the masses and fuel as the aircraft model and the FMC
// see them.
#include <cstdint>

#include "mcdu/pages/perf/CCmsListPage.h"

class CCmsMassPage : public CCmsListPage {
 public:
  CCmsMassPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

 protected:
  int32_t ItemCount() const override;
  Item GetItem(int32_t item) override;
};
