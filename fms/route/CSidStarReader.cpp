#include "fms/route/CSidStarReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "fms/route/CRouteManager.h"
#include "fms/route/ProcedureLegRecord.h"
#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/InputFileClass.h"
#include "lib/TextFunctions.h"
#include "lib/TextTokenise.h"
#include "lib/Units.h"

namespace {
constexpr const char* kHeaderIdent = "%Z% CSidStarReader OV3145:02 CSidStarReader $Revision: 1.2 $ ";
constexpr const char* kSourceIdent = "%Z% CSidStarReader OV3145:01 CSidStarReader $Revision: 1.5 $ ";
constexpr double kPositionLimitLatitude = 89.99;
constexpr double kPositionLimitLongitude = 179.99;
constexpr double kMinBearingDistance = 1000.0;    // m
constexpr double kMaxBearingDistance = 100000.0;  // m

// Up to `count` characters of a field into a text of its own.
template <size_t N>
void CopyField(char (&destination)[N], const char* source, size_t count) {
  std::memset(destination, 0, N);
  if (source == nullptr) return;
  const size_t n = std::min({count, N - 1, std::strlen(source)});
  std::memcpy(destination, source, n);
}

void StripLineEnd(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = '\0';
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool LatitudeValid(double v) { return v >= -kPositionLimitLatitude && v <= kPositionLimitLatitude; }
bool LongitudeValid(double v) { return v >= -kPositionLimitLongitude && v <= kPositionLimitLongitude; }

// "FL100" is a flight level, anything else feet; metres back.
double ParseAltitude(const char* field) {
  if (field == nullptr) return 0.0;
  const char* fl = std::strstr(field, "FL");
  const double feet = fl != nullptr ? std::atof(fl + 2) * 100.0 : std::atof(field);
  return feet * units::kMetresPerFootElevation;
}

int32_t ParseConstraint(const char* sign, double altitude) {
  const char* s = sign;
  while (s != nullptr && *s == ' ') ++s;
  if (s != nullptr && *s == '+') return ABOVE_ALT;
  if (s != nullptr && *s == '-') return BELOW_ALT;
  return altitude > 0.0 ? AT_ALT : NO_CSTR;
}
}  // namespace

void CSidStarReader::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "CSidStarReader", {kHeaderIdent, kSourceIdent});
}

CSidStarReader::CSidStarReader() { ReportRevision(); }

bool CSidStarReader::ReadSidFile(ProcedureListRequest& request) {
  fileName_ = request.FileName;
  star_ = false;
  return ReadProcedureFile(request);
}

bool CSidStarReader::ReadStarFile(ProcedureListRequest& request) {
  fileName_ = request.FileName;
  star_ = true;
  return ReadProcedureFile(request);
}

bool CSidStarReader::ReadProcedureFile(ProcedureListRequest& request) {
  InputFileClass file;
  if (!file.OpenNamedInputFile(fileName_)) {
    SetErrorText(file.GetErrorText());
    return false;
  }
  return ReadOpenFile(file, request);
}

