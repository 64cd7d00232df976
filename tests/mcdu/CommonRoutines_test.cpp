// The routines the pages share: time texts, list scrolling, list lines, the
// LL XING entry and the pilot PD and PBD waypoints, on the fixture plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "tests/support/McduTestFixture.h"

namespace {

// Puts one page on side 0 of the fixture plan. The tests call the page's routines directly and
// read what these leave in the shared record, on the screen of side 0 and in the active route.
// State such as the scroll record stays between calls, so the order of lines within a test
// matters.
class CommonRoutines : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    InitPage(page_, 0);
  }
  // Walks the route by slot and skips a slot that yields no waypoint before it reads the type.
  // Other waypoints are left out of the count.
  int XingPoints() {
    int count = 0;
    for (int slot = 0; slot < Route(kAct).GetNumberOfWayPoints(); ++slot) {
      const CWayPoint* point = Route(kAct).GetWayPoint(slot);
      if (point != nullptr && point->GetType() == XING_WAYPOINT) ++count;
    }
    return count;
  }
  CMcduBasePage page_;
};

TEST_F(CommonRoutines, TimeTexts) {
  // 45296 seconds. Hours, minutes and seconds differ, so a text with swapped fields cannot pass.
  const int32_t t = 12 * 3600 + 34 * 60 + 56;
  EXPECT_STREQ(page_.FormatUtcHhmm(t), "1234");
  EXPECT_STREQ(page_.FormatUtcHhColonMm(t), "12:34");
  EXPECT_STREQ(page_.FormatUtcHhMmSs(t), "12:34:56");
  EXPECT_STREQ(page_.FormatMinutesSeconds(t), "34:56");
  // 131696 seconds would be 36 hours; the hour is taken within the day and shows 12 again.
  EXPECT_STREQ(page_.FormatUtcHhMmSs(t + 86400), "12:34:56");  // the next day
  // A negative time gives letters in place of digits. The text with seconds falls back to the five
  // characters of the short form, so its length changes from eight.
  EXPECT_STREQ(page_.FormatUtcHhmm(-1), "xxxx");
  EXPECT_STREQ(page_.FormatUtcHhColonMm(-1), "xx:xx");
  EXPECT_STREQ(page_.FormatUtcHhMmSs(-1), "xx:xx");
  EXPECT_STREQ(page_.FormatMinutesSeconds(-60), "xx:xx");

  char text[8] = {};
  // A clock of 0 counts as no time: the result is dashes although the speed is usable.
  Data(kAct).CurrentUtc = 0;
  Data(kAct).AircraftSpeed = 200.0f;
  page_.FormatTimeAtDistance(text, sizeof(text), 120000.0);
  EXPECT_STREQ(text, "---");
  Data(kAct).CurrentUtc = 10 * 3600;
  // 36000 s plus 120100 / 200 = 600.5 s is 36600.5 s, which is 10:10 with the rest cut off.
  page_.FormatTimeAtDistance(text, sizeof(text), 120100.0);  // 600.5 s at 200 m/s
  EXPECT_STREQ(text, "10:10");
  // Below the speed the routine needs there is no estimate, though the clock is set and the
  // distance is the one used before.
  Data(kAct).AircraftSpeed = 4.9f;
  page_.FormatTimeAtDistance(text, sizeof(text), 120000.0);
  EXPECT_STREQ(text, "---");
}

TEST_F(CommonRoutines, ScrollListMovesTheShownItemsBetweenItsBounds) {
  // Key 14 moves forward and key 13 back. Ten presses on 10 items with 4 shown stop at 10 - 4 = 6.
  for (int i = 0; i < 10; ++i) page_.ScrollList(14, 0, 10, 4);
  // A reference, so the checks below see each later change without fetching the record again.
  const McduScrollRecord& scroll = page_.GetScrollRecord();
  EXPECT_EQ(scroll.First, 6);
  EXPECT_EQ(scroll.Highest, 6);
  EXPECT_EQ(scroll.Shown[0], 6);
  // The entries count on from First: 6 + 5 = 11 lies above the 10 items passed in, so a filled
  // entry does not prove that an item exists.
  EXPECT_EQ(scroll.Shown[5], 11);
  page_.ScrollList(13, 0, 10, 4);
  EXPECT_EQ(scroll.First, 5);
  for (int i = 0; i < 10; ++i) page_.ScrollList(13, 0, 10, 4);
  EXPECT_EQ(scroll.First, 0);
  page_.ScrollList(0, 0, 10, 4);  // another key leaves the position
  EXPECT_EQ(scroll.First, 0);

  page_.ScrollList(14, 0, 10, 4);
  page_.ScrollList(14, 0, 3, 4);  // a short list stays at its first item
  EXPECT_EQ(scroll.First, 0);
  // First and Position are separate values: the short list puts First at 0 while Position keeps
  // the step made before it.
  EXPECT_EQ(scroll.Position, 1);

  // The record belongs to the side: a second page of side 0 sees it, side 1 not.
  CMcduBasePage other;
  InitPage(other, 0);
  // Initialising another page on the same side must not reset the record, so the 1 left by the
  // calls above is still there.
  EXPECT_EQ(other.GetScrollRecord().Position, 1);
  CMcduBasePage right;
  InitPage(right, 1);
  EXPECT_EQ(right.GetScrollRecord().Position, 0);

  // Both values start at 1 so that the reset to 0 can be seen.
  Screen(0).SlewArrows = 1;
  Data(kAct).SlewRequest[0] = 1;
  page_.ResetScroll();
  EXPECT_EQ(scroll.Position, 0);
  EXPECT_EQ(Screen(0).SlewArrows, 0);
  EXPECT_EQ(Data(kAct).SlewRequest[0], 0);
}

