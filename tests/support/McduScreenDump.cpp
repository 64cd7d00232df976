/*
 * Turns an MCDU screen image into text and back, and checks the image for cells no writer may
 * leave. The dump functions and ParseScreen share one row order, given by kTags and RowOf, and one
 * letter code, given by kLetters, so a change to either affects both directions. Letters do not
 * carry every attribute bit: Letter drops the title bit and bits 5 to 7, and ParseScreen puts the
 * title bit back from the row. CheckScreen therefore works on the raw cells, not on the text.
 */
#include "tests/support/McduScreenDump.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace mcdu_dump {
namespace {

constexpr int kColumns = 24;
constexpr const char* kLetters = ".gyrwcam";  // by colour value / 4

// Colour value 12 gives 12 / 4 = 3, so "r", or "R" with the large bit. A non-zero attribute
// without a colour becomes "?", which AttributeOf refuses, so such a dump cannot be read back.
char Letter(uint8_t attribute) {
  if (attribute == 0) return '.';
  const int colour = (attribute & generic_sim::kMcduColourMask) / 4;
  char letter = colour == 0 ? '?' : kLetters[colour];
  if ((attribute & generic_sim::kMcduLargeBit) != 0 && letter != '?') letter = static_cast<char>(letter - 'a' + 'A');
  return letter;
}

// The reverse of Letter: "R" is found at position 3, giving colour 3 * 4 = 12 and the large font.
// Returns false for an unknown letter and then leaves the attribute unset.
bool AttributeOf(char letter, bool title, uint8_t* attribute) {
  if (letter == '.') {
    *attribute = 0;
    return true;
  }
  const bool large = letter >= 'A' && letter <= 'Z';
  const char lower = large ? static_cast<char>(letter - 'A' + 'a') : letter;
  const char* found = std::strchr(kLetters + 1, lower);
  // strchr also finds the terminating zero, so a zero character has to be refused separately.
  if (found == nullptr || lower == '\0') return false;
  const uint8_t colour = static_cast<uint8_t>((found - kLetters) * 4);
  *attribute = generic_sim::McduAttribute(colour, large, title);
  return true;
}

const char* const kTags[13] = {"TT", "L0", "D0", "L1", "D1", "L2", "D2", "L3", "D3", "L4", "D4", "L5", "D5"};

// Index 0 is the title, odd indexes are label rows and even ones data rows. Index 5 gives r = 2
// and the label row "L2"; index 6 gives r = 2 and "D2". This must stay in step with kTags.
McduCell* RowOf(McduScreenData& screen, int index) {
  if (index == 0) return screen.Title;
  const int r = (index - 1) / 2;
  return (index - 1) % 2 == 0 ? screen.LabelRows[r] : screen.DataRows[r];
}
const McduCell* RowOf(const McduScreenData& screen, int index) {
  // The cast only reuses the lookup above; the row is handed out as const again.
  return RowOf(const_cast<McduScreenData&>(screen), index);
}

}  // namespace

std::string RowText(const McduCell* row) {
  std::string text;
  // A zero and a real blank look the same here; only the attribute letters tell them apart.
  for (int c = 0; c < kColumns; ++c) text += row[c].Character == '\0' ? ' ' : row[c].Character;
  return text;
}

std::string DumpHeader(const McduScreenData& screen) {
  const std::string_view message = generic_sim::RecordText(screen.Message);
  char line[160];
  std::snprintf(line, sizeof(line), "LeftLights=%d RightLights=%d SlewArrows=%d ScreenPowered=%d Processing=%d Message=\"%.*s\" MessageColour=%d",
                screen.LeftLights, screen.RightLights, screen.SlewArrows, screen.ScreenPowered, screen.Processing,
                static_cast<int>(message.size()), message.data(), screen.MessageColour);
  return line;
}

std::string DumpRow(const McduCell* row, const char* tag) {
  std::string line = std::string(tag) + "|" + RowText(row) + "|";
  for (int c = 0; c < kColumns; ++c) line += Letter(row[c].Attribute);
  return line;
}

std::string DumpRows(const McduScreenData& screen) {
  std::string text;
  for (int i = 0; i < 13; ++i) text += DumpRow(RowOf(screen, i), kTags[i]) + "\n";
  return text;
}

std::string DumpScreen(const McduScreenData& screen) { return DumpHeader(screen) + "\n" + DumpRows(screen); }

