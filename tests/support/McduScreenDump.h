#pragma once
// Text form of one MCDU screen image, for golden screens written by hand.
//
// A header line with the light words and the state bytes, then 13 rows from
// the top: the title ("TT"), and label and data rows 0 to 5 ("L0", "D0", ...):
//   D0|<24 characters>|<24 attribute letters>
// A letter names the cell's colour (g y r w c a m), upper case for the large
// font; "." is an empty cell (attribute 0). The title bit is implied in the
// title row. An empty character shows as a blank.
//
// CheckScreen lists what no writer may leave: a title bit outside the title
// row, a title cell without it, attribute bits 5 to 7, a colourless non-empty
// attribute, or a character in cell 24.
#include <string>
#include <vector>

#include "lib/OV_P_0001_02_genericSim.h"

namespace mcdu_dump {

std::string DumpHeader(const McduScreenData& screen);
std::string DumpRow(const McduCell* row, const char* tag);
std::string DumpScreen(const McduScreenData& screen);
// Only the 13 rows, without the header line.
std::string DumpRows(const McduScreenData& screen);
std::vector<std::string> CheckScreen(const McduScreenData& screen);
// Reads a dump back; false with the reason for a malformed text. A blank
// character of an empty cell reads back as 0.
bool ParseScreen(const std::string& text, McduScreenData* screen, std::string* error);
// One row's 24 characters, trailing blanks kept.
std::string RowText(const McduCell* row);

}  // namespace mcdu_dump
