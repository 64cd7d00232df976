// The navigation display and the status lines in the real pelmora program on
// a virtual X display. The trainee's steps go through xdotool: Initial
// Position at EGLL, Fast Align, the EGLL -> LFPG company route entered on the
// MCDU (INIT, FROM/TO, ROUTE SELECTION) and a DIR TO SANDY from the DIR TO
// list, the EFIS knobs through ARC, ROSE NAV, PLAN, ROSE ILS and ENG, then
// Start Engines and Fly Route. The screen is read back from the frame
// buffer, polled with a bounded wait; positions are the test's own
// projection (haversine distance and initial bearing) of the waypoints'
// positions in the company-route and airport files, and the pages' design
// points on the ND's square.
#include <sys/stat.h>
#include <unistd.h>
#include <arpa/inet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CNavPanel.h"
#include "lib/OV_P_0001_02_Shm.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduPanel.h"
#include "mcdu/CMcduPanelKeys.h"
#include "platform/Application.h"
#include "tests/app/RealProgramTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Haversine.h"
#include "tests/support/WindowState.h"
#include "tests/support/XvfbScreen.h"
#include "ui/CBasePanel.h"
#include "ui/CockpitColours.h"

namespace {

using test_support::ChildProcess;
using test_support::PollUntil;
using test_support::WindowState;

using test_support::kXdotool;
constexpr int kStartUpMs = 60000;
constexpr int kStepMs = 20000;  // the longest a step of the trainee's may take under load
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kMetresPerNm = 1851.60413505;
const std::string kBitmaps = PELMORA_SOURCE_DIR "/data/Bitmaps";


// The ND's picture lies at (10, 250) in the window.
constexpr int kNdLeft = 10, kNdTop = 250;
constexpr platform::Point kArcCentre{190, 574};
constexpr int kArcRadius = 270;
constexpr platform::Point kRoseCentre{190, 430};

// The ND pages lay their items out on a design square of 800 units drawn at
// 0.45 into the window's ND rectangle {10, 250, 370, 610}: a percentage of it
// truncated to pixels, and design lengths rounded to the nearest pixel.
constexpr double kNdScale = 0.45;
int NdPercent(double percent) { return static_cast<int>(percent / 100.0 * 800.0 * kNdScale); }
int NdUnits(double units) { return static_cast<int>(units * kNdScale); }
int NdLength(double units) { return static_cast<int>(units * kNdScale + 0.5); }
constexpr int kModePlan = 2, kModeEng = 3, kModeRoseIls = 6;  // the EFIS mode knob's positions

long Rgb(platform::ColourRef c) { return (platform::RedOf(c) << 16) | (platform::GreenOf(c) << 8) | platform::BlueOf(c); }

// Within 60 of the colour in every channel (the edges of the fonts).
bool Near(long pixel, platform::ColourRef colour) {
  if (pixel < 0) return false;
  const long want = Rgb(colour);
  for (int shift : {0, 8, 16}) {
    if (std::abs(((pixel >> shift) & 0xFF) - ((want >> shift) & 0xFF)) > 60) return false;
  }
  return true;
}

// The colour drawn at a third of its strength or more over the black
// background: the smoothed strokes of text keep its hue.
bool Inked(long pixel, platform::ColourRef colour) {
  if (pixel <= 0) return false;
  const long want = Rgb(colour);
  long strongest = 0, strongestWanted = 0;
  for (int shift : {0, 8, 16}) {
    strongest = std::max(strongest, (pixel >> shift) & 0xFF);
    strongestWanted = std::max(strongestWanted, (want >> shift) & 0xFF);
  }
  if (strongestWanted == 0 || strongest * 3 < strongestWanted) return false;
  for (int shift : {0, 8, 16}) {
    const long expected = ((want >> shift) & 0xFF) * strongest / strongestWanted;
    if (std::abs(((pixel >> shift) & 0xFF) - expected) > 40) return false;
  }
  return true;
}

// One read of the whole frame buffer (an XWD file), in window coordinates.
class Frame {
 public:
  static Frame Read(const std::string& file, platform::Point origin) {
    Frame frame;
    frame.origin_ = origin;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint32_t> header(25);
    if (!in.read(reinterpret_cast<char*>(header.data()), 100)) return frame;
    for (auto& word : header) word = ntohl(word);
    const uint32_t headerSize = header[0], width = header[4], height = header[5], byteOrder = header[7];
    const uint32_t bitsPerPixel = header[11], bytesPerLine = header[12], colourCount = header[19];
    if (bitsPerPixel != 32 || bytesPerLine != width * 4) return frame;
    std::vector<unsigned char> bytes(static_cast<size_t>(bytesPerLine) * height);
    in.seekg(headerSize + colourCount * 12);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return frame;
    frame.width_ = static_cast<int>(width);
    frame.height_ = static_cast<int>(height);
    frame.pixels_.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < frame.pixels_.size(); ++i) {
      const unsigned char* b = &bytes[i * 4];
      // 24-bit depth: red, green and blue in the low three bytes.
      frame.pixels_[i] = byteOrder == 0 ? (b[2] << 16) | (b[1] << 8) | b[0] : (b[1] << 16) | (b[2] << 8) | b[3];
    }
    return frame;
  }
  long At(int x, int y) const {
    x += origin_.x;
    y += origin_.y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  int CountNear(const platform::Rect& area, platform::ColourRef colour) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += Near(At(x, y), colour) ? 1 : 0;
    }
    return n;
  }
  int Around(platform::Point p, int r, platform::ColourRef colour) const {
    return CountNear({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1}, colour);
  }
  // The box of the pixels near the colour in the area (or of those it inks),
  // or an empty box.
  platform::Rect InkBox(const platform::Rect& area, platform::ColourRef colour,
                        bool (*matches)(long, platform::ColourRef) = Near) const {
    platform::Rect box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (!matches(At(x, y), colour)) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
      }
    }
    return box;
  }
  // The box of a text's strokes in the colour.
  platform::Rect TextBox(const platform::Rect& area, platform::ColourRef colour) const {
    return InkBox(area, colour, Inked);
  }
  // The pixels of the area where one frame has text strokes in the colour
  // and the other has not.
  int TextDifference(const Frame& other, const platform::Rect& area, platform::ColourRef colour) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        n += Inked(At(x, y), colour) != Inked(other.At(x, y), colour) ? 1 : 0;
      }
    }
    return n;
  }
  // The centre of that box; false, and the point left, when the area holds no such pixel.
  bool InkCentre(const platform::Rect& area, platform::ColourRef colour, platform::Point* centre) const {
    const platform::Rect box = InkBox(area, colour);
    if (box.right <= box.left) return false;
    *centre = {(box.left + box.right - 1) / 2, (box.top + box.bottom - 1) / 2};
    return true;
  }
  // Points on a circle, every step degrees from `from` to `to`, that have
  // the colour within a pixel.
  // Angles from the top, clockwise, turned left by the rotation (degrees).
  int OnCircle(platform::Point centre, int radius, int from, int to, int step, platform::ColourRef colour,
               double rotation = 0.0) const {
    int n = 0;
    for (int a = from; a <= to; a += step) {
      const double r = (a - rotation) * kRad;
      const platform::Point p{centre.x + static_cast<int>(std::lround(radius * std::sin(r))),
                              centre.y - static_cast<int>(std::lround(radius * std::cos(r)))};
      n += Around(p, 1, colour) > 0 ? 1 : 0;
    }
    return n;
  }

 private:
  platform::Point origin_{};
  int width_ = 0, height_ = 0;
  std::vector<long> pixels_;
};

