// The SID/STAR reader: header and runway matching, leg fields, the
// bearing/distance fix, duplicate legs, the limits, and every bundled
// procedure listed and inserted with its legs at their database positions.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fms/route/CFltPlanAccess.h"
#include "fms/route/CRouteManager.h"
#include "fms/route/CSidStarReader.h"
#include "lib/NavGeo.h"
#include "navdb/RunwayManager.h"
#include "navdb/Terrain.h"
#include "tests/support/Haversine.h"
#include "tests/support/RouteTestHost.h"

namespace {

// Feeds hand-written procedure text and the bundled data files to CSidStarReader, then compares
// the listed names, stored legs and inserted waypoints with expected values. Text tests build
// lines with Leg, hold the request in a Listing and mostly pass both through Read; stored legs are
// then fetched by section and leg position. Insertion tests go through CFltPlanAccess, whose own
// reader has to be filled before InsertSid or InsertStar is called. Expected bearing/distance
// fixes are recomputed here with ProjectPosition, taking kNm as metres per mile, and cross-checked
// with HaversineMetres.
constexpr double kNm = 1851.60413505;

// The request points into this object's own entries array, so use a Listing where it was built: a
// copy would still point at the array of the original.
struct Listing {
  ProcedureListRequest request{};
  std::array<ProcedureListEntry, 20> entries{};
  Listing(const char* airport, const char* runway, const std::string& file = "(text)") {
    // The request starts zeroed and each copy stops one byte short, so the strings stay terminated
    // and text that is too long is cut.
    std::strncpy(request.FileName, file.c_str(), sizeof request.FileName - 1);
    std::strncpy(request.Airport, airport, sizeof request.Airport - 1);
    std::strncpy(request.Runway, runway, sizeof request.Runway - 1);
    // Starting at -1 lets a later check for 0 show that the reader really wrote the count.
    request.Count = -1;
    request.Maximum = 20;
    request.Entries = entries.data();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // The second bound keeps the loop inside the array even if the reported count is too high; a
    // count still at -1 gives an empty list.
    for (int i = 0; i < request.Count && i < 20; ++i) names.emplace_back(entries[static_cast<size_t>(i)].Name);
    return names;
  }
};

// A leg line of 18 fields: fix, position, leg kind, bearing, course, distance, sign, altitude.
std::string Leg(const char* fix, double lat, double lon, const char* bearing = "090", double miles = 10.0,
                const char* sign = "", const char* altitude = "0", char kind = 'F') {
  std::ostringstream s;
  // Leg("BIG", 51.33, 0.03) gives "1,TF,0,BIG,51.33,0.03,FIX,,F,090,,,45.5,,10,,,0". The stream
  // keeps six significant digits, so a finer coordinate would be rounded. No newline is added;
  // callers append it.
  s << "1,TF,0," << fix << "," << lat << "," << lon << ",FIX,," << kind << "," << bearing << ",,,45.5,," << miles
    << ",," << sign << "," << altitude;
  return s.str();
}

bool Read(CSidStarReader& reader, const std::string& text, Listing& listing, bool star = false) {
  std::istringstream in(text);
  return reader.ReadProcedureStream(in, listing.request, star);
}

// The framework builds a new fixture for each test, so reader_ starts fresh every time, but
// several Read calls inside one test share it. A failed database load stops the test before its
// body runs.
class SidStarTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(RouteTestHost::LoadBundledDatabase()); }
  CSidStarReader reader_;
};

TEST(SidStarRunwayMatch, HeaderRunwayAgainstRequestedRunway) {
  struct Case {
    const char* header;
    const char* requested;
    bool matches;
  };
  // A requested runway without a side letter accepts any side, but the number needs its leading
  // zero: "27" fits RW27L while "9" does not fit RW09L. B in the header stands for L, R and C
  // alike, ALL fits in any letter case, and a trailing bracket is ignored.
  const Case cases[] = {{"RW27L", "27L", true}, {"RW27L", "27", true},    {"RW27L", "27R", false},
                        {"RW27L", "27r", false}, {"ALL]", "09L", true},   {"All", "36", true},
                        {"RW09B", "09L", true},  {"RW09B", "09R", true},  {"RW09b", "09C", true},
                        {"RW09L", "9", false},   {"RW09L", "RW09L", true}, {"RW18]", "18", true},
                        {"RW18]", "36", false},  {"RW07C", "07L", false}};
  for (const Case& c : cases)
    EXPECT_EQ(CSidStarReader::RunwayMatches(c.header, c.requested), c.matches) << c.header << " / " << c.requested;
}

