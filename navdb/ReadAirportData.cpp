// Reading the airport file: "ICAO latitude longitude elevation_ft ;name"
// lines after one skipped first line; ';' in the first column is a comment.
#include <algorithm>
#include <cstring>
#include <string>

#include "lib/TextFunctions.h"
#include "navdb/AirportManager.h"
#include "navdb/NavDataFile.h"
#include "navdb/NavNumbers.h"

namespace {
constexpr int kLineSize = 256;
constexpr int kMaxFields = 6;
constexpr int kMinFields = 5;  // code, latitude, longitude, elevation and the name's first word
constexpr int kNameLength = 49;

bool IsBlankLine(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return *line == '\0';
}

// A negative number written right behind another field becomes a field of
// its own: a blank goes in front of the first '-' of the data part, the
// `dataLength` characters before the ';' (never into the name behind it).
void SeparateFirstMinus(char* line, size_t length, size_t dataLength) {
  char* minus = static_cast<char*>(std::memchr(line, '-', dataLength));
  if (minus == nullptr) return;
  if (length + 1 >= static_cast<size_t>(kLineSize)) return;  // no room: the fields stay as written
  std::memmove(minus + 1, minus, length - static_cast<size_t>(minus - line) + 1);
  *minus = ' ';
}

// The name behind the ';', runs of blanks in it collapsed to one like the
// rest of the line, its trailing blanks and line end removed, cut to
// kNameLength characters; the rest of the room is zero.
void TakeName(const char* semicolon, const char* lineEnd, char* name, size_t size) {
  const size_t room = std::min(size, static_cast<size_t>(kNameLength + 1));
  std::memset(name, 0, room);
  if (semicolon == nullptr) return;
  const char* end = lineEnd;
  while (end > semicolon + 1 && (end[-1] == ' ' || end[-1] == '\r' || end[-1] == '\n')) --end;
  const char* from = semicolon + 1;
  const char* doubled = std::strstr(from, "  ");  // the line is a text: its end stops the search
  if (doubled == nullptr || doubled + 1 >= end) {  // the usual name: no run of blanks
    std::memcpy(name, from, std::min(static_cast<size_t>(end - from), room - 1));
    return;
  }
  size_t n = 0;
  for (const char* c = from; c < end && n + 1 < room; ++c) {
    if (*c == ' ' && n > 0 && name[n - 1] == ' ') continue;
    name[n++] = *c;
  }
}

const char* SkipSpaces(const char* at) {
  while (*at == ' ') ++at;
  return at;
}

// The usual line, "ICAO latitude longitude elevation ;name" with plain
// numbers, each followed by a blank, and no minus sign glued to a field,
// read without copying or splitting it; false (the line untouched) for any
// other, which the full split then reads and judges.
bool ReadPlainAirportLine(char* line, size_t length, AirportRecord& record) {
  const char* semicolon = static_cast<const char*>(std::memchr(line, ';', length));
  if (semicolon == nullptr || *line == ' ') return false;
  const char* minus = static_cast<const char*>(std::memchr(line, '-', static_cast<size_t>(semicolon - line)));
  if (minus != nullptr && minus != line && minus[-1] != ' ') return false;
  char* icaoEnd = std::strchr(line, ' ');
  if (icaoEnd == nullptr) return false;
  const char* at = SkipSpaces(icaoEnd);
  for (double* number : {&record.latitude, &record.longitude, &record.elevation}) {
    const char* end = ParsePlainNavDouble(at, ' ', *number);
    if (end == nullptr || *end != ' ') return false;
    at = SkipSpaces(end);
  }
  if (*at == '\0') return false;  // the name's first word is a field of its own
  if (!IsValidLatitude(record.latitude) || !IsValidLongitude(record.longitude)) return false;
  TakeName(semicolon, line + length, record.name, sizeof(record.name));
  *icaoEnd = '\0';
  SafeStrCopy(record.icao, line, sizeof(record.icao));
  return true;
}

// The commonest line, read quicker still: an ICAO code holding no ';' and
// no '-' but in front, three numbers each behind blanks, and the ';' of the
// name right behind the last one. Its first ';' and its first '-' are then
// known without a search, and the answer is ReadPlainAirportLine's; false
// (the line untouched) for any other, which ReadPlainAirportLine then reads.
bool ReadCommonAirportLine(char* line, size_t length, AirportRecord& record) {
  if (*line == ' ') return false;
  const char* icaoEnd = line;
  bool plainIcao = true;
  for (; *icaoEnd != ' ' && *icaoEnd != '\0'; ++icaoEnd) {
    plainIcao &= *icaoEnd != ';' && (*icaoEnd != '-' || icaoEnd == line);
  }
  if (*icaoEnd != ' ' || !plainIcao) return false;
  const char* at = SkipSpaces(icaoEnd);
  for (double* number : {&record.latitude, &record.longitude, &record.elevation}) {
    // A number behind a tab or a '+' would put a '-' behind something other
    // than a blank.
    if (*at == '\t' || *at == '+') return false;
    const char* end = ParsePlainNavDouble(at, ' ', *number);
    if (end == nullptr || *end != ' ') return false;
    at = SkipSpaces(end);
  }
  if (*at != ';') return false;
  if (!IsValidLatitude(record.latitude) || !IsValidLongitude(record.longitude)) return false;
  TakeName(at, line + length, record.name, sizeof(record.name));
  std::memcpy(record.icao, line, std::min<size_t>(static_cast<size_t>(icaoEnd - line), sizeof(record.icao) - 1));
  return true;
}

AirportRecord EmptyRecord() {
  AirportRecord record{};
  record.magVar = CAirportManager::kUnknownMagVar;
  return record;
}
}  // namespace

