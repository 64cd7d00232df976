#pragma once
// CMS FMGS DATA: the phase of flight and the lateral guidance values.
#include <cstdint>

#include "mcdu/pages/perf/CCmsListPage.h"

class CCmsFmgsPage : public CCmsListPage {
 public:
  CCmsFmgsPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

 protected:
  int32_t ItemCount() const override;
  Item GetItem(int32_t item) override;
};
