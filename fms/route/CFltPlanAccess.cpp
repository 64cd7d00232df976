#include "fms/route/CFltPlanAccess.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#include "lib/ConfigControl.h"
#include "lib/FilePaths.h"
#include "lib/SettingsFileClass.h"
#include "lib/TextFunctions.h"
#include "platform/DirectoryListing.h"
#include "platform/SystemError.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% CFltPlanAccess OV3144:04 CFltPlanAccess $Revision: 1.4 $ ";
constexpr const char* kSourceIdent = "%Z% CFltPlanAccess OV3144:03 CFltPlanAccess $Revision: 1.9 $ ";
constexpr const char* kReadWhere = "CFltPlanAccess::ReadFlightPlan";

// The value after the first '=' of a field; null when it has none.
const char* ValueOf(const char* field) {
  const char* equals = field ? std::strchr(field, '=') : nullptr;
  return equals ? equals + 1 : nullptr;
}

// A name or airway is text of one line: a control character in what would
// be kept (a carriage return inside the line, say) cannot be saved and read
// back, so it makes the line malformed.
bool KeepsControlCharacter(const char* value, size_t size) {
  for (size_t i = 0; i + 1 < size && value[i] != '\0'; ++i) {
    if (static_cast<unsigned char>(value[i]) < 0x20) return true;
  }
  return false;
}

void StripLineEnd(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) text[--length] = '\0';
}

// Up to `count` characters of the value after the first '=' (or after
// `marker` when given), line ends left out; false when the line has no such
// place, and the destination then keeps its text.
template <size_t N>
bool CopyHeaderValue(const char* line, const char* marker, size_t count, std::array<char, N>& destination) {
  const char* at = marker ? std::strstr(line, marker) : ValueOf(line);
  if (!at) return false;
  size_t length = 0;
  while (length < count && length + 1 < N && at[length] != '\0' && at[length] != '\n' && at[length] != '\r') {
    ++length;
  }
  std::memcpy(destination.data(), at, length);
  std::fill(destination.begin() + static_cast<std::ptrdiff_t>(length), destination.end(), '\0');
  return true;
}

// The number of an "Index=" field: digits only (blanks may follow), 0 to
// the position-defined index; -1 for anything else.
long IndexOf(const char* field) {
  if (!field || std::strncmp(field, "Index=", 6) != 0) return -1;
  const char* digits = field + 6;
  size_t length = 0;
  while (std::isdigit(static_cast<unsigned char>(digits[length]))) ++length;
  if (length == 0 || length > 6 || digits[length + std::strspn(digits + length, " \t")] != '\0') return -1;
  const long index = std::strtol(digits, nullptr, 10);
  return index <= FltPlanEntry::kLatLongIndex ? index : -1;
}

bool IsBlankLine(const char* line) { return line[std::strspn(line, " \t\r\n")] == '\0'; }

bool IsDigits(const char* text, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Decimal degrees, or a hemisphere letter, `degreeDigits` digits of degrees,
// a separator, two digits of minutes, a separator and decimal seconds.
bool ParseAngle(const char* text, char positive, char negative, int degreeDigits, double limit, double* out) {
  if (!text || !out || std::strlen(text) < 5) return false;
  const char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  double value = 0.0;
  if (hemisphere == positive || hemisphere == negative) {
    const char* minutes = text + 1 + degreeDigits + 1;
    if (std::strlen(text) < static_cast<size_t>(1 + degreeDigits + 1 + 2) || !IsDigits(text + 1, degreeDigits) ||
        !IsDigits(minutes, 2)) {
      return false;
    }
    const double degrees = std::atoi(std::string(text + 1, degreeDigits).c_str());
    const double minutesValue = (minutes[0] - '0') * 10 + (minutes[1] - '0');
    const double seconds = minutes[2] != '\0' ? std::strtod(minutes + 3, nullptr) : 0.0;
    value = degrees + minutesValue / 60.0 + seconds / 3600.0;
    if (hemisphere == negative) value = -value;
  } else {
    char* end = nullptr;
    value = std::strtod(text, &end);
    if (end == text) return false;
  }
  if (!(value > -limit && value < limit)) return false;  // NaN fails too
  *out = value;
  return true;
}
}  // namespace

void CFltPlanAccess::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "CFltPlanAccess", {kHeaderIdent, kSourceIdent});
}

CFltPlanAccess::CFltPlanAccess() { ReportRevision(); }

CFltPlanAccess::~CFltPlanAccess() = default;

