// DUPLICATE NAMES driven directly: the list of candidates of one name, its
// scrolling limits, the keys' results and the distances from a reference
// position (checked against a haversine worked in the test).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mcdu/pages/fplan/CChooseNavAidPage.h"
#include "navdb/WayPointManager.h"
#include "tests/support/Haversine.h"
#include "tests/support/McduTestFixture.h"

namespace {

constexpr double kNmPerMetre = 0.0005400722438832728;

class ChooseNavAidTest : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    ASSERT_TRUE(chooser_.Initialise(&Shared(), 0, &Data(kAct), &WayPoints())) << chooser_.GetErrorText();
    chooser_.SetReferencePosition(-99.0, 0.0);
  }
  CChooseNavAidPage::CandidateIds Find(const char* name) {
    CChooseNavAidPage::CandidateIds ids{};
    WayPoints().FindWayPoints(name, ids.data(), CChooseNavAidPage::kCandidates);
    return ids;
  }
  int32_t Step(int32_t key) { return chooser_.Update(key, &WayPoints(), ids_); }
  // A key pressed for one call and released on the next.
  int32_t Press(int32_t key) {
    const int32_t result = Step(key);
    Step(0);
    return result;
  }
  std::string DataRow(int row) const { return RowText(0, false, row); }
  std::string Label(int row) const { return RowText(0, true, row); }
  std::string Title() { return mcdu_dump::RowText(Shared().McduScreen[0].Title); }

  CChooseNavAidPage chooser_;
  CChooseNavAidPage::CandidateIds ids_{};
};

TEST_F(ChooseNavAidTest, ThreeStationsFillThreeRowsAndDoNotScroll) {
  ids_ = Find("TRI");
  ASSERT_NE(ids_[2], -1);
  ASSERT_EQ(ids_[3], -1);
  Step(0);
  EXPECT_EQ(Title(), "     DUPLICATE NAMES    ");
  EXPECT_EQ(Label(0), "         LAT/LONG  FREQ ");
  // The station table lists the northernmost first.
  EXPECT_EQ(DataRow(0), "TRI     32N/012E  109.20");
  EXPECT_EQ(DataRow(1), "TRI     31N/007W  115.35");
  EXPECT_EQ(DataRow(2), "TRI     30N/005E  112.10");
  EXPECT_EQ(DataRow(3), std::string(24, ' '));
  EXPECT_EQ(DataRow(5), "<RETURN                 ");
  for (int row = 1; row < 6; ++row) EXPECT_EQ(Label(row), std::string(24, ' ')) << row;
  EXPECT_EQ(mcdu_dump::DumpRow(Shared().McduScreen[0].DataRows[0], "D0"),
            "D0|TRI     32N/012E  109.20|CCCWWWWWGGGGGGGGWWGGGGGG");
  EXPECT_EQ(Data(kAct).SlewRequest[0], 0);
  for (int i = 0; i < 3; ++i) Press(ARROW_DN);
  EXPECT_EQ(chooser_.GetTopIndex(), 0);
  EXPECT_EQ(DataRow(0), "TRI     32N/012E  109.20");
  ExpectCleanScreen(0);
}

TEST_F(ChooseNavAidTest, EightFixesScrollToTheLastFive) {
  ids_ = Find("OCTET");
  ASSERT_NE(ids_[7], -1);
  Step(0);
  EXPECT_EQ(Data(kAct).SlewRequest[0], 1);
  EXPECT_EQ(DataRow(0), "OCTET   45N/001E        ");
  for (int i = 0; i < 3; ++i) Press(ARROW_DN);
  EXPECT_EQ(chooser_.GetTopIndex(), 3);
  // Candidates 4 to 8 on rows 1 to 5; the sixth row holds the prompt.
  for (int row = 0; row < 5; ++row) {
    char expected[32];
    std::snprintf(expected, sizeof(expected), "OCTET   45N/001E        ");
    EXPECT_EQ(DataRow(row), expected) << row;
  }
  EXPECT_EQ(DataRow(5), "<RETURN                 ");
  // The row shown first is the fourth candidate: 1L answers its id.
  EXPECT_EQ(Press(LSK_L01), ids_[3]);
  Press(ARROW_DN);
  EXPECT_EQ(chooser_.GetTopIndex(), 3);
  Press(ARROW_UP);
  EXPECT_EQ(chooser_.GetTopIndex(), 2);
  EXPECT_EQ(Press(LSK_L05), ids_[6]);
}

