#pragma once
// What a page hands to the screen writer: a text with its place, colour and
// font, and the static text of a whole page.
#include <array>
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

inline constexpr int kMcduColumns = 24;
inline constexpr int kMcduRows = 6;
inline constexpr int kMcduTextSize = 25;  // 24 characters and a terminator

// The head of a text request: the title writers take only this part.
struct McduTitleLine {
  char Text[kMcduTextSize];
  uint8_t Colour;  // mcdu_colour
};

struct McduTextLine : McduTitleLine {
  bool Large;
  int32_t Row;     // 0..5
  int32_t Column;  // 0..23
  bool LabelRow;   // the small line above data row Row
  bool Dashes;     // field display: an empty field shows dashes, not boxes
};

// A page's static text: line 2r is label row r, line 2r+1 data row r.
using McduPageText = std::array<std::array<char, kMcduTextSize>, 2 * kMcduRows>;
