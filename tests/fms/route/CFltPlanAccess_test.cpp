// Company-route and saved-plan files: waypoint lines, the three layouts, the
// save-layout writer, the directory listing and its summaries.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fms/route/CCompanyRoute.h"
#include "fms/route/CFltPlanAccess.h"
#include "lib/SettingsFileClass.h"
#include "navdb/WayPointManager.h"
#include "platform/DirectoryListing.h"

namespace {

std::string ScratchDirectory(const std::string& name) {
  const std::string directory = testing::TempDir() + name;
  mkdir(directory.c_str(), 0700);
  return directory;
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

FltPlanEntry MakeEntry(const char* name, int index, double latitude, double longitude, const char* airway) {
  FltPlanEntry entry{};
  std::snprintf(entry.name, sizeof entry.name, "%s", name);
  std::snprintf(entry.airway, sizeof entry.airway, "%s", airway);
  entry.index = index;
  entry.latitude = latitude;
  entry.longitude = longitude;
  entry.latLong = index == FltPlanEntry::kLatLongIndex;
  return entry;
}

// ---- waypoint lines ----

struct LineCase {
  const char* label;
  const char* line;
  bool parses;
  const char* name;
  const char* airway;
  int index;
  double latitude;
  double longitude;
  bool positionRead;
};

class WaypointLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(WaypointLineTest, ParsesOrRejects) {
  const LineCase& row = GetParam();
  CFltPlanAccess access;
  // A first line gives the work entry known values to keep or replace.
  ASSERT_TRUE(access.ParseWaypointLine("Name=PREV|Index=7|Lat=10.000000|Long=20.000000|Airway=UA1\n"));
  EXPECT_EQ(access.ParseWaypointLine(row.line), row.parses);
  const FltPlanEntry& entry = access.GetWorkEntry();
  EXPECT_STREQ(entry.name, row.name);
  EXPECT_STREQ(entry.airway, row.airway);
  EXPECT_EQ(entry.index, row.index);
  EXPECT_NEAR(entry.latitude, row.latitude, 1e-7);
  EXPECT_NEAR(entry.longitude, row.longitude, 1e-7);
  EXPECT_EQ(entry.positionRead, row.positionRead);
  EXPECT_EQ(entry.latLong, row.parses && row.index == 130000);
}

// 51 28 38.5 = 51 + 28/60 + 38.5/3600; 33 52 04.0 = 33 + 52/60 + 4/3600.
INSTANTIATE_TEST_SUITE_P(
    Lines, WaypointLineTest,
    testing::Values(
        LineCase{"Decimal", "Name=MID|Index=123|Lat=51.053833|Long=-0.625000|Airway=UL9\n", true, "MID", "UL9",
                 123, 51.053833, -0.625, true},
        LineCase{"DegreesMinutesSeconds", "Name=BIGGIN|Index=5|Lat=N51 28 38.5|Long=W000 27 41.0\n", true,
                 "BIGGIN", "UA1", 5, 51.0 + 28.0 / 60 + 38.5 / 3600, -(27.0 / 60 + 41.0 / 3600), true},
        LineCase{"SouthLowerCase", "Name=SYD|Index=9|Lat=s33 52 04.0|Long=e151 12 30.0", true, "SYD", "UA1", 9,
                 -(33.0 + 52.0 / 60 + 4.0 / 3600), 151.0 + 12.0 / 60 + 30.0 / 3600, true},
        LineCase{"WindowsLineEnd", "Name=ABC|Index=1|Lat=1.500000|Long=2.500000|Airway=UN866\r\n", true, "ABC",
                 "UN866", 1, 1.5, 2.5, true},
        LineCase{"LastLineWithoutLineFeedKeepsItsLastCharacter", "Name=ABC|Index=1|Lat=1.5|Long=2.5|Airway=UN866",
                 true, "ABC", "UN866", 1, 10.0, 20.0, false},
        LineCase{"AirwayCutToNineCharacters", "Name=ABC|Index=1|Lat=1.500000|Long=2.500000|Airway=ABCDEFGHIJKL\n",
                 true, "ABC", "ABCDEFGHI", 1, 1.5, 2.5, true},
        LineCase{"NineBlanksAndADigitKeepNoneOfTheDigit",
                 "Name=ABC|Index=1|Lat=1.500000|Long=2.500000|Airway=         5\n", true, "ABC", "", 1, 1.5, 2.5,
                 true},
        LineCase{"LoneBlankAirwayIsNone", "Name=ABC|Index=1|Lat=1.500000|Long=2.500000|Airway= \n", true, "ABC", "",
                 1, 1.5, 2.5, true},
        LineCase{"NameCutToNineCharacters", "Name=\"</script><script>|Index=130000|Lat=1.500000|Long=2.500000\n", true,
                 "\"</script", "UA1", 130000, 1.5, 2.5, true},
        LineCase{"NoPositionKeepsThePrevious", "Name=XYZ|Index=2\n", true, "XYZ", "UA1", 2, 10.0, 20.0, false},
        LineCase{"TwoCharacterNameRejected", "Name=AB|Index=1\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"IndexAboveRangeRejected", "Name=ABC|Index=130001\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"NegativeIndexRejected", "Name=ABC|Index=-1\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"IndexWithoutEqualsRejected", "Name=ABC|Index\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"IndexNotANumberRejected", "Name=ABC|Index=abc|Lat=50.0|Long=1.0\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"IndexWithTrailingLettersRejected", "Name=ABC|Index=12x|Lat=50.0|Long=1.0\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"IndexFieldOfAnotherNameRejected", "Name=ABC|Remark=12|Lat=50.0|Long=1.0\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"NameWithoutIndexRejected", "Name=XYZ\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"RemarkLineRejected", "Remark=Flown via DPE on Sundays\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"OwnPositionPointWithoutPositionRejected", "Name=N51W002|Index=130000\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"OwnPositionPointWithBadLatitudeRejected", "Name=N51W002|Index=130000|Lat=95.0|Long=2.0\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"TwoCharacterAirway", "Name=ABC|Index=3|Lat=1.500000|Long=2.500000|Airway=L9\n", true, "ABC", "L9",
                 3, 1.5, 2.5, true},
        LineCase{"OneCharacterAirway", "Name=ABC|Index=3|Lat=1.500000|Long=2.500000|Airway=G\n", true, "ABC", "G",
                 3, 1.5, 2.5, true},
        LineCase{"EmptyAirwayRejected", "Name=ABC|Index=3|Lat=1.500000|Long=2.500000|Airway=\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"ControlCharacterInAirwayRejected", "Name=ABC|Index=3|Lat=1.500000|Long=2.500000|Airway=UL\r\r9\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"ControlCharacterInNameRejected", "Name=AB\tC|Index=3\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"LatitudeOutOfRangeNotStored", "Name=ABC|Index=3|Lat=90.000000|Long=2.500000\n", true, "ABC", "UA1",
                 3, 10.0, 20.0, false},
        LineCase{"ShortPositionTextNotStored", "Name=ABC|Index=3|Lat=1.5|Long=N1\n", true, "ABC", "UA1", 3, 10.0,
                 20.0, false},
        LineCase{"SummaryLineIsNoWaypoint", "Summary=EGLL|MID|LFPG|\n", false, "PREV", "UA1", 7, 10.0, 20.0, true},
        LineCase{"Empty", "", false, "PREV", "UA1", 7, 10.0, 20.0, true}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

// ---- layouts ----

constexpr const char* kVersion2 =
    "[Company Route]\n"
    "Version=2\n"
    "Summary=EGCC|HON|LFPG|\n"
    "Origin=EGCC\n"
    "Destination=LFPG\n"
    "CrzAlt=FL350\n"
    "FltNumber=BAW123\n"
    "CostIndex=45\n"
    "Name=HON|Index=12|Lat=52.356667|Long=-1.663333\n"
    "garbage line\n"
    "Name=BIG|Index=13|Lat=51.330833|Long=0.035000|Airway=UL9\n";

TEST(FltPlanReadTest, VersionTwoHeaderAndWaypoints) {
  CFltPlanAccess access;
  std::istringstream stream(kVersion2);
  ASSERT_EQ(access.ReadEntriesOnly(stream), 2);
  EXPECT_STREQ(access.GetOrigin(), "EGCC");
  EXPECT_STREQ(access.GetDestination(), "LFPG");
  EXPECT_STREQ(access.GetCruiseLevel(), "FL350");
  EXPECT_STREQ(access.GetFlightNumber(), "BAW12");
  EXPECT_EQ(access.GetCostIndex(), 45);
  FltPlanEntry entry{};
  ASSERT_TRUE(access.GetEntry(1, &entry));
  EXPECT_STREQ(entry.name, "BIG");
  EXPECT_STREQ(entry.airway, "UL9");
  EXPECT_EQ(entry.index, 13);
  EXPECT_FALSE(access.GetEntry(2, &entry));
  EXPECT_FALSE(access.GetEntry(-1, &entry));
}

TEST(FltPlanReadTest, VersionTwoLineSixWithoutCruiseLevelIsStillConsumed) {
  CFltPlanAccess access;
  std::istringstream first(kVersion2);
  ASSERT_EQ(access.ReadEntriesOnly(first), 2);
  // Line 6 is a waypoint line here: consumed as a header, the level kept.
  std::istringstream second(
      "x\nVersion=2\nx\nOrigin=EGLL\nDestination=EDDF\nName=AAA|Index=1\nFltNumber=X1\nCostIndex=5\n"
      "Name=BBB|Index=2\n");
  ASSERT_EQ(access.ReadEntriesOnly(second), 1);
  EXPECT_STREQ(access.GetCruiseLevel(), "FL350");
  EXPECT_STREQ(access.GetOrigin(), "EGLL");
  FltPlanEntry entry{};
  ASSERT_TRUE(access.GetEntry(0, &entry));
  EXPECT_STREQ(entry.name, "BBB");
}

TEST(FltPlanReadTest, VersionOneSetsItsDefaults) {
  CFltPlanAccess access;
  std::istringstream stream("anything\nVer=1\nFrom=EGLL\nTo=LFPGX\nName=OCK|Index=4|Lat=51.305|Long=-0.447\n");
  ASSERT_EQ(access.ReadEntriesOnly(stream), 1);
  EXPECT_STREQ(access.GetOrigin(), "EGLL");
  EXPECT_STREQ(access.GetDestination(), "LFPG");
  EXPECT_STREQ(access.GetCruiseLevel(), "FL290");
  EXPECT_STREQ(access.GetFlightNumber(), "OVP1");
  EXPECT_EQ(access.GetCostIndex(), 30);
}

TEST(FltPlanReadTest, FilesOfNoKnownLayoutReadNothing) {
  CFltPlanAccess access;
  std::istringstream good(kVersion2);
  ASSERT_EQ(access.ReadEntriesOnly(good), 2);
  for (const char* text : {"", "one line only\n", "x\nno version here\n", "x\nVersion=3\nName=AAA|Index=1\n"}) {
    std::istringstream stream(text);
    EXPECT_EQ(access.ReadEntriesOnly(stream), -1) << text;
    EXPECT_NE(std::string(access.GetErrorText()), "") << text;
    EXPECT_EQ(access.GetEntryCount(), 2) << "the table keeps what it held";
  }
}

TEST(FltPlanReadTest, TableStopsAt250Entries) {
  std::string text = "x\nVersion=1\nO=EGLL\nD=LFPG\n";
  for (int i = 0; i < 251; ++i) text += "Name=W" + std::to_string(1000 + i) + "|Index=" + std::to_string(i) + "\n";
  CFltPlanAccess access;
  std::istringstream stream(text);
  ASSERT_EQ(access.ReadEntriesOnly(stream), 250);
  FltPlanEntry entry{};
  ASSERT_TRUE(access.GetEntry(249, &entry));
  EXPECT_STREQ(entry.name, "W1249");
}

TEST(FltPlanReadTest, SaveLayoutReadsUpToItsEndLine) {
  CFltPlanAccess access;
  std::istringstream stream(
      "<Start Of Flight Plan>\nOrigin=EGLL\nDestination=LFPG\n"
      "Name=MID|Index=77|Lat=51.053833|Long=-0.625000|Airway= \n"
      "Name=N51W002|Index=130000|Lat=51.000000|Long=-2.000000|Airway=UL9\n"
      "<End Of Flight Plan>\nName=AFTER|Index=1\n");
  ASSERT_EQ(access.ReadEntriesOnly(stream), 2);
  EXPECT_STREQ(access.GetOrigin(), "EGLL");
  EXPECT_STREQ(access.GetDestination(), "LFPG");
  FltPlanEntry entry{};
  ASSERT_TRUE(access.GetEntry(1, &entry));
  EXPECT_TRUE(entry.latLong);
  EXPECT_TRUE(entry.positionRead);
  EXPECT_STREQ(entry.airway, "UL9");
}

// Lines are taken whole or refused: a remark, a bad index or an over-long
// line never repeats or invents a waypoint, and an over-long header line
// keeps the header in its place.
TEST(FltPlanReadTest, RefusedLinesLeaveNoWaypointBehind) {
  const std::string longName = "Name=" + std::string(1500, 'N') + "|Index=376|Lat=49.9|Long=1.1\n";
  const std::string cutIndex = "Name=" + std::string(1013, 'C') + "|Index=3764|Lat=49.9|Long=1.1\n";
  const std::string summary = "Summary=EGLL|" + std::string(10000, 'S') + "|LFPG|\n";
  const std::string text = "[Company Route]\nVersion=2\n" + summary +
                           "Origin=EGLL\nDestination=LFPG\nCrzAlt=FL330\nFltNumber=PEL1\nCostIndex=40\n"
                           "Name=BIG|Index=245|Lat=51.330875|Long=0.034811\n"
                           "Name=DPE|Index=376|Lat=49.925389|Long=1.170639\n"
                           "Remark=Flown on Sundays\n" +
                           longName + cutIndex +
                           "Name=BAD|Index=abc|Lat=50.0|Long=1.0\n"
                           "Name=N50E001|Index=130000\n"
                           "Name=N50E002|Index=130000|Lat=N50 00 00.0|Long=E002 00 00.0\n"
                           "Name=BVS|Index=415|Lat=49.436361|Long=2.153194\n";
  CFltPlanAccess access;
  std::istringstream stream(text);
  ASSERT_EQ(access.ReadEntriesOnly(stream), 4);
  EXPECT_STREQ(access.GetOrigin(), "EGLL");
  EXPECT_STREQ(access.GetDestination(), "LFPG");
  EXPECT_STREQ(access.GetCruiseLevel(), "FL330");
  EXPECT_EQ(access.GetCostIndex(), 40);
  std::vector<std::string> names;
  for (const FltPlanEntry& entry : access.Entries()) names.emplace_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"BIG", "DPE", "N50E002", "BVS"}));
  EXPECT_EQ(access.Entries()[1].index, 376);
  EXPECT_NEAR(access.Entries()[2].latitude, 50.0, 1e-9);
  EXPECT_NEAR(access.Entries()[2].longitude, 2.0, 1e-9);
  // summary, remark, long name, cut index, bad index, point without position
  EXPECT_EQ(access.GetRefusedLineCount(), 6);
}

TEST(FltPlanReadTest, ALineThatJustFitsIsReadWhole) {
  std::string line = "Name=FIT|Index=245|Lat=51.330875|Long=0.034811|Airway=UL9";
  line += std::string(1023 - line.size(), ' ');  // trailing blanks end the airway
  ASSERT_EQ(line.size(), 1023u);
  CFltPlanAccess access;
  std::istringstream stream("x\nVersion=1\nOrigin=EGLL\nDestination=LFPG\n" + line + "\n");
  ASSERT_EQ(access.ReadEntriesOnly(stream), 1);
  EXPECT_STREQ(access.Entries()[0].name, "FIT");
  EXPECT_EQ(access.GetRefusedLineCount(), 0);
}

// ---- the save layout written ----

TEST(FltPlanWriteTest, SaveLayoutGoldenTextAndReadBack) {
  const std::vector<FltPlanEntry> entries = {MakeEntry("MID", 77, 51.053833, -0.625, ""),
                                             MakeEntry("N51W002", 130000, 51.0, -2.0, "UL9")};
  const std::string expected =
      "<Start Of Flight Plan>\n"
      "Origin=EGLL\n"
      "Destination=LFPG\n"
      "Summary=EGLL|MID|N51W002|LFPG|\n"
      "Name=MID|Index=77|Lat=51.053833|Long=-0.625000|Airway= \n"
      "Name=N51W002|Index=130000|Lat=51.000000|Long=-2.000000|Airway=UL9\n"
      "<End Of Flight Plan>\n";
  EXPECT_EQ(CFltPlanAccess::FormatFlightPlan("EGLL", "LFPG", entries), expected);

  const std::string path = ScratchDirectory("save_golden") + "/EGLL_LFPG_TEST.Flp";
  CFltPlanAccess writer;
  ASSERT_TRUE(writer.SaveEntries(path, "EGLL", "LFPG", entries));
  std::ifstream file(path);
  const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, expected);

