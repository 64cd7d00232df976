// Writes the bundled company routes from the bundled navigation database, and
// checks a folder of them. Each route joins its procedures: it starts at the
// last fix of one of the origin's SIDs and ends at the first fix of one of
// the destination's STARs (at the airway fix nearest the airport where the
// airport has none), and between them follows the shortest path along the
// bundled airways, a named direct (DCT) only where no airway joins the fixes.
// Versions 1 and 2 of the file layout alternate.
//   companyroutes <navdb folder> <output folder>
//   companyroutes --check <navdb folder> <route folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "navdb/AirportManager.h"
#include "navdb/WayPointManager.h"

namespace {

constexpr double kEarthRadius = 6371000.0;
constexpr double kRadians = 3.14159265358979323846 / 180.0;
constexpr double kSameFix = 2000.0;          // m: one fix of two files
constexpr double kDirectReach = 120000.0;    // m a named direct may span
constexpr double kDirectPenalty = 1.5;       // a direct costs more than an airway
constexpr double kFieldReach = 80000.0;      // m from an airport without procedures
constexpr size_t kMinAirwayName = 3;         // the route files hold airway names of 3 or more
constexpr const char* kDirect = "DCT";

struct CityPair {
  const char* origin;
  const char* destination;
  const char* routeId;
  int version;
  const char* cruiseLevel;
  const char* flightNumber;
  int costIndex;
  int choice;  // 0 the shortest join of the procedures, 1 the next one
};

const CityPair kRoutes[] = {
    {"EGLL", "LFPG", "001", 1, "FL290", "PEL01", 30, 0}, {"EGLL", "LFPG", "002", 2, "FL310", "PEL02", 35, 1},
    {"EGCC", "LFPG", "RTE1", 2, "FL350", "PEL11", 40, 0}, {"EGLL", "EDDF", "001", 2, "FL370", "PEL21", 30, 0},
    {"EGKK", "LSZH", "001", 1, "FL290", "PEL31", 30, 0},  {"EHAM", "LFMN", "001", 2, "FL390", "PEL41", 25, 0},
    {"EDDM", "LFPG", "001", 1, "FL290", "PEL51", 30, 0},  {"EDDH", "EDDM", "001", 2, "FL330", "PEL61", 45, 0},
    {"EBBR", "LSGG", "001", 2, "FL350", "PEL71", 20, 0},  {"EGPH", "EGLL", "001", 1, "FL290", "PEL81", 30, 0},
    {"EDDB", "EHAM", "001", 2, "FL360", "PEL91", 35, 0},  {"LFPG", "EDDL", "001", 2, "FL240", "PEL93", 30, 0},
};

struct Point {
  double latitude = 0.0;
  double longitude = 0.0;
};

double Distance(Point a, Point b) {
  const double la1 = a.latitude * kRadians, la2 = b.latitude * kRadians;
  const double d = std::sin(la1) * std::sin(la2) +
                   std::cos(la1) * std::cos(la2) * std::cos((b.longitude - a.longitude) * kRadians);
  return std::acos(std::clamp(d, -1.0, 1.0)) * kEarthRadius;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, separator)) fields.push_back(field);
  return fields;
}

// ---- Airways: a graph of fixes, an edge between neighbours of one airway ----

struct Edge {
  int to;
  double length;
  std::string airway;
};

struct Node {
  std::string name;
  Point position;
  std::vector<Edge> edges;
};

