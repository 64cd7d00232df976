#pragma once
// CMS FLIGHT DATA: the aircraft model's speed and altitude.
#include <cstdint>

#include "mcdu/pages/perf/CCmsListPage.h"

class CCmsFltPage : public CCmsListPage {
 public:
  CCmsFltPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

 protected:
  int32_t ItemCount() const override;
  Item GetItem(int32_t item) override;
};
