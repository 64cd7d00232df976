// Entry parsers for times, winds, wind components, QNH and the climb derate.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/TextFunctions.h"
#include "lib/Units.h"
#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduEntrySplit.h"

namespace {
constexpr double kMaxWindSpeedKnots = 200.0;
constexpr int32_t kMaxQnh = 1050;
constexpr int32_t kMinQnh = 950;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two characters from at as a number; missing characters read as 0.
int32_t TwoDigits(const char* at) {
  int32_t value = 0;
  // Callers must have checked for digits. A single character counts as units: 5 gives 5, not 50.
  for (int i = 0; i < 2 && at[i] != '\0'; ++i) value = value * 10 + (at[i] - '0');
  return value;
}
}  // namespace

// Reads an optional sign and then two characters each of hours, minutes and seconds. -0130 gives
// sign -1 and 5400 seconds: the total itself stays positive, and sign 0 means that none was typed.
// The result is written only on success.
bool CMcduBasePage::GetTime(const char* text, TimeEntry* time) {
  if (IsEmpty(text) || time == nullptr) return false;
  static const char* const kHelp = "Expected HHMMSS, or +HHMMSS or -HHMMSS";
  char entry[8] = {};
  std::memcpy(entry, text, strnlen(text, 7));
  // The sign counts towards the five characters, so +1234 passes as 12:34:00, and 12345 passes as
  // 12:34:05.
  if (strnlen(text, kMcduTextSize) < 5) {
    SetUserMessage(kHelp);
    log_.Printf("CMcduBasePage::GetTime  Error >%.24s< too short text", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  int32_t sign = 0;
  const char* digits = entry;
  if (*digits == '-' || *digits == '+') {
    sign = *digits == '-' ? -1 : 1;
    ++digits;
  }
  // Only digits may follow the sign: "12AB56" is no time.
  for (const char* c = digits; *c != '\0'; ++c) {
    if (!IsDigit(*c)) {
      SetUserMessage(kHelp);
      log_.Printf("CMcduBasePage::GetTime  Error >%.24s< not a time", text);
      SetColorMessage("FORMAT ERROR", 0);
      return false;
    }
  }
  const size_t count = std::strlen(digits);
  const int32_t hours = TwoDigits(digits);
  const int32_t minutes = count > 2 ? TwoDigits(digits + 2) : 0;
  const int32_t seconds = count > 4 ? TwoDigits(digits + 4) : 0;
  if (hours > 23 || minutes > 59 || seconds > 59) {
    SetUserMessage("Expected +/- HHMMS  range 0-235959");
    log_.Printf("CMcduBasePage::GetTime   Error >%.24s< out of range", text);
    SetColorMessage("OUT OF RANGE", 0);
    return false;
  }
  *time = TimeEntry{sign, hours, minutes, seconds, hours * 3600 + minutes * 60 + seconds};
  return true;
}

// Gives the direction in degrees and the speed in metres per second, so 12/20 is stored as 12 and
// about 10.3. On refusal neither output changes.
bool CMcduBasePage::GetWindEntry(const char* text, double* direction, double* speed) {
  if (text == nullptr || direction == nullptr || speed == nullptr) return false;
  // Clear text is tested first because its letters would fail the character test below; it gives
  // zero direction and speed, and true.
  if (IsClrText(text)) {
    *direction = 0.0;
    *speed = 0.0;
    return true;
  }
  if (IsEmpty(text)) return false;
  static const char* const kHelp = "Wind Entry expected to be NNN/NNN that is DIR/SPD, EG 24/7 or 012/14";
  bool allowed = strnlen(text, kMcduTextSize) <= static_cast<size_t>(kMcduColumns);
  for (size_t i = 0; allowed && text[i] != '\0'; ++i) allowed = text[i] == '/' || text[i] == 'F' || text[i] == 'L' || IsDigit(text[i]);
  const mcdu_entry::SlashPieces pieces = mcdu_entry::SplitPieces(text);
  if (!allowed || pieces.Count != 2 || pieces.More) {
    SetUserMessage(kHelp);
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return false;
  }
  // The accepted characters include no minus sign, so in practice the upper limits do the
  // refusing. Both 0 and 360 are accepted and kept as typed.
  const double degrees = std::strtod(pieces.Piece[0].data(), nullptr);
  if (degrees < 0.0 || degrees > 360.0) {
    UserMessagePrintf("scratch pad entry was >%.24s< %s", text, kHelp);
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return false;
  }
  const double knots = std::strtod(pieces.Piece[1].data(), nullptr);
  if (knots < 0.0 || knots > kMaxWindSpeedKnots) {
    UserMessagePrintf("scratch pad entry was >%.24s< %s", text,
                      "Wind Entry expected to be NNN/NNN that is DIR/SPD, Spd < 200 knts ");
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return false;
  }
  *direction = degrees;
  *speed = knots * units::kMetresPerSecondPerKnot;
  return true;
}

// Takes +, -, H or T, then an optional D or L, then digits, five characters at most. Head wind is
// negative and tail wind positive: HD045 gives about -23.15 metres per second, TL020 about 10.3.
bool CMcduBasePage::GetWindComponentEntry(const char* text, double* speed) {
  if (IsEmpty(text) || speed == nullptr) return false;
  const size_t length = strnlen(text, kMcduTextSize);
  const char first = text[0];
  bool form = length <= 5 && (first == '+' || first == '-' || first == 'H' || first == 'T');
  int32_t knots = 0;
  int32_t digits = 0;
  for (size_t i = 1; form && i < length; ++i) {
    if (IsDigit(text[i])) {
      knots = knots * 10 + (text[i] - '0');
      ++digits;
    } else {
      // A letter is allowed in the second position only. A false form also ends the loop, and what
      // was read so far is dropped.
      form = i == 1 && (text[i] == 'D' || text[i] == 'L');
    }
  }
  // A sign or letter alone names no wind.
  if (digits == 0) form = false;
  if (!form) {
    UserMessagePrintf("scratch pad entry was >%.24s< %s", text,
                      "Wind Entry expected to be -XXX, HXXX, HDXXX, +XXX, TXXX or TLXXX");
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  if (knots > kMaxWindSpeedKnots) {
    UserMessagePrintf("scratch pad entry was >%.24s< %s", text, "Wind Entry expected to be between 1 and 200 knts");
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    return false;
  }
  const bool tail = first == '+' || first == 'T';
  *speed = knots * units::kMetresPerSecondPerKnot * (tail ? 1.0 : -1.0);
  return true;
}

// The range 950 to 1050 includes both ends for either form, and the output is written only inside
// it.
bool CMcduBasePage::GetQnh(const char* text, int32_t* hectopascals) {
  if (text == nullptr || hectopascals == nullptr) return false;
  const size_t length = strnlen(text, kMcduTextSize);
  // A point as third character marks inches of mercury. The length is tested first so that no
  // character past the terminator is read.
  const bool inches = length >= 3 && text[2] == '.';
  const bool form = inches ? (length >= 3 && length <= 5) : (length >= 3 && length <= 4);
  if (!form) {
    SetUserMessage("QNH entry expected to be NNNN, NNN,  or NN.NN,  eg 1013, 980, 29.72");
    log_.Printf("CMcduBasePage::GetFlightLevel->GetQnh Error >%.24s<", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  int32_t value = 0;
  if (inches) {
    double reading = 0.0;
    // The cast truncates: 29.92 gives 1013.2 and so 1013, and 31.01 gives 1050.1 and so 1050,
    // still within the limit.
    if (GetDecimal(text, &reading)) value = static_cast<int32_t>(reading * units::kPascalsPerInchOfMercury / 100.0);
  } else if (!GetInteger(text, &value)) {
    // A number that cannot be read, in either form, ends up as 0 and is refused below as under the
    // minimum.
    value = 0;
  }
  if (value > kMaxQnh) {
    SetUserMessage("Beyond Max QNH of 1050, 31.01");
    SetColorMessage("OUT OF RANGE", 0);
    return false;
  }
  if (value < kMinQnh) {
    SetUserMessage("Below Min QNH of 950, 28.06");
    SetColorMessage("OUT OF RANGE", 0);
    return false;
  }
  *hectopascals = value;
  return true;
}

// The two flags are written together so that at most one is 1; CLR sets both to 0. Other text is
// refused and leaves them as they were.
bool CMcduBasePage::GetDerate(const char* text, uint8_t* derate1, uint8_t* derate2) {
  if (IsEmpty(text) || derate1 == nullptr || derate2 == nullptr) return false;
  if (EqualIgnoringBlanks(text, "CLR")) {
    *derate1 = 0;
    *derate2 = 0;
  } else if (EqualIgnoringBlanks(text, "D1")) {
    *derate1 = 1;
    *derate2 = 0;
  } else if (EqualIgnoringBlanks(text, "D2")) {
    *derate1 = 0;
    *derate2 = 1;
  } else {
    SetUserMessage("Expected D1 or D2 or CLR");
    log_.Printf("CMcduBasePage::GetDerate  Error >%.24s< not understood", text);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  return true;
}
