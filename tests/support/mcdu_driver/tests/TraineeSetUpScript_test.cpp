// A trainee's whole flight set-up, EGLL to LFPG, as a key script on the
// bundled navigation data (scripts/egll_lfpg_setup.mcdu): company route,
// SID, airway, STAR, HOLD, weights and fuel planning, and DIR TO. At each
// "## CHECK" line of the script the screens and the plan are checked against
// figures worked here apart from the code: leg distances from the great
// circle between the waypoints' database positions, trip fuel and time
// inside the bounds of the real aircraft for the route's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/support/RouteTestHost.h"
#include "tests/support/mcdu_driver/McduDriver.h"
#include "tests/support/mcdu_driver/McduScript.h"

namespace {

constexpr double kMetresPerNm = 1852.0;
// Trip fuel of the A330 for EGLL-LFPG, 3.5 to 8 t over about 200 NM, as
// kilograms per nautical mile of the flown route.
constexpr double kLeastFuelPerNm = 17.5;
constexpr double kMostFuelPerNm = 40.0;
// Average ground speed over a short flight, with 250 kt below FL100 and the
// approach included.
constexpr double kSlowestKnots = 200.0;
constexpr double kFastestKnots = 480.0;

const std::string kScript = std::string(PELMORA_SOURCE_DIR) + "/tests/support/mcdu_driver/tests/scripts/egll_lfpg_setup.mcdu";

struct Section {
  std::string check;  // the CHECK name that ends it; empty for the tail
  std::string keys;
};

// The script cut at its "## CHECK name" lines.
std::vector<Section> Sections(std::istream& in) {
  std::vector<Section> sections(1);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## CHECK ", 0) == 0) {
      sections.back().check = line.substr(9);
      sections.emplace_back();
    } else {
      sections.back().keys += line + "\n";
    }
  }
  return sections;
}

// The number after "TRK" or "CRS" and three digits on a leg line, if any.
std::optional<int> LegDistance(const std::string& line) {
  for (const char* mark : {"TRK", "CRS"}) {
    const size_t at = line.find(mark);
    int course = 0, miles = 0;
    if (at != std::string::npos && std::sscanf(line.c_str() + at + 3, "%3d %d", &course, &miles) == 2) return miles;
  }
  return std::nullopt;
}

std::string NameOf(const std::string& row) { return row.substr(0, row.find(' ')); }

class TraineeSetUpScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver_.ok()) << driver_.error();
    McduScript::UseDataDirectory(driver_, RouteTestHost::NavDataDirectory());
    // A company route of the test's own: the bundled ones are regenerated.
    const std::filesystem::path routes = std::filesystem::path(testing::TempDir()) / "trainee_routes";
    std::filesystem::create_directories(routes);
    const int32_t bne = RouteTestHost::StationIndex("BNE");
    ASSERT_GE(bne, 0);
    std::ofstream(routes / "EGLL_LFPG_TRN.Flp")
        << "[Company Route TRN EGLL-LFPG]\nVersion=2\nSummary=EGLL|BNE|LFPG|\nOrigin=EGLL\nDestination=LFPG\n"
        << "CrzAlt=FL350\nFltNumber=PEL38\nCostIndex=40\nName=BNE|Index=" << bne << "\n";
    generic_sim::CopyToField(driver_.Shared().CompanyRoutes, routes.string());
  }

  CRouteManager& Route() { return driver_.Host().Route(RouteTestHost::kAct); }
  FmcSharedData& Data() { return driver_.Host().Data(RouteTestHost::kAct); }
  std::string Line(int i) const { return driver_.Lines()[static_cast<size_t>(i)]; }
  std::string Screen() const { return McduScript::Framed(driver_.Lines()); }

  void Press(const char* key, int wait = 2) {
    ASSERT_TRUE(driver_.Press(key)) << key;
    driver_.Wait(wait);
  }

  // Names of the plan's waypoints in slot order.
  std::vector<std::string> PlanNames() {
    std::vector<std::string> names;
    for (int slot = 0; slot < Route().GetNumberOfWayPoints(); ++slot) names.emplace_back(Route().GetWayPoint(slot)->GetName());
    return names;
  }
  const CWayPoint* Find(const std::string& name, int type = STANDARD_WAYPOINT) {
    for (int slot = 0; slot < Route().GetNumberOfWayPoints(); ++slot) {
      CWayPoint* w = Route().GetWayPoint(slot);
      if (std::string(w->GetName()) == name && (type < 0 || w->GetType() == type)) return w;
    }
    return nullptr;
  }
  bool HasType(int type) {
    for (int slot = 0; slot < Route().GetNumberOfWayPoints(); ++slot) {
      if (Route().GetWayPoint(slot)->GetType() == type) return true;
    }
    return false;
  }

  // The F-PLN legs between the named waypoints as the page shows them,
  // paged through from the top: (from, to) -> miles.
  std::map<std::pair<std::string, std::string>, int> ShownLegs(const std::vector<std::string>& names) {
    std::map<std::pair<std::string, std::string>, int> legs;
    Press("FPLN");
    for (int i = 0; i < 30; ++i) Press("DOWN", 1);  // back to the top of the list
    for (int page = 0; page < Route().GetNumberOfWayPoints(); ++page) {
      for (int row = 2; row + 2 <= 10; row += 2) {
        const std::string from = NameOf(Line(row)), to = NameOf(Line(row + 2));
        const std::optional<int> miles = LegDistance(Line(row + 1));
        const bool known = std::count(names.begin(), names.end(), from) && std::count(names.begin(), names.end(), to);
        if (known && miles) legs[{from, to}] = *miles;
      }
      Press("UP", 1);
    }
    for (int i = 0; i < 30; ++i) Press("DOWN", 1);  // the list left at its top
    return legs;
  }

  // The great circle along the plan's STANDARD, SID and STAR waypoints from
  // the origin to the destination, nautical miles.
  double RouteMiles() {
    double metres = 0.0;
    const CWayPoint* last = nullptr;
    for (int slot = 0; slot < Route().GetNumberOfWayPoints(); ++slot) {
      const CWayPoint* w = Route().GetWayPoint(slot);
      const int type = w->GetType();
      const bool fix = type == FIRST_WAYPOINT || type == RUNWAY_WAYPOINT || type == SID_WAYPOINT ||
                       type == STANDARD_WAYPOINT || type == STAR_WAYPOINT || type == END_WAYPOINT;
      if (!fix) continue;
      if (last != nullptr) {
        metres += HaversineMetres(last->GetLatitude(), last->GetLongitude(), w->GetLatitude(), w->GetLongitude());
      }
      last = w;
    }
    return metres / kMetresPerNm;
  }

  void CheckInit() {
    EXPECT_EQ(Line(2), "TRN            EGLL/LFPG") << Screen();
    EXPECT_EQ(Line(6).substr(0, 5), "PEL38");
    EXPECT_EQ(Line(10).substr(0, 3), " 40");
    EXPECT_EQ(Line(12).substr(0, 5), "FL350");
    EXPECT_TRUE(Data().OriginEntered) << "the predictions have their origin";
  }

  void CheckFlightPlan() {
    // SID to BPK, UL10 by LAM to DVR, the STAR from the company route's BNE to
    // KOPOR, in this order and without a discontinuity.
    const std::vector<std::string> names = PlanNames();
    std::vector<std::string> order;
    for (const std::string& n : names) {
      if (n == "BPK" || n == "LAM" || n == "DVR" || n == "BNE" || n == "OPALE" || n == "KOPOR") {
        if (order.empty() || order.back() != n) order.push_back(n);
      }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"BPK", "LAM", "DVR", "BNE", "OPALE", "KOPOR"}))
        << testing::PrintToString(names);
    EXPECT_FALSE(HasType(DISC_WAYPOINT)) << testing::PrintToString(names);
    // The STAR starts at the company route's last fix: it joins the route
    // there, so BNE stands once, the STAR's with its FL150.
    EXPECT_EQ(std::count(names.begin(), names.end(), "BNE"), 1) << testing::PrintToString(names);
    EXPECT_NE(Find("BNE", STAR_WAYPOINT), nullptr) << testing::PrintToString(names);
    const std::vector<std::string> fixes = {"BPK", "LAM", "DVR", "BNE", "OPALE", "KOPOR"};
    const auto legs = ShownLegs(fixes);
    int checked = 0;
    for (const auto& [pair, miles] : legs) {
      const CWayPoint* from = Find(pair.first, -1);
      const CWayPoint* to = Find(pair.second, -1);
      ASSERT_NE(from, nullptr);
      ASSERT_NE(to, nullptr);
      const double great = HaversineMetres(from->GetLatitude(), from->GetLongitude(), to->GetLatitude(), to->GetLongitude()) /
                           kMetresPerNm;
      EXPECT_NEAR(miles, great, std::max(1.0, 0.01 * great)) << pair.first << " to " << pair.second;
      ++checked;
    }
    EXPECT_GE(checked, 5) << "BPK-LAM, LAM-DVR, DVR-BNE, BNE-OPALE and OPALE-KOPOR are shown";
  }

  void CheckInitFuel() {
    // " 8.2/0052" under TRIP/TIME, the block and the weights beside.
    double taxi = 0.0, trip = 0.0, block = 0.0, tow = 0.0, lw = 0.0;
    int hhmm = 0;
    ASSERT_EQ(std::sscanf(Line(2).c_str(), "%lf", &taxi), 1) << Screen();
    ASSERT_EQ(std::sscanf(Line(4).c_str(), "%lf/%d", &trip, &hhmm), 2) << Screen();
    ASSERT_EQ(std::sscanf(Line(4).c_str() + 18, "%lf", &block), 1) << Screen();
    ASSERT_EQ(std::sscanf(Line(8).c_str() + 18, "%lf", &tow), 1) << Screen();
    ASSERT_EQ(std::sscanf(Line(10).c_str() + 18, "%lf", &lw), 1) << Screen();
    const double miles = RouteMiles();
    ASSERT_GT(miles, 200.0);
    ASSERT_LT(miles, 400.0);
    EXPECT_GE(trip * 1000.0, kLeastFuelPerNm * miles) << Screen();
    EXPECT_LE(trip * 1000.0, kMostFuelPerNm * miles) << Screen();
    const double minutes = (hhmm / 100) * 60 + hhmm % 100;
    EXPECT_GE(minutes, miles / kFastestKnots * 60.0) << Screen();
    EXPECT_LE(minutes, miles / kSlowestKnots * 60.0) << Screen();
    EXPECT_GE(block, trip) << "the planned block carries the trip";
    EXPECT_NEAR(tow, 170.0 + block - taxi, 0.11) << "take-off weight: zero-fuel weight, block less taxi";
    // The landing weight follows the predicted fuel at the destination,
    // which the trip of the planning matches to within a few hundred kg.
    EXPECT_NEAR(lw, tow - trip, 0.5) << "landing weight: take-off weight less the trip";
  }

  void CheckHold() {
    const std::vector<std::string> names = PlanNames();
    const auto hold = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n == "HOLD"; });
    ASSERT_NE(hold, names.end()) << testing::PrintToString(names);
    ASSERT_NE(hold + 1, names.end());
    EXPECT_EQ(*(hold + 1), "KOPOR") << "the hold comes back to its fix";
  }

  void CheckDirectTo() {
    const std::vector<std::string> names = PlanNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "T.P");
    const auto bpk = std::find(names.begin(), names.end(), "BPK");
    ASSERT_NE(bpk, names.end());
    EXPECT_EQ(std::count(names.begin(), bpk, "271D5"), 0) << "the legs before BPK are gone: " << testing::PrintToString(names);
    EXPECT_EQ(std::count(names.begin(), bpk, "X27L"), 0) << testing::PrintToString(names);
    const CWayPoint* turn = Route().GetWayPoint(0);
    EXPECT_NEAR(turn->GetLatitude(), 51.62, 1e-6);
    EXPECT_NEAR(turn->GetLongitude(), -0.35, 1e-6);
    // The F-PLN starts at the turn point, BPK next.
    Press("FPLN");
    for (int i = 0; i < 30; ++i) Press("DOWN", 1);
    EXPECT_EQ(NameOf(Line(2)), "T.P") << Screen();
    EXPECT_EQ(NameOf(Line(4)), "BPK") << Screen();
    // PERF shows the climb with a managed speed and Mach an A330 climbs at.
    Press("PERF", 4);
    EXPECT_EQ(Line(0).substr(11, 3), "CLB") << Screen();
    EXPECT_NE(Line(4).find("PRED TO FL350"), std::string::npos) << Screen();
    int knots = 0, mach = 0;
    ASSERT_EQ(std::sscanf(Line(6).c_str(), " %d/.%d", &knots, &mach), 2) << Screen();
    EXPECT_GE(knots, 250);
    EXPECT_LE(knots, 340);
    EXPECT_GE(mach, 60);
    EXPECT_LE(mach, 86);
    // PROG: the phase, the flight number and the cruise level entered.
    Press("PROG", 4);
    EXPECT_NE(Line(0).find("CLB PEL38"), std::string::npos) << Screen();
    EXPECT_EQ(Line(2).substr(0, 5), "FL350") << Screen();
  }

  McduDriver driver_{RouteTestHost::NavDataDirectory()};
};