bool CAirportManager::ReadDataBase(const char* path) {
  if (IsLoaded()) return true;
  NavDataFile file;
  const bool opened = file.Open(path, *this);
  return FinishRead(opened && ReadAirportFile(file));
}

bool CAirportManager::ReadDataBase(std::istream& stream, std::string_view name) {
  if (IsLoaded()) return true;
  NavDataFile file;
  file.Attach(stream, name);
  return FinishRead(ReadAirportFile(file));
}

bool CAirportManager::FinishRead(bool read) {
  if (!read) {
    // The input file's text stays as the detail, so the message says why.
    const std::string why = GetMessage();
    SetErrorWithDetail("AirportManager::ReadDataBase", "Unable to read Airport file", why.c_str());
    return false;
  }
  MarkLoaded();
  return true;
}

bool CAirportManager::ReadAirportFile(NavDataFile& file) {
  report_.Clear();
  file.ReportBadLinesTo(&report_);
  const int before = GetNumAirports();
  const bool hasHeader = file.NextLine(kLineSize) != nullptr;
  char* line = nullptr;
  while (hasHeader && (line = file.NextLine(kLineSize)) != nullptr) {
    if (line[0] == ';' || IsBlankLine(line)) continue;
    const size_t length = file.LineLength();
    AirportRecord plain = EmptyRecord();
    if (ReadCommonAirportLine(line, length, plain) || ReadPlainAirportLine(line, length, plain)) {
      plain.transitionAltitude = TransitionAltitudeForRegion(plain.icao);
      if (!StoreAirport(file, plain)) break;
      continue;
    }
    AirportRecord record = EmptyRecord();
    const char* semicolon = static_cast<const char*>(std::memchr(line, ';', length));
    TakeName(semicolon, line + length, record.name, sizeof(record.name));
    const bool hasName = semicolon != nullptr;
    char prepared[kLineSize];
    std::memcpy(prepared, line, length + 1);
    SeparateFirstMinus(prepared, length, hasName ? static_cast<size_t>(semicolon - line) : length);
    // Runs of blanks count as one separator. Only the first four fields are
    // read, so the split stops once a fifth is known to exist.
    char* fields[kMinFields] = {};
    const bool enoughFields =
        TokeniseMax(prepared, " ", fields, kMinFields - 1) == kMinFields - 1 && fields[kMinFields - 1] != nullptr;
    if (!enoughFields || !hasName) {
      report_.AddBadLine(file, line, !enoughFields ? "too few fields" : "no ';' before the name");
      continue;
    }
    if (!ParseNavDouble(fields[1], record.latitude) || !ParseNavDouble(fields[2], record.longitude) ||
        !ParseNavDouble(fields[3], record.elevation)) {
      report_.AddBadLine(file, line, "a number does not parse");
      continue;
    }
    if (!IsValidLatitude(record.latitude) || !IsValidLongitude(record.longitude)) {
      report_.AddBadLine(file, line, "coordinates out of range");
      continue;
    }
    SafeStrCopy(record.icao, fields[0], sizeof(record.icao));
    record.transitionAltitude = TransitionAltitudeForRegion(record.icao);
    if (!StoreAirport(file, record)) break;
  }
  if (GetNumAirports() == before) report_.AddEmptyFile(file, "airports");
  return true;
}

bool CAirportManager::ReadAirportElevationFile(const char* path) {
  NavDataFile file;
  if (!file.Open(path, *this)) return false;
  return ReadElevationLines(file);
}

bool CAirportManager::ReadAirportElevationFile(std::istream& stream, std::string_view name) {
  NavDataFile file;
  file.Attach(stream, name);
  return ReadElevationLines(file);
}

// "ICAO|elevation_ft|name" lines, without positions.
bool CAirportManager::ReadElevationLines(NavDataFile& file) {
  report_.Clear();
  file.ReportBadLinesTo(&report_);
  const int before = GetNumAirports();
  char line[kLineSize];
  const bool hasHeader = file.ReadLine(line, kLineSize);
  while (hasHeader && file.ReadLine(line, kLineSize)) {
    if (line[0] == ';' || IsBlankLine(line)) continue;
    char prepared[kLineSize];
    std::memcpy(prepared, line, file.LineLength() + 1);
    char* fields[kMaxFields + 1] = {};
    const int count = TokeniseMax(prepared, "|", fields, kMaxFields);
    AirportRecord record = EmptyRecord();
    if (count < 3) {
      report_.AddBadLine(file, line, "too few fields");
      continue;
    }
    if (!ParseNavDouble(fields[1], record.elevation)) {
      report_.AddBadLine(file, line, "a number does not parse");
      continue;
    }
    SafeStrCopy(record.icao, fields[0], sizeof(record.icao));
    SafeStrCopy(record.name, CutAtNewLine(fields[2]), kNameLength + 1);
    if (!StoreAirport(file, record)) break;
  }
  if (GetNumAirports() == before) report_.AddEmptyFile(file, "airports");
  return true;
}
