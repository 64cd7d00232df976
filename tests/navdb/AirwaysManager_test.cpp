#include "navdb/AirwaysManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "navdb/AirwaysInterceptManager.h"

namespace {

// UL1 runs A1..A4 west to east in EUR; a second run of UL1 lies in EEU; UN2
// crosses UL1 between A2 and A3.
constexpr const char* kAirways =
    "header\n"
    "EUR,UL1,1,A1,50.0,1.0,100,200,1,l\n"
    "EUR,UL1,2,A2,50.0,2.0,100,200,1,l\n"
    "EUR,UL1,3,A3,51.0,3.0,100,200,2,h\n"
    "EUR,UL1,4,A4,51.0,4.0,100,200,2,h\n"
    "EUR,UN2,1,B1,52.0,2.0,100,200,2,h\n"
    "EUR,UN2\n"
    "EUR,UN2,2,B2,49.0,3.0,100,200,2,h\n"
    "EUR,UN2,x,B3,49.0,3.0\n"
    "EEU,UL1,1,C1,55.0,20.0\n"
    "EEU,UL1,2,C2,56.0,21.0\n";

// GoogleTest constructs the fixture anew for each test, so every test starts with an unread stream
// and a manager that holds no earlier result.
class AirwaysTest : public ::testing::Test {
 protected:
  // Leaves the fixes and the region at their defaults; each test sets just the fields its kind of
  // search needs.
  AirwayRequest Request(const char* airway) {
    AirwayRequest request;
    request.path = "pssawy.dat";
    request.airway = airway;
    return request;
  }
  std::istringstream stream_{kAirways};
  AirwaysManager manager_;
};

TEST_F(AirwaysTest, BetweenTwoFixesInEitherDirection) {
  AirwayRequest request = Request("UL1");
  // The entry lies after the exit in file order, so the answer has to come back reversed: A4, A3,
  // A2.
  request.entryFix = "A4";
  request.exitFix = "A2";
  ASSERT_TRUE(manager_.FindAirway(request, stream_)) << manager_.GetErrorText();
  EXPECT_STREQ(manager_.GetAirwayName(), "UL1");
  EXPECT_EQ(manager_.GetRegionCode(), AIRWAY_REGION_EUR);
  AirwayData fixes{};
  ASSERT_EQ(manager_.GetAirwayFixes(&fixes, true), 3);
  EXPECT_STREQ(fixes.fixes[0].name, "A4");
  EXPECT_STREQ(fixes.fixes[2].name, "A2");
  // The flag belongs to the single fix, not to the airway: A4's line ends in "2,h" and A2's in
  // "1,l", although both are on UL1.
  EXPECT_TRUE(fixes.fixes[0].high);
  EXPECT_FALSE(fixes.fixes[2].high);
  // Passing false drops the entry fix but keeps the exit, so A4, A3, A2 shrinks to A3, A2 and the
  // count is 2, not 1.
  ASSERT_EQ(manager_.GetAirwayFixes(&fixes, false), 2);
  EXPECT_STREQ(fixes.fixes[0].name, "A3");
  EXPECT_EQ(manager_.GetReadReport().BadLineCount(), 0);  // the search ended before UN2's malformed lines
}

// One run of 250 fixes, F0 .. F249: a leg inside the first 200 fixes is
// found whole; one that needs a fix past the cap is refused with a message
// in either direction, never answered with the first 200 fixes.
TEST(LongAirway, LegsPastTheFixCapAreRefused) {
  std::string text = "header\n";
  for (int i = 0; i < 250; ++i) {
    // Sequence numbers start at 1 while the names start at F0, so F249 carries sequence 250. The
    // longitude grows by 0.01 for each fix, which keeps all positions distinct.
    text += "EUR,UL9," + std::to_string(i + 1) + ",F" + std::to_string(i) + ",50.0," + std::to_string(i * 0.01) +
            ",100,200,1,h\n";
  }
  // The expected count is the distance between the two indexes plus one, in either direction: F10
  // to F150 gives 150 - 10 + 1 = 141. F0 to F199 needs exactly 200 fixes and still passes; F0 to
  // F200 needs 201 and is refused.
  struct {
    const char* entry;
    const char* exit;
    int fixes;  // 0: refused
  } const cases[] = {{"F10", "F150", 141}, {"F150", "F10", 141}, {"F10", "F240", 0}, {"F240", "F10", 0},
                     {"F0", "F199", 200},  {"F0", "F200", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " to " + c.exit);
    std::istringstream stream(text);
    AirwaysManager manager;
    AirwayRequest request;
    request.path = "pssawy.dat";
    request.airway = "UL9";
    request.entryFix = c.entry;
    request.exitFix = c.exit;
    const bool found = manager.FindAirway(request, stream);
    EXPECT_EQ(found, c.fixes > 0);
    if (!found) {
      EXPECT_STREQ(manager.GetErrorText(), "Airways UL9 has more than 200 fixes and is not used");
      continue;
    }
    AirwayData fixes{};
    ASSERT_EQ(manager.GetAirwayFixes(&fixes, true), c.fixes);
    EXPECT_STREQ(fixes.fixes[0].name, c.entry);
    // Checking the last fix as well as the count shows that the leg really reaches the exit, and
    // was not merely filled up to the right length.
    EXPECT_STREQ(fixes.fixes[static_cast<size_t>(c.fixes - 1)].name, c.exit);
  }
  // The run through a fix is cut as well: refused.
  std::istringstream stream(text);
  AirwaysManager manager;
  AirwayRequest request;
  request.path = "pssawy.dat";
  request.airway = "UL9";
  // F5 is well inside the first 200 fixes, but this search answers with the whole run, and that
  // has 250.
  request.fix = "F5";
  EXPECT_FALSE(manager.FindAirwayWith(request, stream));
}

TEST_F(AirwaysTest, EntryEqualToExitGivesThatFixOnlyWhenIncluded) {
  AirwayRequest request = Request("UL1");
  // The leg shrinks to one fix that is both entry and exit. Leaving out the entry therefore leaves
  // nothing, and the count is 0.
  request.entryFix = request.exitFix = "A2";
  ASSERT_TRUE(manager_.FindAirway(request, stream_));
  AirwayData fixes{};
  EXPECT_EQ(manager_.GetAirwayFixes(&fixes, true), 1);
  EXPECT_EQ(manager_.GetAirwayFixes(&fixes, false), 0);
}

TEST_F(AirwaysTest, NotFoundSetsTheMessageAndCountsMalformedLines) {
  AirwayRequest request = Request("UL1");
  request.entryFix = "A1";
  // No line holds ZZ, so the search runs to the end of the text and meets both malformed UN2 lines
  // on the way, even though it asks for UL1.
  request.exitFix = "ZZ";
  EXPECT_FALSE(manager_.FindAirway(request, stream_));
  EXPECT_STREQ(manager_.GetErrorText(), "Airways UL1 with A1 and ZZ was not found in data file");
  EXPECT_EQ(manager_.GetReadReport().BadLineCount(), 2);
  // rfind with position 0 can match only at the start, so this is a prefix test; whatever the
  // message says after the prefix stays free to change.
  EXPECT_EQ(manager_.GetReadReport().Messages().at(0).rfind("pssawy.dat:7: too few fields", 0), 0u);
  EXPECT_EQ(manager_.GetReadReport().Messages().at(1).rfind("pssawy.dat:9: a number does not parse", 0), 0u);
}

TEST_F(AirwaysTest, FromARegionCollectsOnlyThatRegion) {
  AirwayRequest request = Request("UL1");
  request.regionCode = AIRWAY_REGION_EEU;
  ASSERT_TRUE(manager_.FindAirwayFrom(request, stream_));
  AirwayData data{};
  manager_.GetAirwayData(&data);
  // lastIndex is the index of the last fix, not a count: C1 and C2 give 1. Their lines stop after
  // the longitude, so the fields behind it may be absent.
  EXPECT_EQ(data.lastIndex, 1);
  EXPECT_STREQ(data.fixes[0].name, "C1");
  // The blank in "C 2" is ignored when it is compared with C2.
  EXPECT_TRUE(manager_.ContainsFix("C 2"));
  EXPECT_FALSE(manager_.ContainsFix("A1"));
}

TEST_F(AirwaysTest, WithAFixReturnsTheFullAirwayName) {
  // "N2" names no airway exactly but is contained in UN2. The search writes the full name back
  // into the request, so the caller's object changes.
  AirwayRequest request = Request("N2");
  request.fix = "B2";
  ASSERT_TRUE(manager_.FindAirwayWith(request, stream_));
  EXPECT_EQ(request.airway, "UN2");
  EXPECT_TRUE(manager_.ContainsFix("B1"));
}

// Short names inside longer ones, as on world-size tables: J1, J10 and J110
// follow each other (10 + 60 + 150 fixes, together past the 200-fix cap) and
// all pass OAK; A1, A10 and UA1 all lie in EUR.
std::string NestedAirways() {
  std::string text = "header\n";
  const auto add = [&text](const char* region, const char* airway, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
      // The middle fix of each airway is OAK, at index count / 2: index 5 of J1's ten fixes, index
      // 2 of A1's five. Asking for OAK alone therefore cannot tell the airways apart.
      const std::string fix = i == count / 2 ? std::string("OAK") : prefix + std::to_string(i);
      text += std::string(region) + "," + airway + "," + std::to_string(i + 1) + "," + fix + ",37.0," +
              std::to_string(-122.0 + i * 0.01) + ",100,200,1,h\n";
    }
  };
  add("USA", "J1", 10, "P");
  add("USA", "J10", 60, "Q");
  add("USA", "J110", 150, "R");
  add("EUR", "A1", 5, "S");
  add("EUR", "A10", 7, "T");
  add("EUR", "UA1", 9, "U");
  return text;
}

