#include "navdb/NavAidManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/navdb/NavdbTestFiles.h"

namespace {

class StationTableTest : public ::testing::Test {
 protected:
  void SetUp() override { CNavAidManager::ResetTable(); }
  void TearDown() override { CNavAidManager::ResetTable(); }
  bool Load(const std::string& vor, const std::string& ndb) {
    std::istringstream vorStream("header\n" + vor);
    std::istringstream ndbStream("header\n" + ndb);
    return manager_.ReadDataBase(vorStream, ndbStream);
  }
  NavAidRecord Station(int index) {
    NavAidRecord record{};
    EXPECT_TRUE(manager_.CopyNavAidRecord(index, &record));
    return record;
  }
  CNavAidManager manager_;
};

struct StationLineCase {
  const char* name;
  const char* line;
  bool stored;
  const char* ident;
  double latitude;
  double longitude;
  int32_t frequency;
  const char* stationName;
};

class StationLineTest : public StationTableTest, public ::testing::WithParamInterface<StationLineCase> {};

TEST_P(StationLineTest, StagesGoodLinesAndCountsMalformedOnes) {
  const StationLineCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(c.line) + "\n", ""));
  ASSERT_EQ(CNavAidManager::GetStationCount(), c.stored ? 1 : 0);
  EXPECT_EQ(manager_.GetBadLineCount(), c.stored ? 0 : 1);
  if (!c.stored) {
    EXPECT_EQ(manager_.GetReadReport().Messages().at(0).rfind("pssvor.dat:2: ", 0), 0u);
    return;
  }
  const NavAidRecord record = Station(0);
  EXPECT_STREQ(record.ident, c.ident);
  EXPECT_DOUBLE_EQ(record.latitude, c.latitude);
  EXPECT_DOUBLE_EQ(record.longitude, c.longitude);
  EXPECT_EQ(record.frequency, c.frequency);
  EXPECT_STREQ(record.name, c.stationName);
  EXPECT_EQ(record.kind, CNavAidManager::kVor);
}

