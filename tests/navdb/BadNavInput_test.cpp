// Bad input in every navigation file, read from disk through the entry the
// simulator uses: each malformed line is counted with its location and the
// good lines around it are kept; a missing file says so; a table given more
// lines than it holds keeps its capacity and says where it stopped.
#include <gtest/gtest.h>

#include <cstdio>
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
#include "navdb/RunwayManager.h"
#include "tests/navdb/NavdbTestFiles.h"

namespace {

// What one load left behind.
struct Outcome {
  bool answer = false;
  int entries = 0;
  NavReadReport report;
  std::string message;  // the manager's error text
};

// One kind of navigation file: how its lines look and how it is loaded.
struct FileKind {
  const char* name;
  const char* fileName;
  // A record line at the given latitude and longitude texts; n keeps lines apart.
  std::function<std::string(int n, const std::string& latitude, const std::string& longitude)> line;
  const char* missingField;
  int capacity;  // 0: no table
  std::function<Outcome(const std::string& path)> load;
  const char* header = "header";  // the first line
  size_t lineLimit = 255;         // characters of a line that are read
};

void ClearTables() {
  CFixManager::ClearFixTable();
  CAirportManager::ClearAirportTable();
  CRunwayManager::ClearRunwayTable();
  CNavAidManager::ResetTable();
}

template <typename Manager>
Outcome Finish(bool answer, int entries, const Manager& manager) {
  return {answer, entries, manager.GetReadReport(), manager.GetMessage()};
}

Outcome LoadFixes(const std::string& path) {
  CFixManager manager;
  const bool answer = manager.ReadFixDataBase(path.c_str());
  return Finish(answer, CFixManager::GetNumFixes(), manager);
}

Outcome LoadAirports(const std::string& path) {
  CAirportManager manager;
  const bool answer = manager.ReadDataBase(path.c_str());
  return Finish(answer, CAirportManager::GetNumAirports(), manager);
}

Outcome LoadRunways(const std::string& path) {
  CRunwayManager manager;
  const bool answer = manager.ReadDataBase(path.c_str());
  return Finish(answer, CRunwayManager::GetNumRunways(), manager);
}

// The station load reads the directory's two files; the other one is valid.
Outcome LoadStations(const std::string& path, const char* file, const char* other) {
  const std::filesystem::path directory = std::filesystem::path(path).parent_path() / "stations";
  std::filesystem::create_directories(directory);
  std::filesystem::remove(directory / file);
  if (std::filesystem::exists(path)) std::filesystem::copy_file(path, directory / file);
  std::ofstream(directory / other) << "header\n";
  CNavAidManager manager;
  const bool answer = manager.ReadDataBase(directory.c_str());
  return Finish(answer, CNavAidManager::GetStationCount(), manager);
}

// Every fix of airway UL1 in the European region.
Outcome LoadAirway(const std::string& path) {
  AirwaysManager manager;
  AirwayRequest request;
  request.path = path;
  request.airway = "UL1";
  request.regionCode = AIRWAY_REGION_EUR;
  const bool answer = manager.FindAirwayFrom(request);
  return Finish(answer, answer ? manager.GetFixCount() : 0, manager);
}

// The crossing of UL1 and UN2: the look-up stops at the first good line.
Outcome LoadIntercept(const std::string& path) {
  AirwaysInterceptManager manager;
  InterceptRequest request;
  request.path = path;
  request.firstAirway = "UL1";
  request.secondAirway = "UN2";
  const bool found = manager.ReadInterceptFile(request);
  return Finish(found, found ? 1 : 0, manager);
}

std::string Number(int n) { return std::to_string(n); }

const FileKind kKinds[] = {
    {"Fixes", "pssfix.dat",
     [](int n, const std::string& lat, const std::string& lon) { return "F" + Number(n) + "|" + lat + "|" + lon; },
     "BEGAR|47.9", CFixManager::kMaxFixes, LoadFixes},
    {"Airports", "PSSAPT.dat",
     [](int, const std::string& lat, const std::string& lon) { return "LFSB " + lat + " " + lon + " 885 ;Basle"; },
     "LFSB 47.59 ;Basle", CAirportManager::kMaxAirports, LoadAirports},
    {"Vor", "pssvor.dat",
     [](int, const std::string& lat, const std::string& lon) { return "BLM " + lat + " " + lon + " 114.45 ;BALE"; },
     "BLM 47.4 7.5 ;BALE", CNavAidManager::kMaxStations,
     [](const std::string& path) { return LoadStations(path, "pssvor.dat", "pssndb.dat"); }},
    {"Ndb", "pssndb.dat",
     [](int, const std::string& lat, const std::string& lon) { return "BN " + lat + " " + lon + " 350.0 ;BASLE NDB"; },
     "BN 47.4", CNavAidManager::kMaxStations,
     [](const std::string& path) { return LoadStations(path, "pssndb.dat", "pssvor.dat"); }},
    {"Runways", "pssrwy.dat",
     [](int, const std::string& lat, const std::string& lon) {
       return "LFSB,15, ,3900,0.00,150.0," + lat + "," + lon + ",270";
     },
     "LFSB,15, ,3900,0.00,150.0,47.6", CRunwayManager::kMaxRunways, LoadRunways},
    {"Airways", "pssawy.dat",
     [](int n, const std::string& lat, const std::string& lon) {
       return "EUR,UL1," + Number(n) + ",A" + Number(n) + "," + lat + "," + lon + ",100,200,1,l";
     },
     "EUR,UL1,1,A1,50.0", 0, LoadAirway, "header", 1023},
    {"Intercepts", "pssawyint.dat",
     [](int n, const std::string& lat, const std::string& lon) {
       return "UL1|EUR|1|UN2|7|X" + Number(n) + "|" + lat + "|" + lon;
     },
     "UL1|EUR|1|UN2", 0, LoadIntercept, ";the intercept file reads its first line too", 1023},
};

// A file of one kind with bad input in it: the lines after the first, the
// good lines a load keeps, the malformed ones it counts, and the line of the
// first of those. The intercept look-up stops at its first good line, so it
// keeps one and never reads a bad line behind it.
struct BadInputCase {
  const char* name;
  std::function<std::string(const FileKind& kind)> body;
  int good;
  int bad;
  int firstBadLine;
  bool badBehindGood;
};

std::string Good(const FileKind& kind, int n) { return kind.line(n, "47.5", "7.5"); }

const BadInputCase kCases[] = {
    {"TruncatedLastLine",
     [](const FileKind& k) {
       const std::string last = Good(k, 2);
       return Good(k, 1) + "\n" + last.substr(0, last.find("47.") + 2);
     },
     1, 1, 3, true},
    {"CrLfLineEnds", [](const FileKind& k) { return Good(k, 1) + "\r\n" + Good(k, 2) + "\r\n"; }, 2, 0, 0, false},
    {"MissingField", [](const FileKind& k) { return std::string(k.missingField) + "\n" + Good(k, 1) + "\n"; }, 1, 1,
     2, false},
    {"Latitude95", [](const FileKind& k) { return k.line(1, "95.0", "7.5") + "\n" + Good(k, 2) + "\n"; }, 1, 1, 2,
     false},
    {"Longitude200", [](const FileKind& k) { return k.line(1, "47.5", "200.0") + "\n" + Good(k, 2) + "\n"; }, 1, 1,
     2, false},
    {"LatitudeN5x", [](const FileKind& k) { return k.line(1, "N5x", "7.5") + "\n" + Good(k, 2) + "\n"; }, 1, 1, 2,
     false},
    {"HundredThousandCharacterLine",
     [](const FileKind& k) { return std::string(100000, 'X') + "\n" + Good(k, 1) + "\n"; }, 1, 1, 2, false},
    // A good start of an over-long line is kept; its rest is never read as a line.
    {"OverLongLineRestDropped",
     [](const FileKind& k) {
       return Good(k, 1) + std::string(k.lineLimit, ' ') + std::string(100000, 'X') + "\n" + Good(k, 2) + "\n";
     },
     2, 0, 0, false},
};

using BadInputParam = std::tuple<FileKind, BadInputCase>;

class BadNavInputTest : public ::testing::TestWithParam<BadInputParam> {
 protected:
  void SetUp() override { ClearTables(); }
  void TearDown() override { ClearTables(); }