class AirwayGraph {
 public:
  bool Read(const std::string& path) {
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    std::getline(file, line);  // the heading
    std::string lastAirway;
    int last = -1;
    int lastSequence = -1;
    while (std::getline(file, line)) {
      const auto f = Split(line, ',');
      if (f.size() < 6) continue;
      const std::string airway = f[1];
      const int sequence = std::atoi(f[2].c_str());
      const int node = NodeOf(f[3], {std::atof(f[4].c_str()), std::atof(f[5].c_str())});
      if (airway == lastAirway && sequence == lastSequence + 1 && last >= 0 && last != node &&
          airway.size() >= kMinAirwayName) {
        Join(last, node, airway);
      }
      lastAirway = airway;
      lastSequence = sequence;
      last = node;
    }
    return !nodes_.empty();
  }
  // The node of a fix by name near a position, -1 when the airways have none.
  int Find(const std::string& name, Point p) const {
    const auto range = byName_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
      if (Distance(nodes_[static_cast<size_t>(it->second)].position, p) < kSameFix) return it->second;
    }
    return -1;
  }
  // True when a and b are neighbours on the airway.
  bool IsSegment(int a, int b, const std::string& airway) const {
    for (const Edge& e : nodes_[static_cast<size_t>(a)].edges) {
      if (e.to == b && e.airway == airway) return true;
    }
    return false;
  }
  int AddFix(const std::string& name, Point p) {
    const int found = Find(name, p);
    return found >= 0 ? found : NodeOf(name, p);
  }
  // Named directs from a fix that lies off the airways to the airway fixes
  // around it, both ways.
  void JoinByDirects(int node) {
    for (size_t other = 0; other < nodes_.size(); ++other) {
      if (static_cast<int>(other) == node || nodes_[other].edges.empty()) continue;
      const double d = Distance(nodes_[static_cast<size_t>(node)].position, nodes_[other].position);
      if (d < kDirectReach) Join(node, static_cast<int>(other), kDirect, d * kDirectPenalty);
    }
  }
  const Node& At(int node) const { return nodes_[static_cast<size_t>(node)]; }
  size_t Size() const { return nodes_.size(); }

  // Shortest path from any start (with its cost) to any goal (with its cost).
  std::vector<int> ShortestPath(const std::vector<std::pair<int, double>>& starts,
                                const std::vector<std::pair<int, double>>& goals, double* total) const {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> cost(nodes_.size(), inf);
    std::vector<int> from(nodes_.size(), -1);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (const auto& [node, c] : starts) {
      if (c < cost[static_cast<size_t>(node)]) {
        cost[static_cast<size_t>(node)] = c;
        open.push({c, node});
      }
    }
    while (!open.empty()) {
      const auto [c, node] = open.top();
      open.pop();
      if (c > cost[static_cast<size_t>(node)]) continue;
      for (const Edge& e : nodes_[static_cast<size_t>(node)].edges) {
        const double next = c + e.length;
        if (next < cost[static_cast<size_t>(e.to)]) {
          cost[static_cast<size_t>(e.to)] = next;
          from[static_cast<size_t>(e.to)] = node;
          open.push({next, e.to});
        }
      }
    }
    int best = -1;
    *total = inf;
    for (const auto& [node, c] : goals) {
      if (cost[static_cast<size_t>(node)] + c < *total) {
        *total = cost[static_cast<size_t>(node)] + c;
        best = node;
      }
    }
    std::vector<int> path;
    for (int n = best; n >= 0; n = from[static_cast<size_t>(n)]) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
  }
  // The airway of the edge a -> b, the airway preferred to a direct.
  std::string AirwayBetween(int a, int b) const {
    std::string found;
    for (const Edge& e : nodes_[static_cast<size_t>(a)].edges) {
      if (e.to != b) continue;
      if (e.airway != kDirect) return e.airway;
      found = e.airway;
    }
    return found;
  }

 private:
  int NodeOf(const std::string& name, Point p) {
    const int found = Find(name, p);
    if (found >= 0) return found;
    nodes_.push_back({name, p, {}});
    const int node = static_cast<int>(nodes_.size() - 1);
    byName_.insert({name, node});
    return node;
  }
  void Join(int a, int b, const std::string& airway, double length = -1.0) {
    if (length < 0.0) length = Distance(nodes_[static_cast<size_t>(a)].position, nodes_[static_cast<size_t>(b)].position);
    nodes_[static_cast<size_t>(a)].edges.push_back({b, length, airway});
    nodes_[static_cast<size_t>(b)].edges.push_back({a, length, airway});
  }
  std::vector<Node> nodes_;
  std::multimap<std::string, int> byName_;
};

// ---- Procedures: where each SID ends and each STAR begins ----

struct ProcedureEnd {
  std::string airport;
  std::string procedure;
  std::string fix;
  Point position;
};

// The last fix of every SID (last = true) or the first fix of every STAR.
std::vector<ProcedureEnd> ReadProcedureEnds(const std::string& path, bool last) {
  std::vector<ProcedureEnd> ends;
  std::ifstream file(path);
  std::string line;
  ProcedureEnd current;
  bool open = false;
  auto close = [&] {
    if (open && !current.fix.empty()) ends.push_back(current);
    open = false;
  };
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      close();
      const auto f = Split(line.substr(1, line.find(']') - 1), '/');
      if (f.size() < 2) continue;
      current = {f[0], f[1], "", {}};
      open = true;
      continue;
    }
    const auto f = Split(line, ',');
    if (!open || f.size() < 6 || f[3] == "HDG") continue;
    if (!last && !current.fix.empty()) continue;
    current.fix = f[3];
    current.position = {std::atof(f[4].c_str()), std::atof(f[5].c_str())};
  }
  close();
  return ends;
}

