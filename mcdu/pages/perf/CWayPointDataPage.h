#pragma once
// WAYPOINT: the positions of up to four database points named by the entered
// ident (fixes for four characters or more, stations for fewer).
#include <cstdint>

#include "mcdu/pages/perf/CLookUpDataPage.h"

class CWayPointDataPage : public CLookUpDataPage {
 public:
  static constexpr int kMaxPoints = 4;

  CWayPointDataPage();
  void ShowData() override;
  void LookUp() override;
  int32_t GetFoundCount() const { return found_; }

 protected:
  McduEntryField* EntryField() override { return &data_->WptDataEntry; }

 private:
  int32_t found_ = 0;
};
