// The airway file readers: each look-up reads the file from its start,
// after one skipped first line. Lines with too few fields or with numbers
// that do not parse are skipped and counted.
#include <array>
#include <cstdio>
#include <cstring>

#include "lib/TextFunctions.h"
#include "navdb/AirwaysManager.h"
#include "navdb/NavDataFile.h"
#include "navdb/NavNumbers.h"

namespace {
constexpr int kMaxFields = 10;
constexpr int kMinFields = 6;

bool Contains(const char* field, const std::string& text) { return std::strstr(field, text.c_str()) != nullptr; }

// The next field after the comma run at `at`; null at the line's end.
char* SkipCommas(char* at) {
  while (*at == ',') ++at;
  return *at != '\0' ? at : nullptr;
}

// A sequence number of plain digits right before a comma.
bool ReadPlainSequence(const char* at, const char* comma, int32_t& value) {
  if (comma <= at || comma - at > 9) return false;
  int32_t n = 0;
  for (const char* p = at; p < comma; ++p) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit > 9) return false;
    n = n * 10 + static_cast<int32_t>(digit);
  }
  value = n;
  return true;
}
}  // namespace

// The usual line, "region,airway,sequence,fix,latitude,longitude,..." with
// plain numbers, read without splitting it at every comma: the fields the
// look-ups use are cut out where they lie, the later ones only counted;
// false (the line untouched) for any other, which the full split then reads
// and judges.
bool AirwaysManager::ReadPlainAirwayLine(char* text, AirwayLine& line) {
  if (*text == ',') return false;
  std::array<char*, 4> starts{text, nullptr, nullptr, nullptr};
  std::array<char*, 4> ends{};
  char* at = text;
  for (size_t i = 0; i < starts.size(); ++i) {
    starts[i] = at;
    ends[i] = const_cast<char*>(NavDataFile::FindInLine(at, ','));
    if (*ends[i] != ',' || (at = SkipCommas(ends[i])) == nullptr) return false;
  }
  int32_t sequence = 0;
  if (!ReadPlainSequence(starts[2], ends[2], sequence)) return false;
  double latitude = 0.0, longitude = 0.0;
  const char* end = ParsePlainNavDouble(at, ',', latitude);
  if (end == nullptr || *end != ',' || (at = SkipCommas(const_cast<char*>(end))) == nullptr) return false;
  end = ParsePlainNavDouble(at, ',', longitude);
  if (end == nullptr || !IsValidLatitude(latitude) || !IsValidLongitude(longitude)) return false;
  // Fields 7 to 10: only whether the tenth begins with 'h' counts.
  int field = 6;
  bool high = false;
  for (char* next = *end == ',' ? SkipCommas(const_cast<char*>(end)) : nullptr; next != nullptr && field < 10;) {
    ++field;
    if (field == 10) high = *next == 'h';
    char* comma = const_cast<char*>(NavDataFile::FindInLine(next, ','));
    next = *comma == ',' ? SkipCommas(comma) : nullptr;
  }
  for (const size_t i : {size_t{0}, size_t{1}, size_t{3}}) *ends[i] = '\0';
  line.region = starts[0];
  line.airway = starts[1];
  line.fixName = starts[3];
  line.sequence = sequence;
  line.latitude = latitude;
  line.longitude = longitude;
  line.high = high;
  return true;
}

namespace {
bool IsBlankLine(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return *line == '\0';
}
}  // namespace