  static std::string Write(const FileKind& kind, const std::string& text) {
    const std::string path = TestFilePath(kind.fileName);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_P(BadNavInputTest, KeepsGoodLinesAndCountsTheBadOnes) {
  const auto& [kind, c] = GetParam();
  const std::string path = Write(kind, std::string(kind.header) + "\n" + c.body(kind));
  const Outcome outcome = kind.load(path);
  EXPECT_TRUE(outcome.answer) << outcome.message;
  const bool stopsAtFirst = std::string(kind.name) == "Intercepts";
  const int bad = stopsAtFirst && c.badBehindGood ? 0 : c.bad;
  EXPECT_EQ(outcome.entries, stopsAtFirst ? std::min(c.good, 1) : c.good) << outcome.report.Summary();
  EXPECT_EQ(outcome.report.BadLineCount(), bad) << outcome.report.Summary();
  if (bad > 0) {
    ASSERT_FALSE(outcome.report.Messages().empty());
    const std::string& message = outcome.report.Messages()[0];
    const std::string location = ":" + std::to_string(c.firstBadLine) + ": ";
    EXPECT_NE(message.find(kind.fileName + location), std::string::npos) << message;
    EXPECT_LE(message.size(), path.size() + location.size() + 40 + kind.lineLimit) << "the line is quoted as read, cut";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadNavInputTest, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class NavFileKindTest : public ::testing::TestWithParam<FileKind> {
 protected:
  void SetUp() override { ClearTables(); }
  void TearDown() override { ClearTables(); }
};

TEST_P(NavFileKindTest, MissingFileFailsAndSaysWhy) {
  const FileKind& kind = GetParam();
  const Outcome outcome = kind.load(TestFilePath("absent") + "/" + kind.fileName);
  EXPECT_FALSE(outcome.answer);
  EXPECT_EQ(outcome.entries, 0);
  EXPECT_NE(outcome.message.find("No such file or directory"), std::string::npos) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(Files, NavFileKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The kinds that fill a table of fixed capacity.
std::vector<FileKind> TableKinds() {
  std::vector<FileKind> kinds;
  for (const FileKind& kind : kKinds) {
    if (kind.capacity > 0) kinds.push_back(kind);
  }
  return kinds;
}

class NavTableCapacityTest : public NavFileKindTest {};

TEST_P(NavTableCapacityTest, MoreLinesThanTheTableHoldsKeepsItsCapacity) {
  const FileKind& kind = GetParam();
  std::string text = std::string(kind.header) + "\n";
  for (int n = 0; n <= kind.capacity; ++n) text += kind.line(n, "47.5", "7.5") + "\n";
  const std::string path = TestFilePath(kind.fileName);
  std::ofstream(path, std::ios::binary) << text;
  const Outcome outcome = kind.load(path);
  EXPECT_TRUE(outcome.answer) << outcome.message;
  EXPECT_EQ(outcome.entries, kind.capacity);
  ASSERT_TRUE(outcome.report.IsTableFull());
  const std::string stoppedAt = ":" + std::to_string(kind.capacity + 2) + ": ";
  EXPECT_NE(outcome.report.TableFullMessage().find(stoppedAt), std::string::npos) << outcome.report.TableFullMessage();
  EXPECT_NE(outcome.report.Summary().find("loading stopped here"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, NavTableCapacityTest, ::testing::ValuesIn(TableKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
