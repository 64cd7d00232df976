#pragma once
// The PERF key's page: shows nothing, answers the performance page of the
// current phase of flight of its own plan.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CPerformancePage : public CMcduBasePage {
 public:
  CPerformancePage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // The phase page of a phase of flight (fms_pof); FMC_TOP_PAGE for a value
  // that names no phase with a page.
  static int32_t PageForPhase(int32_t phase, bool secondary);
};
