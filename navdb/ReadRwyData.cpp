// Reading the runway file: nine comma-separated fields a line after one
// skipped first line; ';' in the first column is a comment. A runway without
// an ILS has a blank ILS field (an empty one would vanish between the commas).
#include <cstring>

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
