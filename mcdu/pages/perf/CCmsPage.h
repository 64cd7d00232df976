#pragma once
// CMS MENUE: the way into the four maintenance list pages.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CCmsPage : public CMcduBasePage {
 public:
  CCmsPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
};