const StationLineCase kStationLines[] = {
    {"Plain", "LON 51.487222 -0.466667 113.60 ;LONDON VOR-DME", true, "LON", 51.487222, -0.466667, 11360,
     "LONDON VOR-DME"},
    {"FrequencyRounded", "ABB 50.1 1.8 108.45 ;X", true, "ABB", 50.1, 1.8, 10845, "X"},
    {"SeveralBlanks", "LON    51.5    -0.5    113.60   ;L", true, "LON", 51.5, -0.5, 11360, "L"},
    {"LongitudeGlued", "LON 51.5-0.5 113.60 ;L", true, "LON", 51.5, -0.5, 11360, "L"},
    {"BothCoordinatesGlued", "SAO -23.5-46.5 116.9 ;S", true, "SAO", -23.5, -46.5, 11690, "S"},
    {"NoName", "LON 51.5 -0.5 113.60", true, "LON", 51.5, -0.5, 11360, ""},
    {"LongNameCutTo25", "LON 51.5 -0.5 113.60 ;ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, "LON", 51.5, -0.5, 11360,
     "ABCDEFGHIJKLMNOPQRSTUVWXY"},
    {"LongIdentCutToFour", "ABCDEF 51.5 -0.5 113.60 ;L", true, "ABCD", 51.5, -0.5, 11360, "L"},
    {"ThreeFields", "LON 51.5 -0.5", false, "", 0, 0, 0, ""},
    {"NameInFrequencyPlace", "LON 51.5 -0.5 ;LONDON", false, "", 0, 0, 0, ""},
    {"LatitudeNotANumber", "LON N51 -0.5 113.6 ;L", false, "", 0, 0, 0, ""},
    {"LongitudeOutOfRange", "LON 51.5 200.0 113.6 ;L", false, "", 0, 0, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, StationLineTest, ::testing::ValuesIn(kStationLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationTableTest, SortedByLatitudeWithStagingOrderKeptOnTies) {
  ASSERT_TRUE(Load("VSO 40 0 110.0 ;\nVTI 50 0 111.0 ;\nVNO 60 0 112.0 ;\n", "NTI 50 1 300 ;\nNSO 30 1 310 ;\n"));
  ASSERT_EQ(CNavAidManager::GetNumNavAids(), 4);  // the last index
  const char* order[] = {"VNO", "VTI", "NTI", "VSO", "NSO"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(Station(i).ident, order[i]) << i;
    EXPECT_EQ(Station(i).index, i);
  }
  EXPECT_EQ(Station(2).kind, CNavAidManager::kNdb);
  EXPECT_EQ(Station(2).frequency, 30000);
  EXPECT_EQ(manager_.GetVorCount(), 3);
  EXPECT_EQ(manager_.GetNdbCount(), 2);
  // The most southerly station is the last slot: found by ident, in a band, in a box.
  EXPECT_TRUE(manager_.IdentExists("NSO"));
  EXPECT_EQ(manager_.FindNavAidIndex("NSO"), 4);
  EXPECT_EQ(manager_.GetBandEnd(25.0), 4);
  NavAidRecord record{};
  EXPECT_TRUE(manager_.GetNdbInBox({31.0, 29.0, 0.0, 2.0}, 4, &record));
  EXPECT_FALSE(manager_.GetVorInBox({31.0, 29.0, 0.0, 2.0}, 4, &record));
  EXPECT_FALSE(manager_.CopyNavAidRecord(5, &record));
}

// Stations a few metres apart in a scrambled order, in runs of every length
// up to far past a handful at one spot: the table holds them in descending
// latitude, ties in staging order, checked against a sort done here.
TEST_F(StationTableTest, CloseStationsAreSortedExactly) {
  std::vector<std::pair<double, std::string>> staged;
  std::string vor;
  for (int i = 0; i < 400; ++i) {
    // Runs of up to 100 stations within a millionth of a degree, some tied.
    const double latitude = 50.0 + (i % 4) * 0.5 + ((i * 37) % 100) * 1e-8 * (i % 3);
    const std::string ident = "S" + std::to_string(i);
    char line[80];
    std::snprintf(line, sizeof(line), "%s %.9f 7.0 110.0 ;\n", ident.c_str(), latitude);
    vor += line;
    staged.emplace_back(std::stod(std::string(line).substr(ident.size() + 1)), ident);
  }
  ASSERT_TRUE(Load(vor, ""));
  std::vector<size_t> order(staged.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return staged[a].first > staged[b].first; });
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_EQ(Station(static_cast<int>(i)).ident, staged[order[i]].second.substr(0, 4)) << i;
  }
}

// Stations over the whole latitude range: poles, the equator from both
// sides, latitudes on and next to the edges of 180/8192-degree bands, ties,
// in a scrambled order across both files. Descending latitude, ties in
// staging order (VOR file first), checked against a sort done here.
TEST_F(StationTableTest, StationsAcrossTheGlobeAreSortedExactly) {
  std::mt19937 random(7);
  std::vector<std::pair<double, std::string>> staged;
  std::string files[2];
  for (int i = 0; i < 6000; ++i) {
    // Mostly a grid of a thousandth of a degree (some ties); a few dozen
    // each at the poles, at zero of either sign and at near ties, fewer
    // than a band sorted by insertion may hold.
    const double edge = 90.0 - (random() % 8193) * (180.0 / 8192);
    double latitude = -90.0 + (random() % 180001) / 1000.0;
    if (i % 10 == 1) latitude = edge;
    if (i % 10 == 2) latitude = std::nextafter(edge, (random() % 2) ? 90.0 : -90.0);
    if (i % 200 == 3) latitude = (random() % 2) ? -0.0 : 0.0;
    if (i % 200 == 4) latitude = (random() % 2) ? 90.0 : -90.0;
    if (i % 200 == 5) latitude = 45.0 + (random() % 7) * 1e-9;
    char line[96];
    const std::string ident = {'S', static_cast<char>('A' + i / 676), static_cast<char>('A' + i / 26 % 26),
                               static_cast<char>('A' + i % 26)};  // four characters, all different
    std::snprintf(line, sizeof(line), "%s %.17g 7.0 110.0 ;\n", ident.c_str(), latitude);
    files[i < 3000 ? 0 : 1] += line;
    staged.emplace_back(std::stod(std::string(line).substr(ident.size() + 1)), ident);
  }
  ASSERT_TRUE(Load(files[0], files[1]));
  ASSERT_EQ(CNavAidManager::GetStationCount(), 6000);
  std::vector<size_t> order(staged.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return staged[a].first > staged[b].first; });
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_EQ(Station(static_cast<int>(i)).ident, staged[order[i]].second) << i;
  }
}

