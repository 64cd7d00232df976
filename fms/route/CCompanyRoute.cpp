#include "fms/route/CCompanyRoute.h"

#include <algorithm>
#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/FilePaths.h"
#include "lib/SettingsFileClass.h"
#include "lib/TextFunctions.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% CCompanyRoute OV3144:02 CCompanyRoute $Revision: 1.3 $ ";
constexpr const char* kSourceIdent = "%Z% CCompanyRoute OV3144:01 CCompanyRoute $Revision: 1.6 $ ";
constexpr const char* kPattern = "*.flp";

bool EndsWithFlp(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return tail[0] == '.' && lower(tail[1]) == 'f' && lower(tail[2]) == 'l' && lower(tail[3]) == 'p';
}

// The text without a route file's extension.
std::string_view WithoutExtension(std::string_view name) {
  return EndsWithFlp(name) ? name.substr(0, name.size() - 4) : name;
}

// The value after the first '=' of a field, or the whole field without one.
const char* AfterEquals(const char* field) {
  const char* equals = std::strchr(field, '=');
  return equals ? equals + 1 : field;
}
}  // namespace

void CCompanyRoute::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "CCompanyRoute", {kHeaderIdent, kSourceIdent});
}

CCompanyRoute::CCompanyRoute() { ReportRevision(); }

void CCompanyRoute::SetDirectory(const char* path) {
  SafeStrCopy(directory_.data(), path ? path : "", kDirectorySize);
}

bool CCompanyRoute::SplitFileName(const char* fileName, CompanyRouteName* out) {
  if (!fileName || !out) return false;
  // Runs of '_' count as one separator; the third part ends at the next one.
  std::array<std::string_view, 3> parts;
  int count = 0;
  const std::string_view name(fileName);
  size_t at = 0;
  while (count < 3) {
    at = name.find_first_not_of('_', at);
    if (at == std::string_view::npos) break;
    const size_t end = std::min(name.find('_', at), name.size());
    parts[count++] = name.substr(at, end - at);
    at = end;
  }
  if (count < 3) return false;
  out->origin.assign(parts[0]);
  out->destination.assign(parts[1]);
  out->routeId.assign(WithoutExtension(parts[2]));
  out->title.assign(WithoutExtension(name));
  return true;
}

bool CCompanyRoute::SearchAndList(int32_t mode) {
  routeCount_ = 0;
  searchMode_ = mode;
  const platform::DirectoryListing listing = platform::ListDirectory(directory_.data(), kPattern);
  if (!listing.ok) {
    const std::string pattern = std::string(directory_.data()) + "\\" + kPattern;
    if (!listing.directoryRead) {  // a directory without a route file was searched, with no match
      SetErrorWithDetail("CCompanyRoute::SearchAndList",
                         ("Did not find Directory " + pattern).c_str(), listing.errorText.c_str());
      return false;
    }
    return true;
  }
  for (const platform::DirectoryEntry& entry : listing.entries) {
    if (entry.isDirectory) continue;
    CompanyRouteName parts;
    if (!SplitFileName(entry.name.c_str(), &parts)) continue;
    bool taken = mode == kSearchAll;
    if (mode == kSearchByRouteId) {
      taken = EqualIgnoringBlanks(parts.routeId.c_str(), routeIdFilter_.data());
    } else if (mode == kSearchByCityPair) {
      taken = EqualIgnoringBlanks(parts.origin.c_str(), originFilter_.data()) &&
              EqualIgnoringBlanks(parts.destination.c_str(), destinationFilter_.data());
    }
    if (!taken || routeCount_ >= kMaxRoutes) continue;
    CompanyRouteEntry& stored = entries_[routeCount_++];
    SafeStrCopy(stored.title, parts.title.c_str(), sizeof stored.title);
    SafeStrCopy(stored.routeId, parts.routeId.c_str(), sizeof stored.routeId);
  }
  return true;
}

int CCompanyRoute::ListRoutesForCityPair(const CompanyRouteRequest& request) {
  SafeStrCopy(originFilter_.data(), request.origin ? request.origin : "", 5);
  SafeStrCopy(destinationFilter_.data(), request.destination ? request.destination : "", 5);
  if (!SearchAndList(kSearchByCityPair)) return -1;
  if (request.out) {
    const int copied = std::min(std::max(request.maximum, 0), routeCount_);
    std::copy_n(entries_.begin(), copied, request.out);
  }
  return routeCount_;
}