TEST_F(CommonRoutines, ListLinesFromASummary) {
  // The text up to the equals sign is dropped and reading ends at the line break. Each item is set
  // right in six columns, so four items fill the 24 of a line and LFPG starts the second.
  page_.BuildListLines("Summary=EGLL|KOPUL|BIBAX|LAMSO|LFPG\r\nnext line|X");
  ASSERT_EQ(page_.GetListLineCount(), 2);
  EXPECT_STREQ(page_.GetListLine(0), "  EGLL KOPUL BIBAX LAMSO");
  EXPECT_STREQ(page_.GetListLine(1), "  LFPG");
  // A null text leaves the two lines built before.
  page_.BuildListLines(nullptr);
  EXPECT_EQ(page_.GetListLineCount(), 2);

  std::string many = "Route=";
  for (int i = 0; i < 100; ++i) many += "ABCDEFGHIJ|";  // items longer than six are kept to the line
  page_.BuildListLines(many.c_str());
  // The list stops at 20 lines however many items follow, and the last one is still held to 24
  // characters.
  EXPECT_EQ(page_.GetListLineCount(), 20);
  EXPECT_EQ(std::strlen(page_.GetListLine(19)), 24u);

  page_.BuildListLines("S=A|B|C|D|E|F|G|H|I|J|K|L");
  // Twelve items make three lines, yet the call returns 5, so the result is no count of lines with
  // text.
  EXPECT_EQ(page_.ShowListLines(1, 5, 0), 5);
  EXPECT_EQ(RowText(0, false, 1).substr(0, 24), "     A     B     C     D");
  EXPECT_EQ(RowText(0, true, 2).substr(0, 24), "     E     F     G     H");
  EXPECT_EQ(RowText(0, false, 2).substr(0, 24), "     I     J     K     L");
  EXPECT_EQ(Screen(0).DataRows[1][5].Attribute, MCDU_GREEN);  // green, small font
  // Taken before three calls whose arguments do not fit, to show that each leaves the screen as it
  // was.
  const std::string before = Rows(0);
  page_.ShowListLines(3, 6, 0);
  page_.ShowListLines(4, 2, 0);
  page_.ShowListLines(0, 2, -1);
  EXPECT_EQ(Rows(0), before);
}

TEST_F(CommonRoutines, SmallOperations) {
  EXPECT_EQ(CMcduBasePage::RoundDownTo50(149.9), 100.0);
  // Rounding goes towards zero: -149.9 becomes -100, not -150.
  EXPECT_EQ(CMcduBasePage::RoundDownTo50(-149.9), -100.0);
  EXPECT_EQ(CMcduBasePage::RoundDownTo50(150.0), 150.0);
  page_.SetScratchpad("CLR");
  EXPECT_TRUE(page_.ScratchpadIsClr());
  // The match is exact; one trailing blank makes it ordinary text.
  page_.SetScratchpad("CLR ");
  EXPECT_FALSE(page_.ScratchpadIsClr());
  char ident[10];
  // Ten bytes hold nine characters and the terminator, so JKL is cut off.
  CMcduBasePage::CopyIdent(ident, "ABCDEFGHIJKL");
  EXPECT_STREQ(ident, "ABCDEFGHI");
  // From latitude 0 and longitude 0 the point at 1, 0 is one degree away along a great circle,
  // which gives the figure below.
  Data(kAct).Input.Latitude = 0.0;
  Data(kAct).Input.Longitude = 0.0;
  // One degree of a great circle on a sphere of the WGS-84 mean radius is about 111.2 km.
  EXPECT_NEAR(page_.DistanceFromPresentPosition(1.0, 0.0), 111195.0, 150.0);
  page_.RequestApproachPhase();
  EXPECT_TRUE(Data(kAct).ApproachPhaseRequest);
}

struct XingCase {
  const char* name;
  const char* text;
  bool accepted;
  // The first two texts are expected as flags in the message requests, the third as text in the
  // scratchpad slot.
  const char* scratchpad;  // flag text: "FORMAT ERROR", "ENTRY OUT OF RANGE" or the slot's text
  const char* help;
};