TEST_F(ChooseNavAidTest, KeysAnswerTheRowIdEmptyOrCancel) {
  ids_ = Find("TRI");
  Step(0);
  struct Case {
    int32_t key;
    int32_t expected;
  };
  const std::vector<Case> cases = {{LSK_L01, ids_[0]}, {LSK_L03, ids_[2]}, {LSK_L04, -1}, {LSK_L05, -1},
                                   {LSK_L06, -2},      {LSK_R01, -1},      {ARROW_L, -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(Press(c.key), c.expected) << "key " << c.key;
}

TEST_F(ChooseNavAidTest, AHeldKeyActsOnce) {
  ids_ = Find("OCTET");
  EXPECT_EQ(Step(LSK_L02), ids_[1]);
  EXPECT_EQ(Step(LSK_L02), -1);
  EXPECT_EQ(Step(LSK_L06), -1);  // still no release between the keys
  Step(0);
  for (int i = 0; i < 3; ++i) Step(ARROW_DN);
  EXPECT_EQ(chooser_.GetTopIndex(), 1);
  Step(0);
  EXPECT_EQ(Step(LSK_L06), -2);
}

TEST_F(ChooseNavAidTest, FiftyCandidatesEndAtTheTable) {
  ids_ = Find("FIFTY");
  ASSERT_NE(ids_[49], -1);  // a full array: no -1 after the last id
  Step(0);
  EXPECT_EQ(chooser_.GetLastIndex(), 49);
  for (int i = 0; i < 60; ++i) Press(ARROW_DN);
  EXPECT_EQ(chooser_.GetTopIndex(), 45);
  for (int row = 0; row < 5; ++row) {
    NavAidRecord item{};
    ASSERT_TRUE(WayPoints().GetWayPoint(ids_[static_cast<size_t>(45 + row)], &item));
    char expected[32];
    std::snprintf(expected, sizeof(expected), "FIFTY   40N/%03dE        ", static_cast<int>(item.longitude));
    EXPECT_EQ(DataRow(row), expected) << row;
  }
  EXPECT_EQ(DataRow(5), "<RETURN                 ");
  EXPECT_EQ(Press(LSK_L05), ids_[49]);
  EXPECT_EQ(Press(LSK_L01), ids_[45]);
}

TEST_F(ChooseNavAidTest, AnEmptyListShowsNothingAndChoosesNothing) {
  ids_.fill(-1);
  Step(0);
  EXPECT_EQ(chooser_.GetLastIndex(), -1);
  for (int i = 0; i < 3; ++i) Press(ARROW_DN);
  Press(ARROW_UP);
  EXPECT_EQ(chooser_.GetTopIndex(), 0);
  for (int row = 0; row < 5; ++row) EXPECT_EQ(DataRow(row), std::string(24, ' ')) << row;
  EXPECT_EQ(Press(LSK_L01), -1);
  EXPECT_EQ(Data(kAct).SlewRequest[0], 0);
}

TEST_F(ChooseNavAidTest, DistancesFromTheReferencePosition) {
  const double latitude = 45.0;
  const double longitude = 1.0;
  chooser_.SetReferencePosition(latitude, longitude);
  ids_ = Find("OCTET");
  Step(0);
  EXPECT_TRUE(chooser_.IsReferenceValid());
  EXPECT_EQ(Label(0).substr(5), "NM  LAT/LONG  FREQ ");
  for (int row = 0; row < 6; ++row) {
    NavAidRecord item{};
    ASSERT_TRUE(WayPoints().GetWayPoint(ids_[static_cast<size_t>(row)], &item));
    const double miles = HaversineMetres(latitude, longitude, item.latitude, item.longitude) * kNmPerMetre;
    int shown = -1;
    ASSERT_EQ(std::sscanf(Label(row).c_str(), "%d", &shown), 1) << Label(row);
    EXPECT_NEAR(shown, miles, 0.51) << row;
    EXPECT_EQ(mcdu_dump::DumpRow(Shared().McduScreen[0].LabelRows[row], "L").substr(27, 5), "ggggg") << row;
  }
  // A fresh invalid position drops the distances on the rebuilt list.
  chooser_.SetReferencePosition(-99.0, 0.0);
  Step(0);
  EXPECT_EQ(Label(0), "         LAT/LONG  FREQ ");
  EXPECT_EQ(Label(1), std::string(24, ' '));
}

TEST_F(ChooseNavAidTest, TheListIsReadOnceAChoiceStarts) {
  ids_ = Find("TRI");
  Step(0);
  const CChooseNavAidPage::CandidateIds first = ids_;
  ids_ = Find("OCTET");
  Step(0);
  EXPECT_EQ(DataRow(0), "TRI     32N/012E  109.20");
  EXPECT_EQ(Press(LSK_L01), first[0]);
  chooser_.SetReferencePosition(-99.0, 0.0);
  Step(0);
  EXPECT_EQ(DataRow(0), "OCTET   45N/001E        ");
}

}  // namespace