// Heading up: the initial bearing from the centre less the heading, and the
// haversine distance at the range's pixel radius, from the map's centre.
platform::Point Project(double centreLat, double centreLon, double lat, double lon, double heading, int rangeNm,
                        platform::Point centre, int radius) {
  const double a = InitialBearingRadians(centreLat, centreLon, lat, lon) - heading * kRad;
  const double d = HaversineMetres(centreLat, centreLon, lat, lon) / (rangeNm * kMetresPerNm / radius);
  return {centre.x + static_cast<int>(std::sin(a) * d), centre.y - static_cast<int>(std::cos(a) * d)};
}

// A waypoint's position in a company-route file: "Name=X|...|Lat=..|Long=..".
bool RouteWaypoint(const std::string& file, const std::string& name, double* lat, double* lon) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Name=" + name + "|", 0) != 0) continue;
    const size_t la = line.find("|Lat="), lo = line.find("|Long=");
    if (la == std::string::npos || lo == std::string::npos) return false;
    *lat = std::atof(line.c_str() + la + 5);
    *lon = std::atof(line.c_str() + lo + 6);
    return true;
  }
  return false;
}

std::string RowText(const McduCell (&row)[generic_sim::kMcduRowCells]) {
  std::string text;
  for (const McduCell& cell : row) text += cell.Character >= ' ' && cell.Character < 127 ? cell.Character : ' ';
  return text;
}