bool CFltPlanAccess::ParseLatitude(const char* text, double* out) { return ParseAngle(text, 'N', 'S', 2, 90.0, out); }

bool CFltPlanAccess::ParseLongitude(const char* text, double* out) {
  return ParseAngle(text, 'E', 'W', 3, 180.0, out);
}

bool CFltPlanAccess::ParseWaypointLine(const char* line) {
  lineProblem_ = nullptr;
  if (!line) return false;
  // The whole line is taken apart or none of it: a cut copy could end inside
  // an index and turn it into another database point.
  if (std::strlen(line) >= static_cast<size_t>(kLineSize)) {
    lineProblem_ = "longer than a line may be";
    return false;
  }
  char copy[kLineSize];
  SafeStrCopy(copy, line, sizeof copy);
  StripLineEnd(copy);  // so that neither the airway nor a last line loses a character
  char* fields[6] = {};
  const int count = SplitAtChar(copy, "|", fields, 4);
  // Name and index are what a waypoint line is made of; without them it is
  // a header or remark line and must not repeat the waypoint before it.
  const long index = count > 1 ? IndexOf(fields[1]) : -1;
  if (index < 0) {
    lineProblem_ = "no database index";
    return false;
  }
  const char* name = ValueOf(fields[0]);
  if (!name || std::strlen(name) < 3 || KeepsControlCharacter(name, sizeof workEntry_.name)) {
    lineProblem_ = "no waypoint name";
    return false;
  }
  const char* airway = count > 4 ? ValueOf(fields[4]) : "";
  // Airway names are one to nine characters (A1, L9, UN866); a blank alone
  // is the written form of none, an empty value no form at all.
  if (!airway || (count > 4 && airway[0] == '\0') ||
      KeepsControlCharacter(airway, sizeof workEntry_.airway)) {
    lineProblem_ = "a malformed airway";
    return false;
  }
  double latitude = 0.0, longitude = 0.0;
  const bool positionRead = count > 3 && ParseLatitude(ValueOf(fields[2]), &latitude) &&
                            ParseLongitude(ValueOf(fields[3]), &longitude);
  const bool latLong = index == FltPlanEntry::kLatLongIndex;
  if (latLong && !positionRead) {
    lineProblem_ = "a point of its own position without a valid position";
    return false;
  }
  workEntry_.index = static_cast<int32_t>(index);
  workEntry_.latLong = latLong;
  SafeStrCopy(workEntry_.name, name, sizeof workEntry_.name);
  if (count > 4) {
    // A blank alone is how a plan without an airway is written. Blank or not
    // is decided on the characters kept, so that a value cut to its first
    // nine reads back the same after a save.
    SafeStrCopy(workEntry_.airway, airway, sizeof workEntry_.airway);
    const size_t kept = std::strlen(workEntry_.airway);
    if (std::strspn(workEntry_.airway, " ") == kept) workEntry_.airway[0] = '\0';
  }
  if (positionRead) {
    workEntry_.latitude = latitude;
    workEntry_.longitude = longitude;
  }
  workEntry_.positionRead = positionRead;
  return true;
}

bool CFltPlanAccess::ReadLine(SettingsFileClass& file, char* line, int size) {
  bool whole = false;
  if (!file.ReadWholeLine(line, size, &whole)) return false;
  ++lineNumber_;
  lineWhole_ = whole;
  return true;
}

void CFltPlanAccess::RefuseLine(SettingsFileClass& file, const char* problem) {
  ++refusedLines_;
  log_.Printf("%s -> %s line %d refused: %s", kReadWhere, file.GetFileName(), static_cast<int>(lineNumber_), problem);
}

void CFltPlanAccess::ReadHeaderLine(SettingsFileClass& file, char* line, int size, bool* read) {
  *read = ReadLine(file, line, size);
  if (*read && !lineWhole_) {
    // Kept as its line of the header, but what it holds is not taken.
    RefuseLine(file, "longer than a line may be");
    line[0] = '\0';
  }
}

