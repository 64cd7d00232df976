#pragma once
// A text font as the displays create it: a face name, a point size in tenths
// of a point (converted to pixels at 96 dots per inch), an escapement and a
// weight. Fonts are created once and only selected while drawing; copies share
// one underlying font. The Windows face names the displays ask for map onto
// the fonts of this system: "Arial" and "MS Sans Serif" are drawn with Liberation Sans,
// "Courier New" with Liberation Mono.
#include "platform/DrawingTypes.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct FontSpec {
  std::string face = "Arial";
  int pointTenths = 100;  // nominal size in tenths of a point
  int escapement = 0;     // tenths of a degree, counter-clockwise from the x axis
  int weight = 400;       // 400 normal, 700 bold
  bool italic = false;
};

struct FontMetrics {
  int height = 0;   // ascent + descent, the height of a text's extent
  int ascent = 0;   // from the top of the cell to the baseline
  int descent = 0;
};

// Pixels of a point size in tenths of a point at 96 dots per inch, rounded
// half away from zero as the Windows multiply-divide conversion does
// (210 -> 28, 160 -> 21, 140 -> 19).
int PointTenthsToPixels(int pointTenths);

// The installed face that draws a Windows face name.
std::string DrawnFaceName(std::string_view face);

class Font {
 public:
  Font() = default;  // an empty font; selecting it leaves the selection as it was
  explicit Font(const FontSpec& fontSpec);
  static Font FromPointSize(int pointTenths, std::string_view face);

  bool IsNull() const { return !impl_; }
  const FontSpec& Description() const;
  // The font's logical height in pixels (its em size), as the displays read
  // it back from a created font.
  int PixelHeight() const;

  // Measurements with the real face (the process's application is created on
  // first use). An empty font measures 0.
  FontMetrics Metrics() const;
  int Advance(unsigned char c) const;
  Size TextExtent(std::string_view text) const;
  // Advance widths of the character codes first, first + 1, ... into widths.
  void CharWidths(unsigned char first, std::span<int> widths) const;

  struct Impl;
  const Impl* Internals() const { return impl_.get(); }  // for the drawing back end

  friend bool operator==(const Font& a, const Font& b) { return a.impl_ == b.impl_; }

 private:
  std::shared_ptr<const Impl> impl_;
};

}  // namespace platform
