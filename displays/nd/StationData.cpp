#include "displays/nd/StationData.h"

#include <cstdio>

#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "ui/CockpitColours.h"

StationData::StationData()
    : CBaseDisplayItem("%Z% StationData.cpp $Revision: 1.0 $", "%Z% StationData.h $Revision: 1.0 $") {}

void StationData::Layout() {
  PercentToPoint(0, 62, &frequency_);
  PercentToPoint(0, 34, &course_);
  PercentToPoint(0, 0, &ident_);
  PercentToPoint(35, 65, &dme_);
}

void StationData::Draw(const StationRecord& station) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  platform::ColourRef colour = kColourCyan;
  if (station.kind == 1) colour = kColourMagenta;
  if (station.kind == 2) colour = kColourWhite;
  char text[32];
  // A frequency beyond any radio's would only widen the text: held to 9999.
  std::snprintf(text, sizeof text, "%5.2f", Limit(-9999.0, station.frequency, 9999.0));
  display->DrawStringAt(&frequency_, text, kColourBlack, colour, kFontLarge);
  std::snprintf(text, sizeof text, "%03d", LimitInt(-999, station.course, 9999));
  display->DrawStringAt(&course_, text, kColourBlack, colour, kFontLarge);
  char ident[sizeof station.ident];
  SafeStrCopy(ident, station.ident, static_cast<int>(sizeof ident));
  display->DrawStringAt(&ident_, ident, kColourBlack, colour, kFontLarge);
}
