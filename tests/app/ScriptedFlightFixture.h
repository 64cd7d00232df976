#pragma once
// A trainee's flight in the real main dialog after a real start-up: the
// dialog's timer handler called back to back, the MCDU keys pressed by mouse
// records at their key centres, each held two ticks, and the dialog's
// controls clicked only while they are enabled, as a user clicks them.
//
// Every tick goes through Step(), which records a FlightSample in trace()
// and then runs the per-tick hooks. A test that wants its own check on every
// tick of the flight (the ND, the engine display, ...) adds a hook with
// AddTickHook before it flies, or reads trace() afterwards. Each tick is
// followed by the window's paint, as the real window repaints what the tick
// invalidated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CAircraftModel.h"
#include "fms/exec/CDualFmc.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduPanel.h"
#include "platform/NullDeviceContext.h"
#include "tests/app/PelmoraDlgFixture.h"

// What one tick left in the record and the models.
struct FlightSample {
  int tick = 0;
  double simulatedTime = 0.0;  // s since the first tick of the flight
  int32_t state = 0;           // aircraft_model_state
  int32_t fmgsPhase = 0;
  std::string toWaypoint;  // the TO waypoint's name as the ND block streams it
  double latitude = 0.0, longitude = 0.0;
  double altitude = 0.0;  // m
  double speed = 0.0;     // m/s
  double fuel = 0.0;      // kg on board
  double dt = 0.0;
};

class ScriptedFlightTest : public PelmoraDlgTest {
 public:
  using TickHook = std::function<void(const FlightSample&)>;
  static constexpr int kKeyHoldTicks = 2;
  static constexpr int kKeySettleTicks = 3;

  // The hooks run after every tick, the sample already in trace().
  void AddTickHook(TickHook hook) { hooks_.push_back(std::move(hook)); }
  const std::vector<FlightSample>& trace() const { return trace_; }

  void Step(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
      Tick();
      // The window repaints what the tick invalidated: the MCDU's drawing
      // takes a waiting message into the scratchpad.
      dialog->OnPaint(platform::NullDeviceContext::Instance());
      FlightSample sample = Sample();
      trace_.push_back(sample);
      for (const TickHook& hook : hooks_) hook(sample);
    }
  }

  FlightSample Sample() {
    FlightSample s;
    s.tick = static_cast<int>(trace_.size());
    flightTime_ += dialog->Dt();
    s.simulatedTime = flightTime_;
    s.state = dialog->AircraftModel()->State().state;
    s.fmgsPhase = R().FmgsPhase;
    s.toWaypoint.assign(R().NdToWaypoint.Name, strnlen(R().NdToWaypoint.Name, sizeof R().NdToWaypoint.Name));
    s.latitude = R().AircraftPosition.Latitude;
    s.longitude = R().AircraftPosition.Longitude;
    s.altitude = R().AircraftAltitude;
    s.speed = R().AircraftSpeed;
    s.fuel = R().FuelOnBoard;
    s.dt = dialog->Dt();
    return s;
  }

  // ---- The MCDU by mouse (side 0) ----

  struct NamedKey {
    const char* name;
    int group;
    int32_t code;
  };

  static bool CharacterKey(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-' || c == '+';
  }

  bool KeyCentre(std::string_view name, int* x, int* y) {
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
    platform::Rect rect{};
    bool found = false;
    if (name.size() == 1 && CharacterKey(name[0])) {
      found = dialog->McduPanel().GetKeyRect(2, name[0], &rect);
    } else {
      for (const NamedKey& key : kKeys) {
        if (name == key.name) found = dialog->McduPanel().GetKeyRect(key.group, key.code, &rect);
      }
    }
    if (!found) return false;
    *x = (rect.left + rect.right) / 2;
    *y = (rect.top + rect.bottom) / 2;
    return true;
  }

  // One key held two ticks, released, then a few ticks for the page.
  void Press(std::string_view name, int settle = kKeySettleTicks) {
    int x = 0, y = 0;
    ASSERT_TRUE(KeyCentre(name, &x, &y)) << name;
    dialog->OnLButtonDown(x, y);
    Step(kKeyHoldTicks);
    dialog->OnLButtonUp();
    Step(1 + settle);
    if (std::getenv("PELMORA_FLIGHT_SCREENS") != nullptr) std::cout << "-- " << name << "\n" << ScreenText();
  }

  void Type(std::string_view text) {
    for (char c : text) Press(std::string_view(&c, 1), 0);
  }

  // Title, label and data rows 0..5, the scratchpad: 14 lines.
  std::vector<std::string> Screen() {
    const McduScreenData& screen = R().McduScreen[0];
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
    std::string pad(dialog->McduPanel().IsScratchpadShown() ? dialog->McduPanel().GetScratchpadText() : "");
    lines.push_back(pad);
    return lines;
  }

  std::string ScreenText() {
    std::string text;
    for (const std::string& line : Screen()) text += "|" + line + "|\n";
    return text;
  }

  // The data row (1..6) whose text holds the words, or 0.
  int DataRowWith(std::string_view words) {
    const std::vector<std::string> lines = Screen();
    for (int row = 1; row <= 6; ++row) {
      if (lines[static_cast<size_t>(2 * row)].find(words) != std::string::npos) return row;
    }
    return 0;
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
          // Scroll on until it is the top row, unless the list stops.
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

  // A message or text in the scratchpad cleared as a pilot clears it.
  void ClearScratchpad() {
    for (int i = 0; i < 5 && !dialog->McduPanel().GetScratchpadText().empty(); ++i) Press("CLR", 12);
  }

  // CLR, then the left key of the row.
  void ClearRow(int row) {
    ASSERT_GE(row, 1);
    ClearScratchpad();
    Press("CLR");
    Press(std::to_string(row) + "L", 20);
  }

  // The left key of the data row that shows the text.
  void PressLeftOf(std::string_view words, int settle = kKeySettleTicks) {
    const int row = DataRowWith(words);
    ASSERT_NE(row, 0) << words << "\n" << ScreenText();
    Press(std::to_string(row) + "L", settle);
  }

  // ---- Controls ----

  // Clicks a dialog button as a user does: only while it is enabled.
  bool Click(int id, void (CPelmoraDlg::*handler)()) {
    if (!window.Enabled(id)) return false;
    (dialog.get()->*handler)();
    return true;
  }

  // Steps until the condition holds or the simulated seconds pass; true
  // when it held.
  bool StepUntil(const std::function<bool()>& done, double simulatedSeconds) {
    const double end = flightTime_ + simulatedSeconds;
    while (flightTime_ < end) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static bool Verbose() { return std::getenv("PELMORA_FLIGHT_VERBOSE") != nullptr; }

 protected:
  std::vector<FlightSample> trace_;
  std::vector<TickHook> hooks_;
  double flightTime_ = 0.0;
};
