// Reading the fix file: "name|latitude|longitude" lines after one skipped
// first line (consecutive separators count as one, so empty fields vanish).
#include <cstring>

#include "lib/TextFunctions.h"
#include "navdb/FixManager.h"
#include "navdb/NavDataFile.h"
#include "navdb/NavNumbers.h"

namespace {
constexpr int kLineSize = 256;
constexpr int kMaxFields = 4;

// The line as it was read, once a split at `delimiter` put terminators in
// place of some of its delimiters (the line held no zero byte before).
void RestoreDelimiters(char* line, size_t length, char delimiter) {
  for (char* p = line; (p = static_cast<char*>(std::memchr(p, '\0', length - static_cast<size_t>(p - line))));) {
    *p = delimiter;
  }
}

// The usual line, "name|latitude|longitude" with nothing unusual about its
// numbers, read without splitting it; false (the line untouched) for any
// other, which the full split then reads and judges.
bool ReadPlainFixLine(char* line, FixRecord& fix) {
  char* bar = const_cast<char*>(NavDataFile::FindInLine(line, '|'));
  if (*bar != '|' || bar == line) return false;
  const char* at = bar;
  while (*at == '|') ++at;
  const char* afterLatitude = ParsePlainNavDouble(at, '|', fix.latitude);
  if (afterLatitude == nullptr || *afterLatitude == '\0') return false;
  at = afterLatitude;
  while (*at == '|') ++at;
  if (*at == '\0' || ParsePlainNavDouble(at, '|', fix.longitude) == nullptr) return false;
  if (!IsValidLatitude(fix.latitude) || !IsValidLongitude(fix.longitude)) return false;
  *bar = '\0';
  CopyNameWithoutBlanks(fix.name, sizeof(fix.name), line);
  return true;
}

bool IsBlankLine(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return *line == '\0';
}

// Name, latitude and longitude of fields 0..2; the reason when malformed.
const char* ParseFixFields(char** fields, FixRecord& fix) {
  if (!ParseNavDouble(fields[1], fix.latitude) || !ParseNavDouble(fields[2], fix.longitude)) {
    return "a number does not parse";
  }
  if (!IsValidLatitude(fix.latitude) || !IsValidLongitude(fix.longitude)) return "coordinates out of range";
  CopyNameWithoutBlanks(fix.name, sizeof(fix.name), fields[0]);
  return nullptr;
}
}  // namespace

// Every read form: the first successful read loads the process-wide table,
// later reads answer true without reading.
bool CFixManager::ReadFrom(const char* path, LineReader reader) {
  if (IsLoaded()) return true;
  NavDataFile file;
  if (!file.Open(path, *this)) return false;
  return (this->*reader)(file);
}

bool CFixManager::ReadFrom(std::istream& stream, std::string_view name, LineReader reader) {
  if (IsLoaded()) return true;
  NavDataFile file;
  file.Attach(stream, name);
  return (this->*reader)(file);
}

bool CFixManager::ReadFixDataBase(const char* path) { return ReadFrom(path, &CFixManager::ReadFixFile); }

bool CFixManager::ReadFixDataBase(std::istream& stream, std::string_view name) {
  return ReadFrom(stream, name, &CFixManager::ReadFixFile);
}

bool CFixManager::ReadFixFile(NavDataFile& file) {
  report_.Clear();
  file.ReportBadLinesTo(&report_);
  StartFixRead();
  if (file.NextLine(kLineSize)) {
    // Each line is split where it lies; a malformed one is put back as it
    // was for its message.
    while (char* line = file.NextLine(kLineSize)) {
      if (IsBlankLine(line)) continue;
      FixRecord plain{};
      if (ReadPlainFixLine(line, plain)) {
        if (!StoreFix(file, plain)) break;
        continue;
      }
      const size_t length = file.LineLength();
      char* fields[kMaxFields + 1] = {};
      if (TokeniseMax(line, "|", fields, kMaxFields) < 3) {
        RestoreDelimiters(line, length, '|');
        report_.AddBadLine(file, line, "too few fields");
        continue;
      }
      FixRecord fix{};
      if (const char* reason = ParseFixFields(fields, fix)) {
        RestoreDelimiters(line, length, '|');
        report_.AddBadLine(file, line, reason);
        continue;
      }
      if (!StoreFix(file, fix)) break;
    }
  }
  FinishFixRead(file);
  return true;
}

bool CFixManager::ReadFixFileBlankSeparated(const char* path) {
  return ReadFrom(path, &CFixManager::ReadBlankSeparatedLines);
}

bool CFixManager::ReadFixFileBlankSeparated(std::istream& stream, std::string_view name) {
  return ReadFrom(stream, name, &CFixManager::ReadBlankSeparatedLines);
}

// "name latitude longitude" lines; ';' in the first column is a comment and
// fixes named after a coordinate ("51N10") are left out.
bool CFixManager::ReadBlankSeparatedLines(NavDataFile& file) {
  report_.Clear();
  file.ReportBadLinesTo(&report_);
  StartFixRead();
  if (file.NextLine(kLineSize)) {
    while (const char* line = file.NextLine(kLineSize)) {
      if (line[0] == ';' || IsBlankLine(line)) continue;
      char prepared[kLineSize + 1];
      const size_t length = file.LineLength();
      std::memcpy(prepared, line, length + 1);
      if (char* minus = static_cast<char*>(std::memchr(prepared, '-', length))) {
        std::memmove(minus + 1, minus, length - static_cast<size_t>(minus - prepared) + 1);
        *minus = ' ';
      }
      // Blanks and tabs both separate, runs of them counting as one.
      char* fields[kMaxFields + 1] = {};
      if (TokeniseMax(prepared, " \t", fields, kMaxFields) < 3) {
        report_.AddBadLine(file, line, "too few fields");
        continue;
      }
      if (IsCoordinateName(fields[0])) continue;
      FixRecord fix{};
      if (const char* reason = ParseFixFields(fields, fix)) {
        report_.AddBadLine(file, line, reason);
        continue;
      }
      if (!StoreFix(file, fix)) break;
    }
  }
  FinishFixRead(file);
  return true;
}
