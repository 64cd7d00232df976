#include "mcdu/pages/fplan/CAirportKeyPage.h"

#include "fms/route/CRouteManager.h"

CAirportKeyPage::CAirportKeyPage()
    : CMcduBasePage("%Z% AirportKeyPage.cpp $Revision: 1.0 $", "%Z% CAirportKeyPage.h $Revision: 1.0 $") {}

int32_t CAirportKeyPage::Update(int32_t /*key*/, const char* /*scratchpad*/, int32_t /*currentPage*/) {
  rotationState_ = (rotationState_ + 1) % 3;
  switch (rotationState_) {
    case 1:
      resultSlot_ = routeManager_ != nullptr ? routeManager_->GetAlternateSlot() : -1;
      break;
    case 2: {
      const int slot = routeManager_ != nullptr ? routeManager_->FindDestinationSlot() : -1;
      resultSlot_ = slot >= 0 ? slot : 0;
      break;
    }
    default:
      resultSlot_ = 0;
      break;
  }
  return FMC_FPLAN_PAGE;
}
