#include <string>
#include <vector>

#include "tests/fms/exec/ExecTestFixture.h"

namespace {

using DualFmcTest = ExecTest;

// With the power input present from the first tick the screens come on at the
// first tick past 0.5 s, and that tick is frame 1 of the cycle.
TEST_F(DualFmcTest, PowerTimeline) {
  shared_->FmsPowered = 1;
  struct Row {
    int tick;
    bool screenOn;
    bool powered;
    int frame;
  };
  const std::vector<Row> rows = {{1, false, false, 0}, {16, false, false, 0}, {17, true, true, 1},
                                 {18, true, true, 2},  {21, true, true, 5},   {22, true, true, 0}};
  int tick = 0;
  for (const Row& row : rows) {
    Tick(row.tick - tick);
    tick = row.tick;
    EXPECT_EQ(shared_->McduScreen[0].ScreenPowered != 0, row.screenOn) << "tick " << row.tick;
    EXPECT_EQ(shared_->McduScreen[1].ScreenPowered != 0, row.screenOn) << "tick " << row.tick;
    EXPECT_EQ(fmc_->IsPowered(), row.powered) << "tick " << row.tick;
    if (row.powered) {
      EXPECT_EQ(fmc_->GetFrameIndex(), row.frame) << "tick " << row.tick;
    }
  }
}

}  // namespace
