#include "app/McduFontFit.h"

#include <cmath>
#include <map>

#include "platform/DeviceContext.h"
#include "platform/Font.h"
#include "platform/Image.h"

namespace mcdu_fonts {
namespace {

constexpr const char* kFace = "Arial";  // the face the drawing base makes both fonts in

}  // namespace

int CapitalInkHeight(int pointTenths) {
  static std::map<int, int> measured;
  if (auto found = measured.find(pointTenths); found != measured.end()) return found->second;
  const platform::Font font = platform::Font::FromPointSize(pointTenths, kFace);
  const int size = font.Metrics().height + 4;
  platform::Image image(size, size);
  platform::DeviceContext& dc = image.Context();
  dc.SelectFont(font);
  dc.SetTextColour(0xFFFFFF);
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  dc.TextOut(2, 2, "E");  // flat top and bottom: the capital height
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (platform::GreenOf(image.PixelAt(x, y)) > 64) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  const int height = top < 0 ? 0 : bottom - top + 1;
  measured[pointTenths] = height;
  return height;
}

bool Fits(Sizes sizes, int rowPitch, int columnWidth) {
  if (sizes.largeTenths <= 0 || sizes.smallTenths <= 0) return false;
  const platform::Font large = platform::Font::FromPointSize(sizes.largeTenths, kFace);
  const platform::Font small = platform::Font::FromPointSize(sizes.smallTenths, kFace);
  // A data row's cell begins where its ink ends one ascent lower; the label
  // row of the next data row stands a small cell above that row's cell, its
  // ink one descent above the cell's top and one capital high.
  const int needed = large.Metrics().ascent + small.Metrics().descent + CapitalInkHeight(sizes.smallTenths);
  return needed <= rowPitch && large.Advance('A') <= columnWidth;
}

Sizes FitToGrid(Sizes configured, int rowPitch, int columnWidth) {
  if (Fits(configured, rowPitch, columnWidth)) return configured;
  for (int percent = 99; percent >= 10; --percent) {
    const Sizes scaled{static_cast<int>(std::lround(configured.largeTenths * percent / 100.0)),
                       static_cast<int>(std::lround(configured.smallTenths * percent / 100.0))};
    if (Fits(scaled, rowPitch, columnWidth)) return scaled;
  }
  return {std::max(10, configured.largeTenths / 10), std::max(10, configured.smallTenths / 10)};
}

}  // namespace mcdu_fonts
