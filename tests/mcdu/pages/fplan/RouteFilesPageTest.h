#pragma once
// Shared by the tests of the route-files pages (route selection, ALTERNATES,
// FLT PLAN SAVE, SEC INDEX, FIX INFO, RTA, AIRPORT key): a headless MCDU
// driver with the test CompanyRoutes directory, and screens written as 14
// lines of text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/mcdu_driver/McduDriver.h"
#include "tests/support/mcdu_driver/McduPageAdapter.h"
#include "tests/support/mcdu_driver/McduScreenText.h"

class RouteFilesPageTest : public testing::Test {
 protected:
  static constexpr int kAct = RouteTestHost::kAct;
  static constexpr int kSec = RouteTestHost::kSec;

  static std::string TestRoutesDirectory() { return std::string(PELMORA_SOURCE_DIR) + "/tests/data/CompanyRoutes"; }

  void SetUp() override {
    ASSERT_TRUE(driver_.ok()) << driver_.error();
    SetRoutesDirectory(TestRoutesDirectory());
  }

  void SetRoutesDirectory(const std::string& path) {
    std::memset(driver_.Shared().CompanyRoutes, 0, sizeof(driver_.Shared().CompanyRoutes));
    std::snprintf(driver_.Shared().CompanyRoutes, sizeof(driver_.Shared().CompanyRoutes), "%s", path.c_str());
  }

  FmcSharedData& Data(int plan = kAct) { return driver_.Host().Data(plan); }
  CRouteManager& Route(int plan = kAct) { return driver_.Host().Route(plan); }

  // The MCDU fixture's plan EGLL KOPUL BIBAX LAMSO DISC LFPG END, with its
  // origin and destination recorded as the INIT page records them.
  void BuildFixturePlan(int plan = kAct) {
    driver_.Host().BuildPlan(plan, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
    Route(plan).InsertDiscontinuity(4);
    driver_.Host().RecordPlanEnds(plan);
  }
  // The waypoint names of a plan in slot order.
  std::vector<std::string> PlanNames(int plan) {
    std::vector<std::string> names;
    for (int slot = 0; slot < Route(plan).GetNumberOfWayPoints(); ++slot) {
      CWayPoint* w = Route(plan).GetWayPoint(slot);
      names.push_back(w != nullptr ? std::string(generic_sim::RecordText(w->Record().Name)) : "?");
    }
    return names;
  }

  // The FROM/TO entry as the INIT page leaves it.
  void SetFromTo(const char* text, int plan = kAct) {
    McduEntryField& from = Data(plan).FROM;
    std::memset(from.Text, 0, sizeof from.Text);
    std::snprintf(from.Text, sizeof from.Text, "%s", text);
    from.Entered = true;
  }

  // Shows the page from another one, as a page key or a prompt would.
  void Open(int32_t id) {
    driver_.GoToPage(id);
    driver_.Tick();
  }

  // 24 characters: the text and blanks.
  static std::string Pad(const std::string& text) { return mcdu_screen::Pad(text); }
  void ExpectScreen(const std::vector<std::string>& expected) {
    ASSERT_EQ(expected.size(), 14u);
    EXPECT_EQ(McduDriver::Join(driver_.Lines()), mcdu_screen::Joined(expected));
  }
  std::string Line(int index) const { return driver_.Lines()[static_cast<size_t>(index)]; }
  std::string Attributes(int index) const { return driver_.AttributeLines()[static_cast<size_t>(index)]; }

  McduDriver driver_;
};

// A private copy of a directory that a test may change.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name) {
    const char* root = std::getenv("TEST_TMPDIR");
    path_ = std::filesystem::path(root != nullptr ? root : "/tmp") / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(path_, error);
  }
  void CopyFrom(const std::string& source) {
    for (const auto& entry : std::filesystem::directory_iterator(source))
      std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};