// ---- The database ids of the fixes a route names ----

class FixIds {
 public:
  explicit FixIds(WayPointManager& database) {
    for (int id = 0; id < CNavAidManager::GetStationCount(); ++id) {
      const NavAidRecord* s = database.Stations().GetNavAidEntry(id);
      if (s != nullptr) ids_.insert({s->ident, {id, {s->latitude, s->longitude}}});
    }
    FixRecord fix{};
    for (int index = 0; database.Fixes().GetFix(index, &fix); ++index) {
      ids_.insert({fix.name, {WayPointManager::FixId(index), {fix.latitude, fix.longitude}}});
    }
  }
  // The id of the named fix or station nearest the position, -1 when none lies within reach.
  int Find(const std::string& name, Point p, Point* exact) const {
    int best = -1;
    double nearest = kSameFix;
    const auto range = ids_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
      const double d = Distance(it->second.second, p);
      if (d < nearest) {
        nearest = d;
        best = it->second.first;
        *exact = it->second.second;
      }
    }
    return best;
  }

 private:
  std::multimap<std::string, std::pair<int, Point>> ids_;
};

struct Waypoint {
  std::string name;
  int id;
  Point position;
  std::string airway;  // of the leg into the waypoint; blank for the first
};

// The joins of an airport's procedures as graph nodes with the cost of
// reaching them from the airport; the airway fixes near it without any.
std::vector<std::pair<int, double>> Joins(AirwayGraph& graph, const std::vector<ProcedureEnd>& ends,
                                          const std::string& airport, Point field) {
  std::vector<std::pair<int, double>> joins;
  for (const ProcedureEnd& end : ends) {
    if (end.airport != airport) continue;
    int node = graph.Find(end.fix, end.position);
    if (node < 0 || graph.At(node).edges.empty()) {
      node = graph.AddFix(end.fix, end.position);
      graph.JoinByDirects(node);
    }
    joins.push_back({node, Distance(field, end.position)});
  }
  if (!joins.empty()) return joins;
  for (size_t node = 0; node < graph.Size(); ++node) {
    const double d = Distance(field, graph.At(static_cast<int>(node)).position);
    if (d < kFieldReach && !graph.At(static_cast<int>(node)).edges.empty()) {
      joins.push_back({static_cast<int>(node), d * kDirectPenalty});
    }
  }
  return joins;
}

// The route of a city pair: the shortest join of its procedures, or with
// choice 1 the shortest that starts at another SID end.
std::vector<Waypoint> PlanRoute(AirwayGraph& graph, const FixIds& ids, const std::vector<ProcedureEnd>& sids,
                                const std::vector<ProcedureEnd>& stars, const CityPair& pair, Point from, Point to) {
  auto starts = Joins(graph, sids, pair.origin, from);
  const auto goals = Joins(graph, stars, pair.destination, to);
  double total = 0.0;
  std::vector<int> path = graph.ShortestPath(starts, goals, &total);
  for (int choice = 0; choice < pair.choice && !path.empty(); ++choice) {
    const int used = path.front();
    starts.erase(std::remove_if(starts.begin(), starts.end(), [&](const auto& s) { return s.first == used; }),
                 starts.end());
    path = graph.ShortestPath(starts, goals, &total);
  }
  std::vector<Waypoint> route;
  for (size_t i = 0; i < path.size(); ++i) {
    const Node& node = graph.At(path[i]);
    Point exact = node.position;
    const int id = ids.Find(node.name, node.position, &exact);
    if (id < 0) {
      std::fprintf(stderr, "companyroutes: %s is not in the database\n", node.name.c_str());
      return {};
    }
    route.push_back({node.name, id, exact, i == 0 ? "" : graph.AirwayBetween(path[i - 1], path[i])});
  }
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
    std::fprintf(file, "Name=%s|Index=%d|Lat=%f|Long=%f|Airway=%s\n", waypoint.name.c_str(), waypoint.id,
                 waypoint.position.latitude, waypoint.position.longitude,
                 waypoint.airway.empty() ? " " : waypoint.airway.c_str());
  }
  return std::fclose(file) == 0;
}

// ---- The check of a folder of routes ----

std::vector<Waypoint> ReadRoute(const std::string& path) {
  std::vector<Waypoint> route;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("Name=", 0) != 0) continue;
    const auto f = Split(line, '|');
    if (f.size() < 5) return {};
    auto value = [](const std::string& field) { return field.substr(field.find('=') + 1); };
    std::string airway = value(f[4]);
    airway.erase(0, airway.find_first_not_of(' '));
    route.push_back({value(f[0]), std::atoi(value(f[1]).c_str()),
                     {std::atof(value(f[2]).c_str()), std::atof(value(f[3]).c_str())}, airway});
  }
  return route;
}

