/*
 * Checks runway lookup against small tables fed in as text streams. Each stream starts with a
 * header line, which is not stored, and the rows then take slots from 0 upwards in file order. The
 * table is static and shared by all CRunwayManager objects, so tests empty it before loading and
 * again at the end, or rows would leak into the next test. Lookups go from text to slot
 * (FindRunway), from slot to a copied record (GetRunway) and from a record to its opposite end.
 * The later tests settle which rows are stored and in what form.
 */
#include "navdb/RunwayManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

// EGLL-like runways: 09L/27R with an ILS each, 17C/35C and 18/36 without.
constexpr const char* kRunways =
    "EGLL,09L,IAA,3902,110.30,89.69,51.4775,-0.4850,25.3\n"
    "EGLL,27R,IRR,3902,110.30,269.66,51.4777,-0.4333,25.3\n"
    "EGLL,17C, ,2000,0.00,170.0,51.50,-0.45,25.3\n"
    "EGLL,35C, ,2000,0.00,350.0,51.48,-0.45,25.3\n"
    "EGLL,18, ,1500,0.00,180.0,51.49,-0.44,25.3\n"
    "EGLL,36, ,1500,0.00,360.0,51.47,-0.44,25.3\n"
    "EGKK,08R,IGG,3300,110.90,77.0,51.15,-0.19,60.0\n";

// Loads the seven runways above before each test: EGLL takes slots 0 to 5 and EGKK 08R slot 6. The
// tests use these slots as literal numbers, so a row inserted or moved in kRunways changes what
// they must expect.
class RunwayTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CRunwayManager::ClearRunwayTable();
    std::istringstream stream(std::string("header\n") + kRunways);
    // A fatal failure here makes GoogleTest skip the test body, so no lookup runs on an empty
    // table.
    ASSERT_TRUE(manager_.ReadDataBase(stream, "pssrwy.dat"));
  }
  void TearDown() override { CRunwayManager::ClearRunwayTable(); }
  // Turns a text such as "EGLL27R" into a record by way of its slot. An unknown text gives slot
  // -1, which GetRunway refuses, so the caller gets the zeroed record along with a recorded
  // failure. EXPECT is needed because the ASSERT macros do not compile in a function that returns
  // a value.
  RunwayRecord Runway(const char* text) {
    RunwayRecord record{};
    EXPECT_TRUE(manager_.GetRunway(manager_.FindRunway(text), &record)) << text;
    return record;
  }
  CRunwayManager manager_;
};

struct ReciprocalCase {
  const char* name;
  const char* ident;
  bool exists;
  const char* opposite;
};

class ReciprocalIdentTest : public ::testing::TestWithParam<ReciprocalCase> {};

TEST_P(ReciprocalIdentTest, AddsOrSubtracts18AndSwapsTheSide) {
  // Room for two digits, a side letter and the closing zero.
  char opposite[4] = {};
  EXPECT_EQ(CRunwayManager::ReciprocalIdent(GetParam().ident, opposite, sizeof(opposite)), GetParam().exists);
  if (GetParam().exists) {
    EXPECT_STREQ(opposite, GetParam().opposite);
  }
}

