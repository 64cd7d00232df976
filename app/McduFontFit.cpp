#include "app/McduFontFit.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/DeviceContext.h"
#include "platform/Font.h"
#include "platform/Image.h"

namespace mcdu_fonts {
namespace {

constexpr const char* kFace = "Arial";  // the face the drawing base makes both fonts in

// The characters the screen draws as symbols rather than as text ('0' and
// 'I' are text, drawn slashed and centred).
constexpr std::string_view kGlyphCharacters = "#&;?@[]^{}~";

// Arial's characters wider than its round capitals: no column of a 24-column
// screen fits them at a readable size. The screen draws each line from its
// right end, so they reach into the next cell without being erased.
constexpr std::string_view kWideCharacters = "%MWmw";

// The characters that stand on the base line (no descender).
constexpr std::string_view kLineCharacters = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789/.-+:";

// The range of characters the screen draws at all.
constexpr unsigned char kFirstShown = 32;
constexpr unsigned char kLastShown = 122;

int CellHeight(const platform::Font& font) { return font.Metrics().height; }

bool IsGlyph(unsigned char c) { return kGlyphCharacters.find(static_cast<char>(c)) != std::string_view::npos; }
bool IsWide(unsigned char c) { return kWideCharacters.find(static_cast<char>(c)) != std::string_view::npos; }

// The widest advance of the text characters but the wide ones.
int WidestNarrowAdvance(const platform::Font& font) {
  int widest = 0;
  for (unsigned char c = kFirstShown; c <= kLastShown; ++c) {
    if (!IsGlyph(c) && !IsWide(c)) widest = std::max(widest, font.Advance(c));
  }
  return widest;
}

}  // namespace

int WidestTextAdvance(int pointTenths) {
  const platform::Font font = platform::Font::FromPointSize(pointTenths, kFace);
  int widest = 0;
  for (unsigned char c = kFirstShown; c <= kLastShown; ++c) {
    if (!IsGlyph(c)) widest = std::max(widest, font.Advance(c));
  }
  return widest;
}

InkRows LineInk(int pointTenths) {
  static std::map<int, InkRows> measured;
  if (auto found = measured.find(pointTenths); found != measured.end()) return found->second;
  const platform::Font font = platform::Font::FromPointSize(pointTenths, kFace);
  const int size = CellHeight(font) + 4;
  platform::Image image(size * static_cast<int>(kLineCharacters.size()), size);
  platform::DeviceContext& dc = image.Context();
  dc.SelectFont(font);
  dc.SetTextColour(0xFFFFFF);
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  for (std::size_t i = 0; i < kLineCharacters.size(); ++i) {
    dc.TextOut(static_cast<int>(i) * size + 2, 2, kLineCharacters.substr(i, 1));
  }
  InkRows ink{-1, -1};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.PixelAt(x, y) != 0) {
        if (ink.top < 0) ink.top = y - 2;
        ink.bottom = y - 2;
        break;
      }
    }
  }
  measured[pointTenths] = ink;
  return ink;
}

namespace {

// What the fit reads of one font, measured once per size.
struct FontFacts {
  int cell = 0;
  int widestNarrow = 0;
  InkRows ink;
};

const FontFacts& FactsOf(int pointTenths) {
  static std::map<int, FontFacts> measured;
  if (auto found = measured.find(pointTenths); found != measured.end()) return found->second;
  const platform::Font font = platform::Font::FromPointSize(pointTenths, kFace);
  return measured[pointTenths] = {CellHeight(font), WidestNarrowAdvance(font), LineInk(pointTenths)};
}

}  // namespace

bool Fits(Sizes sizes, const Grid& grid) {
  if (sizes.largeTenths <= 0 || sizes.smallTenths <= 0) return false;
  const FontFacts& large = FactsOf(sizes.largeTenths);
  const FontFacts& small = FactsOf(sizes.smallTenths);
  // The zero's slash, 2 px wide, ends 3 px above the cell's bottom.
  const int largeBottom = std::max(large.ink.bottom, large.cell - 2);
  // Rows measured from the top of a data row's cell; the next label's cell
  // begins a small cell above the next data row's.
  const int nextLabelCell = grid.rowPitch - small.cell;
  const bool inItsBand = largeBottom < nextLabelCell;
  const int gapAbove = nextLabelCell + small.ink.top - largeBottom - 1;
  const int gapBelow = large.ink.top - (small.ink.bottom - small.cell) - 1;
  const bool labelsReadWithTheirRows = gapAbove >= 1 && gapAbove >= gapBelow;
  const bool scratchpadOnScreen = largeBottom < grid.scratchpadRoom;
  const bool columnsApart = large.widestNarrow <= grid.columnWidth && small.widestNarrow <= grid.columnWidth;
  return inItsBand && labelsReadWithTheirRows && scratchpadOnScreen && columnsApart;
}

Sizes FitToGrid(Sizes configured, const Grid& grid) {
  configured.largeTenths = std::clamp(configured.largeTenths, kSmallestTenths, kLargestTenths);
  configured.smallTenths = std::clamp(configured.smallTenths, kSmallestTenths, kLargestTenths);
  if (Fits(configured, grid)) return configured;
  // A font whose em is taller than a row's pitch has a taller cell still and
  // cannot fit: such sizes are passed over without being measured.
  const int tallest = std::max(kSmallestTenths, grid.rowPitch * 720 / 96);
  for (int largeTenths = std::min(configured.largeTenths, tallest); largeTenths >= kSmallestTenths; --largeTenths) {
    for (int smallTenths = std::min({configured.smallTenths, largeTenths, tallest}); smallTenths >= kSmallestTenths;
         --smallTenths) {
      if (Fits({largeTenths, smallTenths}, grid)) return {largeTenths, smallTenths};
    }
  }
  return {kSmallestTenths, kSmallestTenths};
}

}  // namespace mcdu_fonts
