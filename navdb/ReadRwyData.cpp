// Reading the runway file: nine comma-separated fields a line after one
// skipped first line; ';' in the first column is a comment. A runway without
// an ILS has a blank ILS field (an empty one would vanish between the commas).
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "lib/TextFunctions.h"
#include "navdb/NavDataFile.h"
#include "navdb/NavNumbers.h"
#include "navdb/RunwayManager.h"

namespace {
constexpr int kLineSize = 256;
constexpr int kFields = 9;

// The line as it was read, once a split at `delimiter` put terminators in
// place of some of its delimiters (the line held no zero byte before).
void RestoreDelimiters(char* line, size_t length, char delimiter) {
  for (char* p = line; (p = static_cast<char*>(std::memchr(p, '\0', length - static_cast<size_t>(p - line))));) {
    *p = delimiter;
  }
}

// The next field after the delimiter run at `at`; null at the line's end.
char* SkipCommas(char* at) {
  while (*at == ',') ++at;
  return *at != '\0' ? at : nullptr;
}

// The bytes of `word` that equal `c`, each flagged exactly by its high bit:
// no carry passes between bytes.
uint64_t BytesEqual(uint64_t word, char c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const uint64_t x = word ^ (0x0101010101010101u * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The name field at `at` up to its comma into a record text of `size`
// bytes, as CopyNameWithoutBlanks copies it (blanks left out, cut to
// size - 1 characters, the rest zero), in the same pass that finds the
// comma: its position, or null when the line ends first. The usual name (no
// blank and shorter than the text, or blanks only) is taken as one word: a
// line from NavDataFile has room to read one past its end.
template <size_t size>
char* TakeNameField(char* at, char* destination) {
  static_assert(size <= sizeof(uint64_t));
  uint64_t word = 0;
  std::memcpy(&word, at, sizeof(word));
  const uint64_t ends = BytesEqual(word, ',') | BytesEqual(word, '\0');
  const size_t length = ends == 0 ? sizeof(word) : static_cast<size_t>(std::countr_zero(ends)) / 8;
  if (length < sizeof(word) && at[length] == ',') {
    const uint64_t field = length == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * length);
    const uint64_t blanks = BytesEqual(word, ' ') & field;
    // No blank and room for all of it, or nothing but blanks (a runway
    // without an ILS): the text is the field's bytes or empty.
    if ((blanks == 0 && length < size) || blanks == (field & 0x8080808080808080u)) {
      const uint64_t kept = blanks == 0 ? word & field : 0;
      std::memcpy(destination, &kept, size);
      return at + length;
    }
  }
  size_t n = 0;
  for (; *at != ','; ++at) {
    if (*at == '\0') return nullptr;
    if (*at != ' ' && n + 1 < size) destination[n++] = *at;
  }
  while (n < size) destination[n++] = '\0';
  return at;
}

// The usual line, nine fields with plain numbers and nothing behind the
// last, read in one pass without splitting it; false (the line untouched)
// for any other, which the full split then reads and judges.
bool ReadPlainRunwayLine(char* line, RunwayRecord& runway) {
  if (*line == ',') return false;
  char* at = line;
  char* comma = TakeNameField<sizeof(runway.icao)>(at, runway.icao);
  if (comma == nullptr || (at = SkipCommas(comma)) == nullptr) return false;
  comma = TakeNameField<sizeof(runway.ident)>(at, runway.ident);
  if (comma == nullptr || (at = SkipCommas(comma)) == nullptr) return false;
  comma = TakeNameField<sizeof(runway.ilsIdent)>(at, runway.ilsIdent);
  if (comma == nullptr || (at = SkipCommas(comma)) == nullptr) return false;
  double* numbers[] = {&runway.length,   &runway.ilsFrequency, &runway.course,
                       &runway.latitude, &runway.longitude,    &runway.elevation};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    const char* end = ParsePlainNavDouble(at, ',', *numbers[i]);
    if (end == nullptr) return false;
    const bool last = i + 1 == std::size(numbers);
    if (last != (*end == '\0')) return false;
    if (!last && (at = SkipCommas(const_cast<char*>(end))) == nullptr) return false;
  }
  return IsValidLatitude(runway.latitude) && IsValidLongitude(runway.longitude);
}

bool IsBlankLine(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return *line == '\0';
}

const char* ParseRunwayFields(char** fields, RunwayRecord& runway) {
  double* numbers[] = {&runway.length,   &runway.ilsFrequency, &runway.course,
                       &runway.latitude, &runway.longitude,    &runway.elevation};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    if (!ParseNavDouble(fields[3 + i], *numbers[i])) return "a number does not parse";
  }
  if (!IsValidLatitude(runway.latitude) || !IsValidLongitude(runway.longitude)) return "coordinates out of range";
  CopyNameWithoutBlanks(runway.icao, sizeof(runway.icao), fields[0]);
  CopyNameWithoutBlanks(runway.ident, sizeof(runway.ident), fields[1]);
  CopyNameWithoutBlanks(runway.ilsIdent, sizeof(runway.ilsIdent), fields[2]);
  return nullptr;
}
}  // namespace

bool CRunwayManager::ReadDataBase(const char* path) {
  if (IsLoaded()) return true;
  NavDataFile file;
  if (!file.Open(path, *this)) {
    const std::string why = GetMessage();
    SetErrorWithDetail("CNavAidManager::ReadDataBase", "Unable to read Runway file", why.c_str());
    return false;
  }
  return ReadRunwayFile(file);
}

bool CRunwayManager::ReadDataBase(std::istream& stream, std::string_view name) {
  if (IsLoaded()) return true;
  NavDataFile file;
  file.Attach(stream, name);
  return ReadRunwayFile(file);
}

bool CRunwayManager::ReadRunwayFile(NavDataFile& file) {
  report_.Clear();
  file.ReportBadLinesTo(&report_);
  if (file.NextLine(kLineSize)) {
    // Each line is split where it lies; a malformed one is put back as it
    // was for its message.
    while (char* line = file.NextLine(kLineSize)) {
      if (line[0] == ';' || IsBlankLine(line)) continue;
      RunwayRecord plain{};
      if (ReadPlainRunwayLine(line, plain)) {
        if (!StoreRunway(file, plain)) break;
        continue;
      }
      const size_t length = file.LineLength();
      char* fields[kFields + 1] = {};
      if (TokeniseMax(line, ",", fields, kFields) < kFields) {
        RestoreDelimiters(line, length, ',');
        report_.AddBadLine(file, line, "too few fields");
        continue;
      }
      RunwayRecord runway{};
      if (const char* reason = ParseRunwayFields(fields, runway)) {
        RestoreDelimiters(line, length, ',');
        report_.AddBadLine(file, line, reason);
        continue;
      }
      if (!StoreRunway(file, runway)) break;
    }
  }
  if (GetNumRunways() == 0) report_.AddEmptyFile(file, "runways");
  MarkLoaded();
  return true;
}
