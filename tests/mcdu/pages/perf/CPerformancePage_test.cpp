// PERF key: the phase page of each phase of flight, for both plans, through
// the page and through the key on the headless MCDU driver.
#include <gtest/gtest.h>

#include "mcdu/pages/perf/CPerformancePage.h"
#include "tests/mcdu/pages/perf/PerfPageTestSupport.h"

namespace {

class PerformancePageTest : public perf_test::PerfDriverTest {};

TEST_F(PerformancePageTest, PhasePageOfEveryPhase) {
  struct Case {
    int32_t phase;
    int32_t primary;
    int32_t secondary;
  };
  const Case cases[] = {
      {0, 18, 90}, {1, 18, 90}, {2, 18, 90}, {3, 19, 91}, {4, 20, 92},
      {5, 21, 93}, {6, 22, 94}, {7, 73, 95}, {8, 18, 90}, {9, 0, 0}, {-1, 0, 0},
  };
  CPerformancePage& primary = *DriverPage<CPerformancePage>(driver(), FMC_PERFORM_PAGE);
  CPerformancePage& secondary = *DriverPage<CPerformancePage>(driver(), FMC_SEC_PERFORM_PAGE);
  for (const Case& c : cases) {
    for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) Data(plan).Input.FmgsPhase = c.phase;
    EXPECT_EQ(primary.Update(LSK_L01, "ABC", FMC_PERFORM_PAGE), c.primary) << c.phase;
    EXPECT_EQ(secondary.Update(0, "", FMC_SEC_PERFORM_PAGE), c.secondary) << c.phase;
  }
  // Each plan answers by its own phase.
  Data(RouteTestHost::kAct).Input.FmgsPhase = FMS_POF_CRUISE;
  Data(RouteTestHost::kSec).Input.FmgsPhase = FMS_POF_PREFLIGHT;
  EXPECT_EQ(primary.Update(0, "", FMC_PERFORM_PAGE), FMC_CRZ_PAGE);
  EXPECT_EQ(secondary.Update(0, "", FMC_SEC_PERFORM_PAGE), FMC_SEC_TO_PAGE);
}

TEST_F(PerformancePageTest, PerfKeyOpensThePageOfThePhaseAndDrawsNothingItself) {
  driver().SetPhase(FMS_POF_PREFLIGHT);
  Show(FMC_TO_PAGE);
  ASSERT_TRUE(driver().Press("PERF"));
  EXPECT_EQ(driver().GetCurrentPage(), FMC_TO_PAGE);
  EXPECT_EQ(Line(0), "        TAKE OFF        ");
  driver().SetPhase(FMS_POF_GO_ARROUND);
  ASSERT_TRUE(driver().Press("PERF"));
  EXPECT_EQ(driver().GetCurrentPage(), FMC_GO_AROUND_PAGE);
}

}  // namespace