TEST(NestedAirwayNames, TheExactNameIsTakenBeforeTheNamesThatContainIt) {
  const std::string text = NestedAirways();
  struct Case {
    const char* airway;
    const char* fix;       // empty: FindAirwayFrom in the region
    int32_t region;
    const char* found;     // the airway the answer is
    int fixes;
  } const cases[] = {
      {"J1", "OAK", AIRWAY_REGION_NONE, "J1", 10},
      {"J10", "OAK", AIRWAY_REGION_NONE, "J10", 60},
      {"J110", "OAK", AIRWAY_REGION_NONE, "J110", 150},
      {"J11", "OAK", AIRWAY_REGION_NONE, "J110", 150},  // no J11: the airway containing it
      {"A1", "", AIRWAY_REGION_EUR, "A1", 5},
      {"A10", "", AIRWAY_REGION_EUR, "A10", 7},
      {"UA1", "", AIRWAY_REGION_EUR, "UA1", 9},
      {"J1", "", AIRWAY_REGION_USA, "J1", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.airway) + " " + c.fix);
    std::istringstream stream(text);
    AirwaysManager manager;
    AirwayRequest request;
    request.path = "pssawy.dat";
    request.airway = c.airway;
    request.regionCode = c.region;
    request.fix = c.fix;
    // An empty fix text selects the search by region, any other text the search by fix.
    const bool found = *c.fix ? manager.FindAirwayWith(request, stream) : manager.FindAirwayFrom(request, stream);
    ASSERT_TRUE(found) << manager.GetErrorText();
    EXPECT_STREQ(manager.GetAirwayName(), c.found);
    // The count shows that neighbouring airways are not merged: a J1 search that also took in J10
    // and J110 would hold 10 + 60 + 150 = 220 fixes instead of 10.
    EXPECT_EQ(manager.GetFixCount(), c.fixes);
    if (*c.fix) {
      EXPECT_EQ(request.airway, c.found);
    }
    EXPECT_EQ(manager.GetReadReport().BadLineCount(), 0);
  }
  std::istringstream stream(text);
  AirwaysManager manager;
  AirwayRequest request;
  request.path = "pssawy.dat";
  request.airway = "A1";
  request.regionCode = AIRWAY_REGION_USA;  // A1 only in EUR; no airway of USA contains "A1"
  EXPECT_FALSE(manager.FindAirwayFrom(request, stream));
  EXPECT_STREQ(manager.GetErrorText(), "Airways A1 in USA was not found in data file");
}

