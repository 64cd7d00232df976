#pragma once
// The AIRPORT key page as the page manager dispatches it: right after its
// update the result slot goes to the active F-PLN page as its top slot.
#include <cstdint>

#include "mcdu/pages/fplan/CAirportKeyPage.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "tests/support/mcdu_driver/McduPageAdapter.h"

class McduAirportKeyAdapter : public McduPageAdapter<CAirportKeyPage> {
 public:
  explicit McduAirportKeyAdapter(const McduDriver& driver) : driver_(driver) {}
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage) override {
    const int32_t next = McduPageAdapter<CAirportKeyPage>::Update(key, scratchpad, currentPage);
    if (CFlightPlanPage* fpln = DriverPage<CFlightPlanPage>(driver_, FMC_FPLAN_PAGE); fpln != nullptr)
      fpln->SetTopSlot(GetPageObject().GetResult());
    return next;
  }

 private:
  const McduDriver& driver_;
};

inline CAirportKeyPage* AddAirportKeyPage(McduDriver& driver) {
  auto adapter = std::make_unique<McduAirportKeyAdapter>(driver);
  CAirportKeyPage& page = adapter->GetPageObject();
  if (!page.Initialise(&driver.Shared(), driver.InitData(RouteTestHost::kAct)))
    driver.AddError("page 66: " + std::string(page.GetErrorText()));
  driver.SetPage(FMC_AIRPORT_KEY_PAGE, std::move(adapter));
  return &page;
}