// Each line is split where the file's data holds it; a malformed one is put
// back as it was (its commas in place of the terminators) for its message.
bool AirwaysManager::NextLine(NavDataFile& file, AirwayLine& line) {
  while (char* text = file.NextLine(static_cast<int>(lineBuffer_.size()))) {
    if (IsBlankLine(text)) continue;
    ++linesSeen_;
    if (ReadPlainAirwayLine(text, line)) return true;
    const size_t length = file.LineLength();
    const auto reject = [&](const char* reason) {
      for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\0') text[i] = ',';
      }
      report_.AddBadLine(file, text, reason);
    };
    char* fields[kMaxFields + 1] = {};
    const int count = TokeniseMax(text, ",", fields, kMaxFields);
    if (count < kMinFields) {
      reject("too few fields");
      continue;
    }
    if (!ParseNavInt(fields[2], line.sequence) || !ParseNavDouble(fields[4], line.latitude) ||
        !ParseNavDouble(fields[5], line.longitude)) {
      reject("a number does not parse");
      continue;
    }
    if (!IsValidLatitude(line.latitude) || !IsValidLongitude(line.longitude)) {
      reject("coordinates out of range");
      continue;
    }
    line.region = fields[0];
    line.airway = fields[1];
    line.fixName = fields[3];
    line.high = count >= kMaxFields && fields[9] != nullptr && fields[9][0] == 'h';
    return true;
  }
  return false;
}

// A short name is part of longer ones (J1 of J10 and J110, A1 of UA1), so
// a look-up by name reads the file for that exact name first and takes the
// airways that contain the name only when the exact one gives no answer.
bool AirwaysManager::Run(Lookup lookup, AirwayRequest& request, std::istream* stream) {
  found_ = false;
  if (stream == nullptr && !CheckFilePath(request.path)) return false;
  const bool byPartOfTheName = lookup == Lookup::kFrom || lookup == Lookup::kInRegion || lookup == Lookup::kWithFix;
  exactNames_ = true;
  Pass pass = ReadOnce(lookup, request, stream);
  if (pass == Pass::kNotFound && byPartOfTheName) {
    exactNames_ = false;
    if (stream != nullptr) {
      stream->clear();
      stream->seekg(0);
    }
    pass = ReadOnce(lookup, request, stream);
  }
  found_ = pass == Pass::kFound && !RefuseCutResult(lookup, request);
  return found_;
}

AirwaysManager::Pass AirwaysManager::ReadOnce(Lookup lookup, AirwayRequest& request, std::istream* stream) {
  if (lookup == Lookup::kFrom || lookup == Lookup::kInRegion) {
    SetRegion(request.regionCode);
  } else {
    ClearResult();
  }
  path_ = request.path;
  report_.Clear();
  linesSeen_ = 0;
  NavDataFile file;
  if (stream != nullptr) {
    file.Attach(*stream, request.path.empty() ? "airways" : request.path);
  } else if (!file.Open(request.path.c_str(), *this)) {
    return Pass::kNotOpened;
  }
  file.ReportBadLinesTo(&report_);
  char first[1024];
  const bool found = file.ReadLine(first, sizeof(first)) && Dispatch(lookup, file, request);
  if (found) return Pass::kFound;
  if (linesSeen_ > 0) return Pass::kNotFound;
  // Nothing but the first line, or not even that: said like the other tables.
  report_.AddEmptyFile(file, "airways");
  SetErrorText(report_.EmptyFiles().back().c_str());
  return Pass::kNoLines;
}

bool AirwaysManager::NameMatches(const char* field, const std::string& airway) const {
  return exactNames_ ? AirwayNameEquals(field, airway.c_str()) : Contains(field, airway);
}

// A result that lost fixes at the cap would end a route short without a
// word: it is refused with a message instead.
bool AirwaysManager::RefuseCutResult(Lookup lookup, const AirwayRequest& request) {
  if (lookup == Lookup::kRegions || !cut_) return false;
  char message[1024];
  std::snprintf(message, sizeof(message), "Airways %s has more than %d fixes and is not used", request.airway.c_str(),
                kMaxFixes);
  SetErrorText(message);
  return true;
}