TEST_F(SidStarTest, SectionsListedWithTransitionsBySubstringAirport) {
  // For airport "EGL" and runway 27L, two sections remain: CPT3J serves 27R, EGKK does not contain
  // "EGL", and SHORT has no runway part.
  const std::string text = "header line [ignored/A/RW27L]\n"
                           "[EGLL/DVR5J/RW27L/DVR]\n" + Leg("BIG", 51.33, 0.03) + "\n\n"
                           "[EGLL/CPT3J/RW27R]\n" + Leg("CPT", 51.49, -1.22) + "\n\n"
                           "[EGLL/ALL1A/ALL]\n" + Leg("OCK", 51.3, -0.45) + "\n\n"
                           "[EGKK/SFD1X/RW27L]\n" + Leg("SFD", 50.76, 0.12) + "\n\n"
                           "[EGLL/SHORT]\n";
  Listing l("EGL", "27L");
  ASSERT_TRUE(Read(reader_, text, l));
  EXPECT_EQ(l.request.Count, 2);
  EXPECT_EQ(l.Names(), (std::vector<std::string>{"DVR5J", "ALL1A"}));
  EXPECT_STREQ(l.entries[0].Transition, "DVR");
  EXPECT_STREQ(l.entries[1].Transition, "");

  Listing none("EGLL", "09R");
  EXPECT_TRUE(Read(reader_, text, none));  // ALL
  Listing other("LFPG", "27L");
  EXPECT_FALSE(Read(reader_, text, other));
  EXPECT_EQ(other.request.Count, 0);
  EXPECT_STREQ(reader_.GetErrorText(), "No Sid Found for LFPG and 27L");

  Listing missing("EGLL", "27L", testing::TempDir() + "/no_such_sid.dat");
  EXPECT_FALSE(reader_.ReadSidFile(missing.request));
  EXPECT_NE(std::string(reader_.GetErrorText()).find("no_such_sid.dat"), std::string::npos);
}

TEST_F(SidStarTest, LegFieldsAltitudesAndConstraints) {
  // Ten legs go in and seven stay. GGG is dropped because only its latitude is out of range; when
  // both coordinates are, as with 91 and 181, the reader computes a bearing/distance fix instead.
  // JJJ lies just inside both limits and stays.
  const std::string text = "x\n[EGLL/TEST1/ALL]\n" + Leg("AAA", 51.0, 0.5, "090", 10, "", "FL100") + "\n" +
                           Leg("BBB", 51.1, 0.6, "090", 10, "", "5000") + "\n" +
                           Leg(" C C C", 51.2, 0.7, "090", 10, "+", "5000") + "\n" +
                           Leg("DDD", 51.3, 0.8, "090", 10, "-", "FL80") + "\n" +
                           Leg("EEE", 51.4, 0.9, "090", 10, "+", "0") + "\n" +
                           Leg("FFF", 51.5, 1.0) + "\n" +
                           Leg("RW27L", 51.6, 1.1) + "\n" +                     // the runway: not kept
                           Leg("GGG", 91.0, 1.2) + "\n" +                       // one coordinate out of range
                           "1,TF,0,HHH,51.7,1.3,FIX,,F,090,,,45,,10,\n" +       // 16 fields
                           Leg("JJJ", 89.99, -179.99) + "\n";
  Listing l("EGLL", "27L");
  ASSERT_TRUE(Read(reader_, text, l));
  // A fatal check, because the loop below dereferences GetLeg for seven legs.
  ASSERT_EQ(reader_.GetLegCount(0), 7);
  struct Want {
    const char* fix;
    double altitude;
    int32_t constraint;
  };
  // Altitudes are stored in metres: FL100 is 10000 ft, times 0.3048 gives 3048. Without a sign, a
  // nonzero altitude means AT_ALT and zero means NO_CSTR, while a sign counts even at zero, as EEE
  // shows. The blanks in " C C C" are removed.
  const Want want[] = {{"AAA", 3048.0, AT_ALT},   {"BBB", 1524.0, AT_ALT},   {"CCC", 1524.0, ABOVE_ALT},
                       {"DDD", 2438.4, BELOW_ALT}, {"EEE", 0.0, ABOVE_ALT}, {"FFF", 0.0, NO_CSTR},
                       {"JJJ", 0.0, NO_CSTR}};
  for (int j = 0; j < 7; ++j) {
    const ProcedureLeg* leg = reader_.GetLeg(0, j);
    EXPECT_STREQ(leg->FixId, want[j].fix);
    EXPECT_NEAR(leg->Altitude, want[j].altitude, 1e-6) << want[j].fix;
    EXPECT_EQ(leg->Constraint, want[j].constraint) << want[j].fix;
    EXPECT_DOUBLE_EQ(leg->Field13, 45.5);
  }
  EXPECT_DOUBLE_EQ(reader_.GetLeg(0, 6)->Latitude, 89.99);
}

