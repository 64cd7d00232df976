// F-PLN through the headless MCDU driver: clicks on the panel, the page
// manager's step and the managers' frames. The page-owned lines (title,
// heading, names, discontinuity, end of plan, destination line, prompts)
// are written here from the page's screen table; the list columns have their
// own tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"
#include "tests/support/mcdu_driver/McduDriver.h"
#include "tests/support/mcdu_driver/McduPageAdapter.h"

namespace {

constexpr int kAct = RouteTestHost::kAct;
constexpr int kSec = RouteTestHost::kSec;
// A full blank screen line. Every line of the display is compared as 24 characters, so expected
// strings carry their trailing spaces.
const std::string kBlank(24, ' ');
// Screen lines: 0 title, 1 + 2r label row r, 2 + 2r data row r, 13 scratchpad.
constexpr int Label(int row) { return 1 + 2 * row; }
constexpr int DataLine(int row) { return 2 + 2 * row; }

// Tests press keys by name and read back finished text and attribute lines, while Route() and
// Data() reach the plan and its record behind the screen. Because the driver runs the page
// manager's step, a key can change both the page and the plan before the next line is read.
class FlightPlanScreenTest : public testing::Test {
 protected:
  // Both F-PLN instances must exist before a test starts. A failed ASSERT here keeps the test body
  // from running.
  void SetUp() override {
    ASSERT_TRUE(driver_.ok()) << driver_.error();
    ASSERT_NE(DriverPage<CFlightPlanPage>(driver_, FMC_FPLAN_PAGE), nullptr);
    ASSERT_NE(DriverPage<CFlightPlanPage>(driver_, FMC_SEC_FPLAN_PAGE), nullptr);
  }
  // The builder gives EGLL, three fixes, LFPG and the end of route. The discontinuity then goes in
  // at slot 4 and moves LFPG to slot 5 and the end to slot 6. The plan ends are recorded last,
  // once the slots are final.
  void BuildPlan(int plan) {
    driver_.Host().BuildPlan(plan, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
    Route(plan).InsertDiscontinuity(4);
    driver_.Host().RecordPlanEnds(plan);
  }
  CRouteManager& Route(int plan) { return driver_.Host().Route(plan); }
  FmcSharedData& Data(int plan) { return driver_.Host().Data(plan); }
  std::string Line(int index) const { return driver_.Lines()[static_cast<size_t>(index)]; }
  std::string Attr(int index) const { return driver_.AttributeLines()[static_cast<size_t>(index)]; }
  std::string Name(int row) const { return Line(DataLine(row)).substr(0, 7); }
  // Slots that cannot be read are skipped, so an index into the result equals the slot only as
  // long as every read succeeds.
  std::vector<std::string> Names(int plan) {
    std::vector<std::string> names;
    for (int slot = 0; slot < Route(plan).GetNumberOfWayPoints(); ++slot) {
      waypoint record{};
      if (Route(plan).GetWayPointData(slot, &record)) names.emplace_back(record.Name);
    }
    return names;
  }
  // The number of matches is not looked at, so index has to be below the count of entries with
  // that name in the test data.
  int32_t DataBaseId(const char* name, int index) {
    int ids[50];
    WayPointManager().FindWayPoints(name, ids, 50);
    return ids[index];
  }

  McduDriver driver_;
};

TEST_F(FlightPlanScreenTest, ThePlanAtTheTopAndAtTheEndInBothViews) {
  BuildPlan(kAct);
  driver_.Press("FPLN");
  ASSERT_EQ(driver_.GetCurrentPage(), FMC_FPLAN_PAGE);
  // The closing brace in the last column belongs to the TIME and SPD/ALT view. The EFOB and WIND
  // view ends the title with the opening brace instead.
  EXPECT_EQ(Line(0), "  FROM   EGLL          }");
  EXPECT_EQ(Line(Label(0)), "         TIME   SPD/ALT ");
  EXPECT_EQ(Name(0), "EGLL   ");
  EXPECT_EQ(Name(1), "KOPUL  ");
  EXPECT_EQ(Name(2), "BIBAX  ");
  EXPECT_EQ(Name(3), "LAMSO  ");
  EXPECT_EQ(Line(DataLine(4)), "---F-PLN DISCONTINUITY--");
  EXPECT_EQ(Line(Label(5)), "DEST    TIME  DIST  EFOB");
  EXPECT_EQ(Line(DataLine(5)).substr(0, 4), "LFPG");
  EXPECT_EQ(Attr(0).substr(0, 2), "ww");
  EXPECT_EQ(Attr(DataLine(0)).substr(0, 4), "GGGG");   // the FROM line
  EXPECT_EQ(Attr(DataLine(1)).substr(0, 5), "WWWWW");  // the TO waypoint
  EXPECT_EQ(Attr(DataLine(2)).substr(0, 5), "GGGGG");

  driver_.Press("RIGHT");
  EXPECT_EQ(Line(0), "  FROM   EGLL          {");
  EXPECT_EQ(Line(Label(0)), "         EFOB   WIND    ");
  driver_.Press("LEFT");
  EXPECT_EQ(Line(0).back(), '}');

  // The plan has seven slots and the top slot stops at count minus two, so five presses bring LFPG
  // (slot 5) to row 0 and the other three change nothing.
  for (int i = 0; i < 8; ++i) driver_.Press("UP");  // the up-arrow key moves on through the plan
  EXPECT_EQ(Line(0), "  FROM                 }");
  EXPECT_EQ(Name(0), "LFPG   ");
  EXPECT_EQ(Line(DataLine(1)), "---- END OF F-PLN ----  ");
  // Rows past the end marker are blank, but row 5 keeps the destination line wherever the list
  // stands.
  for (int row = 2; row < 5; ++row) EXPECT_EQ(Line(DataLine(row)), kBlank) << row;
  EXPECT_EQ(Line(Label(5)), "DEST    TIME  DIST  EFOB");
  // One step back puts slot 4 on top. Had the surplus presses been counted, the discontinuity
  // would not show yet.
  driver_.Press("DOWN");
  EXPECT_EQ(Line(DataLine(0)), "---F-PLN DISCONTINUITY--");
}

// After landing the FMC's end-of-flight reset empties the plan: F-PLN shows
// what it shows at power-up, no destination line of the flight just flown.
TEST_F(FlightPlanScreenTest, AfterLandingNoOldDestinationLine) {
  BuildPlan(kAct);
  driver_.Press("FPLN");
  ASSERT_EQ(Line(DataLine(5)).substr(0, 4), "LFPG");
  // The reference is read from a second driver that never had a plan, so the test follows the real
  // power-up screen and not a copy of it written here.
  const std::vector<std::string> powerUp = [] {
    McduDriver fresh;
    fresh.Press("FPLN");
    return fresh.Lines();
  }();
  driver_.Fmc().SetEndOfFlightReset(true);  // as Pelmora runs it
  // The end-of-flight report goes to the log directory: the test's own.
  const std::string logDirectory = testing::TempDir();
  // The path has to be in place before the phase becomes FMS_POF_DONE, since the report is written
  // during the wait that follows.
  std::snprintf(driver_.Shared().LogFilePath, sizeof(driver_.Shared().LogFilePath), "%s", logDirectory.c_str());
  driver_.SetPhase(FMS_POF_DONE);
  driver_.Wait(6);
  std::remove((logDirectory + "/EndFltReport.txt").c_str());
  driver_.SetPhase(FMS_POF_PREFLIGHT);
  driver_.Press("FPLN");
  // Without this check the screen comparison could not tell an emptied plan from one that was only
  // left undrawn.
  ASSERT_EQ(Route(kAct).GetNumberOfWayPoints(), 0) << "the end-of-flight reset ran";
  EXPECT_EQ(driver_.Lines(), powerUp) << driver_.Join(driver_.Lines());
}

// The hold is made by changing BIBAX in place, so no slot moves and the pointer stays good for the
// status checks after each key press.
TEST_F(FlightPlanScreenTest, AHoldRowOffersExitAndHold) {
  BuildPlan(kAct);
  CWayPoint* hold = Route(kAct).GetWayPoint(2);
  hold->SetType(HOLD_WAYPOINT);
  // A right turn shows as the R behind the name. The inbound course appears on the label line
  // under the hold, which is the label of row 3.
  hold->SetHoldTurnLeft(false);
  hold->SetHoldInboundCourse(265);
  hold->SetHoldStatus(1);
  driver_.Press("FPLN");
  EXPECT_EQ(Line(DataLine(2)).substr(0, 7), "BIBAX R");
  EXPECT_EQ(Line(DataLine(2)).substr(8, 4), " SPD");
  EXPECT_EQ(Line(DataLine(2)).substr(19, 5), "EXIT*");
  EXPECT_EQ(Line(Label(3)).substr(8, 6), "CRS265");
  EXPECT_EQ(Line(Label(3)).substr(15, 5), "     ");  // no distance for a hold
  // Status 1 goes to 3 and the prompt changes from EXIT* to HOLD*. The next press takes 3 to 2,
  // and that status offers EXIT* again.
  driver_.Press("3R");
  EXPECT_EQ(hold->GetHoldStatus(), 3);
  EXPECT_EQ(Line(DataLine(2)).substr(19, 5), "HOLD*");
  EXPECT_EQ(Attr(DataLine(2)).substr(19, 5), "AAAAA");
  driver_.Press("3R");
  EXPECT_EQ(Line(DataLine(2)).substr(19, 5), "EXIT*");
}

TEST_F(FlightPlanScreenTest, ATemporaryRevisionAndItsPrompts) {
  BuildPlan(kAct);
  // ABB takes slot 3 and pushes LAMSO to slot 4. The insertion goes straight to the route, so the
  // test sets the TemporaryRevision flag itself.
  Route(kAct).InsertWayPoint(3, DataBaseId("ABB", 0), TEMPORAY_WAYPOINT);
  Data(kAct).TemporaryRevision = true;
  driver_.Press("FPLN");
  EXPECT_EQ(Line(0), "          TEMPY        }");
  EXPECT_EQ(Attr(0).substr(10, 5), "aaaaa");
  EXPECT_EQ(Name(3), "ABB    ");
  EXPECT_EQ(Attr(DataLine(3)).substr(0, 3), "AAA");
  EXPECT_EQ(Line(DataLine(5)), "<-ERASE          INSERT*");
  EXPECT_EQ(Attr(DataLine(5)), std::string(24, 'A'));
  // INSERT keeps ABB on the same row, and only its attribute changes from A to G. The prompts give
  // row 5 back to the destination line.
  driver_.Press("6R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_EQ(Line(0), "  FROM   EGLL          }");
  EXPECT_EQ(Line(Label(5)), "DEST    TIME  DIST  EFOB");
  EXPECT_EQ(Attr(DataLine(3)).substr(0, 3), "GGG");
}

TEST_F(FlightPlanScreenTest, APendingNewDestination) {
  BuildPlan(kAct);
  NewDestinationBlock& block = Data(kAct).NewDestination;
  block.NewDestPending = 1;
  // Five bytes, so that the terminating zero is copied with the four letters.
  std::memcpy(block.NewDestIdent, "EDDM", 5);
  block.NewDestSlot = 5;
  block.NewDestDistance = 345;
  driver_.Press("FPLN");
  EXPECT_EQ(Line(0), "          TEMPY        }");
  EXPECT_EQ(Line(Label(3)), kBlank);
  // The prompts occupy row 5, so the new destination gets row 4 with its own heading. Only the
  // distance is known: 345 stands under DIST, with dashes under TIME and EFOB.
  EXPECT_EQ(Line(Label(4)), "DEST    TIME  DIST  EFOB");
  EXPECT_EQ(Line(DataLine(4)), " EDDM   ---    345 ---  ");
  EXPECT_EQ(Attr(DataLine(4)).substr(1, 4), "GGGG");
  EXPECT_EQ(Line(DataLine(5)), "<-ERASE          INSERT*");
}

TEST_F(FlightPlanScreenTest, TheSecondaryPlanOfTheSamePlan) {
  BuildPlan(kAct);
  BuildPlan(kSec);
  // The page is set directly and not through a key, so one step is needed before its lines can be
  // read.
  driver_.SetCurrentPage(FMC_SEC_FPLAN_PAGE);
  driver_.Tick();
  EXPECT_EQ(Line(0), "SEC FROM EGLL          }");
  // On the secondary plan the FROM line and the later waypoints share the attribute W, where the
  // active plan shows G.
  EXPECT_EQ(Attr(DataLine(0)).substr(0, 4), "WWWW");
  EXPECT_EQ(Attr(DataLine(2)).substr(0, 5), "WWWWW");
  EXPECT_EQ(Name(2), "BIBAX  ");
  EXPECT_EQ(Line(Label(5)), "DEST    TIME  DIST  EFOB");

  // An entry there changes the secondary plan and record only.
  std::vector<waypoint> active;
  // A copy of every active record is taken before the entry, to be compared slot by slot
  // afterwards.
  for (int slot = 0; slot < Route(kAct).GetNumberOfWayPoints(); ++slot) {
    waypoint record{};
    Route(kAct).GetWayPointData(slot, &record);
    active.push_back(record);
  }
  const int32_t activeTop = Data(kAct).FplnTopSlot;
  driver_.Type("ABB");
  driver_.Press("3L");
  EXPECT_EQ(Names(kSec)[2], "ABB");
  // The counts must agree first, because the loop below indexes the saved copy by slot.
  ASSERT_EQ(Route(kAct).GetNumberOfWayPoints(), static_cast<int>(active.size()));
  for (int slot = 0; slot < Route(kAct).GetNumberOfWayPoints(); ++slot) {
    waypoint record{};
    Route(kAct).GetWayPointData(slot, &record);
    EXPECT_EQ(record.UniqueId, active[static_cast<size_t>(slot)].UniqueId) << slot;
    EXPECT_STREQ(record.Name, active[static_cast<size_t>(slot)].Name) << slot;
  }
  EXPECT_EQ(Data(kAct).FplnTopSlot, activeTop);
}

TEST_F(FlightPlanScreenTest, DuplicateNamesWithThreeAndEightCandidates) {
  BuildPlan(kAct);
  driver_.Press("FPLN");
  const std::vector<std::string> before = Names(kAct);
  driver_.Type("TRI");
  driver_.Press("3L");
  const std::vector<std::string> expected = {
      "     DUPLICATE NAMES    ", "         LAT/LONG  FREQ ", "TRI     32N/012E  109.20", kBlank,
      "TRI     31N/007W  115.35", kBlank, "TRI     30N/005E  112.10", kBlank, kBlank, kBlank, kBlank, kBlank,
      "<RETURN                 "};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Line(i), expected[static_cast<size_t>(i)]) << i;
  driver_.Press("UP");
  EXPECT_EQ(Line(DataLine(0)), "TRI     32N/012E  109.20");  // three candidates do not scroll
  // Leaving by RETURN must put the plan page back with no candidate inserted.
  driver_.Press("6L");
  EXPECT_EQ(Line(0), "  FROM   EGLL          }");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_EQ(Names(kAct), before);

