#pragma once
// The default test page: what the page manager shows for a page id that has
// no page of its own, a pattern that marks every line and key position.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CMcduPage : public CMcduBasePage {
 public:
  CMcduPage();
  // Writes the pattern; returns the page id it was given.
  int32_t Update(int32_t currentPage);
};