TEST_F(SidStarTest, BearingDistanceFixFromTheRunwayEnd) {
  const std::string text = "x\n[EGLL/BD1/RW27L]\n" + Leg("X", 91, 181, "270", 12.4) + "\n" +
                           Leg("Y", 91, 181, "045", 0.2) + "\n" + Leg("Z", 91, 181, "180", 60) + "\n" +
                           Leg("ZERO", 91, 181, "0", 10) + "\n";
  Listing l("EGLL", "27L");
  ASSERT_TRUE(Read(reader_, text, l));
  // The start point is the far end of runway 27L: its threshold moved along the course by its length.
  CRunwayManager runways;
  RunwayRecord r{};
  ASSERT_TRUE(runways.GetRunway(runways.FindRunway("EGLL27L"), &r));
  GeoPosition end;
  // GeoPosition takes longitude before latitude, the reverse of Leg and HaversineMetres.
  ASSERT_TRUE(ProjectPosition(GeoPosition{r.longitude, r.latitude, 0.0}, r.course, r.length, end));
  EXPECT_NEAR(reader_.GetStartPoint().latitude, end.latitude, 1e-9);
  EXPECT_NEAR(HaversineMetres(r.latitude, r.longitude, end.latitude, end.longitude), r.length, 0.01 * r.length);

  ASSERT_EQ(reader_.GetLegCount(0), 3);  // a bearing of 0 makes no fix
  Terrain terrain;
  GeoPosition previous = end;
  const double miles[] = {12.4, 0.2, 60.0};
  const double bearings[] = {270.0, 45.0, 180.0};
  // The flown distance is held between 1000 m and 100000 m: 0.2 miles is about 370 m and is
  // raised, 60 miles is about 111 km and is cut.
  const double metres[] = {12.4 * kNm, 1000.0, 100000.0};
  // Names use the bearing in three digits and the whole miles from the text, so 12.4 becomes D12.
  // The third leg is named D60 although it is flown shorter.
  const char* names[] = {"270D12", "045D0", "180D60"};
  for (int j = 0; j < 3; ++j) {
    const ProcedureLeg* leg = reader_.GetLeg(0, j);
    GeoPosition want;
    // The bearing in the text is magnetic, so the variation at the point where the leg starts is
    // added before projecting, and the sum is wrapped back into one turn.
    const double course = WrapAngle360(bearings[j] + terrain.GetMagVar(previous.latitude, previous.longitude));
    ASSERT_TRUE(ProjectPosition(previous, course, metres[j], want));
    EXPECT_NEAR(leg->Latitude, want.latitude, 1e-9) << j;
    EXPECT_NEAR(leg->Longitude, want.longitude, 1e-9) << j;
    EXPECT_NEAR(HaversineMetres(previous.latitude, previous.longitude, leg->Latitude, leg->Longitude), metres[j],
                0.005 * metres[j])
        << miles[j];
    EXPECT_STREQ(leg->FixId, names[j]);
    // For a computed fix this field holds the leg's bearing, not the 45.5 that Leg writes into the
    // text.
    EXPECT_DOUBLE_EQ(leg->Field13, bearings[j]);
    // Legs are chained: each fix is projected from the one before it, and only the first starts at
    // the runway end.
    previous = GeoPosition{leg->Longitude, leg->Latitude, 0.0};
  }
  // No start point (runway not in the table): a bearing/distance leg cannot be placed.
  Listing unknown("EGLL", "05");
  const std::string all = "x\n[EGLL/BD2/ALL]\n" + Leg("X", 91, 181, "270", 12) + "\n" + Leg("K", 51, 0) + "\n";
  ASSERT_TRUE(Read(reader_, all, unknown));
  ASSERT_EQ(reader_.GetLegCount(0), 1);
  EXPECT_STREQ(reader_.GetLeg(0, 0)->FixId, "K");
}

