#pragma once
// A drawing base at the navigation display's scale (0.45) on a recording
// device context, and what the ND tests read back of it: the texts with
// their colours and the lines with their pen colours and widths.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "displays/nd/NdRecords.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Application.h"
#include "platform/RecordingDeviceContext.h"
#include "ui/BaseDisplay.h"

struct RecordedText {
  int x = 0;
  int y = 0;
  std::string text;
  platform::ColourRef colour = 0;
};

struct RecordedLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  platform::ColourRef colour = 0;
  int width = 0;
  bool operator==(const RecordedLine& o) const {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && colour == o.colour && width == o.width;
  }
};

inline std::ostream& operator<<(std::ostream& out, const RecordedLine& l) {
  return out << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") colour " << std::hex << l.colour
             << std::dec << " width " << l.width;
}

class NdRecordedDisplay : public ::testing::Test {
 protected:
  static constexpr double kScale = 0.45;

  void SetUp() override {
    platform::EnsureApplication();
    display.SetDC(&dc);
    display.SetScale(kScale);
    dc.Clear();
  }
  // A page over the whole 360-pixel square of the recorded display, on the record.
  NdInit SquareInit(OV_P_0001_02_genericSim& record) {
    NdInit init;
    init.scale = kScale;
    init.right = 360;
    init.bottom = 360;
    init.display = &display;
    init.record = &record;
    return init;
  }

  std::vector<RecordedText> Texts() const {
    std::vector<RecordedText> out;
    platform::ColourRef colour = 0;
    for (const std::string& call : dc.Calls()) {
      unsigned c = 0;
      int x = 0, y = 0, used = 0;
      if (std::sscanf(call.c_str(), "SetTextColour(0x%x)", &c) == 1) colour = c;
      if (std::sscanf(call.c_str(), "TextOut(%d,%d,\"%n", &x, &y, &used) == 2 && used > 0) {
        std::string text = call.substr(static_cast<size_t>(used));
        text.resize(text.size() - 2);  // the closing quote and bracket
        out.push_back({x, y, text, colour});
      }
    }
    return out;
  }

  // The texts, in drawing order, as one string of "text|" pieces.
  std::string TextList() const {
    std::string out;
    for (const RecordedText& t : Texts()) out += t.text + "|";
    return out;
  }

  std::optional<RecordedText> FindText(const std::string& text) const {
    for (const RecordedText& t : Texts()) {
      if (t.text == text) return t;
    }
    return std::nullopt;
  }

  std::vector<RecordedLine> Lines() const {
    std::vector<RecordedLine> out;
    platform::ColourRef colour = 0;
    int width = 0, x = 0, y = 0;
    for (const std::string& call : dc.Calls()) {
      char style[8] = {};
      unsigned c = 0;
      int w = 0, a = 0, b = 0;
      if (std::sscanf(call.c_str(), "SelectPen(%7[a-z],%d,0x%x", style, &w, &c) == 3) {
        colour = c;
        width = w;
      } else if (std::sscanf(call.c_str(), "MoveTo(%d,%d)", &a, &b) == 2) {
        x = a;
        y = b;
      } else if (std::sscanf(call.c_str(), "LineTo(%d,%d)", &a, &b) == 2) {
        out.push_back({x, y, a, b, colour, width});
        x = a;
        y = b;
      }
    }
    return out;
  }

  int CountCalls(const std::string& prefix) const {
    return static_cast<int>(dc.CallsStartingWith(prefix).size());
  }

  platform::RecordingDeviceContext dc;
  CBaseDisplay display;
};
