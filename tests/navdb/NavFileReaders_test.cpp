// What every navigation file reader does with a damaged line (one holding a
// zero byte) and with a file that gives its table nothing, read from a file
// on disk through the block reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "navdb/AirportManager.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "tests/navdb/NavdbTestFiles.h"
#include "navdb/RunwayManager.h"

namespace {

// What a read left: the entries it found and its report.
struct ReadOutcome {
  int entries = 0;
  NavReadReport report;
};

struct ReaderCase {
  const char* name;
  const char* fileName;
  const char* goodLine;       // one entry
  const char* malformedLine;  // one bad line of this file's own kind
  std::function<ReadOutcome(const std::string& path)> read;
  const char* header;         // the first line
};

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = TestFilePath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void ClearTables() {
  CFixManager::ClearFixTable();
  CAirportManager::ClearAirportTable();
  CRunwayManager::ClearRunwayTable();
  CNavAidManager::ResetTable();
}

ReadOutcome ReadFixes(const std::string& path) {
  CFixManager manager;
  manager.ReadFixDataBase(path.c_str());
  return {CFixManager::GetNumFixes(), manager.GetReadReport()};
}

ReadOutcome ReadAirports(const std::string& path) {
  CAirportManager manager;
  manager.ReadDataBase(path.c_str());
  return {CAirportManager::GetNumAirports(), manager.GetReadReport()};
}

ReadOutcome ReadElevations(const std::string& path) {
  CAirportManager manager;
  manager.ReadAirportElevationFile(path.c_str());
  return {CAirportManager::GetNumAirports(), manager.GetReadReport()};
}

ReadOutcome ReadRunways(const std::string& path) {
  CRunwayManager manager;
  manager.ReadDataBase(path.c_str());
  return {CRunwayManager::GetNumRunways(), manager.GetReadReport()};
}

ReadOutcome ReadStations(const std::string& path, int32_t kind) {
  CNavAidManager manager;
  manager.ReadStationFile(path.c_str(), kind);
  manager.BuildStationTable();
  return {CNavAidManager::GetStationCount(), manager.GetReadReport()};
}

// The look-up of UL1 finds its one leg; that of an airway the file does not
// hold reads every line, so its report holds every bad line.
ReadOutcome ReadAirway(const std::string& path) {
  AirwaysManager manager;
  AirwayRequest request;
  request.path = path;
  request.airway = "UL1";
  request.entryFix = "A1";
  request.exitFix = "A2";
  const bool found = manager.FindAirway(request);
  const int legs = found ? manager.GetFixCount() - 1 : 0;
  request.airway = "UZ9";
  EXPECT_FALSE(manager.FindAirway(request));
  return {legs, manager.GetReadReport()};
}

ReadOutcome ReadIntercept(const std::string& path) {
  AirwaysInterceptManager manager;
  InterceptRequest request;
  request.path = path;
  request.firstAirway = "UL1";
  request.secondAirway = "UN2";
  const bool found = manager.ReadInterceptFile(request);
  request.secondAirway = "UZ9";  // not in the file: every line is read
  EXPECT_FALSE(manager.ReadInterceptFile(request));
  return {found ? 1 : 0, manager.GetReadReport()};
}

const ReaderCase kReaders[] = {
    {"Fixes", "pssfix.dat", "BEGAR|47.9|7.5", "BEGAR|47.9", ReadFixes, "header"},
    {"Airports", "PSSAPT.dat", "LFSB 47.59 7.53 885 ;Basle", "LFSB 47.59 ;Basle", ReadAirports, "header"},
    {"Elevations", "elevation.dat", "LFSB|885|Basle", "LFSB", ReadElevations, "header"},
    {"Runways", "pssrwy.dat", "LFSB,15, ,3900,0.00,150.0,47.6,7.5,270", "LFSB,15", ReadRunways, "header"},
    {"Vors", "pssvor.dat", "BLM 47.4 7.5 114.45 ;BALE", "BLM 47.4", [](const std::string& p) {
       return ReadStations(p, CNavAidManager::kVor);
     }, "header"},
    {"Ndbs", "pssndb.dat", "BN 47.4 7.5 350.0 ;BASLE NDB", "BN 47.4", [](const std::string& p) {
       return ReadStations(p, CNavAidManager::kNdb);
     }, "header"},
    {"Airways", "pssawy.dat", "EUR,UL1,1,A1,50.0,1.0,100,200,1,l\nEUR,UL1,2,A2,50.0,2.0,100,200,1,l", "EUR,UL1",
     ReadAirway, "header"},
    {"Intercepts", "pssawyint.dat", "UL1|EUR|1|UN2|7|EVX|49.03|1.22", "UL1|EUR", ReadIntercept, ";header: the intercept file reads its first line too"},
};

class NavFileReaderTest : public ::testing::TestWithParam<ReaderCase> {
 protected:
  void SetUp() override { ClearTables(); }
  void TearDown() override { ClearTables(); }
};

// The damaged line is reported at its own line, the good line behind it is
// read, and the line after that is reported at its own number.
TEST_P(NavFileReaderTest, ZeroByteLineIsReportedAndTheNextLineRead) {
  const ReaderCase& c = GetParam();
  const std::string goodLine = c.goodLine;
  const std::string damaged = std::string("XX\0", 3) + goodLine.substr(0, goodLine.find('\n'));
  const std::string path =
      WriteFile(c.fileName, std::string(c.header) + "\n" + damaged + "\n" + c.goodLine + "\n" + c.malformedLine + "\n");
  const ReadOutcome outcome = c.read(path);
  const int goodLines = 1 + static_cast<int>(std::count(c.goodLine, c.goodLine + std::strlen(c.goodLine), '\n'));
  EXPECT_EQ(outcome.entries, 1);
  ASSERT_EQ(outcome.report.Messages().size(), 2u) << outcome.report.Summary();
  EXPECT_EQ(outcome.report.BadLineCount(), 2);
  EXPECT_EQ(outcome.report.Messages()[0], path + ":2: a zero byte in the line: XX");
  EXPECT_EQ(outcome.report.Messages()[1].rfind(path + ":" + std::to_string(3 + goodLines) + ": ", 0), 0u)
      << outcome.report.Messages()[1];
}

INSTANTIATE_TEST_SUITE_P(Files, NavFileReaderTest, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

// Each table's file, empty or with its first line only, loads with the
// answer it always had and says in the report that it gave no entries.
struct EmptyCase {
  const char* name;
  const char* fileName;
  const char* text;
  std::function<ReadOutcome(const std::string& path)> read;
  const char* message;  // behind "path:"
};

const EmptyCase kEmptyFiles[] = {
    {"Fixes", "pssfix.dat", "", ReadFixes, "0: no fixes in the file"},
    {"Airports", "PSSAPT.dat", "", ReadAirports, "0: no airports in the file"},
    {"AirportsHeaderOnly", "PSSAPT.dat", "header\n; comment\n", ReadAirports, "2: no airports in the file"},
    {"Runways", "pssrwy.dat", "", ReadRunways, "0: no runways in the file"},
    {"Vors", "pssvor.dat", "", [](const std::string& p) { return ReadStations(p, CNavAidManager::kVor); },
     "0: no VORs in the file"},
    {"Ndbs", "pssndb.dat", "header\n", [](const std::string& p) { return ReadStations(p, CNavAidManager::kNdb); },
     "1: no NDBs in the file"},
};

class EmptyNavFileTest : public ::testing::TestWithParam<EmptyCase> {
 protected:
  void SetUp() override { ClearTables(); }
  void TearDown() override { ClearTables(); }
};

TEST_P(EmptyNavFileTest, ReportSaysTheFileGaveNoEntries) {
  const EmptyCase& c = GetParam();
  const std::string path = WriteFile(c.fileName, c.text);
  const ReadOutcome outcome = c.read(path);
  EXPECT_EQ(outcome.entries, 0);
  EXPECT_EQ(outcome.report.BadLineCount(), 0);
  ASSERT_EQ(outcome.report.EmptyFiles().size(), 1u);
  EXPECT_EQ(outcome.report.EmptyFiles()[0], path + ":" + c.message);
  EXPECT_NE(outcome.report.Summary().find(path + ":" + c.message), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, EmptyNavFileTest, ::testing::ValuesIn(kEmptyFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The specified answers stay: an empty airport or runway file loads, an
// empty station file leaves the other kind's stations in the table.
TEST(EmptyNavFile, AnswersStayAndTheOtherStationKindLoads) {
  ClearTables();
  const std::string empty = WriteFile("empty.dat", "");
  CAirportManager airports;
  EXPECT_TRUE(airports.ReadDataBase(empty.c_str()));
  CRunwayManager runways;
  EXPECT_TRUE(runways.ReadDataBase(empty.c_str()));

  const std::string directory = TestFilePath("stations");
  std::filesystem::create_directories(directory);
  std::ofstream(directory + "/pssvor.dat") << "";
  std::ofstream(directory + "/pssndb.dat") << "header\nBN 47.4 7.5 350.0 ;BASLE NDB\n";
  CNavAidManager stations;
  EXPECT_TRUE(stations.ReadDataBase(directory.c_str()));
  EXPECT_EQ(CNavAidManager::GetStationCount(), 1);
  EXPECT_EQ(stations.GetReadReport().EmptyFiles(),
            std::vector<std::string>{directory + "/pssvor.dat:0: no VORs in the file"});
  ClearTables();
}
}  // namespace