// A distance no int holds is flown limited and named by that distance.
TEST_F(SidStarTest, AHugeBearingDistanceIsNamedByTheLimitedDistance) {
  // Unlike the 60-mile leg above, which keeps its own figure, these take their names from the
  // limited distance: 100000 / 1851.6 is 54.0, and 1000 / 1851.6 is 0.54, cut to 0. A negative
  // distance is raised to the lower limit.
  const std::string text = "x\n[EGLL/BD1/RW27L]\n" + Leg("X", 91, 181, "270", 1.0e49) + "\n" +
                           Leg("Y", 91, 181, "090", -3.0e12) + "\n";
  Listing l("EGLL", "27L");
  ASSERT_TRUE(Read(reader_, text, l));
  ASSERT_EQ(reader_.GetLegCount(0), 2);
  EXPECT_STREQ(reader_.GetLeg(0, 0)->FixId, "270D54");  // 100 km in the units header's miles (1851.6 m)
  EXPECT_STREQ(reader_.GetLeg(0, 1)->FixId, "090D0");   // 1 km
}

TEST_F(SidStarTest, LimitsOfTwentySectionsAndTenLegs) {
  std::string text = "x\n";
  // One section and one leg beyond each limit: P20 and every F10 are left out, yet the read still
  // succeeds.
  for (int p = 0; p < 21; ++p) {
    text += "[EGLL/P" + std::to_string(p) + "/ALL]\n";
    for (int j = 0; j < 11; ++j) text += Leg(("F" + std::to_string(j)).c_str(), 50.0 + 0.01 * j, 1.0) + "\n";
    text += "\n";
  }
  Listing l("EGLL", "27L");
  ASSERT_TRUE(Read(reader_, text, l));
  EXPECT_EQ(l.request.Count, 20);
  EXPECT_EQ(l.Names().back(), "P19");
  EXPECT_EQ(reader_.GetLegCount(19), 10);
  EXPECT_STREQ(reader_.GetLeg(19, 9)->FixId, "F9");
}

TEST_F(SidStarTest, DuplicateLegsDroppedOnInsertion) {
  RouteTestHost host;
  ASSERT_TRUE(host.ok()) << host.error();
  CRouteManager& route = host.Route(RouteTestHost::kAct);
  host.BuildOriginDestination(RouteTestHost::kAct, "EGLL", "LFPG");
  // BBB comes first without and then with a constraint, CCC comes twice unchanged, and RRR has leg
  // kind R, which yields no waypoint.
  const std::string text = "x\n[EGLL/DUP1/ALL]\n" + Leg("AAA", 51.0, 0.1) + "\n" + Leg("BBB", 51.1, 0.2) + "\n" +
                           Leg("BBB", 51.1, 0.2, "090", 0, "+", "4000") + "\n" + Leg("CCC", 51.2, 0.3) + "\n" +
                           Leg("CCC", 51.2, 0.3) + "\n" + Leg("RRR", 51.3, 0.4, "090", 5, "", "0", 'R') + "\n";
  CFltPlanAccess access;
  Listing l("EGLL", "27L");
  std::istringstream in(text);
  // The text goes into the reader owned by access, since InsertSid works from that one and not
  // from the fixture's reader_.
  ASSERT_TRUE(access.SidStarReader().ReadProcedureStream(in, l.request, false));
  EXPECT_FALSE(access.InsertSid(1, route));  // not a procedure read
  ASSERT_TRUE(access.InsertSid(0, route));
  std::vector<std::string> names;
  for (int i = 0; i < route.GetNumberOfWayPoints(); ++i) {
    CWayPoint* w = route.GetWayPoint(i);
    if (w->GetType() == TEMP_SID_WAYPOINT) names.emplace_back(w->GetName());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"AAA", "BBB", "CCC"}));
  // Position 2 relies on a single waypoint, the origin, standing ahead of AAA.
  const CWayPoint* bbb = route.GetWayPoint(2);
  EXPECT_EQ(bbb->GetAltConstraint(), ABOVE_ALT);  // the constrained one of the pair stays
  EXPECT_EQ(bbb->GetIndex(), CSidStarReader::kProcedureLegIndex);
}

// ---- The bundled procedure files ----------------------------------------------

std::map<std::string, std::set<std::string>> Sections(const std::string& path) {
  // Parses the headers separately from the reader, so its result can serve as the expected list.
  // The set merges a procedure that is repeated for several runways.
  std::map<std::string, std::set<std::string>> byAirport;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find("not for navigation"), std::string::npos) << path;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '[') continue;
    // In "[EGLL/DVR5J/RW27L/DVR]" the slashes are at 5 and 11, giving airport EGLL and name DVR5J.
    const size_t a = line.find('/'), b = line.find('/', a + 1);
    byAirport[line.substr(1, a - 1)].insert(line.substr(a + 1, b - a - 1));
  }
  return byAirport;
}

