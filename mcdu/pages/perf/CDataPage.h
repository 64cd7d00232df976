#pragma once
// DATA INDEX 1/2: the position, IRS and GPS monitors, the closest airports,
// the equal-time point and the print function; the right arrow leads to
// DATA INDEX 2/2.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CDataPage : public CMcduBasePage {
 public:
  CDataPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  void ShowData() override;

 protected:
  CDataPage(const char* sourceIdent, const char* headerIdent);
  // Title, static text and prompt words of the index page.
  virtual void ShowIndex();
  // The key tables once, then the index, then at most one page change per
  // press.
  int32_t RunIndex(int32_t key, const char* scratchpad, int32_t currentPage);
};