// A record's texts as stored: the ident's first four characters and the
// name's first 25 (behind the line's first ';'), every byte behind them
// zero, as the shared copy of the table shows them; a line read quickly and
// one split alike.
TEST_F(StationTableTest, RecordTextsAreZeroFilled) {
  const std::string longName(40, 'N');
  ASSERT_TRUE(Load("ABCDE 50 0 110.0 ;" + longName + "\nAB|40|0|111.0 ;Short \r\nXY;Z 30 0 112.0 ;Q\n", ""));
  std::vector<NavAidRecord> table(3);
  ASSERT_EQ(CNavAidManager::CopyStationTable(table.data(), 3 * sizeof(NavAidRecord)), 3 * sizeof(NavAidRecord));
  const auto texts = [](const NavAidRecord& r) { return std::string(r.ident, sizeof(r.ident)) + "|" +
                                                        std::string(r.name, sizeof(r.name)); };
  EXPECT_EQ(texts(table[0]), std::string("ABCD\0|", 6) + std::string(25, 'N') + std::string(2, '\0'));
  EXPECT_EQ(texts(table[1]), std::string("AB\0\0\0|Short", 11) + std::string(22, '\0'));
  EXPECT_EQ(texts(table[2]), std::string("XY;Z\0|Z 30 0 112.0 ;Q", 21) + std::string(12, '\0'));
}

// The frequency is kept in hundredths, rounded as lround rounds: halves
// away from zero, values a hair off a half, negative ones, large ones.
TEST_F(StationTableTest, FrequencyRoundsToHundredthsLikeLround) {
  std::vector<std::string> texts = {"0.125", "-0.125", "0.005", "-0.005", "112.345", "117.955", "0.0049999999",
                                    "0.0050000001", "-0.0149999999", "21474836.46", "21474836.4651", "-21474836.48",
                                    "1e300", "-1e300", "0", "-0"};
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    char text[32];
    std::snprintf(text, sizeof(text), "%s%u.%03u", (i % 5 == 0) ? "-" : "", static_cast<unsigned>(random() % 2000),
                  static_cast<unsigned>(random() % 1000));
    texts.emplace_back(text);
  }
  std::string vor;
  for (size_t i = 0; i < texts.size(); ++i) vor += "V" + std::to_string(i) + " 50 0 " + texts[i] + " ;\n";
  ASSERT_TRUE(Load(vor, ""));
  ASSERT_EQ(CNavAidManager::GetStationCount(), static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    const double expected = std::stod(texts[i]) * 100.0;
    EXPECT_EQ(Station(static_cast<int>(i)).frequency, static_cast<int32_t>(std::lround(expected))) << texts[i];
  }
}

