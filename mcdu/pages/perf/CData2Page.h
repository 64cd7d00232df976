#pragma once
// DATA INDEX 2/2: the database's waypoints, navaids, runways and company
// routes on the left; the pilot-stored elements on the right are not
// provided (NO FUNCTION). The left arrow leads back to DATA INDEX 1/2.
#include <cstdint>

#include "mcdu/pages/perf/CDataPage.h"

class CData2Page : public CDataPage {
 public:
  CData2Page();
  void SetUpKeyTables() override;
  void ShowData() override;

 protected:
  void ShowIndex() override;
};