bool HasEnd(const std::vector<ProcedureEnd>& ends, const std::string& airport, const Waypoint& w) {
  for (const ProcedureEnd& end : ends) {
    if (end.airport == airport && end.fix == w.name && Distance(end.position, w.position) < kSameFix) return true;
  }
  return false;
}

bool HasProcedures(const std::vector<ProcedureEnd>& ends, const std::string& airport) {
  return std::any_of(ends.begin(), ends.end(), [&](const ProcedureEnd& e) { return e.airport == airport; });
}

// Every leg an airway segment of the airway it names, or a named direct;
// the first fix a SID's last and the last a STAR's first where the airports
// have them.
int CheckRoutes(AirwayGraph& graph, const std::vector<ProcedureEnd>& sids, const std::vector<ProcedureEnd>& stars,
                const std::string& folder) {
  int faults = 0;
  int legs = 0;
  int airwayLegs = 0;
  for (const CityPair& pair : kRoutes) {
    const std::string name = std::string(pair.origin) + "_" + pair.destination + "_" + pair.routeId + ".Flp";
    const auto route = ReadRoute(folder + "/" + name);
    auto fault = [&](const std::string& text) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
      ++faults;
    };
    if (route.size() < 2) {
      fault("fewer than two waypoints");
      continue;
    }
    if (HasProcedures(sids, pair.origin) && !HasEnd(sids, pair.origin, route.front())) {
      fault(route.front().name + " ends no SID of " + pair.origin);
    }
    if (HasProcedures(stars, pair.destination) && !HasEnd(stars, pair.destination, route.back())) {
      fault(route.back().name + " starts no STAR of " + pair.destination);
    }
    for (size_t i = 1; i < route.size(); ++i) {
      ++legs;
      const Waypoint& a = route[i - 1];
      const Waypoint& b = route[i];
      if (b.airway == kDirect) continue;
      const int na = graph.Find(a.name, a.position);
      const int nb = graph.Find(b.name, b.position);
      if (na < 0 || nb < 0 || !graph.IsSegment(na, nb, b.airway)) {
        fault(a.name + " " + b.airway + " " + b.name + " is no airway segment");
      } else {
        ++airwayLegs;
      }
    }
  }
  std::printf("companyroutes: %d legs, %d along airways, %d faults\n", legs, airwayLegs, faults);
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: companyroutes <navdb folder> <output folder>\n"
                         "       companyroutes --check <navdb folder> <route folder>\n");
    return 2;
  }
  const std::string navdb = argv[check ? 2 : 1];
  const std::string folder = argv[check ? 3 : 2];
  AirwayGraph graph;
  if (!graph.Read(navdb + "/pssawy.dat")) {
    std::fprintf(stderr, "companyroutes: cannot read the airways in %s\n", navdb.c_str());
    return 1;
  }
  const auto sids = ReadProcedureEnds(navdb + "/pssSID.dat", true);
  const auto stars = ReadProcedureEnds(navdb + "/pssSTAR.dat", false);
  if (check) return CheckRoutes(graph, sids, stars, folder);

  WayPointManager database;
  CAirportManager airports;
  if (!database.ReadNavDataBase(navdb.c_str()) || !database.ReadFixDataBase((navdb + "/pssfix.dat").c_str()) ||
      !airports.ReadDataBase((navdb + "/PSSAPT.dat").c_str())) {
    std::fprintf(stderr, "companyroutes: cannot read the navigation database in %s\n", navdb.c_str());
    return 1;
  }
  const FixIds ids(database);
  for (const CityPair& pair : kRoutes) {
    AirportRecord from{}, to{};
    if (!airports.GetAirportByIcao(pair.origin, &from) || !airports.GetAirportByIcao(pair.destination, &to)) {
      std::fprintf(stderr, "companyroutes: %s or %s is not in the airport file\n", pair.origin, pair.destination);
      return 1;
    }
    const auto route =
        PlanRoute(graph, ids, sids, stars, pair, {from.latitude, from.longitude}, {to.latitude, to.longitude});
    if (route.size() < 2 || !WriteRoute(folder, pair, route)) {
      std::fprintf(stderr, "companyroutes: no route for %s-%s written into %s\n", pair.origin, pair.destination,
                   folder.c_str());
      return 1;
    }
    std::printf("%s_%s_%s: %zu waypoints\n", pair.origin, pair.destination, pair.routeId, route.size());
  }
  return 0;
}
