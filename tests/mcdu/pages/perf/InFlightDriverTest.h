#pragma once
// Fixture of the in-flight page tests: the headless MCDU driver with the
// active plan EGLL KOPUL BIBAX LAMSO LFPG, its origin and end of route set as
// the INIT page sets them, and helpers to type entries and compare screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/mcdu_driver/McduDriver.h"
#include "tests/support/mcdu_driver/McduPageAdapter.h"

class InFlightDriverTest : public ::testing::Test {
 protected:
  static constexpr int kAct = RouteTestHost::kAct;
  static constexpr int kSec = RouteTestHost::kSec;

  void SetUp() override {
    ASSERT_TRUE(driver.ok()) << driver.error();
    BuildPlan(kAct);
  }

  void BuildPlan(int plan) {
    driver.Host().BuildPlan(plan, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
    driver.Host().RecordPlanEnds(plan);
  }

  FmcSharedData& Data(int plan = kAct) { return driver.Host().Data(plan); }
  CRouteManager& Route(int plan = kAct) { return driver.Host().Route(plan); }

  void Show(int32_t page) {
    driver.SetCurrentPage(page);
    driver.Wait(2);
  }
  // Clears a message left in the scratchpad, then types the text (if any)
  // and presses the key.
  // A message the managers post while the text is typed is cleared and the
  // text typed again.
  void Enter(const std::string& text, const char* key) {
    for (int attempt = 0; attempt < 3 && !text.empty(); ++attempt) {
      ClearMessage();
      ASSERT_TRUE(driver.Type(text)) << text;
      if (!driver.Panel().IsMessageShown() && driver.Panel().GetScratchpadText() == text) break;
    }
    ASSERT_TRUE(driver.Press(key)) << key;
  }
  void ClearMessage() {
    for (int i = 0; i < 5 && driver.Panel().IsMessageShown(); ++i) driver.Press("CLR");
    for (int i = 0; i < 30 && !driver.Panel().IsScratchpadEmpty(); ++i) driver.Press("CLR");
  }
  // CLR into the scratchpad, then the key.
  void ClearWith(const char* key) {
    ClearMessage();
    ASSERT_TRUE(driver.Press("CLR"));
    ASSERT_TRUE(driver.Press(key));
  }
  std::string Line(int index) const { return driver.Lines()[static_cast<size_t>(index)]; }
  std::string Attributes(int index) const { return driver.AttributeLines()[static_cast<size_t>(index)]; }
  std::string Scratchpad() const { return Line(13); }
  bool MessageShown(const std::string& text) {
    return driver.Panel().IsMessageShown() && Scratchpad().find(text) != std::string::npos;
  }
  std::string UserMessage() { return std::string(driver.Host().UserMessage().Text); }

  // The 13 screen lines above the scratchpad, each exactly as written.
  void ExpectScreen(const std::vector<std::string>& expected) const {
    const std::vector<std::string> lines = driver.Lines();
    ASSERT_EQ(expected.size(), 13u);
    for (size_t i = 0; i < expected.size(); ++i) {
      std::string want = expected[i];
      want.resize(McduDriver::kLineWidth, ' ');
      EXPECT_EQ(lines[i], want) << "line " << i << "\n" << McduDriver::Join(lines);
    }
  }

  McduDriver driver;
};