// A file without an airway line says so with its place, as the other tables do.
TEST(EmptyAirwayFiles, AirwayAndInterceptFilesWithoutLinesGiveALocatedMessage) {
  // The number in the message is that of the last line read: 0 for an empty text, 1 for a header
  // alone, 2 when a blank line follows it.
  for (const auto& [text, line] : {std::pair{"", 0}, std::pair{"header\n", 1}, std::pair{"header\n\n", 2}}) {
    AirwaysManager manager;
    AirwayRequest request;
    request.path = "pssawy.dat";
    request.airway = "UL1";
    request.fix = "A1";
    std::istringstream stream(text);
    EXPECT_FALSE(manager.FindAirwayWith(request, stream));
    const std::string message = "pssawy.dat:" + std::to_string(line) + ": no airways in the file";
    EXPECT_STREQ(manager.GetErrorText(), message.c_str());
    EXPECT_EQ(manager.GetReadReport().EmptyFiles(), std::vector<std::string>{message});
  }
  AirwaysInterceptManager intercepts;
  std::istringstream comments(";notice\n;another\n");
  InterceptRequest request;
  request.path = "pssint.dat";
  request.firstAirway = "UL1";
  request.secondAirway = "UN2";
  EXPECT_FALSE(intercepts.ReadInterceptFile(request, comments));
  EXPECT_STREQ(intercepts.GetErrorText(), "pssint.dat:2: no airway intercepts in the file");
  EXPECT_EQ(intercepts.GetReadReport().EmptyFiles().size(), 1u);
  // A file with lines that only miss the pair is not empty.
  AirwaysInterceptManager other;
  std::istringstream lines(";notice\nUL1|EUR|2|UN2|1|KUDES|47.5|8.8\n");
  request.firstAirway = "UL9";
  EXPECT_FALSE(other.ReadInterceptFile(request, lines));
  EXPECT_TRUE(other.GetReadReport().EmptyFiles().empty());
}

