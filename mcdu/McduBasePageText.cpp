// The screen writer: data and label rows, titles, title arrows and whole page
// texts, into this side's screen image. A refused text writes nothing.
#include <cstring>

#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduLineBuilder.h"

namespace {
// Turns text requests into character cells of one side's screen image in shared memory. Each
// writer gets that image from Screen, measures the text within its own array, checks that it fits,
// and only then fills cells through WriteCells. SendPageText hands its lines down through
// SendTextLines and SendTextAt to the row writer, while both title overloads meet in WriteTitle.
// WriteTitle blanks the whole title row, so a title arrow or a SendTitleText piece has to be sent
// after the title.
const char* const kWhere = "CMcduBasePage::SendText";

size_t BoundedLength(const char* text, size_t size) { return generic_sim::RecordText(text, size).size(); }
}  // namespace

// Null without shared memory or when side_ is not a valid index into McduScreen, so the writers
// test the result before they touch a cell.
McduScreenData* CMcduBasePage::Screen() const {
  if (shared_ == nullptr || side_ < 0 || side_ >= kFmsSides) return nullptr;
  return &shared_->McduScreen[side_];
}

// Checks no bounds and writes no terminator: the caller must already have shown that column plus
// length stays inside the row.
bool CMcduBasePage::WriteCells(McduCell* row, int32_t column, const char* text, size_t length, uint8_t attribute) {
  for (size_t i = 0; i < length; ++i) {
    McduCell& cell = row[static_cast<size_t>(column) + i];
    cell.Character = text[i];
    cell.Attribute = attribute;
  }
  return true;
}

bool CMcduBasePage::SendText(const McduTextLine& line) {
  McduScreenData* screen = Screen();
  if (screen == nullptr) {
    SetError(kWhere, "Shared Memory Not Yet Set");
    return false;
  }
  const size_t length = BoundedLength(line.Text, sizeof(line.Text));
  // The sum is taken in 64 bits, so a huge column cannot wrap round. With 25 cells in a row, 5
  // characters fit from column 19 (sum 24) but not from column 20. A negative column can pass here
  // and is caught by the next test.
  if (line.Column + static_cast<int64_t>(length) >= generic_sim::kMcduRowCells) {
    SetError(kWhere, "String too Far over to right");
    return false;
  }
  if (line.Column < 0) {
    SetError(kWhere, "String starts past left side");
    return false;
  }
  if (line.Row >= kMcduRows) {
    SetErrorWithNumber(kWhere, "Invalid Row", line.Row);
    return false;
  }
  if (line.Row < 0) {
    SetErrorWithNumber(kWhere, "Negative Row", line.Row);
    return false;
  }
  const uint8_t attribute = generic_sim::McduAttribute(line.Colour, line.Large, false);
  McduCell* labelRow = screen->LabelRows[line.Row];
  McduCell* dataRow = screen->DataRows[line.Row];
  WriteCells(line.LabelRow ? labelRow : dataRow, line.Column, line.Text, length, attribute);
  // Both rows of the pair are ended behind the last column, whichever was written. Cells beside
  // the new text keep what they held, so a shorter text does not erase a longer one.
  labelRow[kMcduColumns].Character = '\0';
  dataRow[kMcduColumns].Character = '\0';
  return true;
}

bool CMcduBasePage::SendText(int32_t arrowKind, uint8_t colour) {
  McduScreenData* screen = Screen();
  if (screen == nullptr) {
    SetError(kWhere, "Shared Memory Not Yet Set");
    return false;
  }
  // Kind 0 draws "{" and kind 1 "}" in the last title column; another kind is refused without
  // recording an error.
  if (arrowKind != 0 && arrowKind != 1) return false;
  McduCell& cell = screen->Title[kMcduColumns - 1];
  cell.Character = arrowKind == 0 ? '{' : '}';
  cell.Attribute = generic_sim::McduAttribute(colour, false, true);
  return true;
}

bool CMcduBasePage::SendText(const McduTitleLine& title) {
  const size_t length = BoundedLength(title.Text, sizeof(title.Text));
  // An odd length leans right by half a cell: 10 characters start at 7 and end at 16, 11 start at
  // 7 and end at 17.
  return WriteTitle(12 - static_cast<int32_t>(length) / 2, title, true);
}

bool CMcduBasePage::SendText(int32_t column, const McduTitleLine& title) { return WriteTitle(column, title, false); }

bool CMcduBasePage::WriteTitle(int32_t column, const McduTitleLine& title, bool centred) {
  McduScreenData* screen = Screen();
  if (screen == nullptr) {
    SetError(kWhere, "Shared Memory Not Yet Set");
    return false;
  }
  const size_t length = BoundedLength(title.Text, sizeof(title.Text));
  if (length > static_cast<size_t>(generic_sim::kMcduRowCells)) {
    SetError(kWhere, "String too large");
    return false;
  }
  // A title placed from a column may not pass column 23; the centred title
  // of 25 characters starts at 0 and loses its last one to cell 24.
  const int64_t end = column + static_cast<int64_t>(length);
  if (column < 0 || end > generic_sim::kMcduRowCells || (!centred && end > kMcduColumns)) {
    SetError(kWhere, "String too Far over to right");
    return false;
  }
  const uint8_t attribute = generic_sim::McduAttribute(title.Colour, false, true);
  // Clearing comes after all the checks, so a refused title leaves the old one whole.
  for (McduCell& cell : screen->Title) {
    cell.Character = ' ';
    cell.Attribute = attribute;
  }
  WriteCells(screen->Title, column, title.Text, length, attribute);
  screen->Title[kMcduColumns].Character = '\0';
  return true;
}

bool CMcduBasePage::SendTitleText(const McduTextLine& line) {
  McduScreenData* screen = Screen();
  if (screen == nullptr) {
    SetError(kWhere, "Shared Memory Not Yet Set");
    return false;
  }
  const size_t length = BoundedLength(line.Text, sizeof(line.Text));
  if (length > static_cast<size_t>(generic_sim::kMcduRowCells)) {
    SetError(kWhere, "String too large");
    return false;
  }
  // Ending at column 24 at the latest keeps the row's terminator cell out of reach; the rest of
  // the title row stays as it is.
  if (line.Column < 0 || line.Column + static_cast<int64_t>(length) > kMcduColumns) {
    SetError(kWhere, "String too Far over to right");
    return false;
  }
  WriteCells(screen->Title, line.Column, line.Text, length, generic_sim::McduAttribute(line.Colour, line.Large, true));
  return true;
}

bool CMcduBasePage::SendTextAt(int32_t row, bool labelRow, const char* text, uint8_t colour) {
  // Texts start at column 0, label rows in small characters and data rows in large ones.
  return SendText(McduLineAt(row, 0, text, colour, !labelRow, labelRow));
}

bool CMcduBasePage::SendPageText(const McduPageText& text, uint8_t colour) {
  return SendTextLines(text, colour, colour);
}

bool CMcduBasePage::SendTextLines(const McduPageText& text, uint8_t labelColour, uint8_t dataColour) {
  bool all = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool label = i % 2 == 0;
    all = SendTextAt(static_cast<int32_t>(i / 2), label, text[i].data(), label ? labelColour : dataColour) && all;
  }
  return all;
}
