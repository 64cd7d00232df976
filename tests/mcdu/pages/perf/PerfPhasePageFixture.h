#pragma once
// A phase page of its own on the driver's records, updated as the page
// manager updates it: entered from another page the first time, then from
// itself.
#include <gtest/gtest.h>

#include <memory>

#include "tests/mcdu/pages/perf/PerfPageTestSupport.h"

namespace perf_test {

template <class Page>
class PhasePageTest : public PerfDriverTest {
 protected:
  void SetUp() override {
    PerfDriverTest::SetUp();
    page_ = std::make_unique<Page>();
    secondary_ = std::make_unique<Page>();
    ASSERT_TRUE(page_->Initialise(&driver().Shared(), driver().InitData(RouteTestHost::kAct)));
    ASSERT_TRUE(secondary_->Initialise(&driver().Shared(), driver().InitData(RouteTestHost::kSec)));
    Enter(ownId_);
  }
  void SetOwnIds(int32_t primary, int32_t secondary) {
    ownId_ = primary;
    secondaryId_ = secondary;
  }
  // The page is entered from another page on its next update.
  void Enter(int32_t from = FMC_TOP_PAGE) { CMcduBasePage::SetPreviousPage(from == ownId_ ? FMC_TOP_PAGE : from); }
  int32_t Step(int32_t key = 0, const char* text = "", bool secondary = false) {
    Page& page = secondary ? *secondary_ : *page_;
    const int32_t id = secondary ? secondaryId_ : ownId_;
    const int32_t next = page.Update(key, text, id);
    CMcduBasePage::SetPreviousPage(id);
    return next;
  }
  int32_t Press(int32_t key, const char* text = "", bool secondary = false) {
    Step(0, "", secondary);
    Step(0, "", secondary);
    const int32_t next = Step(key, text, secondary);
    Step(0, "", secondary);
    return next;
  }
  std::unique_ptr<Page> page_;
  std::unique_ptr<Page> secondary_;
  int32_t ownId_ = 0;
  int32_t secondaryId_ = 0;
};

}  // namespace perf_test
