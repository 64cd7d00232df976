#include "navdb/AirwaysInterceptManager.h"

#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"
#include "navdb/NavDataFile.h"
#include "navdb/NavNumbers.h"

namespace {
const char* const kAirwaysInterceptManagerIdent =
    "%Z% AirwaysInterceptManager OV2306:01 AirwaysInterceptManager $Revision: 1.3 $ ";

constexpr int kLineSize = 1024;
constexpr int kMaxFields = 8;
constexpr double kTiny = 1e-10;

AirwaySegmentEnd EndOf(const AirwayData& airway, int index) {
  const AirwayFix& fix = airway.fixes[static_cast<size_t>(index)];
  AirwaySegmentEnd end{};
  SafeStrCopy(end.name, fix.name, sizeof(end.name));
  end.index = index;
  end.latitude = fix.latitude;
  end.longitude = fix.longitude;
  return end;
}

int LastIndexOf(const AirwayData& airway) {
  return std::min(airway.lastIndex, static_cast<int32_t>(AirwaysManager::kMaxFixes - 1));
}
}  // namespace

AirwaysInterceptManager::AirwaysInterceptManager() { RegisterRevisions(); }

void AirwaysInterceptManager::RegisterRevisions() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "AirwaysInterceptManager", {kAirwaysInterceptManagerIdent});
}

bool AirwaysInterceptManager::ReadInterceptFile(InterceptRequest& request) {
  if (request.path.size() < 1) {
    SetErrorText("File Path seems too small");
    return false;
  }
  if (request.path.size() > AirwaysManager::kMaxPathLength) {
    SetErrorText("File Path seems too big");
    return false;
  }
  path_ = request.path;
  NavDataFile file;
  if (!file.Open(request.path.c_str(), *this)) return false;
  return ReadLines(file, request);
}

bool AirwaysInterceptManager::ReadInterceptFile(InterceptRequest& request, std::istream& stream) {
  NavDataFile file;
  file.Attach(stream, request.path.empty() ? "intercepts" : request.path);
  return ReadLines(file, request);
}

// Every line is read, the first one too; ';' in the first column is a comment.
bool AirwaysInterceptManager::ReadLines(NavDataFile& file, InterceptRequest& request) {
  report_.Clear();
  file.ReportBadLinesTo(&report_);
  char line[kLineSize];
  bool anyLine = false;
  while (file.ReadLine(line, kLineSize)) {
    if (line[0] == ';' || line[0] == '\0') continue;
    anyLine = true;
    char copy[kLineSize];
    std::memcpy(copy, line, file.LineLength() + 1);
    char* fields[kMaxFields + 1] = {};
    if (TokeniseMax(copy, "|", fields, kMaxFields) < kMaxFields) {
      report_.AddBadLine(file, line, "too few fields");
      continue;
    }
    if (!EqualIgnoringBlanks(fields[0], request.firstAirway.c_str()) ||
        !EqualIgnoringBlanks(fields[3], request.secondAirway.c_str())) {
      continue;
    }
    InterceptPoint point{};
    if (!ParseNavDouble(fields[6], point.latitude) || !ParseNavDouble(fields[7], point.longitude) ||
        !IsValidLatitude(point.latitude) || !IsValidLongitude(point.longitude)) {
      report_.AddBadLine(file, line, "a position does not parse");
      continue;
    }
    SafeStrCopy(point.name, fields[5], sizeof(point.name));
    request.result = point;
    return true;
  }
  if (!anyLine) {
    // Comments only, or nothing: said like the other tables.
    report_.AddEmptyFile(file, "airway intercepts");
    SetErrorText(report_.EmptyFiles().back().c_str());
  }
  return false;
}

bool AirwaysInterceptManager::IsBetween(double latitude, const AirwaySegmentEnd& start, const AirwaySegmentEnd& end) {
  return (latitude > start.latitude && latitude < end.latitude) ||
         (latitude < start.latitude && latitude > end.latitude);
}

double AirwaysInterceptManager::Slope(const AirwaySegmentEnd& start, const AirwaySegmentEnd& end) {
  return (start.latitude - end.latitude) / (start.longitude - end.longitude + kTiny);
}

double AirwaysInterceptManager::Offset(const AirwaySegmentEnd&, const AirwaySegmentEnd& end, double slope) {
  return end.latitude - slope * end.longitude;
}

// Latitudes as y and longitudes as x: the crossing of the two segments'
// lines counts only where its latitude lies strictly inside both segments.
bool AirwaysInterceptManager::SegmentsCross() {
  const double m1 = Slope(result_.firstStart, result_.firstEnd);
  const double c1 = Offset(result_.firstStart, result_.firstEnd, m1);
  const double m2 = Slope(result_.secondStart, result_.secondEnd);
  const double c2 = Offset(result_.secondStart, result_.secondEnd, m2);
  const double x = (c2 - c1) / (m1 - m2 + kTiny);
  const double y = m1 * x + c1;
  if (!IsBetween(y, result_.firstStart, result_.firstEnd) || !IsBetween(y, result_.secondStart, result_.secondEnd)) {
    return false;
  }
  result_.latitude = y;
  result_.longitude = x;
  return true;
}

bool AirwaysInterceptManager::FindIntercept(const AirwayData& first, const AirwayData& second) {
  const int firstLast = LastIndexOf(first);
  const int secondLast = LastIndexOf(second);
  for (int k = 1; k <= firstLast; ++k) {
    for (int j = 1; j <= secondLast; ++j) {
      result_.firstStart = EndOf(first, k - 1);
      result_.firstEnd = EndOf(first, k);
      result_.secondStart = EndOf(second, j - 1);
      result_.secondEnd = EndOf(second, j);
      if (SegmentsCross()) return true;
    }
  }
  return false;
}

void AirwaysInterceptManager::GetResult(AirwayIntercept* out) const {
  if (out != nullptr) *out = result_;
}
