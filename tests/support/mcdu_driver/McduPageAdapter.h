#pragma once
// One real page object as the driver dispatches it: the page's own Update
// behind the driver's page interface. Pages whose Update takes more (the
// ALTERNATES page's previous page) derive an adapter of their own.
#include <cstdint>
#include <string>
#include <utility>

#include "tests/support/mcdu_driver/McduDriver.h"

template <class Page>
class McduPageAdapter : public McduDriverPage {
 public:
  template <class... Args>
  explicit McduPageAdapter(Args&&... args) : page_(std::forward<Args>(args)...) {}
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage) override {
    return page_.Update(key, scratchpad, currentPage);
  }
  Page& GetPageObject() { return page_; }

 private:
  Page page_;
};

// The page object shown for the id when it is of that class, else null.
template <class Page>
Page* DriverPage(const McduDriver& driver, int32_t id) {
  auto* adapter = dynamic_cast<McduPageAdapter<Page>*>(driver.GetPage(id));
  return adapter != nullptr ? &adapter->GetPageObject() : nullptr;
}

// Builds a page, initialises it for the ACT or SEC plan with the fullest
// Initialise and shows it for the id; a failed Initialise is a driver error.
template <class Page, class... Args>
Page* AddDriverPage(McduDriver& driver, int32_t id, int plan, Args&&... args) {
  auto adapter = std::make_unique<McduPageAdapter<Page>>(std::forward<Args>(args)...);
  Page& page = adapter->GetPageObject();
  if (!page.Initialise(&driver.Shared(), driver.InitData(plan)))
    driver.AddError("page " + std::to_string(id) + ": " + page.GetErrorText());
  driver.SetPage(id, std::move(adapter));
  return &page;
}