void CFltPlanAccess::ReadWaypointLines(SettingsFileClass& file, bool stopAtEndLine) {
  entryCount_ = 0;
  char line[kLineSize];
  while (ReadLine(file, line, sizeof line)) {
    if (!lineWhole_) {
      RefuseLine(file, "longer than a line may be");
      continue;
    }
    if (stopAtEndLine && std::strncmp(line, kSaveEnd, std::strlen(kSaveEnd)) == 0) break;
    if (std::strncmp(line, "Summary=", 8) == 0) continue;  // what route selection shows, no waypoint
    bool taken = false;
    if (stopAtEndLine && ReadSavedInitLine(line, &taken)) {
      if (!taken) RefuseLine(file, lineProblem_);
      continue;
    }
    if (!ParseWaypointLine(line)) {
      if (lineProblem_ != nullptr && !IsBlankLine(line)) RefuseLine(file, lineProblem_);
      continue;
    }
    if (entryCount_ < kMaxEntries) entries_[entryCount_++] = workEntry_;
  }
}

void CFltPlanAccess::SetInitValuesRead(bool read) {
  levelRead_ = read;
  flightNumberRead_ = read;
  costIndexRead_ = read;
}

bool CFltPlanAccess::ReadSavedInitLine(const char* line, bool* taken) {
  std::string text(line);
  StripLineEnd(text.data());
  text.resize(std::strlen(text.c_str()));
  const auto valueAfter = [&](std::string_view key) -> const char* {
    return text.compare(0, key.size(), key) == 0 ? text.c_str() + key.size() : nullptr;
  };
  if (const char* level = valueAfter("CrzAlt=")) {
    // "FL" and one to three digits, as the INIT page shows a cruise level.
    const size_t digits = std::strspn(level + 2, "0123456789");
    *taken = std::strncmp(level, "FL", 2) == 0 && digits >= 1 && digits <= 3 && level[2 + digits] == '\0';
    if (*taken) levelRead_ = CopyHeaderValue(level, "FL", 5, cruiseLevel_);
    lineProblem_ = "a malformed cruise level";
    return true;
  }
  if (const char* number = valueAfter("FltNumber=")) {
    const size_t length = std::strlen(number);
    *taken = length >= 1 && length < flightNumber_.size() && !KeepsControlCharacter(number, length + 1);
    if (*taken) flightNumberRead_ = CopyHeaderValue(number, "", flightNumber_.size() - 1, flightNumber_);
    lineProblem_ = "a malformed flight number";
    return true;
  }
  if (const char* cost = valueAfter("CostIndex=")) {
    const size_t digits = std::strspn(cost, "0123456789");
    *taken = digits >= 1 && digits <= 3 && cost[digits] == '\0';
    if (*taken) {
      costIndex_ = std::atoi(cost);
      costIndexRead_ = true;
    }
    lineProblem_ = "a malformed cost index";
    return true;
  }
  return false;
}

void CFltPlanAccess::ReadVersion1(SettingsFileClass& file) {
  SetInitValuesRead(true);
  SafeStrCopy(cruiseLevel_.data(), "FL290", static_cast<int>(cruiseLevel_.size()));
  SafeStrCopy(flightNumber_.data(), "OVP1", static_cast<int>(flightNumber_.size()));
  costIndex_ = 30;
  char line[kLineSize];
  bool read = false;
  ReadHeaderLine(file, line, sizeof line, &read);
  if (read) CopyHeaderValue(line, nullptr, 4, origin_);
  ReadHeaderLine(file, line, sizeof line, &read);
  if (read) CopyHeaderValue(line, nullptr, 4, destination_);
  ReadWaypointLines(file, false);
}

void CFltPlanAccess::ReadVersion2(SettingsFileClass& file) {
  SetInitValuesRead(true);
  char line[kLineSize];
  // Lines 3 to 8 are taken in this order whatever they hold.
  for (int number = 3; number <= 8; ++number) {
    bool read = false;
    ReadHeaderLine(file, line, sizeof line, &read);
    if (!read) break;
    switch (number) {
      case 4:
        if (std::strstr(line, "Origin")) CopyHeaderValue(line, nullptr, 4, origin_);
        break;
      case 5:
        if (std::strstr(line, "Destination")) CopyHeaderValue(line, nullptr, 4, destination_);
        break;
      case 6:
        if (std::strstr(line, "CrzAlt")) CopyHeaderValue(line, "FL", 5, cruiseLevel_);
        break;
      case 7:
        if (std::strstr(line, "FltNumber")) CopyHeaderValue(line, nullptr, 5, flightNumber_);
        break;
      case 8:
        if (std::strstr(line, "CostIndex")) {
          if (const char* value = ValueOf(line)) costIndex_ = std::atoi(value);
        }
        break;
      default:
        break;
    }
  }
  ReadWaypointLines(file, false);
}