class XingEntry : public CommonRoutines, public ::testing::WithParamInterface<XingCase> {};
TEST_P(XingEntry, OnTheFixturePlan) {
  const XingCase& c = GetParam();
  EXPECT_EQ(page_.EnterXingPoint(c.text), c.accepted);
  const MessageRequestFlags& flags = Data(kAct).MessageRequests[0];
  const std::string message = c.scratchpad;
  // Both flags are compared for each row, so an accepted entry also shows that neither was raised.
  EXPECT_EQ(flags.FormatError, message == "FORMAT ERROR" ? 1 : 0);
  EXPECT_EQ(flags.OutOfRange, message == "ENTRY OUT OF RANGE" ? 1 : 0);
  if (message == "ENTRY OUT OF RANGE(20)") {
    EXPECT_STREQ(Data(kAct).ScratchpadMessage[0].Text, c.scratchpad);
  }
  if (c.help != nullptr) {
    EXPECT_STREQ(UserMessage().Text, c.help);
  }
  // The start item is kept even when a later check refuses it.
  if (std::count(c.text, c.text + std::strlen(c.text), '/') >= 2) {
    EXPECT_EQ(std::string(Data(kAct).XingStart), std::string(c.text, std::strcspn(c.text, "/")));
  }
}
// The limits differ at their ends: longitude 180 is taken, latitude 90 is not. In N45/21/3 the
// step 21 exceeds 20, and in N45/5/30 the count 30 exceeds 20.
INSTANTIATE_TEST_SUITE_P(
    Table, XingEntry,
    ::testing::Values(
        XingCase{"North", "N45/5/3", true, "", nullptr}, XingCase{"South", "S10/5/3", true, "", nullptr},
        XingCase{"Antimeridian", "E180/5/3", true, "", nullptr},
        XingCase{"PastAntimeridian", "E181/5/3", false, "ENTRY OUT OF RANGE", "Longitude limited to +/- 180"},
        XingCase{"NoLetter", "45/5/3", false, "FORMAT ERROR",
                 "Expected an Entry of [N,S,E,W]XXX/Y/Z or XXX[N,S,E,W]/Y/Z"},
        XingCase{"TwoItems", "N45/5", false, "FORMAT ERROR", nullptr},
        XingCase{"Pole", "N90/5/3", false, "ENTRY OUT OF RANGE", "Latitude limited to +/- 90"},
        XingCase{"StepTooLarge", "N45/21/3", false, "ENTRY OUT OF RANGE", "For Step size is between 1 and 20 degrees"},
        XingCase{"TooMany", "N45/5/30", false, "ENTRY OUT OF RANGE(20)", nullptr}),
    [](const ::testing::TestParamInfo<XingCase>& info) { return std::string(info.param.name); });

TEST_F(CommonRoutines, XingPointsReplaceTheEarlierSet) {
  // The plan runs from London to Paris: longitude 0 is crossed once, between
  // EGLL and the fixes to the east.
  ASSERT_TRUE(page_.EnterXingPoint("W001/1/3"));
  // The number depends on where the plan crosses the lines, so it is read back and compared rather
  // than fixed here.
  const int first = XingPoints();
  EXPECT_EQ(std::string(UserMessage().Text), std::to_string(first) + " Waypoints added to flight plan");
  EXPECT_EQ(Data(kAct).XingIncrement, 1);
  EXPECT_EQ(Data(kAct).XingCount, 3);
  ASSERT_TRUE(page_.EnterXingPoint("W001/1/3"));
  EXPECT_EQ(XingPoints(), first);  // the earlier set was removed first
}

TEST_F(CommonRoutines, PilotPdAndPbdWaypoints) {
  const int before = Route(kAct).GetNumberOfWayPoints();
  // The distance is in metres: ten of the system's nautical miles, 18516.04 m.
  PbdEntry entry{0, 0.0, 10 * 1851.60413505, "KOPUL"};
  ASSERT_TRUE(page_.CreatePdWaypoint(2, entry, false));
  waypoint record{};
  ASSERT_TRUE(Route(kAct).GetWayPointData(2, &record));
  EXPECT_STREQ(record.Name, "PD01");
  entry.Bearing = 180.0;
  ASSERT_TRUE(page_.CreatePbdWaypoint(3, "LFPG", entry, true));
  ASSERT_TRUE(Route(kAct).GetWayPointData(3, &record));
  // PD and PBD names are numbered apart: this one is 01 although PD01 exists.
  EXPECT_STREQ(record.Name, "PBD01");
  EXPECT_TRUE(CMcduBasePage::IsTemporaryWaypoint(record));
  // An unknown place inserts nothing, which the count of two added waypoints confirms.
  EXPECT_FALSE(page_.CreatePbdWaypoint(3, "NOWHERE", entry, true));
  EXPECT_EQ(Route(kAct).GetNumberOfWayPoints(), before + 2);
}

}  // namespace
