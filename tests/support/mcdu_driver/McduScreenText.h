#pragma once
// Screens the page tests write by hand: a row padded to the screen's 24
// columns, and the 14 lines of a screen from its first rows.
#include <string>
#include <vector>

#include "tests/support/mcdu_driver/McduDriver.h"

namespace mcdu_screen {

// The text and blanks up to the 24 columns; a longer text stays as it is,
// so that comparing it with a screen line fails.
inline std::string Pad(const std::string& text) {
  const size_t width = McduDriver::kLineWidth;
  return text + std::string(text.size() < width ? width - text.size() : 0, ' ');
}

// The rows given, padded, then blank lines up to the 14 of the screen.
inline std::vector<std::string> Lines(const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  for (const std::string& row : rows) lines.push_back(Pad(row));
  if (lines.size() < static_cast<size_t>(McduDriver::kLines)) lines.resize(McduDriver::kLines, Pad(""));
  return lines;
}

// The same lines joined as McduDriver::Join joins the driver's.
inline std::string Joined(const std::vector<std::string>& rows) { return McduDriver::Join(Lines(rows)); }

}  // namespace mcdu_screen
