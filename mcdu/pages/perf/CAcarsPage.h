#pragma once
// ACARS FUNCTION: two sub-pages of data-link requests and reports, stepped by
// the slew keys; the sub-page is kept while other pages are shown.
#include <cstdint>

#include "mcdu/pages/perf/CMenuFamilyPage.h"

class CAcarsPage : public CMenuFamilyPage {
 public:
  CAcarsPage();
  int32_t GetSubPage() const { return subPage_; }

 protected:
  void ShowTitle() override;
  const McduPageText& PageText() const override;
  void ShowData() override;
  void HandleSlewKey(int32_t key) override;

 private:
  int32_t subPage_ = 1;  // 1: page 1/2, 2: page 2/2
};
