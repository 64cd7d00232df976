#pragma once
// The pictures Pelmora's windows load by resource id: the navigation
// display's glass, the message indicator lamps and the world-region maps of
// the origin-airport dialog.
#include "tools/bitmapgen/Raster.h"

#include <string_view>

namespace bitmapgen {

// The navigation display's surface: black glass with a faint reflection.
Raster DrawNdSurface(int width, int height);

// The message indicator: a lit red lamp or an unlit grey one.
Raster DrawIndicator(int width, int height, bool lit);

// A world map (equirectangular) with every bundled airport as a faint dot
// and those whose ICAO code begins with one of the letters as bright dots.
Raster DrawRegionMap(int width, int height, std::string_view firstLetters);

}  // namespace bitmapgen