TEST_F(StationTableTest, IdentComparesFourCharacters) {
  ASSERT_TRUE(Load("ABCD 50 0 110.0 ;\nAB 40 0 111.0 ;\n", ""));
  EXPECT_TRUE(manager_.IdentExists("ABCDE"));     // of five characters four count
  EXPECT_FALSE(manager_.IdentExists("ABCDEF"));   // six: never
  EXPECT_FALSE(manager_.IdentExists("ABC"));
  int ids[3];
  ASSERT_TRUE(manager_.FindNavAidsByIdent("AB", ids, 3));
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], -1);
  EXPECT_EQ(manager_.FindNavAidIndex("XY"), -1);
}

TEST_F(StationTableTest, RangesFollowTheCycleWithinLimits) {
  std::string vor;
  for (int i = 0; i < 13; ++i) vor += "V" + std::to_string(i) + " " + std::to_string(60 - i) + " 0 110.0 ;\n";
  ASSERT_TRUE(Load(vor, ""));
  const int expected[] = {100, 98, 97, 87, 120, 135, 134, 110, 94, 105, 115, 93, 100};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Station(i).range, expected[i]) << i;
}

TEST_F(StationTableTest, EmptyFilesGiveAnEmptyTable) {
  ASSERT_TRUE(Load("", ""));
  EXPECT_EQ(CNavAidManager::GetNumNavAids(), -1);
  NavAidRecord record{};
  EXPECT_FALSE(manager_.CopyNavAidRecord(0, &record));
  EXPECT_FALSE(manager_.IdentExists(""));
}

TEST_F(StationTableTest, MissingVorFileFailsBeforeTheNdbFile) {
  EXPECT_FALSE(manager_.ReadDataBase("/no/such/navdata"));
  const std::string message = manager_.GetMessage();
  EXPECT_EQ(message.rfind("CNavAidManager::ReadDataBase\nUnable to read VOR file\n", 0), 0u) << message;
  EXPECT_NE(message.find("/no/such/navdata/pssvor.dat"), std::string::npos) << message;
  EXPECT_FALSE(CNavAidManager::IsBuilt());
}

TEST_F(StationTableTest, RetryAfterMissingNdbFileStagesEachStationOnce) {
  const std::string directory = TestFilePath("navdata");
  std::filesystem::remove_all(directory);
  ASSERT_TRUE(std::filesystem::create_directories(directory));
  std::ofstream(directory + "/pssvor.dat") << "header\nLON 51.48 -0.46 113.60 ;LONDON\n";
  EXPECT_FALSE(manager_.ReadDataBase(directory.c_str()));
  EXPECT_EQ(manager_.GetMessage().rfind("CNavAidManager::ReadDataBase\nUnable to read NDB file\n", 0), 0u)
      << manager_.GetMessage();
  EXPECT_FALSE(CNavAidManager::IsBuilt());
  std::ofstream(directory + "/pssndb.dat") << "header\nBIG 51.33 0.03 429 ;BIGGIN\n";
  ASSERT_TRUE(manager_.ReadDataBase(directory.c_str()));
  EXPECT_EQ(CNavAidManager::GetStationCount(), 2);
  EXPECT_EQ(manager_.GetVorCount(), 1);
  EXPECT_EQ(manager_.GetNdbCount(), 1);
  int found[2] = {};
  EXPECT_TRUE(manager_.FindNavAidsByIdent("LON", found, 2));
  EXPECT_EQ(found[1], -1);
}

TEST_F(StationTableTest, FullStagingAreaStopsWithItsLocation) {
  std::string vor;
  for (int i = 0; i < CNavAidManager::kMaxStations + 2; ++i) vor += "V 10 10 110.0 ;\n";
  ASSERT_TRUE(Load(vor, "N 10 10 300 ;\n"));
  EXPECT_EQ(CNavAidManager::GetStationCount(), CNavAidManager::kMaxStations);
  EXPECT_TRUE(manager_.IsTableFull());
  EXPECT_NE(manager_.GetReadReport().TableFullMessage().find("pssvor.dat:15002:"), std::string::npos);
}

}  // namespace