std::vector<std::string> RunwaysOf(const std::string& airport) {
  std::vector<std::string> idents;
  std::ifstream in(RouteTestHost::NavDataDirectory() + "/pssrwy.dat");
  std::string line;
  while (std::getline(in, line)) {
    // Comparing five characters assumes a four-letter airport code plus its comma; the runway is
    // the text up to the next comma.
    if (line.compare(0, 5, airport + ",") == 0) idents.push_back(line.substr(5, line.find(',', 5) - 5));
  }
  return idents;
}

bool DatabasePosition(CRouteManager& route, const std::string& name, double* lat, double* lon) {
  // Fixes are tried before stations, so a name found in both resolves to the fix. On failure the
  // outputs are left untouched.
  int32_t id = RouteTestHost::FixIndex(name.c_str());
  if (id < 0) id = RouteTestHost::StationIndex(name.c_str());
  NavAidRecord item{};
  if (id < 0 || !route.GetDataBaseItem(id, &item)) return false;
  *lat = item.latitude;
  *lon = item.longitude;
  return true;
}

void CheckBundled(bool star) {
  const std::string file = RouteTestHost::NavDataDirectory() + (star ? "/pssSTAR.dat" : "/pssSID.dat");
  const auto sections = Sections(file);
  ASSERT_GE(sections.size(), 4u);
  RouteTestHost host;
  ASSERT_TRUE(host.ok()) << host.error();
  CRouteManager& route = host.Route(RouteTestHost::kAct);
  for (const auto& [airport, names] : sections) {
    std::set<std::string> listed;
    const std::vector<std::string> runways = RunwaysOf(airport);
    ASSERT_FALSE(runways.empty()) << airport;
    for (const std::string& runway : runways) {
      // A new access object for each runway; the index p passed to the insert call refers to the
      // list just read into it.
      CFltPlanAccess access;
      Listing l(airport.c_str(), runway.c_str(), file);
      ASSERT_TRUE(star ? access.GetStarList(l.request) : access.GetSidList(l.request)) << airport << runway;
      for (int p = 0; p < l.request.Count; ++p) {
        std::string name = l.entries[static_cast<size_t>(p)].Name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        listed.insert(name);
        // Removes the previous procedure's waypoints, which would otherwise be counted and checked
        // again.
        route.ClearFlightPlan();
        // The opposite end of the route must differ from the airport under test, which is the
        // origin for a SID and the destination for a STAR.
        const char* other = airport == "LFPG" ? "EGLL" : "LFPG";
        host.BuildOriginDestination(RouteTestHost::kAct, star ? other : airport.c_str(),
                                    star ? airport.c_str() : other);
        const int before = route.GetNumberOfWayPoints();
        ASSERT_TRUE(star ? access.InsertStar(p, route) : access.InsertSid(p, route));
        const CSidStarReader& reader = access.SidStarReader();
        int kept = 0;
        // Counted after insertion, leaving out legs flagged Skip; the route must have grown by at
        // least this many waypoints.
        for (int j = 0; j < reader.GetLegCount(p); ++j) kept += reader.GetLeg(p, j)->Skip ? 0 : 1;
        EXPECT_GT(kept, 0);
        EXPECT_GE(route.GetNumberOfWayPoints(), before + kept) << airport << runway << name;
        for (int i = 0; i < route.GetNumberOfWayPoints(); ++i) {
          CWayPoint* w = route.GetWayPoint(i);
          if (w->GetType() != (star ? TEMP_STAR_WAYPOINT : TEMP_SID_WAYPOINT)) continue;
          double lat = 0, lon = 0;
          const std::string fix = w->GetName();
          // Computed fixes such as 270D12 start with a digit and contain a D; they are passed over
          // because their position comes from a projection, not the database.
          if (fix.find('D') != std::string::npos && std::isdigit(static_cast<unsigned char>(fix[0]))) continue;
          ASSERT_TRUE(DatabasePosition(route, fix, &lat, &lon)) << fix;
          EXPECT_NEAR(w->GetLatitude(), lat, 1e-6) << fix;
          EXPECT_NEAR(w->GetLongitude(), lon, 1e-6) << fix;
        }
      }
    }
    // Compared only after all runways, since one runway may list just some of the airport's
    // procedures. A name missing from every runway's list, or one not in the file, fails here.
    EXPECT_EQ(listed, names) << airport;
  }
}

TEST_F(SidStarTest, EveryBundledSidListsAndInserts) { CheckBundled(false); }
TEST_F(SidStarTest, EveryBundledStarListsAndInserts) { CheckBundled(true); }

}  // namespace