class NdProgramTest : public RealProgramTest {
 protected:
  void SetUp() override {
    RealProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The panels' geometry, from panels of the test's own on a record of its own.
    CBasePanel::SetSharedRecord(geometryRecord_.get());
    mcdu_.SetAircraftFit(8);
    ASSERT_TRUE(mcdu_.Initialise(kBitmaps.c_str(), 166, 387, 0, 1.0)) << mcdu_.GetErrorText();
    efis_.EnableBaroOffset();
    ASSERT_TRUE(efis_.Initialise(kBitmaps.c_str(), 0, 0, 0, 1.0)) << efis_.GetErrorText();
    CBasePanel::SetSharedRecord(nullptr);

    StartProgram("nd", 1280, 1024, kStartUpMs);
    if (HasFatalFailure()) return;
    // The window painted and the start banner, which may lie over it, gone.
    ASSERT_TRUE(PollUntil([&] { return State().LineInt("pelmora", "paints") > 5; }, kStartUpMs));
    ASSERT_TRUE(PollUntil([&] { return test_support::RunAndCapture(kXdotool, {"search", "--name", "^Halcrest$"}).empty(); },
                          kStartUpMs));
    int width = 0, height = 0;
    std::sscanf(State().LineValue("screen", "screen").c_str(), "%d,%d,%d,%d", &origin_.x, &origin_.y, &width, &height);
    OpenRecord();
  }

  Frame Snap() const { return Frame::Read(root_ + "/screen/Xvfb_screen0", origin_); }
  // Polls the frame buffer until the check holds on one frame.
  bool WaitForFrame(const std::function<bool(const Frame&)>& check, int timeoutMs) const {
    return PollUntil([&] { return check(Snap()); }, timeoutMs);
  }

  void MoveTo(int x, int y) { Xdotool({"mousemove", std::to_string(origin_.x + x), std::to_string(origin_.y + y)}); }
  // The left button held at a window point until a step of the program has
  // seen it down, then let go until a step has seen it up. The program
  // writes its mouse record to the state file every ten steps, after the
  // step.
  // A condition given holds the button until it is met too.
  void Hold(int x, int y, const std::function<bool()>& until = {}) {
    MoveTo(x, y);
    Xdotool({"mousedown", "1"});
    const std::string down = "1," + std::to_string(x) + "," + std::to_string(y);
    EXPECT_TRUE(PollUntil([&] { return State().LineValue("pelmora", "mouse") == down; }, kStepMs));
    if (until) {
      EXPECT_TRUE(PollUntil(until, kStepMs)) << "held for nothing";
    }
    Xdotool({"mouseup", "1"});
    EXPECT_TRUE(PollUntil([&] { return State().LineValue("pelmora", "mouse").rfind("0,", 0) == 0; }, kStepMs));
    Xdotool({"mousemove", "1270", "1010"});  // the server draws the pointer into its screen
  }
  // A click on a control, at its centre or at the given fraction of its height.
  void ClickControl(const WindowState& state, int id, int numerator = 1, int denominator = 2) {
    int wx = 0, wy = 0, x = 0, y = 0, w = 0, h = 0;
    std::sscanf(state.LineValue("screen", "screen").c_str(), "%d,%d", &wx, &wy);
    std::sscanf(state.Value(id, "rect").c_str(), "%d,%d,%d,%d", &x, &y, &w, &h);
    Xdotool({"mousemove", std::to_string(wx + x + w / 2), std::to_string(wy + y + h * numerator / denominator)});
    Xdotool({"click", "1"});
  }

  // ---- The MCDU, through its keys ----
  std::string Title() const { return RowText(record_->McduScreen[0].Title); }
  std::string DataRow(int row) const { return RowText(record_->McduScreen[0].DataRows[row]); }
  std::string Scratchpad() const { return std::string(generic_sim::RecordText(record_->McduKeys[0].Scratchpad)); }
  void Key(int group, int32_t code, const std::function<bool()>& until = {}) {
    platform::Rect r;
    ASSERT_TRUE(mcdu_.GetKeyRect(group, code, &r)) << group << " " << code;
    Hold((r.left + r.right) / 2, (r.top + r.bottom) / 2, until);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      const size_t before = Scratchpad().size();
      Key(2, c);
      ASSERT_TRUE(PollUntil([&] { return Scratchpad().size() > before; }, kStepMs)) << "typing " << c;
    }
  }
  bool WaitForTitle(const std::string& part) const {
    return PollUntil([&] { return Title().find(part) != std::string::npos; }, kStepMs);
  }

  // ---- The EFIS knobs ----
  void Knob(const KnobClass& knob, int position) {
    platform::Rect area;
    knob.GetClickArea(&area, position);
    const platform::Point at = knob.GetControlPosition();
    Hold(at.x + (area.left + area.right) / 2, at.y + (area.top + area.bottom) / 2);
  }

  std::unique_ptr<OV_P_0001_02_genericSim> geometryRecord_ = std::make_unique<OV_P_0001_02_genericSim>();
  CMcduPanel mcdu_;
  CNavPanel efis_;
  platform::Point origin_{};
};

