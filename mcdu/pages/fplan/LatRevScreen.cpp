#include "mcdu/pages/fplan/LatRevScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lib/TextFormats.h"
#include "mcdu/McduLineBuilder.h"

namespace lat_rev {

void ShowTitle(CMcduBasePage& page, const char* name, uint8_t nameColour) {
  const McduTitleLine title =
      McduTitleOf(page.IsSecondary() ? "SEC LAT REV FROM      " : "   LAT REV FROM      ", MCDU_WHITE);
  const int32_t centred = 12 - static_cast<int32_t>(std::strlen(title.Text)) / 2;
  char text[10] = {};
  McduCopyName(text, name);
  // The name goes from column 18, a blank after "FROM"; a name longer than
  // six characters ("LFPG26R") moves the whole title left so that it ends in
  // the last column, as far as the title has room.
  const int32_t length = static_cast<int32_t>(std::strlen(text));
  const int32_t shift = std::clamp(length - 6, 0, centred);
  const int32_t column = 18 - shift;
  text[std::min<size_t>(static_cast<size_t>(kMcduColumns - column), sizeof(text) - 1)] = '\0';
  page.SendText(centred - shift, title);
  if (text[0] != '\0') page.SendTitleText(McduLineAt(0, column, text, nameColour, true));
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
