// The flight-state file: both plans, one with a hold, written in the
// executive's layout and read back into fresh plans; the exact keys in their
// order, target altitudes in whole metres, an empty plan, gaps and malformed
// waypoint lines, and the pilot-waypoint counters.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "lib/SettingsFileClass.h"
#include "tests/fms/route/RouteLogCapture.h"
#include "tests/support/RouteTestHost.h"

namespace {

class FakeCounters : public CPilotWaypointCounters {
 public:
  std::array<int32_t, kCounters> GetPilotWaypointCounters() const override { return values; }
  void RestorePilotWaypointCounters(const std::array<int32_t, kCounters>& counters) override {
    for (size_t i = 0; i < counters.size(); ++i) values[i] = counters[i] < 0 ? 0 : counters[i] > 19 ? 19 : counters[i];
    ++restores;
  }
  std::array<int32_t, kCounters> values{};
  int restores = 0;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The item of a "KEY = value" line as written (tabs and trailing blanks kept).
std::string KeyOf(const std::string& line) {
  const size_t at = line.find(" = ");
  return at == std::string::npos ? line : line.substr(0, at);
}

void WriteState(RouteTestHost& host, const std::string& path) {
  SettingsFileClass file(path, SettingsFileClass::kModeWrite);
  ASSERT_TRUE(file.IsOpen());
  for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) {
    file.WriteLine(" ");
    file.WriteLine(plan == RouteTestHost::kAct ? "[FMGS_ACT]" : "[FMGS_SEC]");
    host.Route(plan).SaveFlightState(&file, {300.0, 450.0, 600.0});
  }
  file.Close();
}

void ReadState(RouteTestHost& host, const std::string& path) {
  SettingsFileClass file(path, SettingsFileClass::kModeRead);
  ASSERT_TRUE(file.IsOpen());
  host.Route(RouteTestHost::kAct).RestoreFlightState(&file, "FMGS_ACT");
  host.Route(RouteTestHost::kSec).RestoreFlightState(&file, "FMGS_SEC");
}

struct PlanView {
  std::string name;
  int32_t type;
  double latitude;
  double longitude;
  double tgtAlt;
};
std::vector<PlanView> View(CRouteManager& route) {
  std::vector<PlanView> view;
  for (int i = 0; i < route.GetNumberOfWayPoints(); ++i) {
    CWayPoint* w = route.GetWayPoint(i);
    view.push_back({w->GetName(), w->GetType(), w->GetLatitude(), w->GetLongitude(), w->GetTgtAlt()});
  }
  return view;
}

void FillInit(FmcSharedData& d) {
  std::strcpy(d.FLVL.Text, "FL350");
  std::strcpy(d.FLNBR.Text, "PEL12");
  std::strcpy(d.FROM.Text, "EGLL/LFPG");
  d.CRZ_ALT = 10668.0;
  d.COST_IDX.Integer = 45;
  d.ZfwCg = 28.5;
  d.ZeroFuelWeight = 160000.0;
  d.BlockFuel = 40000.0;
  d.FUEL_NOW = 39500.25;
  d.WND_CRZ = 2;
  d.PhaseWinds[1][1] = WindLevel{270.0, 25.5, 10668.0, "FL350", true, true};
  d.PhaseWinds[0][2] = WindLevel{90.0, 5.0, 1000.0, "3000", false, false};
  d.CONFIG_3 = true;
  d.QNH_VAL = 1013;
  std::strcpy(d.QNH_TEXT, "1013");
  d.V1.Integer = 140;
  d.V1.Entered = true;
  d.ILS_CRS = 270;
  std::strcpy(d.ILS_ID, "ILL");
  d.ILS_FREQ = 109.5;
}

TEST(FlightStateFileTest, BothPlansWithAHoldRoundTripInTheExecutiveLayout) {
  const std::string path = testing::TempDir() + "/flight_state.txt";
  FakeCounters counters;
  counters.values = {3, 4, 5, 6};
  {
    RouteTestHost host;
    ASSERT_TRUE(host.ok()) << host.error();
    CRouteManager& act = host.Route(RouteTestHost::kAct);
    act.SetPilotWaypointCounters(&counters);
    FillInit(host.Data(RouteTestHost::kAct));
    std::strcpy(host.Data(RouteTestHost::kAct).ORIG, "EGLL");
    host.BuildPlan(RouteTestHost::kAct, "EGLL", {"HARDY", "BANVA", "ABNUR"}, "LFPG");
    CWayPoint* fix = act.GetWayPoint(3);
    fix->SetTgtAlt(1500.75);
    act.InsertHoldWayPoint(fix->GetUniqueId());
    act.InsertTemporaryHold();
    act.UpdateWholeRoute();
    host.BuildPlan(RouteTestHost::kSec, "EDDF", {"TOBAK"}, "EGKK");
    WriteState(host, path);

    const std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_GT(lines.size(), 200u);
    EXPECT_EQ(lines[0], " ");
    EXPECT_EQ(lines[1], "[FMGS_ACT]");
    std::vector<std::string> keys;
    for (size_t i = 2; i < lines.size() && lines[i] != "WND_CLB00D" && keys.size() < 23; ++i)
      keys.push_back(KeyOf(lines[i]));
    const std::vector<std::string> expected{"ORIG    ",  "DEST    ",  "CRZ_ALT ",  "COST_IDX", "FROM    ",
                                            "FLVL\t",    "FLNBR   ",  "CG\t    ",  "ZFW  \t",   "BLOCK  \t",
                                            "CG_NOW \t", "FUEL_NOW",  "GW_NOW \t", "FUEL_T \t", "FUEL_R \t",
                                            "FUEL_X \t", "FUEL_A \t", "FUEL_F \t", "FUEL_B \t", "EOF  \t",
                                            "WND_CLB ",  "WND_CRZ ",  "WND_DES "};
    EXPECT_EQ(keys, expected);
    const std::string text = ReadAll(path);
    for (const char* line : {"\nFLVL\t = FL350\n", "\nCG\t     = 28.500000\n", "\nCOST_IDX = 45\n",
                             "\nWND_CRZ1D = 270.000000\nWND_CRZ1S = 25.500000\nWND_CRZ1F = 10668.000000\n"
                             "WND_CRZ1T = FL350\nWND_CRZ1P = TRUE\nWND_CRZ1E = TRUE\nWND_CRZ2D",
                             "\nWND_CLB2T = 3000\nWND_CLB3D", "\nCONFIG_3  = TRUE\nTEMP_SET = FALSE\n",
                             "\nV1 = 140\n", "\nEOACC = 600.000000\nTHRRED = 300.000000\nACCALT = 450.000000\nV1F = TRUE\n",
                             "\nILS_CRS   = 270\n", "\nPD_INDEX    = 5\nPDX_INDEX   = 6\n\nWPTS\t = 8\n\nWAYPOINT0 = 1|",
                             "\nHOLD4 = ABNUR|", "\n[FMGS_SEC]\n"}) {
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
  }
  counters.values = {};
  RouteTestHost host;
  ASSERT_TRUE(host.ok());
  CRouteManager& act = host.Route(RouteTestHost::kAct);
  act.SetPilotWaypointCounters(&counters);
  ReadState(host, path);
  EXPECT_EQ(counters.values, (std::array<int32_t, 4>{3, 4, 5, 6}));  // PDX_INDEX both ways

  const FmcSharedData& d = host.Data(RouteTestHost::kAct);
  EXPECT_STREQ(d.ORIG, "EGLL");
  EXPECT_TRUE(d.OriginEntered);
  EXPECT_STREQ(d.FLVL.Text, "FL350");
  EXPECT_TRUE(d.FLVL.Entered);
  EXPECT_STREQ(d.FROM.Text, "EGLL/LFPG");
  EXPECT_EQ(d.COST_IDX.Integer, 45);
  EXPECT_TRUE(d.COST_IDX.Entered && d.CG.Entered && d.ZFW.Entered && d.BLOCK.Entered);
  EXPECT_DOUBLE_EQ(d.FUEL_NOW, 39500.25);
  EXPECT_DOUBLE_EQ(d.FobCopy, 39500.25);
  EXPECT_EQ(d.PhaseWinds[1][1].Speed, 25.5);
  EXPECT_STREQ(d.PhaseWinds[1][1].Text, "FL350");
  EXPECT_TRUE(d.PhaseWinds[1][1].Second && d.PhaseWinds[1][1].Entered);
  EXPECT_TRUE(d.CONFIG_3);
  EXPECT_EQ(d.ILS_CRS, 270);
  EXPECT_STREQ(d.ILS_ID, "ILL");
  EXPECT_EQ(d.ThrRedAltitude, 300.0);
  EXPECT_EQ(d.EngOutAccAltitude, 600.0);
  EXPECT_TRUE(d.CoRouteLoaded);

  std::vector<int32_t> types;
  for (const PlanView& w : View(act)) types.push_back(w.type);
  EXPECT_EQ(types, (std::vector<int32_t>{SID_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT, DECCEL_WAYPOINT,
                                         HOLD_WAYPOINT, STANDARD_WAYPOINT, END_WAYPOINT, END_OF_ROUTE_WAYPOINT}));
  CWayPoint* hold = act.GetWayPoint(4);
  CWayPoint* fix = act.GetWayPoint(5);
  EXPECT_STREQ(fix->GetName(), "ABNUR");
  EXPECT_EQ(fix->GetTgtAlt(), 1500.0);  // whole metres
  EXPECT_EQ(fix->GetAssociatedHoldId(), hold->GetUniqueId());
  EXPECT_EQ(act.GetWayPoint(3)->GetAssociatedHoldId(), -1);  // the deceleration point of the same name
  EXPECT_NEAR(hold->GetHoldLegTime(), 60.0, 1e-9);
  EXPECT_NEAR(hold->GetLatitude(), 50.171389, 1e-6);

  std::vector<std::string> sec;
  for (const PlanView& w : View(host.Route(RouteTestHost::kSec))) sec.push_back(w.name);
  EXPECT_EQ(sec, (std::vector<std::string>{"EDDF", "TOBAK", "EGKK", "---"}));
}

TEST(FlightStateFileTest, EmptyPlanGapsAndMalformedWaypointLines) {
  const std::string path = testing::TempDir() + "/flight_state_empty.txt";
  {
    RouteTestHost host;
    WriteState(host, path);
  }
  const std::string text = ReadAll(path);
  const size_t wpts = text.find("\n\nWPTS\t = 0\n\nENDWPT = ");
  EXPECT_NE(wpts, std::string::npos);

  const std::string gaps = std::string("[FMGS_ACT]\nWPTS\t = 5\n") +
                           "WAYPOINT0 = 1| |AAA|50.000000|1.000000|6|5|3|1500.750000|0.000000|130000|0|0|0|0\n"
                           "WAYPOINT2 = 1| |BBB|50.500000|1.500000|6|5|3|0.000000|0.000000|130000|0|0|0|0\n"
                           "WAYPOINT3 = 1| |CCC|95.000000|1.500000|6|5|3|0.000000|0.000000|130000|0|0|0|0\n"
                           "WAYPOINT4 = 2| |DDD|50.700000|1.700000|6|5|3|0.000000|0.000000|130000|0|0|0|0\n";
  const std::string gapPath = testing::TempDir() + "/flight_state_gaps.txt";
  std::ofstream(gapPath) << gaps;
  RouteTestHost host;
  FakeCounters counters;
  counters.values = {1, 2, 3, 4};
  CRouteManager& act = host.Route(RouteTestHost::kAct);
  act.SetPilotWaypointCounters(&counters);
  SettingsFileClass file(gapPath, SettingsFileClass::kModeRead);
  act.RestoreFlightState(&file, "FMGS_ACT");
  const std::vector<PlanView> view = View(act);
  ASSERT_EQ(view.size(), 2u);  // WAYPOINT1 missing, 3 out of range, 4 of another version
  EXPECT_EQ(view[0].name, "AAA");
  EXPECT_EQ(view[0].tgtAlt, 1500.0);
  EXPECT_EQ(view[1].name, "BBB");
  EXPECT_EQ(view[1].tgtAlt, 0.0);
  EXPECT_EQ(counters.values, (std::array<int32_t, 4>{1, 2, 3, 4}));  // absent: kept
  EXPECT_EQ(counters.restores, 1);

  RouteTestHost untouched;
  SettingsFileClass missing;
  untouched.Route(RouteTestHost::kAct).RestoreFlightState(&missing, "FMGS_ACT");
  untouched.Route(RouteTestHost::kAct).RestoreFlightState(nullptr, "FMGS_ACT");
  EXPECT_FALSE(untouched.Data(RouteTestHost::kAct).CoRouteLoaded);
}

// Values no entry could make are refused one by one, each logged with its
// line, and leave their field at its reset value; the good values beside
// them are taken.
TEST(FlightStateRestoreTest, ValuesOutsideTheirEntryLimitsKeepTheResetValue) {
  struct Row {
    const char* line;
    bool refused;
  };
  const Row rows[] = {
      {"V1 = 99999", true},       {"VR = -5", true},          {"V2 = -2147483648", true}, {"COST_IDX = 5000", true},
      {"CRZ_ALT = nan", true},    {"FLVL = FLnan", true},     {"FLEX = 45", false},       {"ZFW = 1e308", true},
      {"BLOCK = 12500.0", false},    {"CG = 28.0", false},       {"FUEL_T = inf", true},     {"APP_TEMP = 12x", true},
      {"ILS_CRS = 271", false},   {"V1F = TRUE", false},      {"VRF = TRUE", false},      {"V2F = TRUE", false},
      {"WND_CLB0D = 400.0", true}, {"ORIG = EGLL", false},
  };
  std::string text = "[FMGS_ACT]\n";
  for (const Row& row : rows) text += std::string(row.line) + "\n";
  const std::string path = testing::TempDir() + "/flight_state_limits.txt";
  std::ofstream(path) << text;

  RouteLogCapture log;
  RouteTestHost host;
  FmcSharedData& d = host.Data(RouteTestHost::kAct);
  SettingsFileClass file(path, SettingsFileClass::kModeRead);
  host.Route(RouteTestHost::kAct).RestoreFlightState(&file, "FMGS_ACT");

  EXPECT_EQ(d.V1.Integer, 0);
  EXPECT_EQ(d.VR.Integer, 0);
  EXPECT_EQ(d.V2.Integer, 0);
  EXPECT_FALSE(d.V1.Entered || d.VR.Entered || d.V2.Entered) << "no speed stands behind the flags";
  EXPECT_EQ(d.COST_IDX.Integer, 0);
  EXPECT_FALSE(d.COST_IDX.Entered);
  EXPECT_EQ(d.CRZ_ALT, 0.0);
  EXPECT_STREQ(d.FLVL.Text, "");
  EXPECT_FALSE(d.FLVL.Entered);
  EXPECT_EQ(d.ZeroFuelWeight, 0.0);
  EXPECT_FALSE(d.ZFW.Entered);
  EXPECT_EQ(d.FUEL_T, 0.0);
  EXPECT_EQ(d.APP_TEMP, 0);
  EXPECT_EQ(d.PhaseWinds[0][0].Direction, 0.0);
  // The good values beside them.
  EXPECT_EQ(d.FLEX.Integer, 45);
  EXPECT_EQ(d.BlockFuel, 12500.0);
  EXPECT_TRUE(d.BLOCK.Entered);
  EXPECT_EQ(d.ZfwCg, 28.0);
  EXPECT_EQ(d.ILS_CRS, 271);
  EXPECT_STREQ(d.ORIG, "EGLL");

  int refused = 0;
  for (const Row& row : rows) {
    if (!row.refused) continue;
    ++refused;
    const std::string line(row.line);
    EXPECT_EQ(log.Count("] " + line + " refused"), 1) << line;
  }
  EXPECT_EQ(log.Count("refused"), refused);
}

TEST(FlightStateRestoreTest, ValuesAnEntryMakesAreTaken) {
  const std::string path = testing::TempDir() + "/flight_state_good.txt";
  std::ofstream(path) << "[FMGS_ACT]\nV1 = 100\nVR = 150\nV2 = 210\nV1F = TRUE\nCOST_IDX = 999\n"
                         "CRZ_ALT = 10668.000000\nFLVL = FL350\nZFW = 182000.0\nFLEX = -99\n";
  RouteTestHost host;
  FmcSharedData& d = host.Data(RouteTestHost::kAct);
  SettingsFileClass file(path, SettingsFileClass::kModeRead);
  host.Route(RouteTestHost::kAct).RestoreFlightState(&file, "FMGS_ACT");
  EXPECT_EQ(d.V1.Integer, 100);
  EXPECT_TRUE(d.V1.Entered);
  EXPECT_EQ(d.VR.Integer, 150);
  EXPECT_EQ(d.V2.Integer, 210);
  EXPECT_EQ(d.COST_IDX.Integer, 999);
  EXPECT_EQ(d.CRZ_ALT, 10668.0);
  EXPECT_STREQ(d.FLVL.Text, "FL350");
  EXPECT_TRUE(d.FLVL.Entered);
  EXPECT_EQ(d.ZeroFuelWeight, 182000.0);
  EXPECT_EQ(d.FLEX.Integer, -99);
}

}  // namespace