TEST_F(AirwaysTest, RegionsOfAnAirwayAndTheirBlocks) {
  // Regions are numbered in the order they appear in the text, so EUR is 0 and EEU is 1. The calls
  // below take no stream; they use what this search stored.
  ASSERT_EQ(manager_.SearchAirwayRegions(stream_, "UL1"), 2);
  EXPECT_STREQ(manager_.GetResultRegionName(0), "EUR");
  EXPECT_STREQ(manager_.GetResultRegionName(1), "EEU");
  EXPECT_STREQ(manager_.GetResultRegionName(10), "");  // only 0..9 exist
  EXPECT_TRUE(manager_.RegionBlockContainsFix(1, "C2"));
  EXPECT_FALSE(manager_.RegionBlockContainsFix(1, "A1"));
  EXPECT_FALSE(manager_.RegionBlockContainsFix(10, "A1"));
}

// An airway field names the airway by its first nine characters, blanks in
// either text left out.
TEST(AirwayNameTest, FirstNineCharactersWithoutBlanks) {
  struct Case {
    const char* field;
    const char* airway;
    bool equal;
  };
  // The cut to nine characters comes before the blanks are removed: "U L 8 5 1 2" is cut to "U L 8
  // 5 1" and so equals UL851, not UL8512. Just the field is cut; a ten-character airway such as
  // UL85112345 does not match its own first nine characters. Case matters.
  const Case cases[] = {
      {"UL851", "UL851", true},          {"UL 851", "UL851", true},       {"UL851", " UL 85 1 ", true},
      {"UL851", "UL85", false},          {"UL85", "UL851", false},        {"UN851", "UL851", false},
      {"UL8511234567", "UL8511234", true}, {"UL8511234", "UL85112345", false},
      {"U L 8 5 1 2", "UL851", true},    {"U L 8 5 1 2", "UL8512", false}, {"", "", true},
      {"   ", "", true},                 {"", "U", false},                {"U", "", false},
      {"ul851", "UL851", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AirwaysManager::AirwayNameEquals(c.field, c.airway), c.equal) << c.field << " / " << c.airway;
  }
  EXPECT_FALSE(AirwaysManager::AirwayNameEquals(nullptr, "UL851"));
  EXPECT_FALSE(AirwaysManager::AirwayNameEquals("UL851", nullptr));
}

