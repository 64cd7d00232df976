#pragma once
// STATUS ("P/N XLOAD"): the part numbers of the FMS elements on seven
// sub-pages, stepped by 6L and 6R.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CStatusPage : public CMcduBasePage {
 public:
  static constexpr int32_t kSubPages = 7;

  CStatusPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  int32_t GetSubPage() const { return subPage_; }
  void SetSubPage(int32_t subPage) { subPage_ = subPage; }

  void Reset() override;

 protected:
  void ShowData() override;

 private:
  void ShowTitleAndPrompts();
  void ShowSubPage();

  int32_t subPage_ = 0;
  bool armed_ = true;
};
