#pragma once
// NAVAID: class, position, frequency, elevation and figure of merit of the
// stations named by the entered ident; the slew keys step through them when
// several share it.
#include <cstdint>

#include "mcdu/pages/perf/CLookUpDataPage.h"

class CNavAidDataPage : public CLookUpDataPage {
 public:
  static constexpr int kMaxNavaids = 4;

  CNavAidDataPage();
  void ShowData() override;
  void LookUp() override;
  int32_t GetFoundCount() const { return found_; }
  int32_t GetSelected() const { return selected_; }

 protected:
  McduEntryField* EntryField() override { return &data_->NavaidDataEntry; }
  void HandleSlewKey(int32_t key) override;

 private:
  void ShowTitle();
  void ShowSelected();

  int32_t found_ = 0;
  int32_t selected_ = 0;
};
