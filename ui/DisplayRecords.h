#pragma once
// The requests display items hand to the drawing base, and the per-font
// measurements it keeps.
#include "platform/Bitmap.h"
#include "platform/DrawingTypes.h"

#include <array>
#include <cstdint>

// Measurements of one font, filled when the fonts are created.
struct FontMetricRecord {
  int nominalSize = 0;   // tenths of a point the font was created with
  int digitAdvance = 0;  // advance of a digit: the width of '0'
  std::array<int, 128> widths{};  // entry c - 32: advance of character code c (32..126)
  int height = 0;        // the font's logical height in pixels
  int drop = 0;          // 213 font only: its height minus the 160 font's height
};

// A line in device pixels.
struct LineCoords {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

// Text flags of DisplayTextRecord and DisplayNumberRecord.
inline constexpr std::uint16_t kTextCentred = 0x0001;
inline constexpr std::uint16_t kTextBar = 0x0002;
inline constexpr std::uint16_t kTextFrame = 0x0004;
inline constexpr std::uint16_t kTextFont266 = 0x0008;
inline constexpr std::uint16_t kTextFont213 = 0x0010;
inline constexpr std::uint16_t kTextFont160 = 0x0020;
inline constexpr std::uint16_t kNumberTenths = 0x0040;
inline constexpr std::uint16_t kNumberDigitMask = 0x0F00;  // 0x0100, 0x0200, 0x0400, 0x0800
inline constexpr std::uint16_t kTextFont200 = 0x1000;

struct DisplayTextRecord {
  int x = 0;
  int y = 0;
  const char* text = nullptr;
  platform::ColourRef background = 0;
  platform::ColourRef colour = 0;
  std::uint16_t flags = 0;
  platform::ColourRef lineColour = 0;  // bar and frame
};

// Display states: 0 normal (Green), 1 invalid (Amber, not written),
// 2 caution (Amber), 3 warning (Red), 4 colour unchanged.
struct DisplayNumberRecord {
  int x = 0;
  int y = 0;
  float value = 0.0f;
  int state = 0;
  platform::ColourRef background = 0;
  std::uint16_t flags = 0;
  platform::ColourRef lineColour = 0;
};

// A scrolling tape or drum digit drawn from a strip bitmap.
struct BitmapStripRecord {
  const platform::Bitmap* strip = nullptr;  // the strip picture
  const platform::Rect* destination = nullptr;
  double reference = 0.0;
  double span = 0.0;
  int pixelsPerUnit = 0;
  bool vertical = false;  // the strip scrolls vertically
  double rollSpan = 0.0;
  double cellSize = 0.0;
};
