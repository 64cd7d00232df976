/*
 * Paints each picture back to front: a Raster starts as plain black or the dialog colour, and each
 * layer's shape goes into a Mask, by Pen or pixel by pixel, that Paint then fills with a colour or
 * gradient. Later layers cover earlier ones according to coverage and opacity, so the order of the
 * Paint calls is part of the result. The functions share no state and hand the finished Raster
 * back for the caller to save.
 */
#include "tools/bitmapgen/Resources.h"

#include "routeviewer/AirportTable.h"

#include <algorithm>
#include <cmath>

namespace bitmapgen {
namespace {

Mask Whole(int width, int height) {
  return DrawMask(width, height, [&](Pen& pen) { pen.Box(0, 0, width, height); });
}

// A dot of one pixel (two across on the larger maps) at the airport.
void MarkAirport(Mask& mask, double latitude, double longitude, int size) {
  // On a map of 112 by 60, latitude 51.5 and longitude 0 give x = 56 and y = 12 (12.83 rounded
  // down). Longitude 180 gives x = 112, one past the last column; the clamp below keeps such a dot
  // inside the mask, as Ref checks no bounds.
  const int x = static_cast<int>(std::floor((longitude + 180.0) / 360.0 * mask.Width()));
  const int y = static_cast<int>(std::floor((90.0 - latitude) / 180.0 * mask.Height()));
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      const int px = std::clamp(x + dx, 0, mask.Width() - 1);
      const int py = std::clamp(y + dy, 0, mask.Height() - 1);
      // Set rather than added, so airports that share a pixel leave its coverage at 1.
      mask.Ref(px, py) = 1.0f;
    }
  }
}

}  // namespace

Raster DrawNdSurface(int width, int height) {
  Raster out(width, height);
  // A dim sheen in the upper left, fading into black.
  out.Paint(Whole(width, height), [&](int x, int y) {
    // Measured in fractions of the width and height, so the sheen scales with the picture: k is 1
    // in the corner, about 0.21 at the centre and 0 from a distance of 0.9.
    const double d = std::hypot(x / static_cast<double>(width), y / static_cast<double>(height));
    const float k = static_cast<float>(std::max(0.0, 1.0 - d / 0.9));
    return Rgb{0.03f * k, 0.035f * k, 0.04f * k};
  });
  return out;
}

Raster DrawIndicator(int width, int height, bool lit) {
  Raster out(width, height, MakeRgb(212, 208, 200));  // the dialog's face around it
  const Mask lamp = DrawMask(width, height, [&](Pen& pen) { pen.RoundBox(0.5, 0.5, width - 0.5, height - 0.5, 2.5); });
  out.Paint(lamp, MakeRgb(40, 40, 40));
  // One pixel further in than the lamp, which leaves the dark colour showing as a rim.
  const Mask face = DrawMask(width, height, [&](Pen& pen) { pen.RoundBox(1.5, 1.5, width - 1.5, height - 1.5, 2.0); });
  if (lit) {
    out.Paint(face, VerticalGradient(MakeRgb(255, 70, 60), MakeRgb(190, 0, 0), 1.5, height - 1.5));
    const Mask spot = DrawMask(width, height, [&](Pen& pen) { pen.Ellipse(width * 0.35, height * 0.3, 2.0, 1.5); });
    out.Paint(spot, MakeRgb(255, 190, 180), 0.8f);
  } else {
    out.Paint(face, VerticalGradient(MakeRgb(150, 150, 150), MakeRgb(105, 105, 105), 1.5, height - 1.5));
  }
  return out;
}

Raster DrawRegionMap(int width, int height, std::string_view firstLetters) {
  Raster out(width, height);
  out.Paint(Whole(width, height), VerticalGradient(MakeRgb(14, 38, 74), MakeRgb(8, 24, 52), 0, height));
  // Latitude and longitude lines every 30 degrees.
  const Mask grid = DrawMask(width, height, [&](Pen& pen) {
    for (int lon = -150; lon <= 150; lon += 30) {
      const double x = (lon + 180.0) / 360.0 * width;
      pen.Box(x - 0.15, 0, x + 0.15, height);
    }
    for (int lat = -60; lat <= 60; lat += 30) {
      const double y = (90.0 - lat) / 180.0 * height;
      pen.Box(0, y - 0.15, width, y + 0.15);
    }
  });
  out.Paint(grid, MakeRgb(60, 90, 130), 0.6f);
  const int size = width >= 160 ? 2 : 1;
  Mask everywhere(width, height);
  Mask region(width, height);
  for (const tarnwick::AirportTableRecord& airport : tarnwick::BuiltInAirportTable()) {
    const bool inRegion = firstLetters.find(airport.icao[0]) != std::string_view::npos;
    MarkAirport(inRegion ? region : everywhere, airport.latitude, airport.longitude, size);
  }
  // The faint dots go first, so that a bright dot on the same pixel covers them.
  out.Paint(everywhere, MakeRgb(92, 128, 96), 0.7f);
  out.Paint(region, MakeRgb(255, 214, 64));
  return out;
}

}  // namespace bitmapgen
