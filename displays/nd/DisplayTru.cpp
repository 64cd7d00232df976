#include "displays/nd/DisplayTru.h"

#include "ui/CockpitColours.h"

namespace {
constexpr std::uint16_t kBoxedLarge = 20;  // a box round the text, size code 213
}

DisplayTru::DisplayTru() : CBaseDisplayItem("%Z% DisplayTru.cpp $Revision: 1.0 $", "%Z% DisplayTru.h $Revision: 1.0 $") {}

void DisplayTru::Layout() { PercentToPoint(50, 0, &anchor_); }

void DisplayTru::Draw() {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  const platform::Rect& r = GetItemRect();
  DisplayTextRecord text;
  text.x = r.left + 1;
  text.y = r.top + 1;
  text.text = "TRU";
  text.background = kColourBlack;
  text.colour = kColourCyan;
  text.flags = kBoxedLarge;
  text.lineColour = kColourBlue;
  display->DrawTextRecord(&text);
}