const char* CCompanyRoute::FindRouteById(const char* routeId) {
  SafeStrCopy(routeIdFilter_.data(), routeId ? routeId : "", 12);
  foundTitle_.fill('\0');
  if (SearchAndList(kSearchByRouteId) && routeCount_ > 0) {
    SafeStrCopy(foundTitle_.data(), entries_[0].title, static_cast<int>(foundTitle_.size()));
  }
  return foundTitle_.data();
}

const char* CCompanyRoute::FindRouteByIdForCityPair(const char* routeId, const char* origin,
                                                    const char* destination) {
  FindRouteById(routeId);
  if (origin == nullptr || destination == nullptr || origin[0] == '\0' || destination[0] == '\0') {
    return foundTitle_.data();
  }
  // The pair is compared as the city-pair search compares it: 4 characters.
  std::array<char, 5> wantedOrigin{};
  std::array<char, 5> wantedDestination{};
  SafeStrCopy(wantedOrigin.data(), origin, static_cast<int>(wantedOrigin.size()));
  SafeStrCopy(wantedDestination.data(), destination, static_cast<int>(wantedDestination.size()));
  for (int i = 0; i < routeCount_; ++i) {
    CompanyRouteName parts;
    if (!SplitFileName(entries_[i].title, &parts)) continue;
    if (EqualIgnoringBlanks(parts.origin.c_str(), wantedOrigin.data()) &&
        EqualIgnoringBlanks(parts.destination.c_str(), wantedDestination.data())) {
      std::rotate(entries_.begin(), entries_.begin() + i, entries_.begin() + i + 1);
      SafeStrCopy(foundTitle_.data(), entries_[0].title, static_cast<int>(foundTitle_.size()));
      break;
    }
  }
  return foundTitle_.data();
}

int CCompanyRoute::ListAllRoutes() { return SearchAndList(kSearchAll) ? routeCount_ : -1; }

bool CCompanyRoute::GetEntry(int index, char* routeId, int routeIdSize, char* title, int titleSize) const {
  if (index < 0 || index >= routeCount_) return false;
  if (routeId) SafeStrCopy(routeId, entries_[index].routeId, routeIdSize);
  if (title) SafeStrCopy(title, entries_[index].title, titleSize);
  return true;
}

const char* CCompanyRoute::GetRouteSummary(int index) {
  if (index < 0 || index >= routeCount_) return nullptr;
  const std::string path =
      ResolveRouteFilePath(std::string(directory_.data()) + "\\" + entries_[index].title + ".Flp");
  SettingsFileClass file(path, SettingsFileClass::kModeRead);
  if (!file.IsOpen()) {
    SetErrorText(file.GetErrorText());
    return nullptr;
  }
  // A file without a summary line has none: the last file's must not stay.
  summary_[0] = '\0';
  char line[SettingsFileClass::kLineSize];
  while (file.ReadFromSettingsFile(line, sizeof line)) {
    if (std::strstr(line, "Summary=")) {
      SafeStrCopy(summary_.data(), line, kSummarySize);
      break;
    }
  }
  return summary_.data();
}

const char* CCompanyRoute::GetSummaryOrigin() {
  SafeStrCopy(summaryField_.data(), summary_.data(), kSummarySize);
  char* fields[kMaxSummaryFields + 1] = {};
  SplitAtChar(summaryField_.data(), "|", fields, kMaxSummaryFields - 1);
  const char* origin = AfterEquals(fields[0]);
  std::memmove(summaryField_.data(), origin, std::strlen(origin) + 1);
  return summaryField_.data();
}

const char* CCompanyRoute::GetSummaryDestination() {
  SafeStrCopy(summaryField_.data(), summary_.data(), kSummarySize);
  char* fields[kMaxSummaryFields + 1] = {};
  const int count = SplitAtChar(summaryField_.data(), "|", fields, kMaxSummaryFields - 1);
  if (count < 2) {
    summaryField_[0] = '\0';
    return summaryField_.data();
  }
  const char* destination = fields[count - 2];
  std::memmove(summaryField_.data(), destination, std::strlen(destination) + 1);
  return summaryField_.data();
}

std::string ResolveRouteFilePath(const std::string& path) {
  const std::string real = FileSystemPath(path);
  if (platform::FileExists(real) || !EndsWithFlp(real)) return path;
  const std::string_view name = platform::FileNamePart(real);
  const std::string directory = real.substr(0, real.size() - name.size());
  const std::string_view title = name.substr(0, name.size() - 4);
  const platform::DirectoryListing listing =
      platform::ListDirectory(directory.empty() ? "." : directory, std::string(title) + ".flp");
  for (const platform::DirectoryEntry& entry : listing.entries) {
    if (!entry.isDirectory && std::string_view(entry.name).substr(0, title.size()) == title) {
      return directory + entry.name;
    }
  }
  return path;
}