  CFltPlanAccess reader;
  ASSERT_EQ(reader.ReadEntriesOnlyFromPath(path), 2);
  FltPlanEntry entry{};
  ASSERT_TRUE(reader.GetEntry(0, &entry));
  EXPECT_STREQ(entry.name, "MID");
  EXPECT_STREQ(entry.airway, "");
  EXPECT_EQ(entry.index, 77);
  EXPECT_DOUBLE_EQ(entry.latitude, 51.053833);
  EXPECT_FALSE(entry.latLong);
}

TEST(FltPlanWriteTest, PositionsNextToTheLimitsStayInsideThemWhenPrinted) {
  const std::vector<FltPlanEntry> entries = {MakeEntry("EDG", 1, 89.9999999, -179.9999999, "")};
  const std::string text = CFltPlanAccess::FormatFlightPlan("EGLL", "LFPG", entries);
  EXPECT_NE(text.find("Lat=89.999999|Long=-179.999999|"), std::string::npos) << text;
  CFltPlanAccess reader;
  std::istringstream stream(text);
  ASSERT_EQ(reader.ReadEntriesOnly(stream), 1);
  EXPECT_TRUE(reader.Entries()[0].positionRead);
}

TEST(FltPlanWriteTest, AFileThatCannotBeOpenedIsAFailureWithItsText) {
  CFltPlanAccess writer;
  const std::vector<FltPlanEntry> entries = {MakeEntry("MID", 77, 51.0, -0.6, "")};
  EXPECT_FALSE(writer.SaveEntries(testing::TempDir() + "no_such_dir/x/EGLL_LFPG_A.Flp", "EGLL", "LFPG", entries));
  EXPECT_NE(std::string(writer.GetErrorText()).find("CFltPlanAccess::SaveFlightPlan"), std::string::npos);
}