TEST(AirwaysPathTest, PathLengthsAndMissingFile) {
  AirwaysManager manager;
  AirwayRequest request;
  request.airway = "UL1";
  EXPECT_FALSE(manager.FindAirway(request));
  EXPECT_STREQ(manager.GetErrorText(), "File Path seems too small");
  request.path = std::string(1025, 'x');
  EXPECT_FALSE(manager.FindAirway(request));
  EXPECT_STREQ(manager.GetErrorText(), "File Path seems too big");
  // "/no/such/" has 9 characters, and 9 + 1015 = 1024 is the longest path accepted.
  request.path = "/no/such/" + std::string(1015, 'x');
  ASSERT_EQ(request.path.size(), 1024u);
  EXPECT_FALSE(manager.FindAirway(request));  // accepted, then the file does not open
  EXPECT_NE(manager.GetMessage().find("InputFileClass::OpenInputFile"), std::string::npos) << manager.GetMessage();
}

TEST(AirwaysRegionTest, LastRegionNameInTheTextWins) {
  AirwaysManager manager;
  EXPECT_EQ(manager.RegionCodeOf("EUR/EEU"), AIRWAY_REGION_EEU);
  // EEU is the answer in both orders, so position in the text does not decide between these two
  // names.
  EXPECT_EQ(manager.RegionCodeOf("EEU/EUR"), AIRWAY_REGION_EEU);
  EXPECT_EQ(manager.RegionCodeOf("XXX"), AIRWAY_REGION_NONE);
  EXPECT_STREQ(AirwaysManager::RegionName(11), "");
}

TEST(AirwaysInterceptTest, FileMatchesOnlyTheListedOrder) {
  AirwaysInterceptManager manager;
  std::istringstream stream(";notice\nUL1|EUR|2|UN2|1|KUDES|47.5|8.8\nshort|line\n");
  InterceptRequest request;
  request.firstAirway = "UN2";
  request.secondAirway = "UL1";
  // The file lists UL1 before UN2, and the reversed question does not match. With no match to stop
  // at, reading goes on to the two-field line, which is counted as bad.
  EXPECT_FALSE(manager.ReadInterceptFile(request, stream));
  EXPECT_EQ(manager.GetReadReport().BadLineCount(), 1);
  std::istringstream again(";notice\nUL1|EUR|2|UN2|1|KUDES|47.5|8.8\n");
  request.firstAirway = "UL 1";
  request.secondAirway = "UN2";
  ASSERT_TRUE(manager.ReadInterceptFile(request, again));
  EXPECT_STREQ(request.result.name, "KUDES");
  EXPECT_DOUBLE_EQ(request.result.latitude, 47.5);
  EXPECT_DOUBLE_EQ(request.result.longitude, 8.8);
}

// Builds an airway from latitude and longitude pairs, naming the fixes P0, P1 and so on. The name
// has a single digit, so it suits at most ten points.
AirwayData Airway(std::initializer_list<std::pair<double, double>> points) {
  AirwayData data{};
  data.lastIndex = -1;
  for (const auto& [latitude, longitude] : points) {
    // lastIndex starts at -1 for an airway without fixes and is raised before use, so the first
    // point lands at index 0.
    AirwayFix& fix = data.fixes[static_cast<size_t>(++data.lastIndex)];
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.name[0] = 'P';
    fix.name[1] = static_cast<char>('0' + data.lastIndex);
  }
  return data;
}

TEST(AirwaysInterceptTest, SegmentsCrossWhereBothLinesMeet) {
  AirwaysInterceptManager manager;
  // (50,0)-(52,2) and (52,0)-(50,2) cross at (51,1).
  ASSERT_TRUE(manager.FindIntercept(Airway({{50, 0}, {52, 2}}), Airway({{53, 0}, {52, 0}, {50, 2}})));
  AirwayIntercept result{};
  manager.GetResult(&result);
  EXPECT_NEAR(result.latitude, 51.0, 1e-6);
  EXPECT_NEAR(result.longitude, 1.0, 1e-6);
  // The second airway's first segment, (53,0) to (52,0), would meet the first airway at (50,0)
  // only if extended. The hit is on the next segment, from index 1 to P2.
  EXPECT_EQ(result.secondStart.index, 1);
  EXPECT_STREQ(result.secondEnd.name, "P2");
  // Two segments due east never cross.
  EXPECT_FALSE(manager.FindIntercept(Airway({{50, 0}, {50, 2}}), Airway({{51, 0}, {51, 2}})));
}

}  // namespace
