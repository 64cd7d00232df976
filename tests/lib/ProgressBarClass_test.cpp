/*
 * Checks that a progress bar shows done / total as a truncated percentage, through both the
 * integer and the double form of SetProgress(). Each row starts from a bar at 7, a value that
 * tells "left alone" apart from "set to 0". A separate test covers an object that is attached to
 * its bar only later.
 */
#include "lib/ProgressBarClass.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Application.h"
#include "platform/Dialog.h"

namespace {

struct ProgressCase {
  const char* name;
  double total;
  double done;
  int shown;  // the bar before was at 7
};

class ProgressBarClassTest : public testing::TestWithParam<ProgressCase> {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    bar_ = &dialog_.AddProgressBar(1000, {0, 0, 100, 10});
    bar_->SetPosition(7);
  }
  // The dialog creates the bar, and bar_ only points at it, so it is of use only while dialog_
  // exists.
  platform::Dialog dialog_{"Progress", 120, 30};
  platform::ProgressBar* bar_ = nullptr;
};

TEST_P(ProgressBarClassTest, ShowsTheTruncatedPercentageOrNothingForNoTotal) {
  const ProgressCase& row = GetParam();
  ProgressBarClass progress(&dialog_, bar_);
  // Only rows with whole numbers go through the integer form; 2.5 and 0.5 would be cut to 2 and 0
  // and give another percentage.
  if (row.total == static_cast<int>(row.total) && row.done == static_cast<int>(row.done)) {
    progress.SetProgress(static_cast<int>(row.total), static_cast<int>(row.done));
    EXPECT_EQ(bar_->Position(), row.shown) << "integer form";
    // Puts the bar back, so the double form cannot pass on the result of the integer form.
    bar_->SetPosition(7);
  }
  progress.SetProgress(row.total, row.done);
  EXPECT_EQ(bar_->Position(), row.shown) << "double form";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProgressBarClassTest,
    testing::Values(ProgressCase{"QuarterOf200", 200, 50, 25}, ProgressCase{"TwoThirdsTruncated", 3, 2, 66},
                    ProgressCase{"NoTotalChangesNothing", 0, 5, 7}, ProgressCase{"AllDone", 4999, 4999, 100},
                    ProgressCase{"FractionsOfEntries", 2.5, 0.5, 20},
                    ProgressCase{"BeyondTheEndStopsAtFull", 10, 50, 100},
                    // 0.29 * 100 is 28.999999999999996 in floating point.
                    ProgressCase{"WholePercentNotShownOneLess", 100, 29, 29},
                    ProgressCase{"WholePercentOfFractions", 3, 0.87, 29}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST(ProgressBarClass, DoesNothingUntilAttached) {
  platform::EnsureApplication();
  platform::Dialog dialog("Progress", 120, 30);
  platform::ProgressBar& bar = dialog.AddProgressBar(1000, {0, 0, 100, 10});
  ProgressBarClass progress;
  EXPECT_FALSE(progress.IsAttached());
  progress.SetProgress(2, 1);
  // The earlier call had no bar to move and is not replayed on attaching; the 50 below comes from
  // the second call, 1 / 2.
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(progress.Attach(&dialog, &bar), &bar);
  progress.SetProgress(2, 1);
  EXPECT_EQ(bar.Position(), 50);
}

}  // namespace