TEST_F(TraineeSetUpScriptTest, EgllToLfpgWithCompanyRouteSidAirwayStarHoldAndDirTo) {
  std::ifstream in(kScript);
  ASSERT_TRUE(in) << kScript;
  const std::map<std::string, std::function<void()>> checks = {
      {"init", [&] { CheckInit(); }},         {"fpln", [&] { CheckFlightPlan(); }},
      {"init_fuel", [&] { CheckInitFuel(); }}, {"hold", [&] { CheckHold(); }},
      {"dir_to", [&] { CheckDirectTo(); }},
  };
  std::set<std::string> run;
  for (const Section& section : Sections(in)) {
    std::istringstream keys(section.keys);
    std::ostringstream out;
    ASSERT_EQ(McduScript(driver_).Run(keys, out), McduScript::SCRIPT_PASSED) << out.str();
    if (section.check.empty()) continue;
    SCOPED_TRACE("CHECK " + section.check);
    const auto check = checks.find(section.check);
    ASSERT_NE(check, checks.end()) << "no check named " << section.check;
    check->second();
    if (HasFailure()) {
      ADD_FAILURE() << "the keys before CHECK " << section.check << ":\n" << out.str();
      return;
    }
    run.insert(section.check);
  }
  EXPECT_EQ(run.size(), checks.size()) << "every check of the script ran";
}

}  // namespace
