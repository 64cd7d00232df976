// Reading the station files: "ident latitude longitude frequency ;name" lines
// after one skipped first line; ';' in the first column is a comment.
#include <algorithm>
#include <cstring>
#include <string>

#include "lib/TextFunctions.h"
#include "navdb/NavAidManager.h"
#include "navdb/NavDataFile.h"
#include "navdb/NavNumbers.h"
#include "platform/Paths.h"

namespace {
constexpr int kLineSize = 256;
constexpr int kMaxFields = 4;
constexpr int kNameLength = 25;

bool IsBlankLine(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return *line == '\0';
}

// The name behind the ';' at `semicolon`, its trailing blanks and carriage
// return removed, cut to kNameLength characters; the rest of the room is
// zero (all of it without a ';').
void TakeNameAfter(const char* semicolon, const char* end, char* name, size_t size) {
  const size_t room = std::min(size, static_cast<size_t>(kNameLength + 1));
  std::memset(name, 0, room);
  if (semicolon == nullptr) return;
  while (end > semicolon + 1 && (end[-1] == ' ' || end[-1] == '\r')) --end;
  std::memcpy(name, semicolon + 1, std::min(static_cast<size_t>(end - semicolon - 1), room - 1));
}

// The name behind the line's first ';'.
void TakeStationName(const char* line, size_t length, char* name, size_t size) {
  TakeNameAfter(static_cast<const char*>(std::memchr(line, ';', length)), line + length, name, size);
}

// A blank in front of every '-' that does not follow one, so that a negative
// number glued to the field before it becomes a field of its own. The result
// is cut to size - 1 characters.
void SeparateMinusSigns(const char* line, size_t length, char* out, size_t size) {
  const char* end = line + length;
  // A line of at most half the room always has room for every blank.
  if (2 * length + 1 <= size || length + static_cast<size_t>(std::count(line, end, '-')) + 1 <= size) {
    // Room for every blank: copy the stretches between the signs.
    size_t n = 0;
    const char* from = line;
    for (const char* minus = line; (minus = static_cast<const char*>(std::memchr(minus, '-', static_cast<size_t>(end - minus))));
         ++minus) {
      if (minus == line || minus[-1] == ' ') continue;
      std::memcpy(out + n, from, static_cast<size_t>(minus - from));
      n += static_cast<size_t>(minus - from);
      out[n++] = ' ';
      from = minus;
    }
    std::memcpy(out + n, from, static_cast<size_t>(end - from));
    out[n + static_cast<size_t>(end - from)] = '\0';
    return;
  }
  size_t n = 0;
  for (size_t i = 0; line[i] != '\0' && n + 1 < size; ++i) {
    if (i > 0 && line[i] == '-' && line[i - 1] != ' ' && n + 2 < size) out[n++] = ' ';
    out[n++] = line[i];
  }
  out[n] = '\0';
}
const char* SkipSpaces(const char* at) {
  while (*at == ' ') ++at;
  return at;
}

// The usual line, "ident latitude longitude frequency ;name" with blanks
// between plain numbers and no minus sign glued to a field, read without
// copying or splitting it; false (the line untouched) for any other, which
// the full split then reads and judges.
bool ReadPlainStationLine(char* line, size_t length, StationLine& station) {
  if (2 * length + 1 > static_cast<size_t>(kLineSize) || *line == ' ' || *line == '|') return false;
  const char* identEnd = line;
  bool minus = false;
  bool semicolon = false;
  for (; *identEnd != '\0' && *identEnd != ' ' && *identEnd != '|'; ++identEnd) {
    minus |= *identEnd == '-';
    semicolon |= *identEnd == ';';
  }
  if (*identEnd != ' ' || minus) return false;
  const char* at = SkipSpaces(identEnd);
  double* numbers[] = {&station.latitude, &station.longitude, &station.frequency};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    const char* end = ParsePlainNavDouble(at, ' ', *numbers[i]);
    if (end == nullptr || (i + 1 < std::size(numbers) && *end != ' ')) return false;
    at = SkipSpaces(end);
  }
  if (!IsValidLatitude(station.latitude) || !IsValidLongitude(station.longitude)) return false;
  // Numbers and blanks hold no ';': right behind them is the line's first
  // one unless the ident has one.
  if (*at == ';' && !semicolon) {
    TakeNameAfter(at, line + length, station.name, sizeof(station.name));
  } else {
    TakeStationName(line, length, station.name, sizeof(station.name));
  }
  // The staged line is zero: the ident's first four characters, zero-filled.
  std::memcpy(station.ident, line, std::min<size_t>(static_cast<size_t>(identEnd - line), 4));
  return true;
}
}  // namespace