void CFltPlanAccess::ReadSaveLayout(SettingsFileClass& file) {
  // A saved plan carries the INIT values it had, each on its own line.
  SetInitValuesRead(false);
  cruiseLevel_.fill('\0');
  flightNumber_.fill('\0');
  costIndex_ = 0;
  // Line 2, already read, held the origin; line 3 holds the destination.
  char line[kLineSize];
  bool read = false;
  ReadHeaderLine(file, line, sizeof line, &read);
  if (read && std::strstr(line, "Destination")) {
    CopyHeaderValue(line, nullptr, 4, destination_);
  }
  ReadWaypointLines(file, true);
}

int CFltPlanAccess::ReadFlightPlan(SettingsFileClass& file) {
  char first[kLineSize];
  char second[kLineSize];
  lineNumber_ = 0;
  refusedLines_ = 0;
  bool firstRead = false, secondRead = false;
  ReadHeaderLine(file, first, sizeof first, &firstRead);
  if (firstRead) ReadHeaderLine(file, second, sizeof second, &secondRead);
  if (!firstRead || !secondRead) {
    SetErrorWithDetail(kReadWhere, "The file does not hold two lines", file.GetFileName());
    return -1;
  }
  if (std::strncmp(first, kSaveStart, std::strlen(kSaveStart)) == 0) {
    if (std::strstr(second, "Origin")) CopyHeaderValue(second, nullptr, 4, origin_);
    ReadSaveLayout(file);
    return entryCount_;
  }
  char* fields[3] = {};
  const int parts = SplitAtChar(second, "=", fields, 1);
  const int version = parts == 2 ? std::atoi(fields[1]) : 0;
  if (version == 1) {
    ReadVersion1(file);
  } else if (version == 2) {
    ReadVersion2(file);
  } else {
    SetErrorWithDetail(kReadWhere, "Line 2 holds no flight plan version the reader knows", file.GetFileName());
    return -1;
  }
  return entryCount_;
}

int CFltPlanAccess::ReadEntriesOnly(SettingsFileClass& file) { return ReadFlightPlan(file); }

