#pragma once
// The engine/warning display's items on a recording device context at the
// navigation display's scale (0.45): every text drawn with its colour and
// background, the lines with their pens, and a zeroed shared record.
#include <memory>
#include <string>
#include <vector>

#include "lib/OV_P_0001_02_genericSim.h"
#include "tests/displays/nd/NdRecordedDisplay.h"
#include "ui/CBaseDisplayHead.h"
#include "ui/CBaseDisplayItem.h"

struct DrawnText {
  int x = 0;
  int y = 0;
  std::string text;
  platform::ColourRef colour = 0;
  platform::ColourRef background = 0;
};

class EwdRecordedDisplay : public NdRecordedDisplay {
 protected:
  void SetUp() override {
    NdRecordedDisplay::SetUp();
    CBaseDisplayHead::SetSharedRecord(record.get());
  }
  void TearDown() override { CBaseDisplayHead::SetSharedRecord(nullptr); }

  // Places an item in percent of the 800-unit page at the window's scale.
  void Place(CBaseDisplayItem& item, double width, double height, double left, double top) {
    DisplayItemPlacementData p;
    p.width = width;
    p.height = height;
    p.xOffset = left;
    p.yOffset = top;
    p.scale = kScale;
    p.display = &display;
    item.SetPlacement(&p);
  }

  std::vector<DrawnText> Drawn() const {
    std::vector<DrawnText> out;
    platform::ColourRef colour = 0, background = 0;
    for (const std::string& call : dc.Calls()) {
      unsigned c = 0;
      int x = 0, y = 0, used = 0;
      if (std::sscanf(call.c_str(), "SetTextColour(0x%x)", &c) == 1) colour = c;
      if (std::sscanf(call.c_str(), "SetBkColour(0x%x)", &c) == 1) background = c;
      if (std::sscanf(call.c_str(), "TextOut(%d,%d,\"%n", &x, &y, &used) == 2 && used > 0) {
        std::string text = call.substr(static_cast<size_t>(used));
        text.resize(text.size() - 2);
        out.push_back({x, y, text, colour, background});
      }
    }
    return out;
  }
  // The texts drawn, as "text|" pieces, and the same with their colours.
  std::string Coloured() const {
    std::string out;
    char colour[16];
    for (const DrawnText& t : Drawn()) {
      std::snprintf(colour, sizeof colour, "%06X", t.colour);
      out += t.text + "@" + colour + "|";
    }
    return out;
  }
  bool HasText(const std::string& text) const {
    for (const DrawnText& t : Drawn()) {
      if (t.text == text) return true;
    }
    return false;
  }
  std::vector<std::string> FillRects() const { return dc.CallsStartingWith("FillRect"); }

  std::unique_ptr<OV_P_0001_02_genericSim> record = std::make_unique<OV_P_0001_02_genericSim>();
};
