#pragma once
// What the four lateral revision pages draw alike: the "LAT REV FROM" title
// with the revised waypoint's name and the position line under it.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

namespace lat_rev {

// The title, "SEC " before it on the secondary plan, and the name from
// title column 18.
void ShowTitle(CMcduBasePage& page, const char* name, uint8_t nameColour);
// "%s %s" of the position, small green, on label row 0 from the column.
void ShowPosition(CMcduBasePage& page, double latitude, double longitude, int32_t column);
// The key of a press that may act: the previous update came without a key.
inline int32_t LatchedKey(int32_t key, bool released) { return released ? key : 0; }

}  // namespace lat_rev