bool CSidStarReader::ReadProcedureStream(std::istream& stream, ProcedureListRequest& request, bool star) {
  fileName_ = request.FileName;
  star_ = star;
  const std::string contents{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  InputFileClass file;
  if (!file.OpenInputText(contents, fileName_.empty() ? "(stream)" : fileName_.c_str())) {
    SetErrorText(file.GetErrorText());
    return false;
  }
  return ReadOpenFile(file, request);
}

bool CSidStarReader::ReadOpenFile(InputFileClass& file, ProcedureListRequest& request) {
  file.ReadFromInputFile(line_.data(), kLineSize);  // line 1 names the file's origin
  const int count = ScanProcedures(file, request);
  request.Count = count;
  file.CloseInputFile();
  return count > 0;
}

bool CSidStarReader::HeaderMatches(char* line, const ProcedureListRequest& request, std::string* name,
                                   std::string* transition) {
  if (std::strchr(line, '[') == nullptr || std::strchr(line, ']') == nullptr) return false;
  char* parts[4] = {};
  TokeniseMax(line, "/", parts, 3);
  if (parts[0] == nullptr || parts[1] == nullptr || parts[2] == nullptr) return false;
  if (request.Airport[0] == '\0' || std::strstr(parts[0], request.Airport) == nullptr) return false;
  if (!RunwayMatches(parts[2], request.Runway)) return false;
  std::string n(parts[1], strnlen(parts[1], 9));
  for (char& c : n) {
    if (c == ']') c = ' ';
  }
  *name = n;
  transition->clear();
  if (parts[3] != nullptr) {
    std::string t(parts[3], strnlen(parts[3], 9));
    *transition = t.substr(0, t.find(']'));
  }
  return true;
}

int CSidStarReader::ScanProcedures(InputFileClass& file, ProcedureListRequest& request) {
  procedureCount_ = 0;
  char line[kLineSize];
  while (file.ReadFromInputFile(line, kLineSize)) {
    std::string name, transition;
    if (!HeaderMatches(line, request, &name, &transition)) continue;
    if (procedureCount_ >= kMaxProcedures) continue;  // a section found when 20 are held is not read
    ComputeRunwayEnd(request);
    ReadLegs(procedureCount_, file);
    if (procedureCount_ < request.Maximum && request.Entries != nullptr) {
      ProcedureListEntry& entry = request.Entries[procedureCount_];
      CopyField(entry.Name, name.c_str(), 9);
      CopyField(entry.Transition, transition.c_str(), 9);
    }
    ++procedureCount_;
  }
  if (procedureCount_ == 0) {
    char text[80];
    std::snprintf(text, sizeof text, "No Sid Found for %.19s and %.19s", request.Airport, request.Runway);
    log_.WriteLine(text);
    SetErrorText(text);
  }
  return procedureCount_;
}

void CSidStarReader::ComputeRunwayEnd(const ProcedureListRequest& request) {
  startLongitude_ = kNoStartLongitude;
  startLatitude_ = kNoStartLatitude;
  // The runway table's key: airport and runway, 14 characters at most.
  const std::string key = (std::string(request.Airport, strnlen(request.Airport, sizeof request.Airport)) +
                           std::string(request.Runway, strnlen(request.Runway, sizeof request.Runway)))
                              .substr(0, 14);
  const int index = runways_.FindRunway(key.c_str());
  RunwayRecord runway{};
  if (index < 0 || !runways_.GetRunway(index, &runway)) return;
  GeoPosition end;
  if (!ProjectPosition(GeoPosition{runway.longitude, runway.latitude, 0.0}, runway.course, runway.length, end)) return;
  startLongitude_ = end.longitude;
  startLatitude_ = end.latitude;
}

bool CSidStarReader::RunwayMatches(const char* headerRunway, const char* requested) {
  if (headerRunway == nullptr || requested == nullptr) return false;
  if (std::strstr(headerRunway, "ALL") || std::strstr(headerRunway, "All") || std::strstr(headerRunway, "all"))
    return true;
  std::string digits;
  char designator = '\0';
  for (const char* c = requested; *c != '\0'; ++c) {
    if (std::isdigit(static_cast<unsigned char>(*c))) {
      digits += *c;
    } else if (digits.size() >= 2 && std::strchr("LRClrc", *c) != nullptr) {
      designator = Upper(*c);
    }
  }
  if (digits.size() < 2 || std::strlen(headerRunway) < 4) return false;
  if (headerRunway[2] != digits[0] || headerRunway[3] != digits[1]) return false;
  const char side = headerRunway[4];
  if (side == 'B' || side == 'b') return true;
  return designator == '\0' || Upper(side) == designator;
}

bool CSidStarReader::MakeBearingDistanceFix(const GeoPosition& previous, char** fields, ProcedureLeg* leg) {
  const double bearing = std::atof(fields[9]);
  const double miles = std::atof(fields[14]);
  if (!(bearing >= 0.01)) return false;  // a bearing of 0 is no bearing
  if (!LatitudeValid(previous.latitude) || !LongitudeValid(previous.longitude)) return false;
  const double course = WrapAngle360(bearing + terrain_.GetMagVar(previous.latitude, previous.longitude));
  const double metres = Limit(kMinBearingDistance, miles * units::kMetresPerNauticalMile, kMaxBearingDistance);
  GeoPosition fix;
  if (!ProjectPosition(previous, course, metres, fix)) return false;
  leg->Latitude = fix.latitude;
  leg->Longitude = fix.longitude;
  // The name gives the miles entered; a distance past any int (or none) is
  // named by the limited distance it is flown at.
  const double named = std::fabs(miles) < 1.0e6 ? miles : metres / units::kMetresPerNauticalMile;
  char name[32];
  std::snprintf(name, sizeof name, "%sD%d", fields[9], std::isfinite(named) ? static_cast<int>(named) : 0);
  RemoveBlanks(name);
  CopyField(leg->FixId, name, 9);
  char course3[4] = {};
  std::strncpy(course3, fields[9], 3);
  leg->Field13 = std::atof(course3);
  return true;
}

bool CSidStarReader::ParseLeg(char* line, const GeoPosition& previous, ProcedureLeg* leg) {
  char* f[20] = {};
  const int count = SplitAtChar(line, ",", f, 19);
  if (count < kMinLegFields) return false;
  char fix[64] = {};
  SafeStrCopy(fix, f[3], static_cast<int>(sizeof fix));
  RemoveBlanks(fix);
  if (std::strncmp(fix, "RW", 2) == 0) return false;  // the runway itself
  *leg = ProcedureLeg{};
  leg->Field1 = std::atoi(f[0]);
  CopyField(leg->Field2, f[1], 9);
  leg->Field3 = std::atoi(f[2]);
  CopyField(leg->FixId, fix, 9);
  CopyField(leg->Field7, f[6], 9);
  leg->LegKind = f[8][0];
  leg->Field13 = std::atof(f[12]);
  const double latitude = std::atof(f[4]);
  const double longitude = std::atof(f[5]);
  const bool latitudeOk = LatitudeValid(latitude);
  const bool longitudeOk = LongitudeValid(longitude);
  if (latitudeOk && longitudeOk) {
    leg->Latitude = latitude;
    leg->Longitude = longitude;
  } else if (latitudeOk || longitudeOk || !MakeBearingDistanceFix(previous, f, leg)) {
    return false;
  }
  leg->Altitude = count > 17 ? ParseAltitude(f[17]) : 0.0;
  leg->Constraint = ParseConstraint(f[16], leg->Altitude);
  return true;
}

void CSidStarReader::ReadLegs(int procedure, InputFileClass& file) {
  if (procedure < 0 || procedure >= kMaxProcedures) return;
  Procedure& p = procedures_[static_cast<size_t>(procedure)];
  GeoPosition previous{startLongitude_, startLatitude_, 0.0};
  legCount_ = 0;
  p.legCount = 0;
  while (file.ReadFromInputFile(line_.data(), kLineSize)) {
    StripLineEnd(line_.data());
    if (std::strlen(line_.data()) < 2) break;
    ProcedureLeg leg;
    if (!ParseLeg(line_.data(), previous, &leg)) continue;
    if (legCount_ < kMaxLegs) {  // an eleventh leg and later ones are not kept
      p.legs[static_cast<size_t>(legCount_)] = leg;
      ++legCount_;
      p.legCount = legCount_;
    }
    previous = GeoPosition{leg.Longitude, leg.Latitude, 0.0};
  }
}

void CSidStarReader::MarkDuplicateLegs(int procedure) {
  if (procedure < 0 || procedure >= procedureCount_) return;
  Procedure& p = procedures_[static_cast<size_t>(procedure)];
  const char* previous = " ";
  for (int j = 0; j < p.legCount; ++j) {
    ProcedureLeg& leg = p.legs[static_cast<size_t>(j)];
    if (EqualIgnoringBlanks(leg.FixId, previous)) {
      if (leg.Constraint == NO_CSTR) {
        leg.Skip = true;
      } else if (j > 1) {
        p.legs[static_cast<size_t>(j - 1)].Skip = true;
      }
    }
    previous = leg.FixId;
  }
}

bool CSidStarReader::InsertProcedure(bool sid, int slot, int procedure, CRouteManager* route) {
  if (route == nullptr || procedure < 0 || procedure >= procedureCount_) return false;
  MarkDuplicateLegs(procedure);
  const Procedure& p = procedures_[static_cast<size_t>(procedure)];
  for (int j = 0; j < p.legCount; ++j) {
    const ProcedureLeg& leg = p.legs[static_cast<size_t>(j)];
    if (leg.LegKind == 'R' || leg.Skip || !(leg.Latitude >= -90.0 && leg.Latitude <= 90.0) ||
        !(leg.Longitude >= -180.0 && leg.Longitude <= 180.0))
      continue;
    ProcedureLegRecord record{};
    record.Slot = slot;
    CopyField(record.Name, leg.FixId, 9);
    record.DataBaseIndex = kProcedureLegIndex;
    record.Latitude = leg.Latitude;
    record.Longitude = leg.Longitude;
    record.Altitude = leg.Altitude;
    record.Course = leg.Field13;
    record.Speed = 0.0;
    record.Constraint = leg.Constraint;
    if (sid) {
      route->InsertSidWayPoint(record);
    } else {
      route->InsertStarWayPoint(record);
    }
    ++slot;
  }
  return true;
}

int CSidStarReader::GetLegCount(int procedure) const {
  if (procedure < 0 || procedure >= procedureCount_) return 0;
  return procedures_[static_cast<size_t>(procedure)].legCount;
}

const ProcedureLeg* CSidStarReader::GetLeg(int procedure, int leg) const {
  if (leg < 0 || leg >= GetLegCount(procedure)) return nullptr;
  return &procedures_[static_cast<size_t>(procedure)].legs[static_cast<size_t>(leg)];
}