// The INIT values a plan had come back from its saved file; one that is
// malformed is refused with its line and the others stay.
TEST(FltPlanWriteTest, SaveLayoutKeepsThePlansInitValues) {
  const std::vector<FltPlanEntry> entries = {MakeEntry("SANDY", 23571, 51.064167, 1.0675, "R803")};
  const std::string text = CFltPlanAccess::FormatFlightPlan("EGLL", "LFPG", entries, {"FL310", "PELMORA2", 35});
  const std::string header =
      "<Start Of Flight Plan>\nOrigin=EGLL\nDestination=LFPG\nCrzAlt=FL310\nFltNumber=PELMORA2\nCostIndex=35\n"
      "Summary=";
  EXPECT_EQ(text.substr(0, header.size()), header);
  CFltPlanAccess reader;
  std::istringstream stream(text);
  ASSERT_EQ(reader.ReadEntriesOnly(stream), 1);
  EXPECT_TRUE(reader.HasInitValues());
  EXPECT_STREQ(reader.GetCruiseLevel(), "FL310");
  EXPECT_STREQ(reader.GetFlightNumber(), "PELMORA2");
  EXPECT_EQ(reader.GetCostIndex(), 35);
  EXPECT_STREQ(reader.Entries()[0].airway, "R803");

  const std::string hostile =
      "<Start Of Flight Plan>\nOrigin=EGLL\nDestination=LFPG\nCrzAlt=FLNAN\nFltNumber=TOOLONGNUM\n"
      "CostIndex=1e9\nName=SANDY|Index=23571\n<End Of Flight Plan>\n";
  std::istringstream bad(hostile);
  ASSERT_EQ(reader.ReadEntriesOnly(bad), 1);
  EXPECT_FALSE(reader.HasInitValues());
  EXPECT_EQ(reader.GetRefusedLineCount(), 3);
}

