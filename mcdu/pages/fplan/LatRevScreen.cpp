#include "mcdu/pages/fplan/LatRevScreen.h"

#include <cstdio>

#include "lib/TextFormats.h"
#include "mcdu/McduLineBuilder.h"

namespace lat_rev {

void ShowTitle(CMcduBasePage& page, const char* name, uint8_t nameColour) {
  page.SendText(McduTitleOf(page.IsSecondary() ? "SEC LAT REV FROM      " : "   LAT REV FROM      ", MCDU_WHITE));
  char text[7] = {};
  McduCopyName(text, name);
  if (text[0] != '\0') page.SendTitleText(McduLineAt(0, 18, text, nameColour, true));
}

void ShowPosition(CMcduBasePage& page, double latitude, double longitude, int32_t column) {
  char lat[16] = {};
  char lon[16] = {};
  FormatLatLonDdmm(lat, latitude, 0);
  FormatLatLonDdmm(lon, longitude, 1);
  char text[40];
  std::snprintf(text, sizeof(text), "%s %s", lat, lon);
  page.SendText(McduLabelAt(0, column, text, MCDU_GREEN));
}

}  // namespace lat_rev