bool AirwaysManager::Dispatch(Lookup lookup, NavDataFile& file, AirwayRequest& request) {
  char message[1024];
  const std::string airway = request.airway;
  switch (lookup) {
    case Lookup::kFrom:
      if (ReadAirwayInRegion(file, request)) return true;
      std::snprintf(message, sizeof(message), "Airways %s in %s was not found in data file", airway.c_str(),
                    RegionName(request.regionCode));
      break;
    case Lookup::kInRegion:
      if (ReadAirwayInRegion(file, request)) return true;
      std::snprintf(message, sizeof(message), "Airways %s was not found in data file", airway.c_str());
      break;
    case Lookup::kWithFix:
      if (ReadAirwayWithFix(file, request)) return true;
      std::snprintf(message, sizeof(message), "Airways %s with %s was not found in data file", airway.c_str(),
                    request.fix.c_str());
      break;
    case Lookup::kBetween:
      if (ReadAirwayBetween(file, request)) return true;
      std::snprintf(message, sizeof(message), "Airways %s with %s and %s was not found in data file", airway.c_str(),
                    request.entryFix.c_str(), request.exitFix.c_str());
      break;
    case Lookup::kRegions:
      regionCount_ = ReadAirwayRegions(file, airway.c_str());
      return regionCount_ > 0;
  }
  SetErrorText(message);
  return false;
}

bool AirwaysManager::FindAirwayFrom(const AirwayRequest& request) {
  AirwayRequest copy = request;
  return Run(Lookup::kFrom, copy, nullptr);
}

bool AirwaysManager::FindAirwayFrom(const AirwayRequest& request, std::istream& stream) {
  AirwayRequest copy = request;
  return Run(Lookup::kFrom, copy, &stream);
}

bool AirwaysManager::FindAirwayWith(AirwayRequest& request) { return Run(Lookup::kWithFix, request, nullptr); }

bool AirwaysManager::FindAirwayWith(AirwayRequest& request, std::istream& stream) {
  return Run(Lookup::kWithFix, request, &stream);
}

bool AirwaysManager::FindAirway(const AirwayRequest& request) {
  AirwayRequest copy = request;
  return Run(Lookup::kBetween, copy, nullptr);
}

bool AirwaysManager::FindAirway(const AirwayRequest& request, std::istream& stream) {
  AirwayRequest copy = request;
  return Run(Lookup::kBetween, copy, &stream);
}

bool AirwaysManager::FindAirwayInRegion(const std::string& path, const char* airway, int32_t regionCode) {
  AirwayRequest request;
  request.path = path;
  request.airway = airway ? airway : "";
  request.regionCode = regionCode;
  return Run(Lookup::kInRegion, request, nullptr);
}

bool AirwaysManager::FindAirwayInRegion(std::istream& stream, const char* airway, int32_t regionCode) {
  AirwayRequest request;
  request.airway = airway ? airway : "";
  request.regionCode = regionCode;
  return Run(Lookup::kInRegion, request, &stream);
}

int AirwaysManager::SearchAirwayRegions(const std::string& path, const char* airway) {
  AirwayRequest request;
  request.path = path;
  request.airway = airway ? airway : "";
  regionCount_ = 0;
  Run(Lookup::kRegions, request, nullptr);
  return regionCount_;
}

int AirwaysManager::SearchAirwayRegions(std::istream& stream, const char* airway) {
  AirwayRequest request;
  request.airway = airway ? airway : "";
  regionCount_ = 0;
  Run(Lookup::kRegions, request, &stream);
  return regionCount_;
}

// Every line of the airway within the region filter, wherever it stands.
bool AirwaysManager::ReadAirwayInRegion(NavDataFile& file, const AirwayRequest& request) {
  bool stored = false;
  AirwayLine line{};
  while (NextLine(file, line)) {
    if (!NameMatches(line.airway, request.airway) || !Contains(line.region, regionFilter_)) continue;
    if (!stored) {
      SafeStrCopy(result_.name, line.airway, sizeof(result_.name));
      result_.regionCode = request.regionCode;
    }
    stored = true;
    AddAirwayFix(line);
  }
  return stored;
}

