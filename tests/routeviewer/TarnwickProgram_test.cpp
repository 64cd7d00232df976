// The real tarnwick on a virtual X display: a test ini in its working
// directory, a recording xdg-open first on PATH, clicks and keys by xdotool
// at the places its state file gives, and the screen read back.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DirectoryListing.h"
#include "routeviewer/CTarnwickDlg.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WindowManagerClose.h"
#include "tests/support/WindowState.h"
#include "tests/support/XvfbScreen.h"

namespace {

using test_support::ChildProcess;
using test_support::PollUntil;
using test_support::WindowState;

// Upper bound for each wait. Polling ends as soon as its condition holds, so only a failing test
// takes this long.
constexpr int kTimeoutMs = 10000;
constexpr const char* kXdotool = "/usr/bin/xdotool";

// Replaces an existing file. The temporary stream closes at the end of the statement, so the
// contents are written out before the caller goes on.
void WriteFile(const std::string& path, const std::string& contents) { std::ofstream(path) << contents; }

// A file that does not exist yet reads as empty, so polling loops may call this before the program
// has written anything.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Numbers that are absent stay 0, so empty text gives an empty rectangle; the height check on the
// dropped list's entry relies on this.
Rect ParseRect(const std::string& text) {
  Rect rect;
  std::sscanf(text.c_str(), "%d,%d,%d,%d", &rect.x, &rect.y, &rect.width, &rect.height);
  return rect;
}

// The lines of the state file that start with the prefix.
std::vector<std::string> Lines(const std::string& path, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(path));
  for (std::string line; std::getline(text, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// Returns the value after " key=", or nothing when the key is absent. The leading blank keeps
// "rect" from matching inside "screenrect". In "listrow rect=5,6,7,8" the blank is at 7, so the
// value starts at 7 + 4 + 2 = 13.
std::string Word(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return {};
  const size_t start = at + key.size() + 2;
  // These values may hold blanks themselves, as in "Company Route", so they run to the end of the
  // line and must come last on it.
  const bool toEnd = key == "cells" || key == "title" || key == "text";
  const size_t end = toEnd ? std::string::npos : line.find(' ', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class TarnwickProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::XvfbScreen::Available() || access(kXdotool, X_OK) != 0) {
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    // The process id keeps parallel test processes apart. Tests run in one process share the
    // directory, and files of an earlier test are still in it.
    root_ = testing::TempDir() + "tarnwick_program_" + std::to_string(getpid());
    mkdir(root_.c_str(), 0700);
    mkdir((root_ + "/bin").c_str(), 0700);
    mkdir((root_ + "/routes").c_str(), 0700);
    stateFile_ = root_ + "/state.txt";
    recorded_ = root_ + "/opened.txt";
    // Appending keeps a line for every call, so a second hand-over would show up in the exact
    // comparison of the recorded text.
    WriteFile(root_ + "/bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + recorded_ + "'\n");
    // Without the execute bit the PATH search would pass over the script and could reach the
    // desktop's own xdg-open.
    chmod((root_ + "/bin/xdg-open").c_str(), 0700);
    ASSERT_TRUE(screen_.Start(root_ + "/screen", 1280, 1024));
    previousPath_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  }
  void TearDown() override {
    // Ends the program while its display still exists; does nothing when it has already exited.
    tarnwick_.Terminate();
    setenv("PATH", previousPath_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  void WriteIni(const std::string& routes) {
    WriteFile(root_ + "/Pelmora.ini",
              "[DIRECTORY_PATHS]\nCompanyRoutes = " + routes + "\nLogFilePath = " + root_ + "/log\n");
  }
  void StartTarnwick() {
    LaunchTarnwick();
    // The geometry below is read only once the window is shown.
    ASSERT_TRUE(WaitFor([](const WindowState& s) { return s.LineValue("shown", "shown") == "1"; }))
        << "the window did not come up";
    const WindowState state = State();
    // Where the window lies on the screen. It is read once and added to every window position in
    // ClickAt, so the window must not move during a test.
    origin_ = ParseRect(state.LineValue("screen", "screen"));
  }
  // Starts the program without waiting for its window.
  void LaunchTarnwick() {
    // A state file left by an earlier test could already say shown=1 and end the wait before the
    // new window exists.
    std::remove(stateFile_.c_str());
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(root_.c_str()), 0);  // the ini is found in the working directory
    // The child inherits this process's environment, so these must be set before Start. The
    // xdotool runs find the virtual display through DISPLAY too, so they need a launch first.
    setenv("DISPLAY", screen_.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("PATH", (root_ + "/bin:" + previousPath_).c_str(), 1);
    const bool started =
        tarnwick_.Start(std::string(PELMORA_BINARY_DIR) + "/bin/tarnwick", {"--state-file", stateFile_});
    // Goes back before the start result is checked, so a failed start does not leave later tests
    // in the wrong directory.
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_TRUE(started);
  }
  // The first shown window whose title matches the pattern ("" when none).
  static std::string FindWindow(const std::string& pattern) {
    // xdotool prints one window id per line and takes the pattern as a regular expression.
    const std::string found = test_support::RunAndCapture(kXdotool, {"search", "--onlyvisible", "--name", pattern});
    return found.substr(0, found.find('\n'));
  }
  WindowState State() const { return WindowState::Read(stateFile_); }
  bool WaitFor(const std::function<bool(const WindowState&)>& condition) const {
    // The state file is read again on each round, so the condition sees the program's latest
    // state.
    return PollUntil([&] { return condition(State()); }, kTimeoutMs);
  }
  void Xdotool(const std::vector<std::string>& arguments) {
    // RunAndCapture leaves this untouched when the program cannot be started, so -1 makes that
    // case fail as well.
    int exitCode = -1;
    test_support::RunAndCapture(kXdotool, arguments, &exitCode);
    ASSERT_EQ(exitCode, 0);
  }
  // A click at the middle of a control, or of a place inside the window.
  void ClickAt(int x, int y, int repeat = 1) {
    Xdotool({"mousemove", std::to_string(origin_.x + x), std::to_string(origin_.y + y)});
    // The click lands wherever the pointer is, so the move comes first. With a repeat of 2, the 80
    // ms gap is short enough to count as a double click.
    Xdotool({"click", "--repeat", std::to_string(repeat), "--delay", "80", "1"});
  }
  void ClickControl(int id) {
    // Read afresh for each click; the rectangle is relative to the window.
    const Rect rect = ParseRect(State().Value(id, "rect"));
    ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  std::vector<std::string> Rows() const { return Lines(stateFile_, "listrow "); }

  std::string root_, stateFile_, recorded_, previousPath_;
  // Declared before the process, so it is destroyed after it.
  test_support::XvfbScreen screen_;
  ChildProcess tarnwick_;
  Rect origin_;
};

TEST_F(TarnwickProgramTest, ListsFiltersAndMapsTheRoutesOfItsDirectory) {
  const std::string routes = root_ + "/routes";
  const std::string route = "x\nVersion=1\nOrigin=EGLL\nDestination=LFPG\nName=BIG|Index=245|Lat=51.330875|Long=0.034811\n";
  // With the flight plan file below, seven files are written but five rows expected. One name here
  // has a lower-case extension and one has no part after the second code. The test checks the
  // number, not by name which two are left out.
  for (const char* name : {"EGCC_LFPG_RTE1.Flp", "EGLL_LFPG_001.Flp", "EGLL_EDDF_002.flp", "EGLL_LFPG.Flp",
                           "EGCC_ZZZZ_X.Flp", "EGLL_LFPG_AVERYLONGROUTENAME42.Flp"}) {
    WriteFile(routes + "/" + name, route);
  }
  // The second file form, with start and end lines around the plan and an extra field in the
  // waypoint line.
  WriteFile(routes + "/EGLL_LFPG_MYPLAN.Flp",
            "<Start Of Flight Plan>\nOrigin=EGLL\nDestination=LFPG\n"
            "Name=BIG|Index=245|Lat=51.330875|Long=0.034811|Airway= \n<End Of Flight Plan>\n");
  WriteIni(routes);
  StartTarnwick();

  WindowState state = State();
  EXPECT_EQ(state.Caption(), "KELVANE SIMULATION TARNWICK v3.6");
  const std::vector<std::string> columns = Lines(stateFile_, "listcolumn ");
  ASSERT_EQ(columns.size(), 6u);
  const char* titles[] = {"Company Route", "ICAO", "Origin", "ICAO", "Destination", "File"};
  const char* widths[] = {"200", "50", "250", "50", "250", "250"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Word(columns[i], "title"), titles[i]);
    EXPECT_EQ(Word(columns[i], "width"), widths[i]);
  }
  EXPECT_EQ(state.Value(CTarnwickDlg::kIdRouteList, "allcolumns"), "1");
  // The list is filled before any button is pressed. Seven files give two entries: repeated codes
  // are merged, and EGCC comes before EGLL.
  const std::vector<std::string> departures = Lines(stateFile_, "comboentry id=1008 ");
  ASSERT_EQ(departures.size(), 2u);
  EXPECT_EQ(Word(departures[0], "text"), "EGCC");
  EXPECT_EQ(Word(departures[1], "text"), "EGLL");

  // Get All Routes: its status and rows, every row in the selection colour.
  ClickControl(CTarnwickDlg::kIdGetAllRoutes);
  // Waits for both the text and the end of the work, so the rows read next are complete. The
  // spelling and the trailing blank are the program's own and must match exactly.
  ASSERT_TRUE(WaitFor([](const WindowState& s) {
    return s.Text(CTarnwickDlg::kIdStatus) == "There are 5 Company Routes avaialble " && s.LineInt("tarnwick", "busy") == 0;
  })) << ReadFile(stateFile_);
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  const long selection = std::strtol(State().Value(CTarnwickDlg::kIdRouteList, "selection").c_str(), nullptr, 16);
  const long base = std::strtol(State().Value(CTarnwickDlg::kIdRouteList, "base").c_str(), nullptr, 16);
  // With equal colours the pixel checks below would prove nothing.
  ASSERT_NE(selection, base);
  Rect row;
  for (const std::string& line : rows) {
    // The first column is 200 wide and the second 50, so an offset of 244 lies 6 pixels before the
    // second one's right edge.
    row = ParseRect(Word(line, "rect"));
    // Inside the first ICAO column, right of its four letters.
    const int x = origin_.x + row.x + 200 + 44, y = origin_.y + row.y + row.height / 2;
    // Polled because painting may come later than the state file.
    EXPECT_TRUE(PollUntil([&] { return screen_.PixelAt(x, y) == selection; }, kTimeoutMs))
        << line << std::hex << " pixel " << screen_.PixelAt(x, y);
  }
  // The rectangle is still that of the last row in the loop. Three heights below its top is empty
  // list space, which must keep the base colour.
  EXPECT_EQ(screen_.PixelAt(origin_.x + row.x + 244, origin_.y + row.y + 3 * row.height), base);

  // The departure filter: EGCC, the first code of the dropped list.
  ClickControl(CTarnwickDlg::kIdDepartures);
  ASSERT_TRUE(WaitFor([](const WindowState& s) { return s.Value(CTarnwickDlg::kIdDepartures, "dropped") == "1"; }));
  // This rectangle is in screen coordinates, so the click below bypasses ClickAt, which would add
  // the window origin again.
  const Rect entry = ParseRect(Word(Lines(stateFile_, "comboentry id=1008 index=0 ")[0], "screenrect"));
  ASSERT_GT(entry.height, 0);
  Xdotool({"mousemove", std::to_string(entry.x + entry.width / 2), std::to_string(entry.y + entry.height / 2)});
  Xdotool({"click", "1"});
  ASSERT_TRUE(WaitFor([](const WindowState& s) {
    return s.Text(CTarnwickDlg::kIdStatus) == "There are 2 Company Routes avaialble  from EGCC";
  })) << ReadFile(stateFile_);
  rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  bool unknownListed = false;
  for (const std::string& line : rows) {
    // Cells are separated by tabs. The two tabs after ZZZZ enclose an empty airport name: a route
    // with an unknown code is still listed.
    if (Word(line, "cells").find("EGCC\tManchester Airport\tZZZZ\t\tEGCC_ZZZZ_X.Flp") != std::string::npos) {
      unknownListed = true;
    }
  }
  EXPECT_TRUE(unknownListed) << rows[0] << "\n" << rows[1];

  // A double click on the long-named row: it alone stays highlighted, the
  // page is written and its file URL handed to the desktop.
  ClickControl(CTarnwickDlg::kIdGetAllRoutes);
  // The status still named two routes from EGCC before the click, so the old list cannot satisfy
  // this wait.
  ASSERT_TRUE(WaitFor([](const WindowState& s) {
    return s.Text(CTarnwickDlg::kIdStatus) == "There are 5 Company Routes avaialble " && s.LineInt("tarnwick", "busy") == 0;
  }));
  int longRow = -1;
  rows = Rows();
  // The row is found by its file name, so the test does not depend on the order of the list.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (Word(rows[i], "cells").find("EGLL_LFPG_AVERYLONGROUTENAME42.Flp") != std::string::npos) {
      longRow = static_cast<int>(i);
      row = ParseRect(Word(rows[i], "rect"));
    }
  }
  ASSERT_GE(longRow, 0);
  ClickAt(row.x + 100, row.y + row.height / 2, 2);
  ASSERT_TRUE(PollUntil([&] { return ReadFile(recorded_).find("Route.html") != std::string::npos; }, kTimeoutMs))
      << "nothing was handed to the desktop";
  // Equality, not a search: exactly one URL may have been handed over.
  EXPECT_EQ(ReadFile(recorded_), "file://" + root_ + "/log/Route.html\n");
  // Read without waiting, so the page must be complete before its URL is handed over. The title
  // comes from the Name field of the route file.
  EXPECT_NE(ReadFile(root_ + "/log/Route.html").find("title:\"BIG\""), std::string::npos);
  ASSERT_TRUE(WaitFor([&](const WindowState& s) { return s.LineInt("tarnwick", "selectedrow") == longRow; }));
  EXPECT_EQ(State().Value(CTarnwickDlg::kIdRouteList, "selected"), std::to_string(longRow));
}

TEST_F(TarnwickProgramTest, ListsEveryBundledRoute) {
  const std::string bundled = std::string(PELMORA_SOURCE_DIR) + "/data/CompanyRoutes";
  WriteIni(bundled);
  StartTarnwick();
  // The expected number is taken from the directory, so routes can be added freely, but a file the
  // program does not list would fail the test.
  const size_t files = platform::ListDirectory(bundled, "*").entries.size();
  ClickControl(CTarnwickDlg::kIdGetAllRoutes);
  ASSERT_TRUE(WaitFor([&](const WindowState& s) {
    return s.Text(CTarnwickDlg::kIdStatus) == "There are " + std::to_string(files) + " Company Routes avaialble ";
  })) << ReadFile(stateFile_);
  EXPECT_EQ(Rows().size(), files);
}

// An ini without the routes' directory: message boxes say so (the key, then
// the listing of no directory); each closed by its close box, and then the
// window by its own, the program ends cleanly.
TEST_F(TarnwickProgramTest, EndsCleanlyWhenClosedAfterMessageBoxes) {
  WriteFile(root_ + "/Pelmora.ini", "[DIRECTORY_PATHS]\nLogFilePath = " + root_ + "/log\n");
  // StartTarnwick would wait for the main window while the message boxes still stand in front of
  // it.
  LaunchTarnwick();
  std::vector<std::string> closedBoxes;
  std::string window;
  ASSERT_TRUE(PollUntil(
      [&] {
        // Each round closes at most one box. The last window id is remembered so that a box still
        // on its way out is not asked twice.
        if (const std::string box = FindWindow("^CTarnwickDlg::"); !box.empty() &&
            (closedBoxes.empty() || closedBoxes.back() != box)) {
          EXPECT_TRUE(test_support::RequestWindowClose(screen_.Display(), box));
          closedBoxes.push_back(box);
        }
        window = FindWindow("^KELVANE SIMULATION TARNWICK");
        return !window.empty();
      },
      kTimeoutMs))
      << "the window did not come up";
  // Fails the test if the window comes up without any complaint about the missing key.
  EXPECT_FALSE(closedBoxes.empty()) << "no message box";
  ASSERT_TRUE(test_support::RequestWindowClose(screen_.Display(), window));
  // Must come before the checks below, since it collects the exit status they read.
  ASSERT_TRUE(tarnwick_.WaitForExit(kTimeoutMs)) << "the window closed but the program runs on";
  EXPECT_TRUE(tarnwick_.ExitedNormally()) << "ended by signal " << tarnwick_.TermSignal();
  EXPECT_EQ(tarnwick_.ExitCode(), 0);
}

}  // namespace