// 18 is added up to 18 and subtracted above it, so 18 gives 36, and 19 gives 01 with its leading
// zero. L and R change places while C stays. 00 and 37 lie just outside the valid numbers 01 to
// 36.
INSTANTIATE_TEST_SUITE_P(Idents, ReciprocalIdentTest,
                         ::testing::Values(ReciprocalCase{"Nine_Left", "09L", true, "27R"},
                                           ReciprocalCase{"TwentySeven_Right", "27R", true, "09L"},
                                           ReciprocalCase{"Eighteen", "18", true, "36"},
                                           ReciprocalCase{"ThirtySix", "36", true, "18"},
                                           ReciprocalCase{"One", "01", true, "19"},
                                           ReciprocalCase{"Nineteen", "19", true, "01"},
                                           ReciprocalCase{"Centre", "17C", true, "35C"},
                                           ReciprocalCase{"Zero", "00", false, ""},
                                           ReciprocalCase{"ThirtySeven", "37", false, ""},
                                           ReciprocalCase{"NoNumber", "N", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunwayTableTest, ReciprocalRunwayMatchesTheExactIdent) {
  RunwayRecord opposite{};
  ASSERT_TRUE(manager_.GetReciprocalRunway(Runway("EGLL27R"), &opposite));
  EXPECT_STREQ(opposite.ident, "09L");  // slot 0 is found too
  ASSERT_TRUE(manager_.GetReciprocalRunway(Runway("EGLL17C"), &opposite));
  EXPECT_STREQ(opposite.ident, "35C");
  ASSERT_TRUE(manager_.GetReciprocalRunway(Runway("EGLL18"), &opposite));
  EXPECT_STREQ(opposite.ident, "36");
  ASSERT_TRUE(manager_.GetReciprocalRunway(Runway("EGLL36"), &opposite));
  EXPECT_STREQ(opposite.ident, "18");
  EXPECT_FALSE(manager_.GetReciprocalRunway(Runway("EGKK08R"), &opposite));  // 26L is not in the table
}

TEST_F(RunwayTableTest, RunwayWaypointHoldsBothThresholdsAndTheCourse) {
  RunwayEnds ends{};
  ASSERT_TRUE(manager_.MakeRunwayWaypoint("EGLL09L", &ends));
  EXPECT_EQ(ends.index, 0);
  EXPECT_EQ(ends.oppositeIndex, 1);
  EXPECT_DOUBLE_EQ(ends.oppositeLatitude, 51.4777);
  // The listed course is 89.69 and the bearing between the two thresholds is about 89.6, so one
  // degree of tolerance covers either.
  EXPECT_NEAR(ends.course, 90.0, 1.0);
  ASSERT_TRUE(manager_.MakeRunwayWaypoint("EGLL18", &ends));
  EXPECT_EQ(ends.oppositeIndex, 5);
  EXPECT_FALSE(manager_.MakeRunwayWaypoint("EGKK08R", &ends));
}

TEST_F(RunwayTableTest, LooksUpByAirportIdentAndIls) {
  EXPECT_EQ(manager_.FindRunway("EGLL9"), 0);  // a part of the ident: the first that contains it
  // The whole ident asked for must be contained: 27R shares the number but not the side.
  EXPECT_EQ(manager_.FindRunway("EGLL27L"), -1);
  EXPECT_EQ(manager_.FindFirstRunway("EGKK"), 6);
  EXPECT_EQ(manager_.FindFirstRunway("LFPG"), -1);
  EXPECT_EQ(manager_.FindFirstRunway("EGLL"), 0);
  int found[8];
  EXPECT_EQ(manager_.GetAirportRunways("EGLL", found, 8), 5);  // 36's course 360 is not valid
  // The count stops at the capacity given, so a result equal to it can mean that more runways
  // exist.
  EXPECT_EQ(manager_.GetAirportRunways("EGLL", found, 2), 2);
  EXPECT_EQ(manager_.FindRunway("EGLL36"), 5);                 // but it can still be found and copied
  // The blank inside the text is ignored, which makes it IRR in slot 1. The check is fatal because
  // found still holds slots from the calls above if nothing matches.
  ASSERT_EQ(manager_.GetRunwaysByIls("I RR", found, 8), 1);
  EXPECT_EQ(found[0], 1);
  // Both EGLL runways with an ILS use 110.30 and still match 110.305, so frequencies are compared
  // with a tolerance; 110.90 is well outside it.
  EXPECT_EQ(manager_.GetRunwaysByIlsFrequency(110.305, found, 8), 2);
  // GeoPosition takes the longitude first. The threshold is at latitude 51.15, so 53.15 is 2.00
  // degrees north and still near, while 53.16 is 2.01 degrees away and is not.
  EXPECT_EQ(manager_.GetRunwaysByIlsFrequencyNear(110.90, found, 8, GeoPosition{-0.19, 53.15, 0.0}), 1);
  EXPECT_EQ(manager_.GetRunwaysByIlsFrequencyNear(110.90, found, 8, GeoPosition{-0.19, 53.16, 0.0}), 0);
  // An unknown airport yields -99, which cannot be a latitude, whereas 0 would be the equator.
  EXPECT_DOUBLE_EQ(manager_.GetRunwayLatitude("XXXX"), -99.0);
  EXPECT_DOUBLE_EQ(manager_.GetRunwayElevationByIcao("EGLL"), 25.3);
}

// Where "18L" is stored before "18", the ident "18" still finds runway 18;
// a part of an ident keeps finding the first runway that contains it.
TEST(RunwayExactIdent, ExactIdentIsPreferredToAContainingOne) {
  CRunwayManager::ClearRunwayTable();
  std::istringstream stream(
      "header\n"
      "LFME,18L, ,1800,0.00,180.0,43.61,3.97,5.0\n"
      "LFME,18, ,2000,0.00,180.0,43.60,3.96,5.0\n"
      "LFME,36R, ,1800,0.00,360.0,43.59,3.97,5.0\n"
      "LFME,36, ,2000,0.00,360.0,43.58,3.96,5.0\n");
  CRunwayManager manager;
  ASSERT_TRUE(manager.ReadDataBase(stream, "pssrwy.dat"));
  // LFME1 equals no ident and falls back to slot 0, the first that contains "1". LFME alone leaves
  // an empty ident, which is contained in all of them, so slot 0 again. 18R is contained in
  // neither 18L nor 18 and gives -1.
  const struct {
    const char* text;
    int index;
  } cases[] = {{"LFME18", 1}, {"LFME18L", 0}, {"LFME36", 3}, {"LFME36R", 2}, {"LFME1", 0}, {"LFME", 0}, {"LFME18R", -1}};
  for (const auto& c : cases) EXPECT_EQ(manager.FindRunway(c.text), c.index) << c.text;
  RunwayEnds ends{};
  // Both ends need the exact match: a containing one would pick 18L in slot 0 and 36R in slot 2.
  ASSERT_TRUE(manager.MakeRunwayWaypoint("LFME18", &ends));
  EXPECT_EQ(ends.index, 1);
  EXPECT_EQ(ends.oppositeIndex, 3);
  CRunwayManager::ClearRunwayTable();
}

TEST_F(RunwayTableTest, IndexEqualToTheCountIsRefused) {
  RunwayRecord record{};
  // Seven rows fill slots 0 to 6, so 7 is the first index past the end. GetRunway reports a
  // refusal by returning false; the direct getters answer 0.0 instead.
  EXPECT_TRUE(manager_.GetRunway(6, &record));
  EXPECT_FALSE(manager_.GetRunway(7, &record));
  EXPECT_FALSE(manager_.GetRunway(-1, &record));
  EXPECT_DOUBLE_EQ(manager_.GetIlsFrequency(6), 110.90);
  EXPECT_DOUBLE_EQ(manager_.GetIlsFrequency(7), 0.0);
  EXPECT_DOUBLE_EQ(manager_.GetRunwayElevation(7), 0.0);
}

// One degree of latitude on the 6,378,137 m sphere is 111,319.49 m, so
// 70,000 m north of the threshold is 0.628820 degrees.
TEST_F(RunwayTableTest, IlsRangeEndsAt70Kilometres) {
  const RunwayRecord runway = Runway("EGKK08R");
  // Both test points keep the threshold's longitude, so the distance runs along a meridian and
  // needs no scaling by the cosine of the latitude.
  const double degreesPerMetre = 1.0 / 111319.49079327357;
  // Height does not count towards the range: with 3,000 m of height the slant distance at 69,999 m
  // would be about 70,063 m, beyond the limit, and yet the point is accepted.
  EXPECT_TRUE(manager_.IsWithinIlsRange(runway, GeoPosition{-0.19, 51.15 + 69999.0 * degreesPerMetre, 3000.0}));
  EXPECT_FALSE(manager_.IsWithinIlsRange(runway, GeoPosition{-0.19, 51.15 + 70001.0 * degreesPerMetre, 0.0}));
}

struct RunwayLineCase {
  const char* name;
  const char* line;
  bool stored;
};

class RunwayLineTest : public ::testing::TestWithParam<RunwayLineCase> {
 protected:
  void TearDown() override { CRunwayManager::ClearRunwayTable(); }
};

TEST_P(RunwayLineTest, StoresGoodLinesAndCountsMalformedOnes) {
  CRunwayManager::ClearRunwayTable();
  CRunwayManager manager;
  std::istringstream stream("header\n" + std::string(GetParam().line) + "\n");
  // A malformed row does not make the read fail. It returns true, and the row shows up only in the
  // bad-line count and as the last bad line.
  ASSERT_TRUE(manager.ReadDataBase(stream, "pssrwy.dat"));
  EXPECT_EQ(CRunwayManager::GetNumRunways(), GetParam().stored ? 1 : 0);
  EXPECT_EQ(manager.GetBadLineCount(), GetParam().stored ? 0 : 1);
  if (!GetParam().stored) {
    EXPECT_STREQ(manager.GetLastBadLine(), GetParam().line);
  }
}

// A row needs nine fields, and a tenth is ignored. Adjacent commas act as one separator, so an
// empty ILS field leaves only eight fields and spoils the row, while a single blank keeps its
// place. Numbers must also parse and lie in range.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunwayLineTest,
    ::testing::Values(RunwayLineCase{"Nine", "EGLL,09L,IAA,3902,110.30,89.69,51.4775,-0.4850,25.3", true},
                      RunwayLineCase{"TenStoredFromNine", "EGLL,09L,IAA,3902,110.30,89.69,51.4775,-0.4850,25.3,x", true},
                      RunwayLineCase{"BlankIls", "EGLL,09L, ,3902,0,89.69,51.4775,-0.4850,25.3", true},
                      RunwayLineCase{"EmptyIlsVanishes", "EGLL,09L,,3902,0,89.69,51.4775,-0.4850,25.3", false},
                      RunwayLineCase{"Eight", "EGLL,09L,IAA,3902,110.30,89.69,51.4775,-0.4850", false},
                      RunwayLineCase{"CourseNotANumber", "EGLL,09L,IAA,3902,110.30,east,51.4775,-0.4850,25.3", false},
                      RunwayLineCase{"LatitudeOutOfRange", "EGLL,09L,IAA,3902,110.30,89.69,95,-0.4850,25.3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Names lose their blanks and are cut to their record text, zero behind,
// alike on the usual line and on one that the full split reads (a length
// written with an exponent).
TEST(RunwayNameFields, BlanksLeftOutAndLongNamesCutOnEitherReading) {
  struct NameCase {
    const char* names;
    const char* icao;
    const char* ident;
    const char* ils;
  };
  // A field of blanks still counts as a field and is stored as an empty name, but doubled commas
  // add none. The limits are four characters for the airport, three for the runway and four for
  // the ILS, so "12345678" becomes "123".
  const NameCase cases[] = {{"E G LL,0 9L,I A A", "EGLL", "09L", "IAA"},
                            {"EGLLXX,09LRX,IAAAAA", "EGLL", "09L", "IAAA"},
                            {" ,09L, ", "", "09L", ""},
                            {"ABCDEFGHIJKLMNOPQRS,1,ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCD", "1", "ABCD"},
                            // Texts that fill their record text, one longer, of seven and eight
                            // characters, and a tab, which is no blank.
                            {"EGLL,09L,IAAA", "EGLL", "09L", "IAAA"},
                            {"EGLLX,09LR,IAAAB", "EGLL", "09L", "IAAA"},
                            {"ABCDEFG,12345678,ABCDEFGH", "ABCD", "123", "ABCD"},
                            {"EGLL,,09L,,IAAA", "EGLL", "09L", "IAAA"},
                            {"E\tGL,09 ,I", "E\tGL", "09", "I"},
                            {"EGLL,   ,       ", "EGLL", "", ""},
                            {"EGLL,09,        ", "EGLL", "09", ""},
                            {"EGLL,0 9, I A A", "EGLL", "09", "IAA"}};
  for (const NameCase& c : cases) {
    for (const char* length : {"3902", "3.902e3"}) {
      CRunwayManager::ClearRunwayTable();
      CRunwayManager manager;
      std::istringstream stream("header\n" + std::string(c.names) + "," + length + ",110.30,89.69,51.4775,-0.4850,25.3\n");
      ASSERT_TRUE(manager.ReadDataBase(stream, "pssrwy.dat"));
      RunwayRecord runway;
      // Filling the record first exposes bytes that GetRunway might leave unwritten, because the
      // comparison below includes the padding.
      std::memset(&runway, 'x', sizeof(runway));
      ASSERT_TRUE(manager.GetRunway(0, &runway)) << c.names << " " << length;
      // Compares a whole field and not just its text: strncpy pads wanted with zeros, so "09" must
      // be followed by zeros to the end of the field. wanted has to be at least as wide as the
      // field, or memcmp would read past it.
      const auto expectText = [&](const char* stored, size_t size, const char* expected) {
        char wanted[8] = {};
        std::strncpy(wanted, expected, sizeof(wanted) - 1);
        EXPECT_EQ(std::memcmp(stored, wanted, size), 0) << c.names << " " << length << ": " << expected;
      };
      expectText(runway.icao, sizeof(runway.icao), c.icao);
      expectText(runway.ident, sizeof(runway.ident), c.ident);
      expectText(runway.ilsIdent, sizeof(runway.ilsIdent), c.ils);
      EXPECT_EQ(runway.length, 3902.0);
    }
  }
  CRunwayManager::ClearRunwayTable();
}

TEST(RunwayFileTest, MissingFileFailsWithItsText) {
  CRunwayManager::ClearRunwayTable();
  CRunwayManager manager;
  // IsLoaded speaks for the shared table and not for this manager, which is why the table is
  // emptied before the failing read.
  EXPECT_FALSE(manager.ReadDataBase("/no/such/pssrwy.dat"));
  EXPECT_NE(manager.GetMessage().find("Unable to read Runway file"), std::string::npos);
  EXPECT_NE(manager.GetMessage().find("/no/such/pssrwy.dat"), std::string::npos);
  EXPECT_FALSE(CRunwayManager::IsLoaded());
}

}  // namespace