// The first run of the airway that passes the fix, from the run's first line.
bool AirwaysManager::ReadAirwayWithFix(NavDataFile& file, AirwayRequest& request) {
  const std::string text = request.airway;
  AirwayLine line{};
  bool have = NextLine(file, line);
  while (have) {
    if (!NameMatches(line.airway, text)) {
      have = NextLine(file, line);
      continue;
    }
    entryFound_ = false;
    SafeStrCopy(result_.name, line.airway, sizeof(result_.name));
    result_.regionCode = RegionCodeOf(line.region);
    do {
      if (EqualIgnoringBlanks(line.fixName, request.fix.c_str())) {
        request.airway.assign(line.airway, std::min<size_t>(std::strlen(line.airway), 9));
        entryFound_ = true;
        entryIndex_ = fixCount_;
      }
      AddAirwayFix(line);
      have = NextLine(file, line);
    } while (have && NameMatches(line.airway, text));
    if (entryFound_) return true;
    ClearResult();
    if (have) have = NextLine(file, line);  // the line that ended the run starts nothing
  }
  return false;
}

// The run of the airway from its first line to the line at which the second
// of the two fixes was found; a run with only one of them stays, and a later
// run of the same airway is added to it.
bool AirwaysManager::ReadAirwayBetween(NavDataFile& file, const AirwayRequest& request) {
  fixCount_ = 0;
  cut_ = false;
  entryFound_ = exitFound_ = false;
  const char* airway = request.airway.c_str();
  AirwayLine line{};
  bool have = NextLine(file, line);
  while (have) {
    if (!AirwayNameEquals(line.airway, airway)) {
      have = NextLine(file, line);
      continue;
    }
    entryFound_ = exitFound_ = false;
    do {
      if (EqualIgnoringBlanks(line.fixName, request.entryFix.c_str())) {
        SafeStrCopy(result_.name, line.airway, sizeof(result_.name));
        result_.regionCode = RegionCodeOf(line.region);
        entryFound_ = true;
        entryIndex_ = fixCount_;
      }
      if (EqualIgnoringBlanks(line.fixName, request.exitFix.c_str())) {
        exitFound_ = true;
        exitIndex_ = fixCount_;
      }
      AddAirwayFix(line);
      if (entryFound_ && exitFound_) return true;
      have = NextLine(file, line);
    } while (have && AirwayNameEquals(line.airway, airway));
    if (!entryFound_ && !exitFound_) ClearResult();
    if (have) have = NextLine(file, line);
  }
  return false;
}

// One result entry and block per region the airway runs through, at most 10.
int AirwaysManager::ReadAirwayRegions(NavDataFile& file, const char* airway) {
  for (AirwayRegionResult& entry : regionResults_) entry = AirwayRegionResult{AIRWAY_REGION_NONE, {}};
  int count = 0;
  int current = -1;
  int position = 0;
  int32_t previousCode = AIRWAY_REGION_NONE;
  AirwayLine line{};
  while (NextLine(file, line)) {
    if (!AirwayNameEquals(line.airway, airway)) {
      position = 0;
      continue;
    }
    const int32_t code = RegionCodeOf(line.region);
    if (code != previousCode) {
      current = (count < kMaxRegions) ? count++ : -1;
      position = 0;
      if (current >= 0) {
        AirwayRegionResult& entry = regionResults_[static_cast<size_t>(current)];
        entry.regionCode = code;
        SafeStrCopy(entry.name, line.airway, sizeof(entry.name));
        AirwayData& block = regionBlocks_[static_cast<size_t>(current)];
        block = AirwayData{};
        block.lastIndex = -1;
        block.regionCode = code;
        SafeStrCopy(block.name, line.airway, sizeof(block.name));
      }
    }
    previousCode = code;
    if (current >= 0 && position < kMaxFixes) AddFix(regionBlocks_[static_cast<size_t>(current)], position++, line);
  }
  return count;
}
