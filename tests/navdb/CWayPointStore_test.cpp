/*
 * Checks how a waypoint is written to and read back from lines of the flight-state file, and how
 * it passes data on to another waypoint. The usual path is to fill a CWayPoint, capture what
 * StoreLine or StoreEndLine writes with StoredLines, strip the key with ValueOf, and feed the
 * value to RestoreFromLine on a fresh object, which must then store the same text. A hold adds a
 * second line, read by RestoreHoldFromLine after the waypoint line because it works with the
 * altitude and speed restored there. Further tests cover damaged values, null files, the debug
 * line and inheritance.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lib/SettingsFileClass.h"
#include "navdb/CWayPoint.h"
#include "tests/navdb/NavdbTestFiles.h"

namespace {

// Metres per second in one knot; speeds in the waypoint and in its lines are in metres per second.
constexpr double kKnot = 0.5144456333854638;

// Writes what store does into a real settings file and returns the lines.
std::vector<std::string> StoredLines(const std::function<void(SettingsFileClass*)>& store) {
  const std::string path = TestFilePath("state.txt");
  {
    // The inner scope destroys the writer before the file is read, so the text below is complete.
    SettingsFileClass file(path.c_str(), SettingsFileClass::kModeWrite);
    store(&file);
  }
  const std::string text = ReadWholeFile(path);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // Each entry keeps its new-line, so tests can check line ends too. Text that ends in a
    // new-line adds no empty last entry, and a last line without one is kept whole.
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// "KEY = value\n" -> value without the new-line.
std::string ValueOf(const std::string& line) {
  // The line must contain the separator; the value starts three characters after the match.
  const size_t eq = line.find(" = ");
  std::string value = line.substr(eq + 3);
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// Splits at each bar and keeps empty fields, so positions stay fixed: "1||HLD" gives "1", "" and
// "HLD". The result has one field more than there are bars, and an empty value gives one empty
// field.
std::vector<std::string> Fields(const std::string& value) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = value.find('|', start);
    fields.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return fields;
    start = bar + 1;
  }
}

void SetRunwayBlock(CWayPoint& wp, double thresholdLat, double thresholdLon, double endLat, double endLon) {
  // Works on a copy of the whole record, so the other members go back in with the values they have
  // now.
  waypoint r = wp.Record();
  r.Block.Runway[kRunwayThresholdLatitude] = thresholdLat;
  r.Block.Runway[kRunwayThresholdLongitude] = thresholdLon;
  r.Block.Runway[kRunwayEndLatitude] = endLat;
  r.Block.Runway[kRunwayEndLongitude] = endLon;
  wp.SetWayPointData(&r);
}

// A waypoint of each kind the flight-state file holds.
struct KindCase {
  const char* name;
  int32_t type;
  // Used only when altitude is above zero; otherwise the waypoint keeps the NO_CSTR of its record.
  wpt_alt_constraint kind;
  double altitude;
  // Picks a runway name with no airway and database index 0, and fills in the threshold and runway
  // end.
  bool runway;
  // Stores through StoreEndLine under the key ENDWPT instead of the numbered WAYPOINT key.
  bool end;
};

// Loads the record first and then goes through the setters, so the later calls replace what the
// record held: the phase starts as cruise and ends as climb for a SID waypoint or descent for the
// others.
void Build(const KindCase& c, CWayPoint& wp) {
  waypoint r{};
  r.Type = c.type;
  std::strcpy(r.Name, c.runway ? "EDDF25C" : "KOPAG");
  std::strcpy(r.Airway, c.runway ? "" : "UL607");
  r.Latitude = 50.0337;
  r.Longitude = 8.5706;
  r.DataBaseIndex = c.runway ? 0 : 20345;
  r.Phase = POF_CRUISE;
  r.AltConstraint = NO_CSTR;
  wp.SetWayPointData(&r);
  if (c.runway) SetRunwayBlock(wp, 50.0327, 8.5869, 50.0447, 8.5345);
  wp.SetPhase(c.type == SID_WAYPOINT ? POF_CLIMB : POF_DESCENT);
  if (c.altitude > 0.0) wp.SetTgtAlt(c.altitude, c.kind);
  wp.SetTgtCasUnlimited(250.0 * kKnot);
}

// Uses the fixed number 4, so the lines of the original and of the restored waypoint can be
// compared whole.
std::vector<std::string> Store(CWayPoint& wp, const KindCase& c) {
  return StoredLines([&](SettingsFileClass* f) {
    if (c.end) {
      wp.StoreEndLine(f);
    } else {
      wp.StoreLine(4, f);
    }
  });
}

class SavedStateRoundTrip : public testing::TestWithParam<KindCase> {};

TEST_P(SavedStateRoundTrip, RestoredWayPointStoresTheSameLine) {
  const KindCase& c = GetParam();
  CWayPoint original;
  Build(c, original);
  const std::vector<std::string> lines = Store(original, c);
  ASSERT_EQ(1u, lines.size());
  // The 1 that opens the value is its version; a value that opens with 2 is not restored, as a
  // later test shows.
  EXPECT_EQ(0u, lines[0].find(c.end ? "ENDWPT = 1|" : "WAYPOINT4 = 1|"));

  CWayPoint restored;
  restored.RestoreFromLine(ValueOf(lines[0]).c_str());
  EXPECT_TRUE(restored.IsDataSet());
  EXPECT_EQ(c.type, restored.GetType());
  EXPECT_EQ(original.GetAltConstraint(), restored.GetAltConstraint());
  EXPECT_EQ(original.GetPhase(), restored.GetPhase());
  EXPECT_STREQ(original.GetName(), restored.GetName());
  // The positions used here have at most six decimals, as many as the line holds, so they come
  // back exactly.
  EXPECT_DOUBLE_EQ(50.0337, restored.GetLatitude());
  EXPECT_DOUBLE_EQ(8.5706, restored.GetEnteredLongitude(true));
  EXPECT_EQ(original.GetIndex(), restored.GetIndex());
  EXPECT_DOUBLE_EQ(original.GetTgtAlt(), restored.GetTgtAlt());
  // 250 knots is 128.61140834... m/s and is cut to six decimals in the line, so the speed returns
  // only to within 1e-6.
  EXPECT_NEAR(original.GetTgtIASSpd(), restored.GetTgtIASSpd(), 1e-6);
  // Runway kinds use the last four fields for the threshold and runway end, other kinds use the
  // first of them for the constraint altitude, so each branch checks its own reading.
  if (c.runway) {
    const double* rwy = restored.Record().Block.Runway;
    EXPECT_DOUBLE_EQ(50.0327, rwy[kRunwayThresholdLatitude]);
    EXPECT_DOUBLE_EQ(8.5869, rwy[kRunwayThresholdLongitude]);
    EXPECT_DOUBLE_EQ(50.0447, rwy[kRunwayEndLatitude]);
    EXPECT_DOUBLE_EQ(8.5345, rwy[kRunwayEndLongitude]);
  } else if (c.kind >= ABOVE_ALT && c.kind <= BELOW_ALT) {
    EXPECT_DOUBLE_EQ(original.GetCstrAlt(), restored.GetCstrAlt());
  }

  // Storing again and comparing whole lines also catches a change in a field that has no check of
  // its own above.
  EXPECT_EQ(lines, Store(restored, c));
}

// Altitudes are whole metres because a restore drops the fraction: 1524.8 would come back as 1524
// and the second line would differ from the first. The cases with altitude 0 leave out the target
// altitude altogether.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SavedStateRoundTrip,
    testing::Values(KindCase{"StandardAtAlt", STANDARD_WAYPOINT, AT_ALT, 3000.0, false, false},
                    KindCase{"SidAbove", SID_WAYPOINT, ABOVE_ALT, 1524.0, false, false},
                    KindCase{"StarBelow", STAR_WAYPOINT, BELOW_ALT, 3657.0, false, false},
                    KindCase{"TopOfDescent", TOD_WAYPOINT, NO_CSTR, 0.0, false, false},
                    KindCase{"LatLonPoint", TEMPORAY_WAYPOINT, NO_CSTR, 9000.0, false, false},
                    KindCase{"DepartureRunway", RUNWAY_WAYPOINT, NO_CSTR, 0.0, true, false},
                    KindCase{"ArrivalRunwayAtAlt", END_RWY_WAYPOINT, AT_ALT, 600.0, true, false},
                    KindCase{"EndWayPoint", END_WAYPOINT, NO_CSTR, 0.0, false, true},
                    KindCase{"EndWayPointOnRunway", END_RWY_WAYPOINT, NO_CSTR, 0.0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedStateLines, WayPointLineFormat) {
  CWayPoint wp;
  waypoint r{};
  r.Type = STANDARD_WAYPOINT;
  std::strcpy(r.Name, "ABBEY");
  std::strcpy(r.Airway, "UL9");
  r.Latitude = 51.5;
  r.Longitude = -0.25;
  r.DataBaseIndex = 20017;
  wp.SetWayPointData(&r);
  wp.SetPhase(POF_CLIMB);
  wp.SetTgtAlt(3000.0, AT_ALT);
  const auto lines = StoredLines([&](SettingsFileClass* f) { wp.StoreLine(3, f); });
  ASSERT_EQ(1u, lines.size());
  // Counted from 0, the fields are version, airway, name, latitude, longitude, type, constraint,
  // phase, target altitude, target speed, database index and constraint altitude, then three that
  // stay zero for a waypoint that is no runway. Types, constraints and phases are written as enum
  // numbers, so renumbering those enums would change the meaning of files already saved.
  EXPECT_EQ("WAYPOINT3 = 1|UL9|ABBEY|51.500000|-0.250000|6|3|2|3000.000000|0.000000|20017|3000.000000|"
            "0.000000|0.000000|0.000000\n",
            lines[0]);
}

TEST(SavedStateLines, RunwayLinesCarryTheThresholdInField11) {
  CWayPoint wp;
  waypoint r{};
  std::strcpy(r.Name, "EGLL27L");
  wp.SetWayPointData(&r);
  SetRunwayBlock(wp, 51.4775, -0.4346, 51.4647, -0.4822);
  wp.SetType(RUNWAY_WAYPOINT);
  // The constraint altitude of 25 m shows up only as the target altitude in field 8, since field
  // 11 belongs to the threshold latitude.
  wp.SetTgtAlt(25.0, AT_ALT);
  const auto lines = StoredLines([&](SettingsFileClass* f) {
    wp.StoreLine(0, f);
    wp.StoreEndLine(f);
  });
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("WAYPOINT0 = 1||EGLL27L|0.000000|0.000000|8|3|2|25.000000|0.000000|0|51.477500|-0.434600|"
            "51.464700|-0.482200\n",
            lines[0]);
  EXPECT_EQ(0u, lines[1].find("ENDWPT = 1||EGLL27L|"));
  // The new-line in the searched text proves that these four numbers are the last fields of the
  // line.
  EXPECT_NE(std::string::npos, lines[1].find("|51.477500|-0.434600|51.464700|-0.482200\n"));
}

TEST(SavedStateLines, RestoredRunwayKeepsItsThresholdOutOfTheConstraint) {
  // A runway waypoint with an AT constraint stores its threshold latitude in
  // field 11; taking it back as a constraint altitude of 51 m would be wrong.
  CWayPoint wp;
  wp.RestoreFromLine("1||EGLL27L|51.477500|-0.434600|8|3|1|25.000000|0.000000|0|51.477500|-0.434600|"
                     "51.464700|-0.482200");
  EXPECT_EQ(RUNWAY_WAYPOINT, wp.GetType());
  EXPECT_EQ(AT_ALT, wp.GetAltConstraint());
  EXPECT_DOUBLE_EQ(25.0, wp.GetCstrAlt());  // from the target altitude, not field 11
  EXPECT_DOUBLE_EQ(51.4775, wp.Record().Block.Runway[kRunwayThresholdLatitude]);

  CWayPoint fix;
  // The counterpart for an ordinary fix: the target altitude is 0, so the 3000 m can only have
  // come from field 11.
  fix.RestoreFromLine("1|UL9|ABBEY|51.500000|-0.250000|6|3|2|0.000000|0.000000|20017|3000.000000|0|0|0");
  EXPECT_DOUBLE_EQ(3000.0, fix.GetCstrAlt());
  // Field 11 must not also land in the runway block, where 3000 would be read as a latitude.
  EXPECT_DOUBLE_EQ(0.0, fix.Record().Block.Runway[kRunwayThresholdLatitude]);
}

TEST(SavedStateLines, RestoreReadsWholeMetresAndSkipsOtherVersions) {
  CWayPoint wp;
  wp.RestoreFromLine("1|UL9|ABBEY|51.5|-0.25|6|5|2|1524.800000|0|20017|0|0|0|0");
  // The fraction is cut, not rounded: 1524.8 becomes 1524, where rounding would give 1525.
  EXPECT_DOUBLE_EQ(1524.0, wp.GetTgtAlt());
  EXPECT_EQ(1, wp.Record().TgtEntered);

  CWayPoint zero;
  zero.RestoreFromLine("1|UL9|ABBEY|51.5|-0.25|6|5|2|0.000000|0|20017|0|0|0|0");
  EXPECT_DOUBLE_EQ(0.0, zero.GetTgtAlt());
  // An altitude of zero counts as none entered, so the flag stays clear.
  EXPECT_EQ(0, zero.Record().TgtEntered);

  CWayPoint later;
  // Another version is skipped whole, so the checks below see the values of a fresh waypoint.
  later.RestoreFromLine("2|UL9|ABBEY|51.5|-0.25|6|5|2|1524.8|0|20017|0|0|0|0");
  EXPECT_FALSE(later.IsDataSet());
  EXPECT_EQ(SID_WAYPOINT, later.GetType());
  EXPECT_STREQ("", later.GetName());
}

TEST(SavedStateLines, MalformedValuesSetOnlyWhatTheyHold) {
  CWayPoint wp;
  // The value ends after the latitude; the fields that are absent leave their members as they
  // were.
  wp.RestoreFromLine("1|UL9|ABBEY|51.5");
  EXPECT_TRUE(wp.IsDataSet());
  EXPECT_STREQ("ABBEY", wp.GetName());
  EXPECT_DOUBLE_EQ(51.5, wp.GetLatitude());
  EXPECT_DOUBLE_EQ(0.0, wp.GetLongitude());
  EXPECT_EQ(SID_WAYPOINT, wp.GetType());

  CWayPoint noName;
  // An empty name keeps the waypoint from counting as set, although the fields around it are still
  // read.
  noName.RestoreFromLine("1|UL9||51.5|-0.25|zz|6|2|abc");
  EXPECT_FALSE(noName.IsDataSet());
  EXPECT_EQ(0, noName.GetType());  // "zz" reads as 0
  EXPECT_DOUBLE_EQ(51.5, noName.GetLatitude());

  CWayPoint empty;
  // Neither an empty value nor a null pointer may change anything.
  empty.RestoreFromLine("");
  empty.RestoreFromLine(nullptr);
  EXPECT_FALSE(empty.IsDataSet());

  // A value far past the line limit is cut, never overrun.
  const std::string huge = "1|" + std::string(5000, 'A');
  CWayPoint big;
  big.RestoreFromLine(huge.c_str());
  EXPECT_STREQ("", big.GetName());
}

// Bad saved-state values: a position that is no number in range refuses the
// whole value with the reason (no waypoint at latitude 95 or at 0 from a
// text); other damage sets only what the value holds.
struct BadStateCase {
  const char* name;
  std::string value;
  bool restored;
  const char* reason;  // in the error text when refused
  double latitude;
};

class BadSavedState : public testing::TestWithParam<BadStateCase> {};

TEST_P(BadSavedState, RestoresOnlyASoundPosition) {
  const BadStateCase& c = GetParam();
  CWayPoint wp;
  wp.RestoreFromLine(c.value.c_str());
  EXPECT_EQ(wp.IsDataSet(), c.restored);
  // Both coordinates have to pass before either is kept: with longitude 200 the good latitude of
  // 51.5 is dropped as well and this reads 0.
  EXPECT_DOUBLE_EQ(wp.GetLatitude(), c.latitude);
  if (c.restored) {
    EXPECT_STREQ(wp.GetName(), "ABBEY");
    // A value that is accepted leaves no message, even when it is cut short.
    EXPECT_EQ(wp.GetMessage(), "");
  } else {
    EXPECT_STREQ(wp.GetName(), "");
    EXPECT_NE(wp.GetMessage().find(c.reason), std::string::npos) << wp.GetMessage();
    EXPECT_NE(wp.GetMessage().find("CWayPoint::RestoreFromLine"), std::string::npos);
  }
}

// Fields 5 to 14 of a good value, so that the position alone decides those cases. It has to stay
// above kBadStates, whose initialiser reads it and runs in order of definition.
const std::string kStateTail = "|6|3|2|3000.000000|0.000000|20017|0|0|0|0";
// A position that is absent is accepted and stays 0, while one that is present but empty is
// refused. "-0.2" cut from "-0.25" is still a number in range, so it passes. The very long run of
// digits comes after the position and must not disturb it.
const BadStateCase kBadStates[] = {
    {"TruncatedValue", "1|UL9|ABBEY|51.5|-0.2", true, "", 51.5},
    {"CrLfLineEnd", "1|UL9|ABBEY|51.500000|-0.250000" + kStateTail + "\r\n", true, "", 51.5},
    {"MissingPosition", "1|UL9|ABBEY", true, "", 0.0},
    {"Latitude95", "1|UL9|ABBEY|95.0|-0.25" + kStateTail, false, "Latitude is not a number from -90 to 90", 0.0},
    {"Longitude200", "1|UL9|ABBEY|51.5|200.0" + kStateTail, false, "Longitude is not a number from -180 to 180", 0.0},
    {"LatitudeN5x", "1|UL9|ABBEY|N5x|-0.25" + kStateTail, false, "Latitude is not a number", 0.0},
    {"EmptyLatitude", "1|UL9|ABBEY||-0.25" + kStateTail, false, "Latitude is not a number", 0.0},
    {"NotANumberLongitude", "1|UL9|ABBEY|51.5|nan" + kStateTail, false, "Longitude is not a number", 0.0},
    {"HundredThousandCharacters", "1|UL9|ABBEY|51.5|-0.25|" + std::string(100000, '7'), true, "", 51.5},
};

INSTANTIATE_TEST_SUITE_P(Values, BadSavedState, testing::ValuesIn(kBadStates),
                         [](const testing::TestParamInfo<BadStateCase>& info) { return info.param.name; });

// The fixed 60 s is also the leg time a restored hold gets at 4000 m and at 4267.2 m, so a pattern
// built here can survive a round trip at such altitudes.
hold_record HoldAt(double lat, double lon, double course, double speed) {
  hold_record h{};
  h.InboundCourse = course;
  h.LegTime = 60.0;
  h.Speed = speed;
  h.Latitude = lat;
  h.Longitude = lon;
  std::strcpy(h.Name, "HLD");
  return h;
}

TEST(SavedStateLines, HoldWayPointWritesTwoLines) {
  CWayPoint wp;
  waypoint r{};
  r.Type = HOLD_WAYPOINT;
  std::strcpy(r.Name, "HLD");
  r.Latitude = 10.0;
  r.Longitude = 20.0;
  r.DataBaseIndex = 20001;
  r.AltConstraint = NO_CSTR;
  r.Phase = POF_UNKNOWN;
  wp.SetWayPointData(&r);
  wp.SetTgtAlt(4572.0);
  // Speed 0 gives the smallest radius, the 250 m margin, which makes field 16 easy to foresee.
  wp.SetHoldPattern(HoldAt(10.0, 20.0, 0.0, 0.0));
  wp.SetHoldStatus(2);
  const auto lines = StoredLines([&](SettingsFileClass* f) { wp.StoreLine(2, f); });
  ASSERT_EQ(2u, lines.size());
  // The waypoint line of a hold stops after the database index, with 11 fields instead of 15.
  EXPECT_EQ("WAYPOINT2 = 1||HLD|10.000000|20.000000|1|5|6|4572.000000|0.000000|20001\n", lines[0]);
  ASSERT_EQ(0u, lines[1].find("HOLD2 = HLD|"));
  const std::vector<std::string> f = Fields(ValueOf(lines[1]));
  ASSERT_EQ(18u, f.size());
  EXPECT_EQ("HLD", f[0]);
  // Leg point 0 (the fix), then outer point 0 (two radii east), then turn
  // centre 0 (one radius east), then the side letter.
  EXPECT_EQ("10.000000", f[1]);
  EXPECT_EQ("20.000000", f[2]);
  // Longitudes are written with six decimals, so the two offsets can only agree to within the
  // rounding of the text, hence the 1e-5 below.
  const double outerEast = std::stod(f[4]) - 20.0;
  const double centreEast = std::stod(f[6]) - 20.0;
  EXPECT_GT(centreEast, 0.0);
  EXPECT_NEAR(2.0 * centreEast, outerEast, 1e-5);
  EXPECT_EQ("R", f[7]);
  // Counted from 0, field 14 is the display flag, 15 the inbound course, 16 the turn radius and 17
  // the hold status.
  EXPECT_EQ("0", f[14]);
  EXPECT_EQ("0.000000", f[15]);
  EXPECT_EQ("250.000000", f[16]);
  EXPECT_EQ("2", f[17]);
}

TEST(SavedStateLines, HoldWithoutAPatternStillWritesAWholeLine) {
  // A hold waypoint whose pattern was never computed has no side letter; the
  // line must not be cut at a zero byte.
  CWayPoint wp;
  waypoint r{};
  r.Type = TEMP_HOLD_WAYPOINT;
  std::strcpy(r.Name, "HLD");
  wp.SetWayPointData(&r);
  const auto lines = StoredLines([&](SettingsFileClass* f) { wp.StoreLine(1, f); });
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(std::string::npos, lines[1].find('\0'));
  const std::vector<std::string> f = Fields(ValueOf(lines[1]));
  // The count matters because RestoreHoldFromLine takes nothing from a line with fewer than 18
  // fields.
  ASSERT_EQ(18u, f.size());
  // With no side letter to write, the line falls back to a right-hand pattern.
  EXPECT_EQ("R", f[7]);
}

TEST(SavedStateLines, HoldRoundTripRecomputesThePattern) {
  CWayPoint wp;
  wp.RestoreFromLine("1||HLD|47.000000|11.000000|1|5|3|4000.000000|110.000000|0");
  // The speed of 110 m/s matches the target speed in the waypoint line. A restored hold is
  // computed from that target speed, so a different value here would give another radius.
  wp.SetHoldPattern(HoldAt(47.0, 11.0, 263.0, 110.0));
  wp.SetHoldStatus(1);
  const auto lines = StoredLines([&](SettingsFileClass* f) { wp.StoreLine(7, f); });
  ASSERT_EQ(2u, lines.size());

  CWayPoint restored;
  // The waypoint line has to come first: it supplies the altitude that picks the leg time and the
  // speed that sets the leg length.
  restored.RestoreFromLine(ValueOf(lines[0]).c_str());
  // Filled beforehand, so the check below proves that the name was written and ended with a zero
  // byte.
  char name[20] = "xxxxxxxx";
  restored.RestoreHoldFromLine(ValueOf(lines[1]).c_str(), name, sizeof(name));
  EXPECT_STREQ("HLD", name);
  EXPECT_EQ(263, restored.GetHoldInboundCourse());
  EXPECT_DOUBLE_EQ(60.0, restored.GetHoldLegTime());
  EXPECT_EQ(1, restored.GetHoldStatus());
  EXPECT_NEAR(wp.GetHoldTurnRadius(), restored.GetHoldTurnRadius(), 1e-6);
  EXPECT_EQ(0, std::memcmp(&wp.Record().Block, &restored.Record().Block, sizeof(RunwayOrHoldBlock)));
  EXPECT_EQ(lines, StoredLines([&](SettingsFileClass* f) { restored.StoreLine(7, f); }));
}

// The side and the display flag come back as stored, in the pattern and in
// the record's hold block, for both sides and both flags.
TEST(SavedStateLines, HoldRoundTripKeepsSideAndDisplayFlag) {
  for (const bool left : {false, true}) {
    for (const bool display : {false, true}) {
      SCOPED_TRACE(std::string(left ? "left" : "right") + (display ? ", shown" : ", hidden"));
      CWayPoint wp;
      wp.RestoreFromLine("1||HLD|47.000000|11.000000|1|5|3|4000.000000|110.000000|0");
      wp.SetHoldPattern(HoldAt(47.0, 11.0, 263.0, 110.0));
      wp.SetHoldDisplayFlag(display);
      wp.SetHoldTurnLeft(left);  // copies the pattern, display flag included, into the record
      const auto lines = StoredLines([&](SettingsFileClass* f) { wp.StoreLine(3, f); });
      ASSERT_EQ(2u, lines.size());
      EXPECT_EQ(left ? "L" : "R", Fields(ValueOf(lines[1]))[7]);
      EXPECT_EQ(display ? "1" : "0", Fields(ValueOf(lines[1]))[14]);

      CWayPoint restored;
      restored.RestoreFromLine(ValueOf(lines[0]).c_str());
      // A null buffer of size 0 is allowed for a caller that has no use for the name.
      restored.RestoreHoldFromLine(ValueOf(lines[1]).c_str(), nullptr, 0);
      EXPECT_EQ(left, restored.IsHoldTurnLeft());
      EXPECT_EQ(left ? 'L' : 'R', restored.Record().Block.Hold.HoldTurn);
      EXPECT_EQ(display ? 1 : 0, restored.Record().Block.Hold.DisplayFlag);
      EXPECT_EQ(0, std::memcmp(&wp.Record().Block, &restored.Record().Block, sizeof(RunwayOrHoldBlock)));
      EXPECT_EQ(lines, StoredLines([&](SettingsFileClass* f) { restored.StoreLine(3, f); }));
    }
  }
}

TEST(SavedStateLines, HoldLegTimeDependsOnTheAltitude) {
  // The line holds no leg time: 90.0 is the inbound course and 3000.0 the turn radius. The leg
  // time of 60 or 90 s comes from the target altitude of the waypoint.
  const char* hold = "HLD|0|0|0|0|0|0|R|0|0|0|0|0|0|0|90.0|3000.0|0";
  CWayPoint at14000;
  at14000.RestoreFromLine("1||HLD|47|11|1|5|3|4267.2|100|0");
  // Restoring cut 4267.2 to 4267, so the exact limit is set again here. It still belongs to the 60
  // s side, which shows that only altitudes above it get 90 s.
  at14000.SetTgtAlt(4267.2);  // exactly 14,000 ft
  at14000.RestoreHoldFromLine(hold, nullptr, 0);
  EXPECT_DOUBLE_EQ(60.0, at14000.GetHoldLegTime());

  CWayPoint above;
  above.RestoreFromLine("1||HLD|47|11|1|5|3|4300|100|0");
  above.RestoreHoldFromLine(hold, nullptr, 0);
  EXPECT_DOUBLE_EQ(90.0, above.GetHoldLegTime());
  EXPECT_DOUBLE_EQ(9000.0, above.GetHoldLegLength());  // 90 s at the target speed of 100 m/s

  CWayPoint shortValue;
  shortValue.SetType(HOLD_WAYPOINT);
  shortValue.RestoreHoldFromLine("HLD|1|2|3", nullptr, 0);  // fewer than 18 fields: nothing
  EXPECT_DOUBLE_EQ(0.0, shortValue.GetHoldLegTime());
}

// A HOLD line with a value that is no finite number or no course is refused
// whole and leaves the hold as it was.
TEST(SavedStateLines, HoldLinesWithNonFiniteOrOutOfRangeValuesAreRefused) {
  // Each line is a good one with a single value spoiled, so a refusal can be traced to that value.
  // 9006000000 does not fit a 32-bit int and 1e300 does not fit a float.
  struct Case {
    const char* label;
    const char* line;
  } cases[] = {
      {"CourseBeyondAnInt", "HLD|0|0|0|0|0|0|R|0|0|0|0|0|0|0|9006000000|3000.0|0"},
      {"CourseNan", "HLD|0|0|0|0|0|0|R|0|0|0|0|0|0|0|nan|3000.0|0"},
      {"CourseNegative", "HLD|0|0|0|0|0|0|R|0|0|0|0|0|0|0|-1|3000.0|0"},
      {"RadiusInfinite", "HLD|0|0|0|0|0|0|R|0|0|0|0|0|0|0|90.0|inf|0"},
      {"GeometryBeyondAFloat", "HLD|1e300|0|0|0|0|0|R|0|0|0|0|0|0|0|90.0|3000.0|0"},
      {"GeometryNotANumber", "HLD|0|0|0|x|0|0|R|0|0|0|0|0|0|0|90.0|3000.0|0"},
      {"StatusNotAnInteger", "HLD|0|0|0|0|0|0|R|0|0|0|0|0|0|0|90.0|3000.0|1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CWayPoint wp;
    wp.RestoreFromLine("1||HLD|47|11|1|5|3|4300|100|0");
    const RunwayOrHoldBlock before = wp.Record().Block;
    // A recognisable text in the buffer shows that a refused line does not write the name either.
    char name[10] = "kept";
    EXPECT_FALSE(wp.RestoreHoldFromLine(c.line, name, sizeof name));
    EXPECT_STREQ(name, "kept");
    EXPECT_EQ(0, std::memcmp(&before, &wp.Record().Block, sizeof before));
    EXPECT_EQ(0, wp.GetHoldInboundCourse());
  }
  CWayPoint good;
  good.RestoreFromLine("1||HLD|47|11|1|5|3|4300|100|0");
  // 360 is accepted as a course, so the upper end of the range is included.
  EXPECT_TRUE(good.RestoreHoldFromLine("HLD|0|0|0|0|0|0|R|0|0|0|0|0|0|0|360|3000.0|0", nullptr, 0));
}

// Storing to no file leaves the waypoint as it was: it then stores the same
// lines as before.
TEST(SavedStateLines, NullFilesAreIgnored) {
  // One type that stores a single line and one that stores two, so both ways through StoreLine
  // meet a null file.
  for (const int type : {5, static_cast<int>(HOLD_WAYPOINT)}) {
    CWayPoint wp;
    // The value ends at the database index, the part of the line that holds and other waypoints
    // share.
    wp.RestoreFromLine(("1|UL9|ABBEY|51.5|-0.25|" + std::to_string(type) + "|3|2|3048|128.0|20017").c_str());
    if (wp.IsHold()) wp.SetHoldPattern(HoldAt(51.5, -0.25, 90.0, 110.0));
    const waypoint before = wp.Record();
    // Captured before the null calls, to serve as the reference for the store at the end.
    const auto expected = StoredLines([&](SettingsFileClass* f) { wp.StoreLine(1, f); });
    ASSERT_EQ(wp.IsHold() ? 2u : 1u, expected.size());

    wp.StoreLine(1, nullptr);
    wp.StoreEndLine(nullptr);
    EXPECT_EQ(0, std::memcmp(&wp.Record(), &before, sizeof(waypoint)));
    EXPECT_EQ(expected, StoredLines([&](SettingsFileClass* f) { wp.StoreLine(1, f); }));
  }
}

TEST(WayPointDebugLine, KnotsAndMachForms) {
  LogCapture log;
  CWayPoint cas;
  // 128.0 m/s is about 248.8 knots and prints as 248, because the fraction is dropped. The target
  // altitude of 3048 m is 10,000 ft.
  cas.RestoreFromLine("1|UL9|ABBEY|51.5|-0.25|6|3|2|3048|128.0|20017|3048|0|0|0");  // 248.8 kt
  cas.SetEstAlt(10668.0);  // FL350
  cas.DumpLine();
  CWayPoint mach;
  // A speed field of 0.78 is taken as a Mach number and printed with three decimals. No estimated
  // altitude is set, so that column shows 0 ft.
  mach.RestoreFromLine("1||TOC|51.5|-0.25|14|5|3|3048|0.78|0|0|0|0|0");
  mach.DumpLine();
  const std::string text = log.Text();
  char expected[256];
  // The columns are name, phase, type, constraint, estimated altitude, target altitude and speed.
  // The widths belong to the expected text, so a change of layout in DumpLine has to be made here
  // too.
  std::snprintf(expected, sizeof(expected), "%-8s %-20s %-30s %-20s %5d ft %5d ft %4d knots\n", "ABBEY", "CLIMB",
                "STANDARD_WAYPOINT", "AT ALT", 35000, 10000, 248);
  EXPECT_NE(std::string::npos, text.find(expected)) << text;
  std::snprintf(expected, sizeof(expected), "%-8s %-20s %-30s %-20s %5d ft %5d ft %4.3f Mach\n", "TOC", "CRZ",
                "TOC_WAYPOINT", "NO CSTR", 0, 10000, 0.78);
  EXPECT_NE(std::string::npos, text.find(expected)) << text;
}

TEST(WayPointInheritance, PassesOnlyItsOwnPart) {
  CWayPoint source;
  source.SetType(STANDARD_WAYPOINT);
  source.SetStep(3, 11000.0);
  source.SetTgtAlt(9000.0);
  source.SetTgtCasUnlimited(130.0);
  // Set after the calibrated airspeed, so the source ends up with a Mach target, which IsTgtMach
  // checks on the receiving side.
  source.SetTgtMach(0.78);
  source.SetWind(25.0, 270.0);
  source.SetFob(20000.0);
  source.SetPhase(POF_CRUISE);

  CWayPoint target;
  // The target gets a fuel figure of its own, different from the 20000 of the source, so that a
  // copied value would show.
  target.SetFob(15000.0);
  // Each call hands over one part, and the checks below look at the result of all four together,
  // wind and Mach mark included.
  source.InheritStepData(&target);
  source.InheritTgtAlt(&target);
  source.InheritSpeedAndFuel(&target);
  source.InheritPhase(&target);
  EXPECT_EQ(3, target.GetStepId());
  EXPECT_TRUE(target.HasStep());
  EXPECT_DOUBLE_EQ(9000.0, target.GetTgtAlt());
  EXPECT_DOUBLE_EQ(source.GetTgtIASSpd(), target.GetTgtIASSpd());
  EXPECT_DOUBLE_EQ(source.GetTgtVtas(), target.GetTgtVtas());
  EXPECT_TRUE(target.IsTgtMach());
  EXPECT_DOUBLE_EQ(25.0, target.GetWindSpeed());
  EXPECT_DOUBLE_EQ(270.0, target.GetWindDirection());
  EXPECT_DOUBLE_EQ(source.GetWindComponent(), target.GetWindComponent());
  EXPECT_DOUBLE_EQ(15000.0, target.GetFob());  // fuel is not passed
  EXPECT_EQ(POF_CRUISE, target.GetPhase());

  // There is nothing to compare after these calls; the test passes if each one returns with a null
  // target.
  source.InheritStepData(nullptr);
  source.InheritTgtAlt(nullptr);
  source.InheritSpeedAndFuel(nullptr);
  source.InheritPhase(nullptr);
}

}  // namespace
