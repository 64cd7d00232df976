#pragma once
// Builders of what the pages hand to the screen writer: one text request at
// a row and column, a title request, and a page's static text, each text cut
// to the 24 columns of the screen. Also the bounded copy of a record's name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "mcdu/McduTextLine.h"

// A title request.
inline McduTitleLine McduTitleOf(const char* text, uint8_t colour) {
  McduTitleLine title{};
  if (text != nullptr) {
    for (size_t i = 0; i + 1 < sizeof(title.Text) && text[i] != '\0'; ++i) title.Text[i] = text[i];
  }
  title.Colour = colour;
  return title;
}

// A text request for data row or label row 0..5 (label rows are the small
// lines above the data rows).
inline McduTextLine McduLineAt(int32_t row, int32_t column, const char* text, uint8_t colour, bool large,
                               bool labelRow = false) {
  return McduTextLine{McduTitleOf(text, colour), large, row, column, labelRow, /*Dashes=*/false};
}

inline McduTextLine McduLineAt(int32_t row, int32_t column, const std::string& text, uint8_t colour, bool large,
                               bool labelRow = false) {
  return McduLineAt(row, column, text.c_str(), colour, large, labelRow);
}

// A label-row request: small characters.
inline McduTextLine McduLabelAt(int32_t row, int32_t column, const char* text, uint8_t colour) {
  return McduLineAt(row, column, text, colour, false, true);
}

// A data-row request: large characters unless asked otherwise.
inline McduTextLine McduDataAt(int32_t row, int32_t column, const char* text, uint8_t colour, bool large = true) {
  return McduLineAt(row, column, text, colour, large, false);
}

// Label row r and data row r as page-text line numbers.
constexpr int McduLabelLine(int row) { return 2 * row; }
constexpr int McduDataLine(int row) { return 2 * row + 1; }

// A page text from (line index, text) pairs: index 2r is label row r, 2r+1
// data row r; every other line is blank, so that nothing of the page shown
// before stays on the screen.
inline McduPageText McduPageTextOf(std::initializer_list<std::pair<int, const char*>> lines) {
  McduPageText text{};
  for (auto& line : text) {
    std::memset(line.data(), ' ', kMcduColumns);
    line[kMcduColumns] = '\0';
  }
  for (const auto& [index, value] : lines) {
    if (index < 0 || index >= 2 * kMcduRows || value == nullptr) continue;
    auto& line = text[static_cast<size_t>(index)];
    for (size_t i = 0; i < static_cast<size_t>(kMcduColumns) && value[i] != '\0'; ++i) line[i] = value[i];
  }
  return text;
}

// A page text from its lines in order (label row 0, data row 0, label row
// 1, ...); lines beyond the twelfth are ignored, missing ones are blank.
inline McduPageText McduPageTextLines(std::initializer_list<const char*> lines) {
  McduPageText text = McduPageTextOf({});
  size_t index = 0;
  for (const char* value : lines) {
    if (index >= text.size()) break;
    for (size_t i = 0; value != nullptr && i < static_cast<size_t>(kMcduColumns) && value[i] != '\0'; ++i) {
      text[index][i] = value[i];
    }
    ++index;
  }
  return text;
}

// A record's name as a bounded, terminated text: at most limit characters
// (and never more than the destination holds), the rest zero.
template <size_t N>
void McduCopyName(char (&destination)[N], const char* source, size_t limit = N - 1) {
  std::memset(destination, 0, N);
  if (source == nullptr) return;
  const size_t count = limit < N - 1 ? limit : N - 1;
  for (size_t i = 0; i < count && source[i] != '\0'; ++i) destination[i] = source[i];
}
