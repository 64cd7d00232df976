#include "app/McduFontFit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Font.h"

namespace mcdu_fonts {
namespace {

constexpr const char* kFace = "Arial";  // the face the drawing base makes both fonts in

// The characters the screen draws as symbols rather than as text ('0' and
// 'I' are text, drawn slashed and centred).
constexpr std::string_view kGlyphCharacters = "#&;?@[]^{}~";

// The range of characters the screen draws at all.
constexpr unsigned char kFirstShown = 32;
constexpr unsigned char kLastShown = 122;

int CellHeight(const platform::Font& font) { return font.Metrics().height; }

}  // namespace

int WidestTextAdvance(int pointTenths) {
  const platform::Font font = platform::Font::FromPointSize(pointTenths, kFace);
  int widest = 0;
  for (unsigned char c = kFirstShown; c <= kLastShown; ++c) {
    if (kGlyphCharacters.find(static_cast<char>(c)) != std::string_view::npos) continue;
    widest = std::max(widest, font.Advance(c));
  }
  return widest;
}

bool Fits(Sizes sizes, const Grid& grid) {
  if (sizes.largeTenths <= 0 || sizes.smallTenths <= 0) return false;
  const platform::Font large = platform::Font::FromPointSize(sizes.largeTenths, kFace);
  const platform::Font small = platform::Font::FromPointSize(sizes.smallTenths, kFace);
  // A data row's large cell begins one pitch above the next data row's cell;
  // that row's label cell ends where its data cell begins, one small cell
  // high.
  const bool rowsApart = CellHeight(large) + CellHeight(small) <= grid.rowPitch;
  const bool scratchpadOnScreen = CellHeight(large) <= grid.scratchpadRoom;
  const bool columnsApart = WidestTextAdvance(sizes.largeTenths) <= grid.columnWidth &&
                            WidestTextAdvance(sizes.smallTenths) <= grid.columnWidth;
  return rowsApart && scratchpadOnScreen && columnsApart;
}

Sizes FitToGrid(Sizes configured, const Grid& grid) {
  if (Fits(configured, grid)) return configured;
  for (int percent = 99; percent >= 10; --percent) {
    const Sizes scaled{static_cast<int>(std::lround(configured.largeTenths * percent / 100.0)),
                       static_cast<int>(std::lround(configured.smallTenths * percent / 100.0))};
    if (Fits(scaled, grid)) return scaled;
  }
  return {std::max(10, configured.largeTenths / 10), std::max(10, configured.smallTenths / 10)};
}

}  // namespace mcdu_fonts