TEST_F(NdProgramTest, TheCompanyRouteOnTheNdPagesTheEngineDisplayAndTheStatusLines) {
  const HsiData& hsi = record_->HsiData[0];

  // Initial Position at EGLL through the origin dialog.
  ClickControl(State(), 1000);
  ASSERT_TRUE(PollUntil([&] { return State(".modal").Caption() == "Initialise Origin Airport"; }, kStepMs));
  ClickControl(State(".modal"), 1024);
  Xdotool({"type", "--delay", "40", "egll"});
  ClickControl(State(".modal"), 1025);
  ASSERT_TRUE(PollUntil([&] { return State(".modal").Text(1011) == "EGLL"; }, kStepMs));
  ClickControl(State(".modal"), 1003);

  // The status lines: green text in rectangle 3 once 5 s have passed.
  const platform::Rect statusArea{390, 12, 660, 160};
  EXPECT_TRUE(WaitForFrame([&](const Frame& f) { return f.CountNear(statusArea, kColourGreen) > 200; }, kStartUpMs))
      << "no status lines";

  // Fast Align, enabled while the references align.
  ASSERT_TRUE(PollUntil([&] { return State().Value(1002, "enabled") == "1"; }, kStepMs));
  ClickControl(State(), 1002);
  ASSERT_TRUE(PollUntil([&] { return hsi.HeadingInvalid == 0; }, kStartUpMs));

  // INIT: FROM/TO, then the company route on ROUTE SELECTION.
  Key(1, MCDU_FKEY_INIT);
  ASSERT_TRUE(WaitForTitle("INIT")) << Title();
  Type("EGLL/LFPG");
  Key(0, LSK_R01);
  ASSERT_TRUE(WaitForTitle("EGLL/LFPG")) << Title();
  for (int i = 0; i < 4 && DataRow(0).find("002") == std::string::npos; ++i) {
    const std::string before = DataRow(0);
    Key(0, ARROW_R);
    PollUntil([&] { return DataRow(0) != before; }, kStepMs);
  }
  ASSERT_NE(DataRow(0).find("002"), std::string::npos) << DataRow(0);
  Key(0, LSK_R06);  // INSERT*
  ASSERT_TRUE(WaitForTitle("INIT")) << Title();

  // F-PLN: the plan starts at the origin; CLR clicked as a user clicks (the
  // button down and up between two steps), then the line key of the
  // discontinuity deletes it.
  Key(1, MCDU_FKEY_FPLN);
  ASSERT_TRUE(PollUntil([&] { return DataRow(1).find("DISCONTINUITY") != std::string::npos; }, kStepMs)) << DataRow(1);
  EXPECT_EQ(DataRow(0).rfind("EGLL", 0), 0u) << DataRow(0);
  for (int i = 0; i < 5 && Scratchpad() != "CLR"; ++i) {
    platform::Rect clr;
    ASSERT_TRUE(mcdu_.GetKeyRect(3, 0, &clr));
    MoveTo((clr.left + clr.right) / 2, (clr.top + clr.bottom) / 2);
    Xdotool({"click", "1"});
    PollUntil([&] { return Scratchpad() == "CLR"; }, kStepMs / 4);
  }
  ASSERT_EQ(Scratchpad(), "CLR");
  Key(0, LSK_L02);
  EXPECT_TRUE(PollUntil([&] { return DataRow(1).rfind("DVR", 0) == 0; }, kStepMs)) << DataRow(1);

  // DIR TO SANDY from the list: the active leg runs from the aircraft to it.
  Key(1, MCDU_FKEY_DIR);
  ASSERT_TRUE(WaitForTitle("DIRECT TO")) << Title();
  int row = -1;
  ASSERT_TRUE(PollUntil(
      [&] {
        for (int r = 0; r < 6; ++r) {
          if (row < 0 && DataRow(r).rfind("SANDY", 0) == 0) row = r;
        }
        return row >= 0;
      },
      kStepMs))
      << "SANDY is not listed";
  Key(0, LSK_L01 + row);
  ASSERT_TRUE(PollUntil([&] { return DataRow(0).find("SANDY") != std::string::npos; }, kStepMs)) << DataRow(0);
  Key(0, LSK_L01);
  const auto toName = [&] { return std::string(generic_sim::RecordText(record_->NdToWaypoint.Name)); };
  ASSERT_TRUE(PollUntil([&] { return toName() == "SANDY"; }, kStepMs)) << "TO waypoint " << toName();
  double toLat = 0.0, toLon = 0.0;
  ASSERT_TRUE(RouteWaypoint(PELMORA_SOURCE_DIR "/data/CompanyRoutes/EGLL_LFPG_002.Flp", "SANDY", &toLat, &toLon));

  // ARC at 40 NM: the aircraft, the rose straight above it and the range
  // arcs at the quarters of the compass radius.
  Knob(efis_.ModeKnob(), 1);
  Knob(efis_.RangeKnob(), 0);
  ASSERT_TRUE(PollUntil([&] { return hsi.nd_page == 3 && hsi.Map.Range == 40; }, kStepMs));
  const auto arcShown = [&](const Frame& f) {
    if (f.Around(kArcCentre, 2, kColourYellow) == 0) return false;
    if (f.Around({kArcCentre.x, kArcCentre.y - kArcRadius}, 2, kColourWhite) == 0) return false;
    for (int k = 1; k <= 3; ++k) {
      if (f.OnCircle(kArcCentre, k * kArcRadius / 4, -30, 30, 1, kColourWhite) <= 10) return false;
    }
    return true;
  };
  const bool arc = WaitForFrame(arcShown, kStepMs);
  const Frame arcFrame = Snap();
  EXPECT_TRUE(arc);
  EXPECT_GT(arcFrame.Around(kArcCentre, 2, kColourYellow), 0) << "the aircraft symbol";
  EXPECT_GT(arcFrame.Around({kArcCentre.x, kArcCentre.y - kArcRadius}, 2, kColourWhite), 0) << "the rose above it";
  for (int k = 1; k <= 3; ++k) {
    EXPECT_GT(arcFrame.OnCircle(kArcCentre, k * kArcRadius / 4, -30, 30, 1, kColourWhite), 10) << "range arc " << k;
  }

  // ROSE NAV: "MODE CHANGE" in green above the aircraft, gone within a
  // second of steps (33 of 30 ms; the paints the program counts stand for
  // them, as the machine may step more slowly than 30 ms under load). The
  // frames are read from the press on: the text shows for 19 steps only.
  const platform::Rect modeChange{kNdLeft + 100, kNdTop + 140, kNdLeft + 300, kNdTop + 176};
  const auto modeChangeShown = [&](const Frame& f) { return f.CountNear(modeChange, kColourGreen) > 30; };
  {
    platform::Rect area;
    efis_.ModeKnob().GetClickArea(&area, 0);
    const platform::Point at = efis_.ModeKnob().GetControlPosition();
    MoveTo(at.x + (area.left + area.right) / 2, at.y + (area.top + area.bottom) / 2);
  }
  Xdotool({"mousedown", "1"});
  const bool modeShown = WaitForFrame(modeChangeShown, kStepMs);
  const int shownAt = State().LineInt("pelmora", "paints");
  Xdotool({"mouseup", "1"});
  ASSERT_TRUE(modeShown) << "no MODE CHANGE";
  ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !modeChangeShown(f); }, kStepMs));
  const int goneAt = State().LineInt("pelmora", "paints");
  EXPECT_LE(goneAt - shownAt, 33 + 10) << "the state file counts paints every 10 steps";
  EXPECT_TRUE(PollUntil([&] { return State().LineValue("pelmora", "mouse").rfind("0,", 0) == 0; }, kStepMs));
  ASSERT_EQ(hsi.nd_page, 4);

  // At 80 NM the rose holds SANDY and the leg after it: the full circle
  // around the window's centre, the TO waypoint's diamond and the route's
  // green (dashed) line along the SANDY -> DEVAL leg.
  double nextLat = 0.0, nextLon = 0.0;
  ASSERT_TRUE(RouteWaypoint(PELMORA_SOURCE_DIR "/data/CompanyRoutes/EGLL_LFPG_002.Flp", "DEVAL", &nextLat, &nextLon));
  Knob(efis_.RangeKnob(), 2);
  ASSERT_TRUE(PollUntil([&] { return hsi.Map.Range == 80; }, kStepMs));
  // The map by true bearings from the true heading; the compass rose turned
  // by the magnetic heading it shows.
  const double heading = hsi.DisplayHeading;
  const double magnetic = hsi.Heading;
  const double lat = hsi.Map.Latitude, lon = hsi.Map.Longitude;
  const int radius = 137;  // the rose's compass radius at the window's scale
  const platform::Point to = Project(lat, lon, toLat, toLon, heading, 80, kRoseCentre, radius);
  const platform::Point next = Project(lat, lon, nextLat, nextLon, heading, 80, kRoseCentre, radius);
  // Points along the leg's inner part with green within a pixel.
  const auto onLeg = [&](const Frame& f) {
    int n = 0;
    for (int i = 3; i <= 17; ++i) {
      const platform::Point p{to.x + (next.x - to.x) * i / 20, to.y + (next.y - to.y) * i / 20};
      n += f.Around(p, 1, kColourGreen) > 0 ? 1 : 0;
    }
    return n;
  };
  // The diamond's outline centred on the projection within a pixel (its
  // label begins further right); none drawn leaves the point far off.
  const auto diamondCentre = [&](const Frame& f) {
    platform::Point c{-100, -100};
    f.InkCentre({to.x - 6, to.y - 6, to.x + 7, to.y + 7}, kColourWhite, &c);
    return c;
  };
  const auto onTo = [&](const Frame& f) {
    const platform::Point c = diamondCentre(f);
    return std::abs(c.x - to.x) <= 1 && std::abs(c.y - to.y) <= 1;
  };
  const auto roseShown = [&](const Frame& f) {
    return f.OnCircle(kRoseCentre, radius, 15, 345, 15, kColourWhite, magnetic) == 23 && onTo(f) && onLeg(f) >= 3;
  };
  const bool rose = WaitForFrame(roseShown, kStepMs);
  const Frame roseFrame = Snap();
  EXPECT_TRUE(rose);
  EXPECT_EQ(roseFrame.OnCircle(kRoseCentre, radius, 15, 345, 15, kColourWhite, magnetic), 23) << "a full circle";
  EXPECT_GT(roseFrame.Around(kRoseCentre, 2, kColourYellow), 0) << "the aircraft symbol";
  const platform::Point diamond = diamondCentre(roseFrame);
  EXPECT_NEAR(diamond.x, to.x, 1) << "the TO waypoint's diamond";
  EXPECT_NEAR(diamond.y, to.y, 1) << "the TO waypoint's diamond";
  EXPECT_GE(onLeg(roseFrame), 3) << "the route from " << to.x << "," << to.y << " to " << next.x << "," << next.y;
  // The active leg: from the aircraft, where the DIR TO started it, to SANDY.
  int active = 0;
  for (int i = 4; i <= 16; ++i) {
    const platform::Point p{kRoseCentre.x + (to.x - kRoseCentre.x) * i / 20,
                            kRoseCentre.y + (to.y - kRoseCentre.y) * i / 20};
    active += roseFrame.Around(p, 1, kColourGreen) > 0 ? 1 : 0;
  }
  EXPECT_GE(active, 3) << "the active leg from the aircraft to " << to.x << "," << to.y;

  // PLAN follows the F-PLN page scrolled one line: the map is centred on the
  // waypoint of the page's first row, north up, the aircraft (standing at
  // the gate) at its projection from there.
  Key(1, MCDU_FKEY_FPLN);
  ASSERT_TRUE(WaitForTitle("FROM")) << Title();
  {
    const std::string before = DataRow(0);
    Key(0, ARROW_DN);
    ASSERT_TRUE(PollUntil([&] { return DataRow(0) != before; }, kStepMs)) << "F-PLN did not scroll: " << before;
  }
  const std::string centreName = DataRow(0).substr(0, DataRow(0).find(' '));
  double centreLat = 0.0, centreLon = 0.0;
  ASSERT_TRUE(RouteWaypoint(PELMORA_SOURCE_DIR "/data/CompanyRoutes/EGLL_LFPG_002.Flp", centreName, &centreLat,
                            &centreLon))
      << "first row " << DataRow(0);
  Knob(efis_.ModeKnob(), kModePlan);
  ASSERT_TRUE(PollUntil([&] { return hsi.nd_page == 5 && record_->NdPlanCentreId[0] > 0; }, kStepMs))
      << "page " << hsi.nd_page << " centre id " << record_->NdPlanCentreId[0];
  const int planRadius = NdPercent(38);
  const platform::Point planAircraft = Project(centreLat, centreLon, lat, lon, 0.0, 80, kRoseCentre, planRadius);
  // "N" centred under the north triangle (5 % square, 12 % down), 15 units below it.
  const platform::Point north{kNdLeft + NdPercent(47.5) + NdPercent(5) / 2,
                              kNdTop + NdPercent(12) + NdPercent(5) + NdLength(15)};
  const platform::Rect northArea{north.x - 12, north.y - 2, north.x + 13, north.y + 22};
  // The yellow cross's box is centred on the aircraft, whatever the heading.
  const auto planAircraftAt = [&](const Frame& f) {
    platform::Point c{-100, -100};
    f.InkCentre({planAircraft.x - 20, planAircraft.y - 20, planAircraft.x + 21, planAircraft.y + 21}, kColourYellow,
                &c);
    return c;
  };
  const auto onPlanAircraft = [&](const Frame& f) {
    const platform::Point c = planAircraftAt(f);
    return std::abs(c.x - planAircraft.x) <= 2 && std::abs(c.y - planAircraft.y) <= 2;
  };
  const auto planShown = [&](const Frame& f) {
    return f.OnCircle(kRoseCentre, planRadius, 5, 355, 10, kColourWhite) >= 33 && onPlanAircraft(f);
  };
  const bool plan = WaitForFrame(planShown, kStepMs);
  const Frame planFrame = Snap();
  EXPECT_TRUE(plan);
  EXPECT_GE(planFrame.OnCircle(kRoseCentre, planRadius, 5, 355, 10, kColourWhite), 33) << "the white circle";
  const platform::Rect n = planFrame.TextBox(northArea, kColourWhite);
  EXPECT_NEAR((n.left + n.right) / 2, north.x, 2) << "N";
  EXPECT_NEAR(n.top, north.y, 4) << "N";
  EXPECT_GE(n.bottom - n.top, 8) << "N";
  const platform::Point drawn = planAircraftAt(planFrame);
  EXPECT_NEAR(drawn.x, planAircraft.x, 2) << "the aircraft from " << centreName;
  EXPECT_NEAR(drawn.y, planAircraft.y, 2) << "the aircraft from " << centreName;
  EXPECT_GT(std::hypot(planAircraft.x - kRoseCentre.x, planAircraft.y - kRoseCentre.y), 10.0)
      << "the centre is not the aircraft";

  // ROSE ILS: the magenta course pointer through the rose centre, at the
  // course less the heading, on both sides of it.
  Knob(efis_.ModeKnob(), kModeRoseIls);
  ASSERT_TRUE(PollUntil([&] { return hsi.nd_page == 2; }, kStepMs)) << "page " << hsi.nd_page;
  const double course = hsi.RoseIls.Course - hsi.Heading;
  const auto pointerHits = [&](const Frame& f) {
    int hits = 0;
    for (int r = 60; r <= 130; r += 10) {
      for (double a : {course, course + 180.0}) {
        const platform::Point p{kRoseCentre.x + static_cast<int>(std::lround(r * std::sin(a * kRad))),
                                kRoseCentre.y - static_cast<int>(std::lround(r * std::cos(a * kRad)))};
        hits += f.Around(p, 1, kColourMagenta) > 0 ? 1 : 0;
      }
    }
    return hits;
  };
  const bool ils = WaitForFrame([&](const Frame& f) { return pointerHits(f) == 16; }, kStepMs);
  const Frame ilsFrame = Snap();
  EXPECT_TRUE(ils);
  EXPECT_EQ(pointerHits(ilsFrame), 16) << "course " << hsi.RoseIls.Course << " heading " << hsi.Heading;
  EXPECT_GT(ilsFrame.Around(kRoseCentre, 2, kColourYellow), 0) << "the aircraft symbol";

  // ENG: the engine/warning display in the EPR layout of the bundled engine.
  // Dials 20 % wide, engine 1 from 20 %, engine 2 from 60 % across: EPR 5 %,
  // EGT 26 %, N1 40 % down, each scale arc over the dial's top.
  Knob(efis_.ModeKnob(), kModeEng);
  ASSERT_TRUE(PollUntil([&] { return hsi.nd_page == 32; }, kStepMs)) << "page " << hsi.nd_page;
  const int dial = NdPercent(20);
  std::vector<platform::Point> arcTops;
  for (double left : {20.0, 60.0}) {
    for (double top : {5.0, 26.0, 40.0}) {
      arcTops.push_back({kNdLeft + NdPercent(left) + dial / 2, kNdTop + NdPercent(top)});
    }
  }
  const auto arcsShown = [&](const Frame& f) {
    int n = 0;
    for (const platform::Point top : arcTops) {
      n += f.OnCircle({top.x, top.y + dial / 2}, dial / 2, -30, 30, 15, kColourWhite);
    }
    return n;
  };
  // "FOB :" from 10 units across, 510 down; the N1 read-outs from 55 %
  // across, 70 % down their dials, digits right-aligned on their columns.
  const platform::Point fob{kNdLeft + NdUnits(10), kNdTop + NdUnits(510)};
  const platform::Rect fobArea{fob.x - 4, fob.y - 4, fob.x + 60, fob.y + 20};
  std::vector<platform::Rect> n1Readouts, eprReadouts;
  for (double left : {20.0, 60.0}) {
    const int x = kNdLeft + NdPercent(left), y = kNdTop + NdPercent(40);
    const int nx = x + dial * 55 / 100, ny = y + dial * 70 / 100;
    n1Readouts.push_back({nx - 2, ny - 2, nx + 50, ny + 16});
    // The EPR read-outs centred at 80 %, 65 % of their dials.
    const int ex = x + dial * 80 / 100, ey = kNdTop + NdPercent(5) + dial * 65 / 100;
    eprReadouts.push_back({ex - 25, ey - 2, ex + 25, ey + 16});
  }
  const auto engShown = [&](const Frame& f) {
    return arcsShown(f) == 6 * 5 && f.CountNear(fobArea, kColourWhite) > 20;
  };
  const bool eng = WaitForFrame(engShown, kStepMs);
  const Frame engFrame = Snap();
  EXPECT_TRUE(eng);
  EXPECT_EQ(arcsShown(engFrame), 6 * 5) << "white dial arcs";
  const platform::Rect fobInk = engFrame.TextBox(fobArea, kColourWhite);
  EXPECT_NEAR(fobInk.left, fob.x, 3) << "FOB :";
  EXPECT_NEAR(fobInk.top, fob.y, 4) << "FOB :";
  // The stopped engines publish N1 0 and EPR 1.000 as valid: the read-outs
  // are green before the start, N1 with one digit and its tenth.
  std::vector<platform::Rect> stoppedN1;
  for (size_t i = 0; i < n1Readouts.size(); ++i) {
    stoppedN1.push_back(engFrame.TextBox(n1Readouts[i], kColourGreen));
    EXPECT_GT(stoppedN1.back().right - stoppedN1.back().left, 0) << "stopped N1 read-out " << i + 1;
    EXPECT_GT(engFrame.CountNear(eprReadouts[i], kColourGreen), 5) << "stopped EPR read-out " << i + 1;
  }

  // Start Engines, then Fly Route at x16 (the spinner's upper arrow, 2 a
  // click): the engines start on the runway, the N1 read-outs pass 10 %,
  // their digits reaching a column further left, and the EPR read-outs
  // leave 1.000.
  for (int i = 0; i < 8 && State().Text(1019) != "X 16"; ++i) {
    const std::string before = State().Text(1019);
    ClickControl(State(), 1022, 1, 4);
    PollUntil([&] { return State().Text(1019) != before; }, kStepMs);
  }
  ASSERT_EQ(State().Text(1019), "X 16");
  ClickControl(State(), 1004);
  ASSERT_TRUE(PollUntil([&] { return State().Text(1004) == "Fly Route"; }, kStepMs)) << State().Text(1004);
  ClickControl(State(), 1004);
  const auto twoDigits = [&](const platform::Rect& ink, size_t i) {
    return ink.left <= stoppedN1[i].left - 4 && ink.right - ink.left >= stoppedN1[i].right - stoppedN1[i].left + 4;
  };
  constexpr int kNewDigit = 10;  // pixels of a digit's strokes that change
  const auto readoutsMoved = [&](const Frame& f) {
    for (size_t i = 0; i < n1Readouts.size(); ++i) {
      if (!twoDigits(f.TextBox(n1Readouts[i], kColourGreen), i)) return false;
      if (f.CountNear(eprReadouts[i], kColourGreen) <= 5) return false;
      if (f.TextDifference(engFrame, eprReadouts[i], kColourGreen) < kNewDigit) return false;
    }
    return true;
  };
  const bool running = WaitForFrame(readoutsMoved, kStartUpMs);
  const Frame runFrame = Snap();
  EXPECT_TRUE(running) << "N1 " << record_->EwdData.N1[0].Value << " " << record_->EwdData.N1[1].Value;
  for (size_t i = 0; i < n1Readouts.size(); ++i) {
    const platform::Rect ink = runFrame.TextBox(n1Readouts[i], kColourGreen);
    EXPECT_TRUE(twoDigits(ink, i)) << "N1 read-out " << i + 1 << ": ink " << ink.left << ".." << ink.right
                                   << ", stopped " << stoppedN1[i].left << ".." << stoppedN1[i].right;
    EXPECT_GT(runFrame.CountNear(eprReadouts[i], kColourGreen), 5) << "EPR read-out " << i + 1;
    EXPECT_GE(runFrame.TextDifference(engFrame, eprReadouts[i], kColourGreen), kNewDigit) << "EPR read-out " << i + 1;
  }
}

}  // namespace
