/*
 * Builds fonts from a FontSpec and measures text with them. The constructor makes one Impl that
 * copies share; it holds the Qt font, its cell metrics, and tables of advances and glyph indexes
 * that are filled on first use. Widths and extents come from the advance table, and an empty font
 * answers with zeros or default values.
 */
#include "platform/Font.h"

#include "platform/Application.h"
#include "platform/QtDrawing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

bool SameFace(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

QFont MakeQFont(const FontSpec& fontSpec, int pixelHeight) {
  // Qt needs its application object before fonts can be used, so this comes first.
  EnsureApplication();
  QFont font(QString::fromStdString(DrawnFaceName(fontSpec.face)));
  font.setPixelSize(std::max(1, pixelHeight));
  // A weight of 0 or less counts as normal, 400; other weights are held within 1 to 1000.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(fontSpec.weight <= 0 ? 400 : fontSpec.weight, 1, 1000)));
  font.setItalic(fontSpec.italic);
  // Extents are sums of advance widths, so the drawn text must not kern.
  font.setKerning(false);
  font.setStyleHint(SameFace(DrawnFaceName(fontSpec.face), "Liberation Mono") ? QFont::Monospace
                                                                         : QFont::SansSerif);
  return font;
}

}  // namespace

// A size past any screen is held at the largest height, so that no size given
// overflows the conversion or asks the toolkit for a giant font.
constexpr long long kLargestPixelHeight = 2000;

int PointTenthsToPixels(int pointTenths) {
  const long long tenths = pointTenths;
  // Tenths of a point times 96 / 720 give pixels, and the added 360 rounds to the nearest: 160
  // gives (15360 + 360) / 720 = 21. Working on the magnitude and restoring the sign afterwards
  // makes halves round away from zero on both sides.
  const int magnitude =
      static_cast<int>(std::min(((tenths < 0 ? -tenths : tenths) * 96 + 360) / 720, kLargestPixelHeight));
  return pointTenths < 0 ? -magnitude : magnitude;
}

std::string DrawnFaceName(std::string_view face) {
  if (SameFace(face, "Arial") || SameFace(face, "MS Sans Serif")) return "Liberation Sans";
  if (SameFace(face, "Courier New")) return "Liberation Mono";
  return std::string(face);
}

// font is built from pixelHeight and metrics from font, so Impl must declare these members in that
// order. A negative size gives the same pixel height as its positive twin.
Font::Impl::Impl(const FontSpec& s)
    : fontSpec(s),
      pixelHeight(PointTenthsToPixels(s.pointTenths < 0 ? -s.pointTenths : s.pointTenths)),
      font(MakeQFont(s, pixelHeight)),
      metrics(font) {
  cell.ascent = metrics.ascent();
  cell.descent = metrics.descent();
  cell.height = cell.ascent + cell.descent;
}

const std::array<int, 256>& Font::Impl::Advances() const {
  if (!advancesMeasured) {
    for (int c = 0; c < 256; ++c) advances[c] = metrics.horizontalAdvance(QChar(c));
    advancesMeasured = true;
  }
  return advances;
}

const std::array<quint32, 256>& Font::Impl::Glyphs() const {
  if (!glyphsFound) {
    rawFont = QRawFont::fromFont(font);
    QString codes(256, QChar(' '));
    for (int c = 0; c < 256; ++c) codes[c] = QChar(c);
    // One lookup covers the codes 0 to 255, so an index in found is also the character code. If
    // fewer come back, the remaining glyphs stay as they were.
    const QList<quint32> found = rawFont.glyphIndexesForString(codes);
    for (int c = 0; c < 256 && c < found.size(); ++c) glyphs[static_cast<size_t>(c)] = found[c];
    glyphsFound = true;
  }
  return glyphs;
}

Font::Font(const FontSpec& fontSpec) : impl_(std::make_shared<const Impl>(fontSpec)) {}

Font Font::FromPointSize(int pointTenths, std::string_view face) {
  FontSpec fontSpec;
  fontSpec.face = std::string(face);
  fontSpec.pointTenths = pointTenths;
  return Font(fontSpec);
}

const FontSpec& Font::Description() const {
  static const FontSpec empty{};
  return impl_ ? impl_->fontSpec : empty;
}

int Font::PixelHeight() const { return impl_ ? impl_->pixelHeight : 0; }

FontMetrics Font::Metrics() const { return impl_ ? impl_->cell : FontMetrics{}; }

int Font::Advance(unsigned char c) const { return impl_ ? impl_->Advances()[c] : 0; }

// Each byte of the text counts as one character code. Empty text has width 0 but still the full
// cell height.
Size Font::TextExtent(std::string_view text) const {
  if (!impl_) return {};
  const auto& adv = impl_->Advances();
  int width = 0;
  for (char c : text) width += adv[static_cast<unsigned char>(c)];
  return {width, impl_->cell.height};
}

void Font::CharWidths(unsigned char first, std::span<int> widths) const {
  // Codes wrap after 255: with first at 250, the seventh width is that of code 0.
  for (std::size_t i = 0; i < widths.size(); ++i)
    widths[i] = Advance(static_cast<unsigned char>((first + i) & 0xFF));
}

}  // namespace platform
