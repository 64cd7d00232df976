#pragma once
// The AIRPORT key (page 66): no screen of its own; each press moves the
// active F-PLN page to the next airport of the plan in a fixed rotation,
// alternate, destination, top of the plan. The rotation lasts as long as the
// page object; GetResult gives the slot the F-PLN page is to show first.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CAirportKeyPage : public CMcduBasePage {
 public:
  CAirportKeyPage();
  // Advances the rotation, computes the result slot and returns the F-PLN
  // page.
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // The slot for the new state: the alternate (-1 without one), the
  // destination (0 without one) or 0, the top of the plan.
  int32_t GetResult() const { return resultSlot_; }
  int32_t GetRotationState() const { return rotationState_; }

 private:
  int32_t rotationState_ = 0;
  int32_t resultSlot_ = 0;
};