// Collects every problem instead of stopping at the first; an empty result means none was found.
std::vector<std::string> CheckScreen(const McduScreenData& screen) {
  std::vector<std::string> problems;
  for (int i = 0; i < 13; ++i) {
    const McduCell* row = RowOf(screen, i);
    const bool title = i == 0;
    for (int c = 0; c < generic_sim::kMcduRowCells; ++c) {
      const uint8_t a = row[c].Attribute;
      const std::string where = std::string(kTags[i]) + " column " + std::to_string(c);
      // This cell lies beyond the 24 that are dumped. Only its character is checked, not its
      // attribute.
      if (c == kColumns) {
        if (row[c].Character != '\0') problems.push_back(where + ": character in cell 24");
        continue;
      }
      if ((a & 0xE0) != 0) problems.push_back(where + ": attribute bits 5 to 7 set");
      // An empty cell needs neither colour nor title bit, even in the title row.
      if (a == 0) continue;
      if (!title && (a & generic_sim::kMcduTitleBit) != 0) problems.push_back(where + ": title bit outside the title row");
      if (title && (a & generic_sim::kMcduTitleBit) == 0) problems.push_back(where + ": title cell without the title bit");
      if ((a & generic_sim::kMcduColourMask) == 0) problems.push_back(where + ": attribute without a colour");
    }
  }
  return problems;
}

bool ParseScreen(const std::string& text, McduScreenData* screen, std::string* error) {
  // Clears the image first, so fields not set below are zero. After a failure the rows read before
  // it stay filled in.
  std::memset(screen, 0, sizeof(*screen));
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) {
    *error = "no header line";
    return false;
  }
  int left = 0, right = 0, slew = 0, powered = 0, processing = 0, colour = 0;
  char message[32] = {};
  int consumed = 0;
  // %n is not counted among the five results. It stays 0 unless the text up to the opening quote
  // matched, and otherwise gives the position where the message starts.
  if (std::sscanf(line.c_str(), "LeftLights=%d RightLights=%d SlewArrows=%d ScreenPowered=%d Processing=%d Message=\"%n",
                  &left, &right, &slew, &powered, &processing, &consumed) != 5 || consumed == 0) {
    *error = "malformed header: " + line;
    return false;
  }
  // The closing quote is sought together with the field after it, so the message may contain
  // quotes itself. More than 24 characters are refused.
  const size_t close = line.find("\" MessageColour=", static_cast<size_t>(consumed));
  if (close == std::string::npos || close - static_cast<size_t>(consumed) > 24 ||
      std::sscanf(line.c_str() + close, "\" MessageColour=%d", &colour) != 1) {
    *error = "malformed header: " + line;
    return false;
  }
  std::memcpy(message, line.data() + consumed, close - static_cast<size_t>(consumed));
  screen->LeftLights = left;
  screen->RightLights = right;
  screen->SlewArrows = static_cast<uint8_t>(slew);
  screen->ScreenPowered = static_cast<uint8_t>(powered);
  screen->Processing = static_cast<uint8_t>(processing);
  // The last byte keeps its zero from the clearing above, so the message stays terminated.
  std::memcpy(screen->Message, message, sizeof(screen->Message) - 1);
  screen->MessageColour = colour;
  for (int i = 0; i < 13; ++i) {
    if (!std::getline(in, line)) {
      *error = std::string("missing row ") + kTags[i];
      return false;
    }
    // A row is exactly 2 + 1 + 24 + 1 + 24 = 52 characters, with bars at 2 and 27, so characters
    // start at 3 and letters at 28.
    if (line.size() != 2 + 1 + kColumns + 1 + kColumns || line.compare(0, 2, kTags[i]) != 0 || line[2] != '|' ||
        line[3 + kColumns] != '|') {
      *error = std::string("malformed row ") + kTags[i] + ": " + line;
      return false;
    }
    McduCell* row = RowOf(*screen, i);
    for (int c = 0; c < kColumns; ++c) {
      uint8_t attribute = 0;
      if (!AttributeOf(line[static_cast<size_t>(4 + kColumns + c)], i == 0, &attribute)) {
        *error = std::string("unknown attribute letter in row ") + kTags[i];
        return false;
      }
      const char character = line[static_cast<size_t>(3 + c)];
      row[c].Attribute = attribute;
      // A blank in an empty cell goes back to zero, while a blank with a colour stays a blank.
      row[c].Character = (attribute == 0 && character == ' ') ? '\0' : character;
    }
  }
  return true;
}

}  // namespace mcdu_dump
