#pragma once
// The trainee's set-up of the Heathrow to Charles de Gaulle flight on the
// real main dialog, without a test framework so that the scripted-flight
// tests and the tick benchmark share it: MCDU keys pressed by mouse records
// at their key centres, each held two ticks; the screen read back from the
// shared record; the dialog's buttons clicked only while they are enabled.
//
// The owner hands it the dialog, a step (one timer tick and the paint that
// follows it) and the enabled state of a control. Every set-up operation
// returns an empty text when it worked, else what went wrong.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CPelmoraDlg.h"
#include "app/OriginAirportResult.h"
#include "app/PelmoraWindowInterface.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduPanel.h"
#include "tests/app/EgllOrigin.h"

class ScriptedFlightScript {
 public:
  static constexpr int kKeyHoldTicks = 2;
  static constexpr int kKeySettleTicks = 3;

  ScriptedFlightScript(CPelmoraDlg* dialog, std::function<void(int)> step, std::function<bool(int)> enabled)
      : dialog_(dialog), step_(std::move(step)), enabled_(std::move(enabled)) {}

  // ---- The MCDU by mouse (side 0) ----

  bool KeyCentre(std::string_view name, int* x, int* y) const {
    struct NamedKey {
      const char* name;
      int group;
      int32_t code;
    };
    // CMcduPanel::GetKeyRect's groups: line/slew keys, page keys, characters, CLR.
    static constexpr NamedKey kKeys[] = {
        {"1L", 0, LSK_L01}, {"2L", 0, LSK_L02}, {"3L", 0, LSK_L03}, {"4L", 0, LSK_L04}, {"5L", 0, LSK_L05},
        {"6L", 0, LSK_L06}, {"1R", 0, LSK_R01}, {"2R", 0, LSK_R02}, {"3R", 0, LSK_R03}, {"4R", 0, LSK_R04},
        {"5R", 0, LSK_R05}, {"6R", 0, LSK_R06},
        // The panel's up-arrow key sends 14, its down-arrow key 13.
        {"UP", 0, ARROW_DN}, {"DOWN", 0, ARROW_UP}, {"LEFT", 0, ARROW_L}, {"RIGHT", 0, ARROW_R},
        {"DIR", 1, MCDU_FKEY_DIR}, {"PROG", 1, MCDU_FKEY_PROG}, {"PERF", 1, MCDU_FKEY_PERF},
        {"INIT", 1, MCDU_FKEY_INIT}, {"DATA", 1, MCDU_FKEY_DATA}, {"FPLN", 1, MCDU_FKEY_FPLN},
        {"RADNAV", 1, MCDU_FKEY_RAD_NAV}, {"FUEL", 1, MCDU_FKEY_FUEL_PRED}, {"SEC", 1, MCDU_FKEY_SEC_FPLN},
        {"MENU", 1, MCDU_FKEY_MENU}, {"AIRPORT", 1, MCDU_FKEY_AIRPORT}, {"CLR", 3, 0},
    };
    const auto character = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-' || c == '+';
    };
    platform::Rect rect{};
    bool found = false;
    if (name.size() == 1 && character(name[0])) {
      found = dialog_->McduPanel().GetKeyRect(2, name[0], &rect);
    } else {
      for (const NamedKey& key : kKeys) {
        if (name == key.name) found = dialog_->McduPanel().GetKeyRect(key.group, key.code, &rect);
      }
    }
    if (!found) return false;
    *x = (rect.left + rect.right) / 2;
    *y = (rect.top + rect.bottom) / 2;
    return true;
  }

  // One key held two ticks, released, then a few ticks for the page.
  bool Press(std::string_view name, int settle = kKeySettleTicks) {
    int x = 0, y = 0;
    if (!KeyCentre(name, &x, &y)) return Fail("no key " + std::string(name));
    dialog_->OnLButtonDown(x, y);
    step_(kKeyHoldTicks);
    dialog_->OnLButtonUp();
    step_(1 + settle);
    if (std::getenv("PELMORA_FLIGHT_SCREENS") != nullptr) std::cout << "-- " << name << "\n" << ScreenText();
    return true;
  }

  bool Type(std::string_view text) {
    for (char c : text) {
      if (!Press(std::string_view(&c, 1), 0)) return false;
    }
    return true;
  }

  // Title, label and data rows 0..5, the scratchpad: 14 lines.
  std::vector<std::string> Screen() const {
    const McduScreenData& screen = dialog_->Record()->McduScreen[0];
    auto cells = [](const McduCell* row) {
      std::string text(24, ' ');
      for (int c = 0; c < 24; ++c) {
        if (row[c].Attribute != 0 && row[c].Character != '\0') text[static_cast<size_t>(c)] = row[c].Character;
      }
      return text;
    };
    std::vector<std::string> lines{cells(screen.Title)};
    for (int row = 0; row < 6; ++row) {
      lines.push_back(cells(screen.LabelRows[row]));
      lines.push_back(cells(screen.DataRows[row]));
    }
    lines.emplace_back(dialog_->McduPanel().IsScratchpadShown() ? dialog_->McduPanel().GetScratchpadText() : "");
    return lines;
  }

  std::string ScreenText() const {
    std::string text;
    for (const std::string& line : Screen()) text += "|" + line + "|\n";
    return text;
  }

  // The data row (1..6) whose text holds the words, or 0.
  int DataRowWith(std::string_view words) const {
    const std::vector<std::string> lines = Screen();
    for (int row = 1; row <= 6; ++row) {
      if (lines[static_cast<size_t>(2 * row)].find(words) != std::string::npos) return row;
    }
    return 0;
  }

  // The left key of the data row that shows the text.
  bool PressLeftOf(std::string_view words, int settle = kKeySettleTicks) {
    const int row = DataRowWith(words);
    if (row == 0) return Fail("no line shows " + std::string(words));
    return Press(std::to_string(row) + "L", settle);
  }

  // A message or text in the scratchpad cleared as a pilot clears it.
  void ClearScratchpad() {
    for (int i = 0; i < 5 && !dialog_->McduPanel().GetScratchpadText().empty(); ++i) Press("CLR", 12);
  }

  // F-PLN at the plan's top (the page keeps its scroll while it shows).
  void ShowFlightPlanTop() {
    Press("PROG");
    Press("FPLN");
  }

  // A F-PLN line's name: the waypoint, "DISC" or "END".
  static std::string LineName(const std::string& line) {
    if (line.find("DISCONTINUITY") != std::string::npos) return "DISC";
    if (line.find("END OF F-PLN") != std::string::npos) return "END";
    return line.substr(0, line.find(' '));
  }

  // F-PLN scrolled from the plan's top until the n-th line of that name
  // (counting from 1) shows in rows 1..5; that row, or 0.
  int FlightPlanRow(std::string_view name, int nth = 1, int maxScrolls = 40) {
    ShowFlightPlanTop();
    int seen = 0;
    for (int i = 0; i <= maxScrolls; ++i) {
      const std::vector<std::string> lines = Screen();
      if (LineName(lines[2]) == name && ++seen == nth) return 1;
      for (int row = 2; row <= 5 && seen == nth - 1; ++row) {
        if (LineName(lines[static_cast<size_t>(2 * row)]) == name) {
          // Scrolled on until it is the top row, unless the list stops.
          if (LineName(lines[10]) == "END" || LineName(lines[8]) == "END") return row;
          break;
        }
      }
      if (LineName(lines[2]) == "END") return 0;
      Press("UP");
    }
    return 0;
  }

  // The plan's lines from the top as F-PLN lists them, ending with "END".
  std::vector<std::string> FlightPlanNames(int maxScrolls = 60) {
    ShowFlightPlanTop();
    std::vector<std::string> names;
    for (int i = 0; i <= maxScrolls; ++i) {
      const std::vector<std::string> lines = Screen();
      for (int row = 1; row <= 5; ++row) {
        if (LineName(lines[static_cast<size_t>(2 * row)]) != "END") continue;
        for (int r = 1; r <= row; ++r) names.push_back(LineName(lines[static_cast<size_t>(2 * r)]));
        return names;
      }
      names.push_back(LineName(lines[2]));
      Press("UP");
    }
    return names;
  }

  // CLR, then the left key of the row.
  bool ClearRow(int row) {
    if (row < 1) return Fail("no row to clear");
    ClearScratchpad();
    Press("CLR");
    return Press(std::to_string(row) + "L", 20);
  }

  // ---- The set-up, step by step ----

  // Initial Position EGLL, then Fast Align while the IRS aligns. On a
  // second flight the IRS still navigates from the first (it stays powered
  // between flights), so there is nothing to align.
  bool StartAtTheGate(const std::function<void(const OriginAirportResult&)>& chooseOrigin) {
    step_(10);  // the steps before the trainee places the aircraft
    const bool navigating = dialog_->Record()->IrsBlocks[0][0] != 0;
    const OriginAirportResult egll = EgllOrigin();
    chooseOrigin(egll);
    step_(40);
    if (!Click(pelmora_ids::kFastAlign, &CPelmoraDlg::OnAlign) && !navigating) return Fail("Fast Align not enabled");
    step_(20);
    return true;
  }

  // INIT A: the city pair, company route 002, flight number, cost index,
  // FL240; INIT B: ZFW 160 t, block 25 t.
  bool EnterInit() {
    Press("INIT");
    Type("EGLL/LFPG");
    Press("1R", 20);
    // ROUTE SELECTION lists the company routes of the pair.
    for (int i = 0; i < 5 && Screen()[2].rfind("002", 0) != 0; ++i) Press("RIGHT");
    if (Screen()[2].rfind("002", 0) != 0) return Fail("no company route 002");
    Press("6R", 20);  // INSERT*: INIT loads the route one step per update
    ClearScratchpad();
    Type("PL123");
    Press("3L");
    Type("35");
    Press("5L");
    Type("FL240");
    Press("6L");
    ClearScratchpad();
    if (Screen()[12].substr(0, 5) != "FL240") return Fail("CRZ FL not FL240");
    Press("RIGHT");  // INIT B
    Type("28.0/160.0");
    Press("1R", 10);
    Type("25.0");
    Press("2R", 10);
    if (Screen()[4].find("25.0") == std::string::npos) return Fail("block fuel not 25.0");
    return true;
  }

  // From 09L the SID DVR1F.
  bool EnterDeparture() {
    ShowFlightPlanTop();
    Press("1L");  // LAT REV FROM EGLL
    return PressLeftOf("<DEPARTURE") && PressLeftOf("ILS09L") && PressLeftOf("DVR1F") && Press("6R", 30);
  }

  // The SID's DVR stop at FL070 cleared on its VERT REV page.
  bool ClearDoverConstraint() {
    const int row = FlightPlanRow("DVR");
    if (row == 0) return Fail("no DVR in the plan");
    Press(std::to_string(row) + "R");
    if (Screen()[0].find("VERT REV AT DVR") == std::string::npos) return Fail("no VERT REV at DVR");
    ClearScratchpad();
    Press("CLR");
    Press("3R", 20);
    // Cleared, the field shows its brackets; or, the climb then reaching the
    // cruise level before DVR, the page shows the waypoint's cruise form.
    const bool climbForm = Screen()[6].find("[  ]") != std::string::npos;
    const bool cruiseForm = Screen()[7].find("MACH/START WPT") != std::string::npos;
    if (!climbForm && !cruiseForm) return Fail("DVR constraint not cleared");
    return true;
  }

  // ILS 26R with the STAR KOPOR1W.
  bool EnterArrival() {
    const int row = FlightPlanRow("LFPG");
    if (row == 0) return Fail("no LFPG in the plan");
    Press(std::to_string(row) + "L");  // LAT REV FROM LFPG
    Press("1R");                        // ARRIVAL>
    return PressLeftOf("ILS26R") && PressLeftOf("KOPOR1W") && Press("6R", 30);
  }

  // Discontinuities cleared; a waypoint that the SID or STAR repeats keeps
  // the procedure's copy; the route's points that double back removed (on
  // the bundled data BIG of the SID and the company route's SANDY, west of
  // Dover on the way south).
  bool TidyThePlan() {
    for (int i = 0; i < 4; ++i) {
      const std::vector<std::string> names = FlightPlanNames();
      if (names.size() < 2 || std::find(names.begin() + 1, names.end() - 1, "DISC") == names.end() - 1) break;
      ClearRow(FlightPlanRow("DISC"));
    }
    for (const std::string twice : {"DVR", "BNE"}) {
      const std::vector<std::string> names = FlightPlanNames();
      if (std::count(names.begin(), names.end(), twice) < 2) continue;
      // The SID's DVR comes first, the STAR's BNE second.
      ClearRow(FlightPlanRow(twice, twice == "DVR" ? 2 : 1));
    }
    for (const char* back : {"BIG", "DPE", "BVS", "SANDY"}) {
      const std::vector<std::string> names = FlightPlanNames();
      if (std::find(names.begin(), names.end(), back) != names.end()) ClearRow(FlightPlanRow(back));
    }
    return error_.empty();
  }

  // PERF TAKE OFF: V1 145, VR 150, V2 155 kt, flaps 2 with the trim.
  bool EnterTakeOff() {
    Press("PERF");
    if (Screen()[0].find("TAKE OFF") == std::string::npos) return Fail("no TAKE OFF page");
    Type("145");
    Press("1L");
    Type("150");
    Press("2L");
    Type("155");
    Press("3L");
    Type("2/UP0.5");
    Press("3R");
    ClearScratchpad();
    return true;
  }

  // Everything from the gate to the take-off data; the plan's names.
  bool SetUpTheFlight(const std::function<void(const OriginAirportResult&)>& chooseOrigin) {
    if (!(StartAtTheGate(chooseOrigin) && EnterInit() && EnterDeparture() && ClearDoverConstraint() &&
          EnterArrival() && TidyThePlan() && EnterTakeOff()))
      return false;
    plan_.clear();
    for (const std::string& name : FlightPlanNames()) {
      // the pseudo waypoints the predictions place
      if (!name.empty() && name[0] != '(' && name != "T/C" && name != "T/D") plan_.push_back(name);
    }
    Press("PROG");
    return error_.empty();
  }

  // Start Engines once NAV is valid (within the ticks given), Fly Route,
  // then 16 times real time.
  bool StartAndFly(int maxTicks) {
    int ticks = 0;
    while (!enabled_(pelmora_ids::kStartEngines)) {
      if (++ticks > maxTicks) return Fail("NAV never valid");
      step_(1);
    }
    Click(pelmora_ids::kStartEngines, &CPelmoraDlg::OnFly);  // "Start Engines"
    step_(5);
    if (!Click(pelmora_ids::kStartEngines, &CPelmoraDlg::OnFly)) return Fail("Fly Route not enabled");
    step_(2);
    for (int i = 0; i < 10; ++i) dialog_->OnSpeedSpin(-1);
    if (dialog_->SpeedFactor() != 16.0) return Fail("speed factor not 16");
    return true;
  }

  // Clicks a dialog button as a user does: only while it is enabled.
  bool Click(int id, void (CPelmoraDlg::*handler)()) {
    if (!enabled_(id)) return false;
    (dialog_->*handler)();
    return true;
  }

  const std::vector<std::string>& Plan() const { return plan_; }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what + "\n" + ScreenText();
    return false;
  }

  CPelmoraDlg* dialog_;
  std::function<void(int)> step_;
  std::function<bool(int)> enabled_;
  std::vector<std::string> plan_;
  std::string error_;
};
