#pragma once
// Small builders of screen-writer requests shared by the revision, procedure,
// DIR TO and HOLD pages.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "mcdu/McduTextLine.h"

namespace revision_lines {

// A text request at a row and column (row 0..5; label rows are small).
inline McduTextLine At(int32_t row, int32_t column, const char* text, uint8_t colour, bool large,
                       bool labelRow = false) {
  McduTextLine line{};
  if (text != nullptr) std::snprintf(line.Text, sizeof(line.Text), "%.24s", text);
  line.Colour = colour;
  line.Large = large;
  line.Row = row;
  line.Column = column;
  line.LabelRow = labelRow;
  return line;
}

// A label-row request (small characters).
inline McduTextLine Label(int32_t row, int32_t column, const char* text, uint8_t colour) {
  return At(row, column, text, colour, false, true);
}

// A data-row request (large characters unless asked otherwise).
inline McduTextLine Data(int32_t row, int32_t column, const char* text, uint8_t colour, bool large = true) {
  return At(row, column, text, colour, large, false);
}

inline McduTitleLine Title(const char* text, uint8_t colour) {
  McduTitleLine line{};
  if (text != nullptr) std::snprintf(line.Text, sizeof(line.Text), "%.24s", text);
  line.Colour = colour;
  return line;
}

// A page's static text from its twelve lines (label row 0, data row 0,
// label row 1, ...), each padded with blanks to the 24 columns so that it
// clears what the previous page left.
inline McduPageText PageText(std::initializer_list<const char*> lines) {
  McduPageText text{};
  size_t i = 0;
  for (const char* line : lines) {
    if (i >= text.size()) break;
    std::snprintf(text[i].data(), text[i].size(), "%-24.24s", line != nullptr ? line : "");
    ++i;
  }
  for (; i < text.size(); ++i) std::snprintf(text[i].data(), text[i].size(), "%-24s", "");
  return text;
}

// A record's name as a bounded, terminated text.
template <size_t N>
void CopyName(char (&destination)[N], const char* source, size_t limit = N - 1) {
  std::memset(destination, 0, N);
  if (source == nullptr) return;
  const size_t count = limit < N - 1 ? limit : N - 1;
  for (size_t i = 0; i < count && source[i] != '\0'; ++i) destination[i] = source[i];
}

}  // namespace revision_lines