  EXPECT_EQ(Line(13), kBlank);  // the line key took the typed name
  driver_.Type("OCTET");
  driver_.Press("4L");
  EXPECT_EQ(Line(0), "     DUPLICATE NAMES    ");
  // Eight candidates on five rows allow a top index of 3 at most, so the fourth press has no
  // effect. Key 2L then picks 3 + 1 = index 4.
  for (int i = 0; i < 4; ++i) driver_.Press("UP");
  for (int row = 0; row < 5; ++row) EXPECT_EQ(Line(DataLine(row)), "OCTET   45N/001E        ") << row;
  driver_.Press("2L");  // the fifth candidate
  EXPECT_EQ(Line(0), "  FROM   EGLL          }");
  waypoint inserted{};
  ASSERT_TRUE(Route(kAct).GetWayPointData(3, &inserted));
  EXPECT_STREQ(inserted.Name, "OCTET");
  // The candidates look alike on the screen, so only the database index proves which one was
  // taken.
  EXPECT_EQ(inserted.DataBaseIndex, DataBaseId("OCTET", 4));
}

TEST_F(FlightPlanScreenTest, AHeldKeyInsertsOnce) {
  BuildPlan(kAct);
  driver_.Press("FPLN");
  driver_.Type("ABB");
  // The key stays down over several steps. A page acting on each step would insert ABB more than
  // once.
  driver_.Press("3L", 6);
  const std::vector<std::string> names = Names(kAct);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ABB"), 1);
  EXPECT_EQ(Name(2), "ABB    ");
}

TEST_F(FlightPlanScreenTest, EndToEndFromFromToThroughEntriesAndRevisions) {
  // FROM/TO as the INIT page records it, on an empty plan.
  FmcSharedData& data = Data(kAct);
  data.FROM.Entered = true;
  std::snprintf(data.FROM.Text, sizeof(data.FROM.Text), "EGLL/LFPG");
  driver_.Press("FPLN");
  EXPECT_EQ(Name(0), "EGLL   ");
  EXPECT_EQ(Line(DataLine(1)), "---F-PLN DISCONTINUITY--");
  EXPECT_EQ(Name(2), "LFPG   ");
  EXPECT_EQ(Line(DataLine(3)), "---- END OF F-PLN ----  ");

  driver_.Type("ABB");
  // Row 1 is the discontinuity, and the entry goes in at its slot.
  driver_.Press("2L");
  EXPECT_EQ(Name(1), "ABB    ");
  driver_.Type("DVR");
  driver_.Press("3L");
  EXPECT_EQ(Name(2), "DVR    ");
  // The count is read here, so the deletion check does not depend on what the entries did to the
  // discontinuity.
  const size_t count = Names(kAct).size();
  // With nothing typed, CLR puts the word itself in the scratchpad, and the next line key uses it
  // as a delete command.
  driver_.Press("CLR");  // on the empty scratchpad
  EXPECT_EQ(Line(13).substr(0, 3), "CLR");
  driver_.Press("3L");  // deletes DVR
  const std::vector<std::string> names = Names(kAct);
  EXPECT_EQ(names.size(), count - 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "DVR"), 0);

  struct Revision {
    const char* key;
    int32_t page;
  };
  const std::vector<Revision> revisions = {{"1L", FMC_LATREV_PAGE},
                                           {"2L", FMC_FROMLATREV_PAGE},
                                           {"2R", FMC_V_REV_PAGE},
                                           {"6L", FMC_DESTLATREV_PAGE}};
  for (const Revision& r : revisions) {
    driver_.Press(r.key);
    EXPECT_EQ(driver_.GetCurrentPage(), r.page) << r.key;
    // Each revision key leaves F-PLN, so the page must be opened again before the next key is
    // tried.
    driver_.Press("FPLN");
    ASSERT_EQ(driver_.GetCurrentPage(), FMC_FPLAN_PAGE);
  }
  // 2L stored slot 1 here, and the later 6L must leave it alone. RevisionSlot comes from 2R, also
  // on slot 1.
  EXPECT_EQ(Data(kAct).LatRevSlot, 1);
  EXPECT_EQ(Data(kAct).RevisionSlot, 1);
}

}  // namespace
