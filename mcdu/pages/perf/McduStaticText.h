#pragma once
// A page's static text built from the rows that hold text: every other line
// is 24 blanks, so sending it overwrites all cells of the page.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "mcdu/McduTextLine.h"

struct McduStaticLine {
  int line;  // 2r: label row r; 2r + 1: data row r
  const char* text;
};

inline McduPageText MakeMcduPageText(std::initializer_list<McduStaticLine> lines) {
  McduPageText text{};
  for (auto& row : text) {
    std::memset(row.data(), ' ', kMcduColumns);
    row[kMcduColumns] = '\0';
  }
  for (const McduStaticLine& entry : lines) {
    if (entry.line < 0 || entry.line >= static_cast<int>(text.size()) || entry.text == nullptr) continue;
    auto& row = text[static_cast<size_t>(entry.line)];
    const size_t length = std::min(std::strlen(entry.text), static_cast<size_t>(kMcduColumns));
    std::memcpy(row.data(), entry.text, length);
  }
  return text;
}

// Label row r and data row r as static-text line numbers.
constexpr int McduLabelLine(int row) { return 2 * row; }
constexpr int McduDataLine(int row) { return 2 * row + 1; }