// A save that cannot be written whole (the file-size limit stands in for a
// full disk) fails with its reason, and the file it would replace keeps
// every byte. Run in a child so the limit stays there.
TEST(FltPlanWriteTest, AFailedWriteOrCloseLeavesTheOldFileWhole) {
  const std::string directory = ScratchDirectory("save_full");
  const std::string path = directory + "/EGLL_LFPG_002.Flp";
  const std::string old = "[Company Route 002]\nVersion=2\nSummary=EGLL|LFPG|\n";
  for (const size_t count : {size_t{1}, size_t{200}}) {  // fails at the close, fails in a write
    SCOPED_TRACE(count);
    WriteFile(path, old);
    const std::vector<FltPlanEntry> entries(count, MakeEntry("SANDY", 23571, 51.064167, 1.0675, "R803"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{32, 32};
      setrlimit(RLIMIT_FSIZE, &limit);
      CFltPlanAccess writer;
      const bool saved = writer.SaveEntries(path, "EGLL", "LFPG", entries);
      const std::string error = writer.GetErrorText();
      _exit(!saved && error.find("Not saved: File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save reported success or no reason";
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), old);
    EXPECT_EQ(access((path + ".saving").c_str(), F_OK), -1) << "no temporary file is left";
  }
}

TEST(FltPlanReadTest, PathWithFlpOpensAFileOfAnyExtensionCase) {
  const std::string directory = ScratchDirectory("any_case");
  WriteFile(directory + "/EGLL_LFPG_LOW.flp", kVersion2);
  CFltPlanAccess access;
  EXPECT_EQ(access.ReadEntriesOnlyFromPath(directory + "\\EGLL_LFPG_LOW.Flp"), 2);
  EXPECT_EQ(access.ReadEntriesOnlyFromPath(directory + "\\EGLL_LFPG_NONE.Flp"), -1);
}

// ---- listing ----

TEST(CompanyRouteListTest, FileNamesAsATable) {
  struct Row {
    const char* file;
    bool listed;
    const char* title;
    const char* routeId;
  } rows[] = {{"EGLL_LFPG_001.Flp", true, "EGLL_LFPG_001", "001"},
              {"EGCC_LFPG_RTE1.flp", true, "EGCC_LFPG_RTE1", "RTE1"},
              {"A_B_C_D.Flp", true, "A_B_C_D", "C"},
              {"EGLL__EDDF___X.FLP", true, "EGLL__EDDF___X", "X"},
              {"EGLL_LFPG.Flp", false, "", ""},
              {"_EGLL_.Flp", false, "", ""}};
  for (const Row& row : rows) {
    CompanyRouteName parts;
    ASSERT_EQ(CCompanyRoute::SplitFileName(row.file, &parts), row.listed) << row.file;
    if (!row.listed) continue;
    EXPECT_EQ(parts.title, row.title);
    EXPECT_EQ(parts.routeId, row.routeId);
  }
}

class CompanyRouteDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = ScratchDirectory("routes_" +
                                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    WriteFile(directory_ + "/EGLL_LFPG_001.Flp", "x\nVersion=1\nSummary=EGLL|MID|LFPG|\nD=LFPG\n");
    WriteFile(directory_ + "/EGLL_LFPG_002.flp", "x\nVersion=1\n");
    WriteFile(directory_ + "/EGCC_LFPG_001.Flp", "x\nVersion=2\n");
    WriteFile(directory_ + "/EGLL_EDDF.Flp", "x\n");
    WriteFile(directory_ + "/readme.txt", "x\n");
    mkdir((directory_ + "/EGLL_EDDF_DIR.Flp").c_str(), 0700);
    routes_.SetDirectory(directory_.c_str());
  }
  std::string directory_;
  CCompanyRoute routes_;
};

TEST_F(CompanyRouteDirectoryTest, ListsAllByCityPairAndByRouteId) {
  EXPECT_EQ(routes_.ListAllRoutes(), 3);
  CompanyRouteEntry out[4] = {};
  EXPECT_EQ(routes_.ListRoutesForCityPair({"EGLL", "LFPG", 1, out}), 2);
  EXPECT_STREQ(out[0].title, "EGLL_LFPG_001");
  EXPECT_STREQ(out[1].title, "") << "only the maximum is copied";
  EXPECT_STREQ(routes_.FindRouteById("002"), "EGLL_LFPG_002");
  EXPECT_STREQ(routes_.FindRouteById("001"), "EGCC_LFPG_001") << "first in byte order";
  EXPECT_STREQ(routes_.FindRouteById("999"), "");
  char id[12], title[20];
  ASSERT_EQ(routes_.ListAllRoutes(), 3);
  ASSERT_TRUE(routes_.GetEntry(2, id, sizeof id, title, sizeof title));
  EXPECT_STREQ(id, "002");
  EXPECT_FALSE(routes_.GetEntry(3, id, sizeof id, title, sizeof title));
}

// A route id shared by two city pairs: the pair asked for takes its own
// file, which becomes entry 0 (its summary is read from there); an unknown
// or missing pair falls back to the first file in byte order.
TEST_F(CompanyRouteDirectoryTest, RouteIdOfACityPairTakesThatPairsFile) {
  struct Row {
    const char* id;
    const char* origin;
    const char* destination;
    const char* title;
  };
  const Row rows[] = {{"001", "EGLL", "LFPG", "EGLL_LFPG_001"}, {"001", "EGCC", "LFPG", "EGCC_LFPG_001"},
                      {"001", "KJFK", "LFPG", "EGCC_LFPG_001"}, {"001", "", "", "EGCC_LFPG_001"},
                      {"001", nullptr, nullptr, "EGCC_LFPG_001"}, {"002", "KJFK", "EDDF", "EGLL_LFPG_002"},
                      {"999", "EGLL", "LFPG", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.id) + " " + (row.origin ? row.origin : "null"));
    EXPECT_STREQ(routes_.FindRouteByIdForCityPair(row.id, row.origin, row.destination), row.title);
    if (row.title[0] != '\0') {
      EXPECT_STREQ(routes_.GetEntries()[0].title, row.title);
    }
  }
  ASSERT_STREQ(routes_.FindRouteByIdForCityPair("001", "EGLL", "LFPG"), "EGLL_LFPG_001");
  ASSERT_EQ(routes_.GetRouteCount(), 2);
  EXPECT_STREQ(routes_.GetEntries()[1].title, "EGCC_LFPG_001");
  EXPECT_STREQ(routes_.GetRouteSummary(0), "Summary=EGLL|MID|LFPG|\n");
}

