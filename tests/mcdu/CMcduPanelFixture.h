#pragma once
// A panel on a heap shared record, initialised as the main dialog does it
// (origin x 387, y 166, scale 1, side 0) on the bundled bitmaps, driven by
// scripted mouse records: a key is pressed by holding the left button on a
// point inside it, one frame per ProcessInput.
#include "lib/LogFileClass.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduPanel.h"
#include "platform/Application.h"
#include "ui/CScreenPosition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace mcdu_panel_test {

inline const std::string kBitmapFolder = std::string(PELMORA_SOURCE_DIR) + "/data/Bitmaps";
inline constexpr int kOriginX = 387;
inline constexpr int kOriginY = 166;

// A point on the dialog (design pixels from the panel origin, scale 1).
struct KeyPoint {
  int x;
  int y;
};

class PanelTest : public testing::Test {
 protected:
  PanelTest() : record_(std::make_unique<OV_P_0001_02_genericSim>()) {}

  void SetUp() override {
    platform::EnsureApplication();
    CScreenPosition::ResetClassWide();
    CBasePanel::SetSharedRecord(record_.get());
  }
  void TearDown() override {
    CBasePanel::SetSharedRecord(nullptr);
    CScreenPosition::ResetClassWide();
  }

  // Fit 9 unless told: the key record at 66972, the main screen image.
  bool InitialisePanel(int fit = 9) {
    panel_.SetAircraftFit(fit);
    return panel_.Initialise(kBitmapFolder.c_str(), kOriginY, kOriginX, 0, 1.0);
  }

  McduData& Keys() { return record_->McduKeys[0]; }
  McduScreenData& Screen() { return record_->McduScreen[0]; }
  std::string KeyScratchpad() { return std::string(generic_sim::RecordText(Keys().Scratchpad)); }
  std::string PanelText() const { return std::string(panel_.GetScratchpadText()); }

  // One frame with the left button held on the key (a few pixels inside it).
  void Hold(KeyPoint key, int frames = 1) {
    last_ = {kOriginX + key.x + 4, kOriginY + key.y + 4};
    for (int i = 0; i < frames; ++i) Frame(MOUSE_LEFT);
  }
  // Frames with the button up; the point of the last press stays.
  void Release(int frames = 1) {
    for (int i = 0; i < frames; ++i) Frame(MOUSE_NONE);
  }
  void Tap(KeyPoint key) {
    Hold(key);
    Release();
  }
  void Type(const std::string& text);
  void Frame(int state) {
    CScreenPosition::SetMouse(0, 0, last_.x, last_.y);
    const MouseRecord mouse{state, last_.x, last_.y};
    panel_.ProcessInput(&mouse);
  }
  // A message handed over by the page manager, taken as a repaint would.
  void HandOver(const char* text, int colour) {
    generic_sim::CopyToField(Screen().Message, text);
    Screen().MessageColour = colour;
    panel_.TakeMessage();
  }

  std::unique_ptr<OV_P_0001_02_genericSim> record_;
  CMcduPanel panel_;
  KeyPoint last_{0, 0};
};

// Key positions from the panel's picture (x, y from the origin).
inline constexpr KeyPoint kKey1L{14, 68};
inline constexpr KeyPoint kKey2R{278, 91};
inline constexpr KeyPoint kKeySlewUp{87, 307};
inline constexpr KeyPoint kKeyInit{170, 223};
inline constexpr KeyPoint kKeyClr{254, 450};
inline constexpr KeyPoint kKeyOverfly{223, 450};

inline KeyPoint LetterKey(char c) {
  static constexpr int kX[5] = {130, 161, 192, 223, 254};
  static constexpr int kY[6] = {305, 334, 363, 392, 421, 450};
  const int i = c - 'A';
  return {kX[i % 5], kY[i / 5]};
}
inline KeyPoint DigitKey(char c) {
  static constexpr int kX[3] = {37, 67, 99};
  static constexpr int kY[4] = {370, 400, 430, 460};
  const int i = c == '0' ? 10 : c - '1';
  return {kX[i % 3], kY[i / 3]};
}

inline void PanelTest::Type(const std::string& text) {
  for (char c : text) Tap(c >= 'A' && c <= 'Z' ? LetterKey(c) : DigitKey(c));
}

// The panel log written to a file of the test's scratch directory.
class PanelLog {
 public:
  PanelLog() : path_(testing::TempDir() + "/mcdu_panel_log.txt"), log_((Reset(), path_.c_str())) {}
  ~PanelLog() {
    LogFileClass::ResetProcessLog();
    std::remove(path_.c_str());
  }
  std::string Text() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int Count(const std::string& line) const {
    const std::string text = Text();
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
    return n;
  }

 private:
  static void Reset() {
    LogFileClass::ResetProcessLog();
    LogFileClass::SetLoggingEnabled(true);
  }
  std::string path_;
  LogFileClass log_;
};

}  // namespace mcdu_panel_test
