#include "navdb/FixManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class FixTableTest : public ::testing::Test {
 protected:
  void SetUp() override { CFixManager::ClearFixTable(); }
  void TearDown() override { CFixManager::ClearFixTable(); }
  bool Load(const std::string& body) {
    std::istringstream stream("header\n" + body);
    return manager_.ReadFixDataBase(stream, "pssfix.dat");
  }
  CFixManager manager_;
};

struct FixLineCase {
  const char* name;
  const char* line;
  bool stored;
  const char* fixName;
  double latitude;
  double longitude;
};

class FixLineTest : public FixTableTest, public ::testing::WithParamInterface<FixLineCase> {};

TEST_P(FixLineTest, StoresGoodLinesAndCountsMalformedOnes) {
  const FixLineCase& c = GetParam();
  ASSERT_TRUE(Load(std::string(c.line) + "\n"));
  ASSERT_EQ(CFixManager::GetNumFixes(), c.stored ? 1 : 0);
  EXPECT_EQ(manager_.GetBadLineCount(), c.stored ? 0 : 1);
  if (!c.stored) {
    EXPECT_EQ(manager_.GetReadReport().Messages().at(0).rfind("pssfix.dat:2: ", 0), 0u);
    return;
  }
  FixRecord fix{};
  ASSERT_TRUE(manager_.GetFix(0, &fix));
  EXPECT_STREQ(fix.name, c.fixName);
  EXPECT_DOUBLE_EQ(fix.latitude, c.latitude);
  EXPECT_DOUBLE_EQ(fix.longitude, c.longitude);
}

const FixLineCase kFixLines[] = {
    {"Plain", "BEGAR|47.908333|7.583334", true, "BEGAR", 47.908333, 7.583334},
    {"DoubleSeparator", "BEGAR||47.9|-7.5", true, "BEGAR", 47.9, -7.5},
    {"BlanksInNameRemoved", "BE GAR|47.9|7.5", true, "BEGAR", 47.9, 7.5},
    {"LongNameCutToNine", "ABCDEFGHIJKL|47.9|7.5", true, "ABCDEFGHI", 47.9, 7.5},
    {"TwoFields", "BEGAR|47.9", false, "", 0, 0},
    {"LatitudeNotANumber", "BEGAR|north|7.5", false, "", 0, 0},
    {"LongitudeHalfNumber", "BEGAR|47.9|7.5x", false, "", 0, 0},
    {"LatitudeOutOfRange", "BEGAR|-90.5|7.5", false, "", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Lines, FixLineTest, ::testing::ValuesIn(kFixLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixes by descending latitude: slots 0..5 at 55, 50 (on the edge), 45, 30
// (on the edge), 5, -60.
constexpr const char* kBandedFixes = "F55|55|0\nF50|50|0\nF45|45|0\nF30|30|0\nF05|5|0\nS60|-60|0\n";

TEST_F(FixTableTest, BandsRunFromTheLastFixNorthOfTheUpperEdge) {
  ASSERT_TRUE(Load(kBandedFixes));
  EXPECT_EQ(manager_.GetBandStart(55.0), 0);
  EXPECT_EQ(manager_.GetBandEnd(55.0), 0);   // last fix north of 50
  EXPECT_EQ(manager_.GetBandStart(50.0), 0);  // on the edge: the band south of it
  EXPECT_EQ(manager_.GetBandEnd(50.0), 2);   // last fix north of 30 is F45
  EXPECT_EQ(manager_.GetBandStart(20.0), 2);
  EXPECT_EQ(manager_.GetBandEnd(20.0), 3);   // last fix north of 10 is F30
  EXPECT_EQ(manager_.GetBandStart(-70.0), 4);
  EXPECT_EQ(manager_.GetBandEnd(-70.0), 6);  // the fix count
  FixRecord fix{};
  EXPECT_FALSE(manager_.GetFixInBox({90, -90, -180, 180}, 6, &fix));  // the end of the last band is no fix
  EXPECT_TRUE(manager_.GetFixInBox({-59.0, -61.0, -1.0, 1.0}, 5, &fix));
  EXPECT_FALSE(manager_.GetFixInBox({-60.0, -61.0, -1.0, 1.0}, 5, &fix));  // strictly inside
}

TEST_F(FixTableTest, UnsortedFileGetsBandsOverTheWholeTable) {
  ASSERT_TRUE(Load("LOW|10|0\nHIGH|60|0\nMID|40|0\n"));
  EXPECT_EQ(manager_.GetBandStart(40.0), 0);
  EXPECT_EQ(manager_.GetBandEnd(40.0), 3);
}

TEST_F(FixTableTest, SearchesByPartAndWholeName) {
  std::string body;
  for (int i = 0; i < 12; ++i) body += "AB" + std::to_string(10 + i) + "|50|0\n";
  body += "ABCDE|49|0\n";
  ASSERT_TRUE(Load(body));
  EXPECT_TRUE(manager_.SearchFix("AB1"));
  EXPECT_EQ(manager_.GetCurrentIndex(), 9);  // AB19, the last match
  EXPECT_EQ(manager_.GetMatchCount(), 10);
  EXPECT_EQ(manager_.GetMatch(0), 0);
  EXPECT_EQ(manager_.FindFixIndex("XYZ"), -1);
  int ids[3];
  EXPECT_FALSE(manager_.FindFixesByName("ABCD", ids, 3));  // part of a longer name
  EXPECT_EQ(ids[0], -1);
  ASSERT_TRUE(manager_.FindFixesByName("ABCDE", ids, 3));
  EXPECT_EQ(ids[0], 12);
  EXPECT_EQ(ids[1], -1);
  EXPECT_FALSE(manager_.FindFixesByName("", ids, 3));  // empty slots behind the count are no fixes
}

TEST_F(FixTableTest, EmptyFileLeavesTheTableUnloadedAndAnswersNothing) {
  ASSERT_TRUE(Load(""));
  EXPECT_FALSE(CFixManager::IsLoaded());
  FixRecord fix{};
  EXPECT_FALSE(manager_.GetFix(0, &fix));
  EXPECT_EQ(manager_.GetBandEnd(-80.0), 0);
  EXPECT_FALSE(manager_.SearchFix(""));
}

TEST_F(FixTableTest, MissingFileFailsAndALaterReadTriesAgain) {
  EXPECT_FALSE(manager_.ReadFixDataBase("/no/such/pssfix.dat"));
  EXPECT_NE(manager_.GetMessage().find("/no/such/pssfix.dat"), std::string::npos);
  EXPECT_TRUE(Load("BEGAR|47.9|7.5\n"));
  EXPECT_EQ(CFixManager::GetNumFixes(), 1);
}

TEST_F(FixTableTest, BlankSeparatedReaderSkipsCoordinateNamesAndComments) {
  std::istringstream stream("header\n;comment\n51N10 51.0 10.0\nBEGAR 47.9-7.5\nBAD 47.9\n");
  ASSERT_TRUE(manager_.ReadFixFileBlankSeparated(stream, "fixes.txt"));
  ASSERT_EQ(CFixManager::GetNumFixes(), 1);
  EXPECT_EQ(manager_.GetBadLineCount(), 1);
  FixRecord fix{};
  ASSERT_TRUE(manager_.GetFix(0, &fix));
  EXPECT_DOUBLE_EQ(fix.longitude, -7.5);
}

}  // namespace