bool CNavAidManager::ReadDataBase(const char* directory) {
  if (IsBuilt()) return true;
  StartStaging();
  const std::string base = directory ? directory : "";
  NavDataFile vor;
  const bool vorOpened = vor.Open(platform::JoinPath(base, "pssvor.dat").c_str(), *this);
  if (!vorOpened) {
    const std::string why = GetMessage();
    SetErrorWithDetail("CNavAidManager::ReadDataBase", "Unable to read VOR file", why.c_str());
    return false;
  }
  report_.Clear();
  ReadStationLines(vor, kVor);
  NavDataFile ndb;
  if (!ndb.Open(platform::JoinPath(base, "pssndb.dat").c_str(), *this)) {
    const std::string why = GetMessage();
    SetErrorWithDetail("CNavAidManager::ReadDataBase", "Unable to read NDB file", why.c_str());
    return false;
  }
  ReadStationLines(ndb, kNdb);
  BuildStationTable();
  return true;
}

bool CNavAidManager::ReadDataBase(std::istream& vorStream, std::istream& ndbStream) {
  if (IsBuilt()) return true;
  StartStaging();
  report_.Clear();
  NavDataFile vor;
  vor.Attach(vorStream, "pssvor.dat");
  ReadStationLines(vor, kVor);
  NavDataFile ndb;
  ndb.Attach(ndbStream, "pssndb.dat");
  ReadStationLines(ndb, kNdb);
  BuildStationTable();
  return true;
}

// A read of both files starts from an empty staging area, so that a retry
// after a failed read does not stage the first file's stations twice.
void CNavAidManager::StartStaging() {
  staging_.clear();
  vorCount_ = ndbCount_ = 0;
}

bool CNavAidManager::ReadStationFile(const char* path, int32_t kind) {
  if (IsBuilt()) return true;
  NavDataFile file;
  if (!file.Open(path, *this)) return false;
  return ReadStationLines(file, kind);
}

bool CNavAidManager::ReadStationFile(std::istream& stream, std::string_view name, int32_t kind) {
  if (IsBuilt()) return true;
  NavDataFile file;
  file.Attach(stream, name);
  return ReadStationLines(file, kind);
}

bool CNavAidManager::ReadStationLines(NavDataFile& file, int32_t kind) {
  int32_t& kindCount = (kind == kVor) ? vorCount_ : ndbCount_;
  file.ReportBadLinesTo(&report_);
  const int32_t before = kindCount;
  const bool hasHeader = file.NextLine(kLineSize) != nullptr;
  char* line = nullptr;
  while (hasHeader && !report_.IsTableFull() && (line = file.NextLine(kLineSize)) != nullptr) {
    if (line[0] == ';' || IsBlankLine(line)) continue;
    const size_t length = file.LineLength();
    // The usual line is read straight into a new zeroed staging entry,
    // which goes again if the line needs the full split; a full staging
    // area is the full split's to report.
    if (staging_.size() < static_cast<size_t>(kMaxStations)) {
      if (staging_.capacity() == 0) staging_.reserve(static_cast<size_t>(kMaxStations));
      StationLine& plain = staging_.emplace_back();
      plain.kind = kind;
      if (ReadPlainStationLine(line, length, plain)) {
        ++kindCount;
        continue;
      }
      staging_.pop_back();
    }
    StationLine station{};
    station.kind = kind;
    TakeStationName(line, length, station.name, sizeof(station.name));
    char prepared[kLineSize];
    SeparateMinusSigns(line, length, prepared, sizeof(prepared));
    // Blanks and '|' both separate, runs of them counting as one; the split
    // stops at the fourth field, the last one read.
    char* fields[kMaxFields] = {};
    if (TokeniseMax(prepared, " |", fields, kMaxFields - 1) < kMaxFields - 1 || fields[kMaxFields - 1] == nullptr) {
      report_.AddBadLine(file, line, "too few fields");
      continue;
    }
    if (!ParseNavDouble(fields[1], station.latitude) || !ParseNavDouble(fields[2], station.longitude) ||
        !ParseNavDouble(fields[3], station.frequency)) {
      report_.AddBadLine(file, line, "a number does not parse");
      continue;
    }
    if (!IsValidLatitude(station.latitude) || !IsValidLongitude(station.longitude)) {
      report_.AddBadLine(file, line, "coordinates out of range");
      continue;
    }
    SafeStrCopy(station.ident, fields[0], 5);
    if (!StageStation(file, station)) break;
    ++kindCount;
  }
  if (kindCount == before && !report_.IsTableFull()) report_.AddEmptyFile(file, kind == kVor ? "VORs" : "NDBs");
  return true;
}
