#pragma once
// The ALTERNATES page as the driver dispatches it: its Update also takes the
// page shown before, as the page manager passes it.
#include <cstdint>

#include "mcdu/pages/fplan/CAlternatePage.h"
#include "tests/support/mcdu_driver/McduDriver.h"

class McduAlternatePageAdapter : public McduDriverPage {
 public:
  explicit McduAlternatePageAdapter(const McduDriver& driver) : driver_(driver) {}
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage) override {
    return page_.Update(key, scratchpad, currentPage, driver_.GetPreviousPage());
  }
  CAlternatePage& GetPageObject() { return page_; }

 private:
  const McduDriver& driver_;
  CAlternatePage page_;
};

// Builds and shows the ALTERNATES page of a plan for the id.
inline CAlternatePage* AddAlternatePage(McduDriver& driver, int32_t id, int plan) {
  auto adapter = std::make_unique<McduAlternatePageAdapter>(driver);
  CAlternatePage& page = adapter->GetPageObject();
  if (!page.Initialise(&driver.Shared(), driver.InitData(plan)))
    driver.AddError("page " + std::to_string(id) + ": " + page.GetErrorText());
  driver.SetPage(id, std::move(adapter));
  return &page;
}
