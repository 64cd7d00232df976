#pragma once
// Small builders for the text requests and page texts of the in-flight pages.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "mcdu/McduTextLine.h"

// A text request for one data or label row; the text is cut to the row.
inline McduTextLine McduLineAt(int32_t row, int32_t column, const char* text, uint8_t colour, bool large,
                               bool labelRow = false) {
  McduTextLine line{};
  if (text != nullptr) {
    for (size_t i = 0; i < static_cast<size_t>(kMcduColumns) && text[i] != '\0'; ++i) line.Text[i] = text[i];
  }
  line.Colour = colour;
  line.Large = large;
  line.Row = row;
  line.Column = column;
  line.LabelRow = labelRow;
  line.Dashes = false;
  return line;
}

// A title request.
inline McduTitleLine McduTitleOf(const char* text, uint8_t colour) {
  McduTitleLine title{};
  if (text != nullptr) {
    for (size_t i = 0; i + 1 < sizeof(title.Text) && text[i] != '\0'; ++i) title.Text[i] = text[i];
  }
  title.Colour = colour;
  return title;
}

// A page text from (line index, text) pairs: index 2r is label row r, 2r+1
// data row r; every other line is blank.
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

// Label row r and data row r as page-text line numbers.
constexpr int McduLabelLine(int row) { return 2 * row; }
constexpr int McduDataLine(int row) { return 2 * row + 1; }

inline McduTextLine McduLineAt(int32_t row, int32_t column, const std::string& text, uint8_t colour, bool large,
                               bool labelRow = false) {
  return McduLineAt(row, column, text.c_str(), colour, large, labelRow);
}
