// Writes the bundled company routes from the bundled navigation database:
// for each city pair the VOR stations within 25 km of the great circle,
// at least 60 km apart, and the named fix nearest the line in the widest
// remaining gap. Versions 1 and 2 of the file layout alternate.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "navdb/AirportManager.h"
#include "navdb/WayPointManager.h"

namespace {

constexpr double kEarthRadius = 6371000.0;
constexpr double kRadians = 3.14159265358979323846 / 180.0;
constexpr double kCorridor = 25000.0;
constexpr double kFixCorridor = 15000.0;
constexpr double kSpacing = 60000.0;

struct CityPair {
  const char* origin;
  const char* destination;
  const char* routeId;
  int version;
  const char* cruiseLevel;
  const char* flightNumber;
  int costIndex;
};

const CityPair kRoutes[] = {
    {"EGLL", "LFPG", "001", 1, "FL290", "PEL01", 30}, {"EGLL", "LFPG", "002", 2, "FL310", "PEL02", 35},
    {"EGCC", "LFPG", "RTE1", 2, "FL350", "PEL11", 40}, {"EGLL", "EDDF", "001", 2, "FL370", "PEL21", 30},
    {"EGKK", "LSZH", "001", 1, "FL290", "PEL31", 30},  {"EHAM", "LFMN", "001", 2, "FL390", "PEL41", 25},
    {"EDDM", "LFPG", "001", 1, "FL290", "PEL51", 30},  {"EDDH", "EDDM", "001", 2, "FL330", "PEL61", 45},
    {"EBBR", "LSGG", "001", 2, "FL350", "PEL71", 20},  {"EGPH", "EGLL", "001", 1, "FL290", "PEL81", 30},
    {"EDDB", "EHAM", "001", 2, "FL360", "PEL91", 35},  {"LFPG", "EDDL", "001", 2, "FL240", "PEL93", 30},
};

struct Point {
  double latitude;
  double longitude;
};

struct Waypoint {
  std::string name;
  int id;
  Point position;
  double along;  // metres from the origin
};

// Along-track and cross-track distances of p from the great circle a -> b.
void TrackDistances(Point a, Point b, Point p, double* along, double* cross) {
  auto vector = [](Point q) {
    const double la = q.latitude * kRadians, lo = q.longitude * kRadians;
    return std::array<double, 3>{std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
  };
  const auto va = vector(a), vb = vector(b), vp = vector(p);
  std::array<double, 3> n = {va[1] * vb[2] - va[2] * vb[1], va[2] * vb[0] - va[0] * vb[2],
                             va[0] * vb[1] - va[1] * vb[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (double& c : n) c /= length;
  const double sinCross = n[0] * vp[0] + n[1] * vp[1] + n[2] * vp[2];
  *cross = std::fabs(std::asin(std::clamp(sinCross, -1.0, 1.0))) * kEarthRadius;
  // n x a points from a towards b along the circle: the angle from a, signed.
  const std::array<double, 3> ahead = {n[1] * va[2] - n[2] * va[1], n[2] * va[0] - n[0] * va[2],
                                       n[0] * va[1] - n[1] * va[0]};
  const double forward = ahead[0] * vp[0] + ahead[1] * vp[1] + ahead[2] * vp[2];
  const double dot = va[0] * vp[0] + va[1] * vp[1] + va[2] * vp[2];
  *along = std::atan2(forward, dot) * kEarthRadius;
}

double Distance(Point a, Point b) {
  const double la1 = a.latitude * kRadians, la2 = b.latitude * kRadians;
  const double d = std::sin(la1) * std::sin(la2) +
                   std::cos(la1) * std::cos(la2) * std::cos((b.longitude - a.longitude) * kRadians);
  return std::acos(std::clamp(d, -1.0, 1.0)) * kEarthRadius;
}

bool IsNamedFix(const char* name) {
  const size_t length = std::strlen(name);
  if (length != 5) return false;
  for (size_t i = 0; i < length; ++i) {
    if (name[i] < 'A' || name[i] > 'Z') return false;
  }
  return true;
}

std::vector<Waypoint> PlanRoute(WayPointManager& database, Point from, Point to) {
  const double total = Distance(from, to);
  std::vector<Waypoint> stations;
  for (int id = 0; id < CNavAidManager::GetStationCount(); ++id) {
    const NavAidRecord* station = database.Stations().GetNavAidEntry(id);
    if (!station || station->kind != CNavAidManager::kVor) continue;
    const Point p{station->latitude, station->longitude};
    double along = 0, cross = 0;
    TrackDistances(from, to, p, &along, &cross);
    if (cross < kCorridor && along > 0.08 * total && along < 0.92 * total) {
      stations.push_back({station->ident, id, p, along});
    }
  }
  std::sort(stations.begin(), stations.end(), [](const Waypoint& a, const Waypoint& b) { return a.along < b.along; });
  std::vector<Waypoint> route;
  for (const Waypoint& station : stations) {
    if (route.empty() || station.along - route.back().along >= kSpacing) route.push_back(station);
  }
  // The widest gap (origin and destination included) gets the fix nearest the line.
  double gapStart = 0, gapEnd = total;
  size_t insertAt = 0;
  double widest = -1;
  for (size_t i = 0; i <= route.size(); ++i) {
    const double start = i == 0 ? 0 : route[i - 1].along;
    const double end = i == route.size() ? total : route[i].along;
    if (end - start > widest) {
      widest = end - start;
      gapStart = start;
      gapEnd = end;
      insertAt = i;
    }
  }
  const double middle = (gapStart + gapEnd) / 2;
  Waypoint best{"", -1, {}, 0};
  double bestScore = 1e30;
  FixRecord fix{};
  for (int index = 0; database.Fixes().GetFix(index, &fix); ++index) {
    if (!IsNamedFix(fix.name)) continue;
    double along = 0, cross = 0;
    TrackDistances(from, to, {fix.latitude, fix.longitude}, &along, &cross);
    if (cross >= kFixCorridor || along < gapStart + 20000 || along > gapEnd - 20000) continue;
    const double score = std::fabs(along - middle) + 4 * cross;
    if (score < bestScore) {
      bestScore = score;
      best = {fix.name, WayPointManager::FixId(index), {fix.latitude, fix.longitude}, along};
    }
  }
  if (best.id >= 0) route.insert(route.begin() + static_cast<std::ptrdiff_t>(insertAt), best);
  return route;
}

bool WriteRoute(const std::string& folder, const CityPair& pair, const std::vector<Waypoint>& route) {
  const std::string path = folder + "/" + pair.origin + "_" + pair.destination + "_" + pair.routeId + ".Flp";
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::string summary = std::string("Summary=") + pair.origin + "|";
  for (const Waypoint& waypoint : route) summary += waypoint.name + "|";
  summary += std::string(pair.destination) + "|";
  std::fprintf(file, "[Company Route %s %s-%s] Illustrative only, not for real-world navigation\n", pair.routeId,
               pair.origin, pair.destination);
  std::fprintf(file, "Version=%d\n", pair.version);
  if (pair.version == 1) {
    std::fprintf(file, "Origin=%s\nDestination=%s\n%s\n", pair.origin, pair.destination, summary.c_str());
  } else {
    std::fprintf(file, "%s\nOrigin=%s\nDestination=%s\nCrzAlt=%s\nFltNumber=%s\nCostIndex=%d\n", summary.c_str(),
                 pair.origin, pair.destination, pair.cruiseLevel, pair.flightNumber, pair.costIndex);
  }
  for (const Waypoint& waypoint : route) {
    std::fprintf(file, "Name=%s|Index=%d|Lat=%f|Long=%f\n", waypoint.name.c_str(), waypoint.id,
                 waypoint.position.latitude, waypoint.position.longitude);
  }
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: companyroutes <navdb folder> <output folder>\n");
    return 2;
  }
  const std::string navdb = argv[1];
  WayPointManager database;
  CAirportManager airports;
  if (!database.ReadNavDataBase(navdb.c_str()) || !database.ReadFixDataBase((navdb + "/pssfix.dat").c_str()) ||
      !airports.ReadDataBase((navdb + "/PSSAPT.dat").c_str())) {
    std::fprintf(stderr, "companyroutes: cannot read the navigation database in %s\n", navdb.c_str());
    return 1;
  }
  for (const CityPair& pair : kRoutes) {
    AirportRecord from{}, to{};
    if (!airports.GetAirportByIcao(pair.origin, &from) || !airports.GetAirportByIcao(pair.destination, &to)) {
      std::fprintf(stderr, "companyroutes: %s or %s is not in the airport file\n", pair.origin, pair.destination);
      return 1;
    }
    const auto route = PlanRoute(database, {from.latitude, from.longitude}, {to.latitude, to.longitude});
    if (!WriteRoute(argv[2], pair, route)) {
      std::fprintf(stderr, "companyroutes: cannot write into %s\n", argv[2]);
      return 1;
    }
    std::printf("%s_%s_%s: %zu waypoints\n", pair.origin, pair.destination, pair.routeId, route.size());
  }
  return 0;
}
