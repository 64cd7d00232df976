#pragma once
// The headless MCDU driver with the revision pages' flight plan on both
// plans: EGLL, KOPUL, BIBAX, LAMSO, LFPG, end of route (slots 0..5).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/mcdu_driver/McduDriver.h"
#include "tests/support/mcdu_driver/McduPageAdapter.h"

class RevisionDriverTest : public ::testing::Test {
 protected:
  static constexpr int kAct = RouteTestHost::kAct;
  static constexpr int kSec = RouteTestHost::kSec;

  void SetUp() override {
    ASSERT_TRUE(driver.ok()) << driver.error();
    for (int plan : {kAct, kSec}) driver.Host().BuildPlan(plan, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
  }

  FmcSharedData& Data(int plan) { return driver.Host().Data(plan); }
  CRouteManager& Route(int plan) { return driver.Host().Route(plan); }

  // Shows the page from the F-PLN page, as its line-select keys do.
  void Open(int32_t page) {
    driver.SetCurrentPage(FMC_FPLAN_PAGE);
    driver.Tick();
    driver.GoToPage(page);
    driver.Wait(2);
  }

  // Names of the plan's slots in order.
  std::vector<std::string> Names(int plan) {
    std::vector<std::string> names;
    CRouteManager& route = Route(plan);
    for (int slot = 0; slot < route.GetNumberOfWayPoints(); ++slot) {
      CWayPoint* w = route.GetWayPoint(slot);
      names.push_back(w != nullptr ? std::string(w->GetName()) : std::string("?"));
    }
    return names;
  }
  std::vector<int32_t> Types(int plan) {
    std::vector<int32_t> types;
    CRouteManager& route = Route(plan);
    for (int slot = 0; slot < route.GetNumberOfWayPoints(); ++slot) {
      CWayPoint* w = route.GetWayPoint(slot);
      types.push_back(w != nullptr ? w->GetType() : -1);
    }
    return types;
  }

  std::string Scratchpad() const { return driver.Lines().back(); }
  // Types the text into an empty scratchpad.
  void Enter(const std::string& text) {
    ClearScratchpad();
    driver.Type(text);
  }
  // A message shown is cleared with CLR, so the message list can show it
  // again; then the text goes.
  void ClearScratchpad() {
    if (driver.Panel().IsMessageShown()) driver.Press("CLR");
    driver.Panel().ClearScratchpad();
    driver.Tick();
  }

  McduDriver driver;
};

// The 14 lines compared one by one, so a failure names the line.
inline void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i + 1 < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i;
}