int CFltPlanAccess::ReadEntriesOnly(std::istream& stream) {
  const std::string contents{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  SettingsFileClass file;
  if (!file.OpenText(contents, "(stream)")) {
    SetErrorText(file.GetErrorText());
    return -1;
  }
  return ReadFlightPlan(file);
}

int CFltPlanAccess::ReadEntriesOnlyFromPath(const std::string& path) {
  SettingsFileClass file(ResolveRouteFilePath(path), SettingsFileClass::kModeRead);
  if (!file.IsOpen()) {
    SetErrorText(file.GetErrorText());
    return -1;
  }
  return ReadFlightPlan(file);
}

bool CFltPlanAccess::GetEntry(int index, FltPlanEntry* out) const {
  if (!out || index < 0 || index >= entryCount_) return false;
  *out = entries_[index];
  return true;
}

namespace {
// A position printed with six decimals must read back as a position: the
// readers refuse +-90 and +-180, which a value just inside them rounds to.
double Printable(double value, double limit) {
  constexpr double kLastInside = 0.000001;
  return std::clamp(value, -limit + kLastInside, limit - kLastInside);
}
}  // namespace

std::string CFltPlanAccess::FormatWaypointLine(const FltPlanEntry& entry) {
  const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
  std::string airway(entry.airway, strnlen(entry.airway, sizeof entry.airway));
  if (airway.empty()) airway = " ";
  char line[kLineSize];
  std::snprintf(line, sizeof line, "Name=%s|Index=%d|Lat=%f|Long=%f|Airway=%s\n", name.c_str(),
                static_cast<int>(entry.index), Printable(entry.latitude, 90.0), Printable(entry.longitude, 180.0),
                airway.c_str());
  return line;
}

std::string CFltPlanAccess::FormatFlightPlan(const char* origin, const char* destination,
                                             std::span<const FltPlanEntry> entries, const PlanInitValues& init) {
  std::string text = std::string(kSaveStart) + "\n";
  text += "Origin=" + std::string(origin ? origin : "") + "\n";
  text += "Destination=" + std::string(destination ? destination : "") + "\n";
  if (!init.cruiseLevel.empty()) text += "CrzAlt=" + init.cruiseLevel + "\n";
  if (!init.flightNumber.empty()) text += "FltNumber=" + init.flightNumber + "\n";
  if (init.costIndex >= 0) text += "CostIndex=" + std::to_string(init.costIndex) + "\n";
  // The summary route selection shows: origin, the waypoint names, destination.
  std::string summary = "Summary=" + std::string(origin ? origin : "") + "|";
  for (const FltPlanEntry& entry : entries) summary += std::string(entry.name, strnlen(entry.name, sizeof entry.name)) + "|";
  summary += std::string(destination ? destination : "") + "|";
  if (summary.size() < static_cast<size_t>(kLineSize)) text += summary + "\n";
  for (const FltPlanEntry& entry : entries) text += FormatWaypointLine(entry);
  text += std::string(kSaveEnd) + "\n";
  return text;
}

bool CFltPlanAccess::WriteFlightPlan(SettingsFileClass& file, const char* origin, const char* destination,
                                     std::span<const FltPlanEntry> entries, const PlanInitValues& init) {
  waypointCount_ = static_cast<int32_t>(entries.size());
  std::istringstream lines(FormatFlightPlan(origin, destination, entries, init));
  std::string line;
  while (std::getline(lines, line)) {
    if (!file.WriteLine(line)) {
      SetErrorText(file.GetErrorText());
      return false;
    }
  }
  return true;
}

bool CFltPlanAccess::WriteFlightPlan(std::ostream& stream, const char* origin, const char* destination,
                                     std::span<const FltPlanEntry> entries, const PlanInitValues& init) {
  waypointCount_ = static_cast<int32_t>(entries.size());
  stream << FormatFlightPlan(origin, destination, entries, init);
  if (!stream.flush()) {
    SetError("CFltPlanAccess::WriteFlightPlan", "The flight plan could not be written");
    return false;
  }
  return true;
}

bool CFltPlanAccess::SaveEntries(const std::string& path, const char* origin, const char* destination,
                                 std::span<const FltPlanEntry> entries, const PlanInitValues& init) {
  static const char* const kWhere = "CFltPlanAccess::SaveFlightPlan";
  const std::string temporary = path + ".saving";
  SettingsFileClass file(temporary, SettingsFileClass::kModeWrite);
  if (!file.IsOpen()) {
    SetErrorWithDetail(kWhere, "The flight plan file cannot be opened", file.GetErrorText());
    return false;
  }
  // The reason leads the text, as the page shows what follows the first line.
  const auto fail = [&](int error) {
    const std::string reason = "Not saved: " + platform::SystemErrorText(error);
    SetErrorWithDetail(kWhere, reason.c_str(), path.c_str());
    std::remove(FileSystemPath(temporary).c_str());
    return false;
  };
  errno = 0;
  const bool written = WriteFlightPlan(file, origin, destination, entries, init);
  const int writeError = errno;
  errno = 0;
  const bool closed = file.Close();
  const int closeError = errno;
  if (!written) return fail(writeError != 0 ? writeError : EIO);
  if (!closed) return fail(closeError != 0 ? closeError : EIO);
  if (std::rename(FileSystemPath(temporary).c_str(), FileSystemPath(path).c_str()) != 0) return fail(errno);
  return true;
}

bool CFltPlanAccess::ExtractRouteName(const char* fileName, char* routeName, int size) {
  CompanyRouteName parts;
  if (!routeName || size < 1 || !CCompanyRoute::SplitFileName(fileName, &parts)) return false;
  const std::string name = parts.routeId.substr(0, parts.routeId.find('.'));
  SafeStrCopy(routeName, name.c_str(), std::min(size, 10));
  return true;
}

int CFltPlanAccess::ListPlanFiles(const char* directory, const char* filter) {
  planFileCount_ = 0;
  const std::string folder = directory ? directory : "";
  const platform::DirectoryListing listing = platform::ListDirectory(folder, "*.Flp");
  for (const platform::DirectoryEntry& entry : listing.entries) {
    if (entry.isDirectory || (filter && !std::strstr(entry.name.c_str(), filter))) continue;
    const int slot = std::min(planFileCount_, kMaxPlanFiles - 1);
    PlanFileEntry& file = planFiles_[slot];
    if (!ExtractRouteName(entry.name.c_str(), file.routeName, sizeof file.routeName)) file.routeName[0] = '\0';
    SafeStrCopy(file.path, (folder + "\\" + entry.name).c_str(), sizeof file.path);
    planFileCount_ = std::min(planFileCount_ + 1, kMaxPlanFiles);
  }
  return planFileCount_;
}

const PlanFileEntry* CFltPlanAccess::GetPlanFile(int index) const {
  return index >= 0 && index < planFileCount_ ? &planFiles_[index] : nullptr;
}
