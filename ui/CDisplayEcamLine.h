#pragma once
// One line of text in the manner of an ECAM memo line: a grid of character
// columns across the item's width, the text in one of six ECAM colours, and
// optionally a right-hand part after "..." in a second colour, joined to the
// left part by a dotted leader. Attribute bits indent by one column,
// underline the first word or box the part after it.
#include "ui/CBaseDisplayItem.h"

#include <array>
#include <cstdint>

struct EcamLineData {
  char text[24] = {};          // zero-terminated
  std::uint8_t attributes = 0; // bit 0 indent, bit 1 underline, bit 2 box
  int colourCode = 0;          // 1 red, 2 amber, 3 cyan, 4 green, 5 white, 6 magenta, else black
};

inline constexpr std::uint8_t kEcamIndent = 0x01;
inline constexpr std::uint8_t kEcamUnderline = 0x02;
inline constexpr std::uint8_t kEcamBox = 0x04;
inline constexpr int kEcamMaxColumns = 24;

class CDisplayEcamLine : public CBaseDisplayItem {
 public:
  CDisplayEcamLine();
  ~CDisplayEcamLine() override;

  // 1 .. 24 columns; takes effect at the next placement.
  void SetLength(int columns);
  int GetLength() const { return length_; }
  void SetBackground(platform::ColourRef colour);
  void Layout() override;
  void DrawEcamLine(const EcamLineData* line);
  void DrawEcamLineInColour(const EcamLineData* line, platform::ColourRef secondColour);
  static int GetLineHeight(CBaseDisplay* display);

  // The text and line colours of a colour code.
  static platform::ColourRef TextColourOf(int colourCode);
  static platform::ColourRef LineColourOf(int colourCode);

  bool IsLaidOut() const { return laidOut_; }
  int GetColumnWidth() const { return columnWidth_; }
  int GetMaximumX() const { return maximumX_; }
  platform::Point GetColumn(int i) const;

  static constexpr int kMaxDots = 50;

 private:
  void DrawPart(int x, int y, const char* text, platform::ColourRef colour);

  bool laidOut_ = false;
  bool fillBackground_ = false;
  platform::ColourRef backgroundColour_ = 0;
  int maximumX_ = 0;
  int indent_ = 0;
  int length_ = kEcamMaxColumns;
  int itemWidth_ = 0;
  int charWidth_ = 0;
  int textHeight_ = 0;
  int columnWidth_ = 0;
  int underlineOffset_ = 0;
  std::array<platform::Point, kEcamMaxColumns> columns_{};
  DisplayTextRecord textRecord_{};
};