TEST_F(CompanyRouteDirectoryTest, SummaryLineAndItsAirports) {
  ASSERT_EQ(routes_.ListRoutesForCityPair({"EGLL", "LFPG", 0, nullptr}), 2);
  const char* summary = routes_.GetRouteSummary(0);
  ASSERT_NE(summary, nullptr);
  EXPECT_STREQ(summary, "Summary=EGLL|MID|LFPG|\n");
  EXPECT_STREQ(routes_.GetSummaryOrigin(), "EGLL");
  EXPECT_STREQ(routes_.GetSummaryDestination(), "LFPG");
  EXPECT_EQ(routes_.GetRouteSummary(2), nullptr);
  // The lower-case file opens through its title and ".Flp"; it has no
  // summary line, so the first file's summary does not stay.
  ASSERT_NE(routes_.GetRouteSummary(1), nullptr);
  EXPECT_STREQ(routes_.GetRouteSummary(1), "");
  EXPECT_STREQ(routes_.GetSummaryOrigin(), "");
}

TEST_F(CompanyRouteDirectoryTest, MissingDirectoryFailsWithItsText) {
  routes_.SetDirectory((directory_ + "/missing").c_str());
  EXPECT_EQ(routes_.ListRoutesForCityPair({"EGLL", "LFPG", 0, nullptr}), -1);
  EXPECT_NE(std::string(routes_.GetErrorText()).find("Did not find Directory "), std::string::npos);
  EXPECT_EQ(routes_.ListAllRoutes(), -1);
}

TEST_F(CompanyRouteDirectoryTest, PlanFilesByFilterWithTheirRouteNames) {
  CFltPlanAccess access;
  ASSERT_EQ(access.ListPlanFiles(directory_.c_str(), "EGLL"), 3);
  EXPECT_STREQ(access.GetPlanFile(0)->routeName, "");  // EGLL_EDDF has two fields
  EXPECT_STREQ(access.GetPlanFile(1)->routeName, "001");
  EXPECT_EQ(std::string(access.GetPlanFile(1)->path), directory_ + "\\EGLL_LFPG_001.Flp");
  EXPECT_EQ(access.GetPlanFile(3), nullptr);
  char name[10];
  ASSERT_TRUE(CFltPlanAccess::ExtractRouteName("A_B_LONGROUTENAME.x.Flp", name, sizeof name));
  EXPECT_STREQ(name, "LONGROUTE");
}

// ---- the bundled routes ----

TEST(BundledCompanyRoutesTest, EveryFileListsReadsAndNamesItsDatabaseWaypoints) {
  const std::string navdb = std::string(PELMORA_SOURCE_DIR) + "/data/navdb";
  const std::string folder = std::string(PELMORA_SOURCE_DIR) + "/data/CompanyRoutes";
  WayPointManager database;
  ASSERT_TRUE(database.ReadNavDataBase(navdb.c_str()));
  ASSERT_TRUE(database.ReadFixDataBase((navdb + "/pssfix.dat").c_str()));
  CCompanyRoute routes;
  routes.SetDirectory(folder.c_str());
  const int count = routes.ListAllRoutes();
  const platform::DirectoryListing files = platform::ListDirectory(folder, "*");
  ASSERT_GE(count, 10);
  EXPECT_EQ(static_cast<size_t>(count), files.entries.size()) << "every bundled file is a listed route";
  int versionOne = 0, versionTwo = 0;
  for (int i = 0; i < count; ++i) {
    const CompanyRouteEntry& route = routes.GetEntries()[i];
    SCOPED_TRACE(route.title);
    CFltPlanAccess access;
    const int entries = access.ReadEntriesOnlyFromPath(folder + "\\" + route.title + ".Flp");
    ASSERT_GT(entries, 1);
    EXPECT_EQ(std::string(route.title).substr(0, 9), std::string(access.GetOrigin()) + "_" + access.GetDestination());
    ASSERT_NE(routes.GetRouteSummary(i), nullptr);
    EXPECT_STREQ(routes.GetSummaryOrigin(), access.GetOrigin());
    EXPECT_STREQ(routes.GetSummaryDestination(), access.GetDestination());
    (std::string(access.GetFlightNumber()).rfind("PEL", 0) == 0 ? versionTwo : versionOne)++;
    for (const FltPlanEntry& entry : access.Entries()) {
      NavAidRecord record{};
      ASSERT_TRUE(database.GetWayPoint(entry.index, &record)) << entry.name;
      const bool isFix = WayPointManager::IsFixId(entry.index);
      EXPECT_STREQ(isFix ? record.name : record.ident, entry.name);
      EXPECT_TRUE(entry.positionRead);
      EXPECT_NEAR(entry.latitude, record.latitude, 1e-6) << entry.name;
      EXPECT_NEAR(entry.longitude, record.longitude, 1e-6) << entry.name;
    }
  }
  EXPECT_GT(versionOne, 0);
  EXPECT_GT(versionTwo, 0);
}

}  // namespace
