// The four lateral revision pages through the headless MCDU driver: each
// page's screen, keys and targets on both plans, NEXT WPT in its kinds, the
// FROM page's offset in its four states and its distance check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mcdu/pages/fplan/CFromLatRevPage.h"
#include "mcdu/pages/fplan/CStandardLatRevPage.h"
#include "tests/mcdu/pages/fplan/ProcedureFiles.h"
#include "tests/mcdu/pages/fplan/RevisionDriverFixture.h"

namespace {

// Slot of BIBAX in the fixture plan. An insertion after it lands in slot 3, which is where the
// tests look.
constexpr int kBibax = 2;
// Used both to place the aircraft and to state the expected offset distance. The latter is
// compared as an exact double, so the value has to agree with the conversion the page uses.
constexpr double kMetresPerNm = 1851.60413505;
const std::string kBlank(24, ' ');

// Most tests store the revised slot, open a page, press a key and check the page that results.
// Those acting on the secondary plan also take a snapshot of the active plan beforehand and
// compare it at the end, because both plans run through the same kinds of page and a mix-up would
// otherwise go unseen.
class LatRevPagesTest : public RevisionDriverTest {
 protected:
  std::string Line(int i) { return driver.Lines()[static_cast<size_t>(i)]; }
  std::string Attributes(int i) { return driver.AttributeLines()[static_cast<size_t>(i)]; }
  void Key(const char* key, const std::string& text) {
    // The text has to be in the scratchpad before the line key is pressed, since the key takes its
    // entry from there.
    Enter(text);
    driver.Press(key);
  }
  // The active plan's record and waypoint names, to compare after a
  // secondary action.
  struct ActSnapshot {
    std::vector<std::string> names;
    std::vector<int32_t> types;
    // A full copy, not a reference, so that later changes to the shared data do not alter the
    // values kept for comparison.
    FmcSharedData data;
  };
  ActSnapshot Snapshot() { return {Names(kAct), Types(kAct), Data(kAct)}; }
  void ExpectActUnchanged(const ActSnapshot& before) {
    EXPECT_EQ(Names(kAct), before.names);
    EXPECT_EQ(Types(kAct), before.types);
    // Just the fields that a lateral revision could alter are compared. The new destination and
    // the airways entry are compared as raw bytes, which covers their contents without naming each
    // field.
    const FmcSharedData& now = Data(kAct);
    EXPECT_EQ(now.TemporaryRevision, before.data.TemporaryRevision);
    EXPECT_EQ(now.OffsetActive, before.data.OffsetActive);
    EXPECT_EQ(now.OffsetPending, before.data.OffsetPending);
    EXPECT_EQ(std::memcmp(&now.NewDestination, &before.data.NewDestination, sizeof(now.NewDestination)), 0);
    EXPECT_EQ(std::memcmp(&now.Airways, &before.data.Airways, sizeof(now.Airways)), 0);
  }
};

TEST_F(LatRevPagesTest, OriginPageScreenAndTargets) {
  // The origin page is set up through the top slot of the flight plan list here, whereas the
  // en-route page tests set LatRevSlot.
  Data(kAct).FplnTopSlot = 0;
  Data(kAct).FROM.Entered = true;
  Data(kAct).AlignLatitude.Decimal = 51.4706;    // 51 28.236 N
  Data(kAct).AlignLongitude.Decimal = -0.4619;   // 0 27.714 W
  Open(FMC_LATREV_PAGE);
  ExpectLines(driver.Lines(), {"     LAT REV FROM EGLL {", "5128.2N 00027.7W        ", "<DEPARTURE     FIX INFO>",
                               "         LL XING/INCR/NO", "         [     ] /[]/[] ", "               NEXT WPT ",
                               kBlank, "               NEW DEST ", kBlank, kBlank, kBlank, kBlank,
                               "<RETURN                 ", ""});
  EXPECT_EQ(Attributes(0).substr(18, 4), "GGGG");
  EXPECT_EQ(Attributes(1).substr(0, 7), "ggggggg");
  struct Case {
    const char* key;
    int32_t page;
  };
  // The last two rows press 2L and 3R with nothing typed, and the page must stay where it is.
  const Case cases[] = {{"1L", FMC_DEPART_PAGE}, {"1R", FMC_FIXINFO_PAGE}, {"6L", FMC_FPLAN_PAGE},
                        {"LEFT", FMC_FPLAN_PAGE}, {"2L", FMC_LATREV_PAGE}, {"3R", FMC_LATREV_PAGE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The page is opened anew for each case, because the key of the case before may have led to
    // another page.
    Open(FMC_LATREV_PAGE);
    driver.Press(c.key);
    EXPECT_EQ(driver.GetCurrentPage(), c.page);
  }
}

TEST_F(LatRevPagesTest, SecondaryOriginPageKeepsItsFixInfoKey) {
  Data(kSec).FplnTopSlot = 0;
  const ActSnapshot before = Snapshot();
  Open(FMC_SEC_LATREV_PAGE);
  EXPECT_EQ(Line(0), " SEC LAT REV FROM EGLL {");
  EXPECT_EQ(Attributes(0).substr(18, 4), "WWWW");
  EXPECT_EQ(Line(2), "<DEPARTURE              ");
  // The secondary page shows no FIX INFO prompt, and its key must be dead as well; a hidden prompt
  // with a working key would lead to the active plan's page.
  driver.Press("1R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_LATREV_PAGE);
  driver.Press("1L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_DEPART_PAGE);
  Open(FMC_SEC_LATREV_PAGE);
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_FPLAN_PAGE);
  ExpectActUnchanged(before);
}

TEST_F(LatRevPagesTest, EnRoutePageScreenAndTargets) {
  Data(kAct).LatRevSlot = kBibax;
  CWayPoint* bibax = Route(kAct).GetWayPoint(kBibax);
  bibax->SetLatitude(50.7101);   // 50 42.606 N
  bibax->SetLongitude(1.4102);   // 1 24.612 E
  Open(FMC_STDLATREV_PAGE);
  ExpectLines(driver.Lines(), {"     LAT REV FROM BIBAX ", "    5042.6N 00124.6E    ", "               FIX INFO>",
                               "         LL XING/INCR/NO", "        [   ]^/[ ]^/[ ] ", "               NEXT WPT ",
                               "<HOLD              [  ] ", "               NEW DEST ", "                  [    ]",
                               kBlank, "                AIRWAYS>", kBlank, "<RETURN                 ", ""});
  const struct {
    const char* key;
    int32_t page;
  } cases[] = {{"1R", FMC_FIXINFO_PAGE}, {"3L", FMC_HOLD_PAGE}, {"5R", FMC_AIRWAYS_PAGE}, {"6L", FMC_FPLAN_PAGE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Open(FMC_STDLATREV_PAGE);
    driver.Press(c.key);
    EXPECT_EQ(driver.GetCurrentPage(), c.page);
  }
}

TEST_F(LatRevPagesTest, SecondaryEnRoutePageLeadsNowhereNearTheActivePlan) {
  Data(kSec).LatRevSlot = kBibax;
  const ActSnapshot before = Snapshot();
  Open(FMC_SEC_STDLATREV_PAGE);
  EXPECT_EQ(Line(2), kBlank);   // no FIX INFO
  EXPECT_EQ(Line(10), kBlank);  // no AIRWAYS
  // Neither key has a prompt on the secondary page. Since both must leave the page unchanged, the
  // second can be pressed without opening it again.
  for (const char* key : {"1R", "5R"}) {
    driver.Press(key);
    EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_STDLATREV_PAGE) << key;
  }
  driver.Press("3L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_HOLD_PAGE);
  Open(FMC_SEC_STDLATREV_PAGE);
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_FPLAN_PAGE);
  ExpectActUnchanged(before);
}

// NEXT WPT after BIBAX: the kinds of entry on both plans.
TEST_F(LatRevPagesTest, NextWaypointKinds) {
  struct Case {
    const char* name;
    int plan;
    const char* entry;
    const char* inserted;  // the name at slot 3 afterwards; null: nothing inserted
    int32_t type;
    bool toFlightPlan;
    const char* message;
  };
  const Case cases[] = {
      {"lat/lon ACT", kAct, "N5000.0/E00130.0", "LL01", TEMPORAY_WAYPOINT, true, nullptr},
      {"lat/lon SEC", kSec, "N5000.0/E00130.0", "LL01", STANDARD_WAYPOINT, true, nullptr},
      {"name ACT", kAct, "KOPUL", "KOPUL", TEMPORAY_WAYPOINT, true, nullptr},
      {"name SEC", kSec, "KOPUL", "KOPUL", STANDARD_WAYPOINT, true, nullptr},
      {"P/B-P/B", kAct, "KOPUL/090-BIBAX/180", nullptr, 0, false, "FCN NOT AVAILABLE"},
      {"unknown name", kAct, "QQQQ", nullptr, 0, false, "NOT IN DATA BASE"},
      {"bad lat/lon", kAct, "N9500.0/E00130.0", nullptr, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int plan : {kAct, kSec}) {
      // Both plans are rebuilt for every case, as an insertion in an earlier one would have
      // shifted the slots.
      Route(plan).ClearFlightPlan();
      driver.Host().BuildPlan(plan, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
      // The flag starts at the opposite of what the insertion must leave: false before an
      // insertion in the active plan, which has to set it, and true before one in the secondary
      // plan, which has to clear it. An untouched flag thus fails the check.
      Data(plan).TemporaryRevision = c.plan == kSec;  // the insertion sets or clears it
      Data(plan).LatRevSlot = kBibax;
    }
    // Values shared by all pages outlive a case. Both lat/lon cases expect the name LL01, so
    // neither may depend on what the other left behind.
    CMcduBasePage::ResetProcessWideValues();
    const ActSnapshot before = Snapshot();
    const std::vector<std::string> names = Names(c.plan);
    const int32_t page = c.plan == kSec ? FMC_SEC_STDLATREV_PAGE : FMC_STDLATREV_PAGE;
    Open(page);
    Key("3R", c.entry);
    if (c.inserted != nullptr) {
      // The new waypoint comes right after BIBAX in slot 2 and pushes LAMSO from slot 3 to 4. The
      // size is asserted first so that indexing slot 3 is valid.
      ASSERT_GT(Names(c.plan).size(), 3u);
      EXPECT_EQ(Names(c.plan)[3], c.inserted);
      EXPECT_EQ(Types(c.plan)[3], c.type);
      EXPECT_EQ(Data(c.plan).TemporaryRevision, c.plan == kAct);
    } else {
      EXPECT_EQ(Names(c.plan), names);
    }
    const int32_t fpln = c.plan == kSec ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE;
    EXPECT_EQ(driver.GetCurrentPage(), c.toFlightPlan ? fpln : page);
    // The bad latitude, 95 degrees, carries no expected message; for that row the unchanged plan
    // and page are the whole check.
    if (c.message != nullptr) {
      EXPECT_NE(Scratchpad().find(c.message), std::string::npos) << Scratchpad();
    }
    if (c.plan == kSec) ExpectActUnchanged(before);
  }
}

TEST_F(LatRevPagesTest, DuplicateNamesChooserOwnsTheScreenUntilItCloses) {
  Data(kAct).LatRevSlot = kBibax;
  Open(FMC_STDLATREV_PAGE);
  Key("3R", "TRI");  // three stations share the name
  EXPECT_EQ(driver.GetCurrentPage(), FMC_STDLATREV_PAGE);
  // While several stations match, the entry is still in progress and nothing has been inserted.
  // The page must hold back its own title, as the chooser uses the same screen, and the next line
  // key goes to the chooser.
  EXPECT_FALSE(DriverPage<CStandardLatRevPage>(driver, FMC_STDLATREV_PAGE)->WayPointEntry().IsIdle());
  EXPECT_EQ(Line(0).find("LAT REV"), std::string::npos) << Line(0);
  driver.Press("1L");  // the first candidate
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  ASSERT_GT(Names(kAct).size(), 3u);
  EXPECT_EQ(Names(kAct)[3], "TRI");
  EXPECT_TRUE(Data(kAct).TemporaryRevision);
}

TEST_F(LatRevPagesTest, DestinationPageTargetsOnBothPlans) {
  Open(FMC_DESTLATREV_PAGE);
  EXPECT_EQ(Line(0).substr(0, 18), "     LAT REV FROM ");
  EXPECT_EQ(Line(2), "                ARRIVAL>");
  EXPECT_EQ(Line(5), "               NEXT WPT ");
  EXPECT_EQ(Line(10), "<ALT                    ");
  EXPECT_EQ(Line(12), "<RETURN                 ");
  const struct {
    int32_t page;
    const char* key;
    int32_t target;
  } cases[] = {{FMC_DESTLATREV_PAGE, "1R", FMC_ARRIVAL_RWY_PAGE},        {FMC_DESTLATREV_PAGE, "5L", FMC_ALTERNATE_PAGE},
               {FMC_DESTLATREV_PAGE, "6L", FMC_FPLAN_PAGE},          {FMC_DESTLATREV_PAGE, "3R", FMC_DESTLATREV_PAGE},
               {FMC_SEC_DESTLATREV_PAGE, "1R", FMC_SEC_ARRIVAL_RWY_PAGE}, {FMC_SEC_DESTLATREV_PAGE, "5L", FMC_SEC_ALTERNATE_PAGE},
               {FMC_SEC_DESTLATREV_PAGE, "6L", FMC_SEC_FPLAN_PAGE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + c.key);
    // Opening the page for each row keeps the rows independent. 3R is pressed with an empty
    // scratchpad and must therefore stay on the page.
    Open(c.page);
    driver.Press(c.key);
    EXPECT_EQ(driver.GetCurrentPage(), c.target);
  }
}

// A destination with its runway ("LFPG26R") ends in the title's last
// column; names of up to six characters stay at column 18.
TEST_F(LatRevPagesTest, TitleKeepsTheWholeDestinationName) {
  for (int plan : {kAct, kSec}) {
    driver.Host().RecordPlanEnds(plan);
    // The end waypoint is read, renamed and written back, so its other fields stay as they were.
    // "LFPG26R" has seven characters and has to start at column 17 to end at column 23; the words
    // before it move one column left.
    waypoint end{};
    ASSERT_TRUE(Route(plan).GetEndWayPoint(&end));
    std::snprintf(end.Name, sizeof(end.Name), "LFPG26R");
    Route(plan).SetEndWayPoint(&end);
  }
  Open(FMC_DESTLATREV_PAGE);
  EXPECT_EQ(Line(0), "    LAT REV FROM LFPG26R");
  EXPECT_EQ(Line(2), "                ARRIVAL>");
  Open(FMC_SEC_DESTLATREV_PAGE);
  EXPECT_EQ(Line(0), "SEC LAT REV FROM LFPG26R");
}

TEST_F(LatRevPagesTest, HeldKeyActsOnceOnEachPage) {
  for (int32_t page : {FMC_LATREV_PAGE, FMC_STDLATREV_PAGE, FMC_DESTLATREV_PAGE, FMC_FROMLATREV_PAGE}) {
    SCOPED_TRACE(page);
    Open(page);
    // The key stays down while the page changes, so this also shows that the flight plan page
    // which opens next does not react to the same press.
    driver.Press("6L", 6);
    EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  }
  // NEW DEST held: one discontinuity and one pending destination.
  Data(kAct).LatRevSlot = kBibax;
  Open(FMC_STDLATREV_PAGE);
  const size_t before = Names(kAct).size();
  Enter("EDDM");
  driver.Press("4R", 6);
  // One added entry is the discontinuity. If the held key acted on every update, the plan would
  // grow by more than one.
  EXPECT_EQ(Names(kAct).size(), before + 1);
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
}

class FromPageTest : public LatRevPagesTest {
 protected:
  // The aircraft the distance west of KOPUL, the TO waypoint.
  void PlaceAircraft(double miles) {
    CWayPoint* to = Route(kAct).GetWayPoint(1);
    ASSERT_NE(to, nullptr);
    // The point is worked out from the TO waypoint on a bearing of 270 degrees, with miles turned
    // into metres. The aircraft's distance to that waypoint is what the offset check uses.
    const TestPoint p = DestinationPoint(to->GetLatitude(), to->GetLongitude(), 270.0, miles * kMetresPerNm);
    driver.SetPosition(p.latitude, p.longitude);
    driver.Wait(3);
  }
  // The page pointer is dereferenced without a check, so the page must exist in the driver when
  // this is called.
  CFromLatRevPage& Page() { return *DriverPage<CFromLatRevPage>(driver, FMC_FROMLATREV_PAGE); }
};

TEST_F(FromPageTest, TitleOnTheGroundAndInFlight) {
  Data(kAct).LatRevSlot = 0;
  driver.SetPhase(FMS_POF_PREFLIGHT);
  Open(FMC_FROMLATREV_PAGE);
  EXPECT_EQ(Line(0), "     LAT REV FROM EGLL  ");
  EXPECT_EQ(Line(2), "               FIX INFO>") << "the prompt fits its row";
  EXPECT_EQ(Line(3), "OFFSET   LL XING/INCR/NO");
  EXPECT_EQ(Line(4), " [  ]    [     ] /[]/[] ");
  EXPECT_EQ(Line(6), "<HOLD                   ");
  EXPECT_EQ(Line(12), "<RETURN                 ");
  // The phase changes while the page is open. One update has to be enough for the title to go from
  // the origin's name to PPOS; the page is not opened again.
  driver.SetPhase(FMS_POF_CRUISE);
  driver.Tick();
  EXPECT_EQ(Line(0), "     LAT REV FROM PPOS  ");
  EXPECT_EQ(Attributes(0).substr(18, 4), "GGGG");
  driver.Press("1R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FIXINFO_PAGE);
}

TEST_F(FromPageTest, OffsetAgainstTheDistanceToTheToWaypoint) {
  struct Case {
    double miles;
    const char* entry;
    bool accepted;
  };
  // The offset may not exceed the distance to the TO waypoint: L50 fails at 49.9 miles and passes
  // at 50.1, and L10 fails at 9.5. The side letter may also follow the number, as in 5R. L0 is
  // refused whatever the distance, and its message is not checked.
  const Case cases[] = {{49.9, "L50", false}, {50.1, "L50", true}, {49.9, "L1", true},
                        {9.5, "L10", false},   {20.0, "5R", true},  {20.0, "L0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " at " + std::to_string(c.miles));
    // An offset accepted in the row before would still be pending and make a refused entry look
    // accepted.
    Data(kAct).OffsetPending = false;
    PlaceAircraft(c.miles);
    Open(FMC_FROMLATREV_PAGE);
    Key("2L", c.entry);
    EXPECT_EQ(Data(kAct).OffsetPending, c.accepted);
    if (!c.accepted && std::string(c.entry) != "L0") {
      EXPECT_NE(Scratchpad().find("ENTRY OUT OF RANGE"), std::string::npos) << Scratchpad();
    }
  }
}

TEST_F(FromPageTest, OffsetStates) {
  PlaceAircraft(30.0);
  Open(FMC_FROMLATREV_PAGE);
  Key("2L", "L10");  // pending
  EXPECT_EQ(Line(4).substr(0, 6), "  L10 ");
  EXPECT_EQ(Attributes(4).substr(2, 3), "YYY");
  EXPECT_EQ(Line(12), "<-ERASE          INSERT*");
  driver.Press("6R");  // INSERT
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_TRUE(Data(kAct).OffsetActive);
  EXPECT_FALSE(Data(kAct).OffsetPending);
  // Ten miles are stored in metres, about 18516.
  EXPECT_DOUBLE_EQ(Data(kAct).OffsetDistance, 10.0 * kMetresPerNm);

  Open(FMC_FROMLATREV_PAGE);  // active
  EXPECT_EQ(Attributes(4).substr(2, 3), "GGG");
  EXPECT_EQ(Line(12), "<RETURN                 ");
  driver.Press("6R");  // nothing pending: nothing
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FROMLATREV_PAGE);

  // A second entry over an active offset does not replace it at once. It is held as pending with
  // the modified mark, and the first offset must survive so that ERASE can bring it back.
  Key("2L", "R5");  // active with a pending replacement
  EXPECT_TRUE(Data(kAct).OffsetModified);
  EXPECT_EQ(Line(4).substr(0, 5), "  R5 ");
  driver.Press("6L");  // ERASE: the first offset again, in green
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FROMLATREV_PAGE);
  EXPECT_TRUE(Data(kAct).OffsetActive);
  EXPECT_FALSE(Data(kAct).OffsetPending);
  EXPECT_EQ(Line(4).substr(0, 6), "  L10 ");
  EXPECT_EQ(Attributes(4).substr(2, 3), "GGG");

  Page().ClearOffset();  // as the page manager does after a DIR TO
  EXPECT_FALSE(Data(kAct).OffsetActive);
  EXPECT_FALSE(Data(kAct).OffsetModified);
  EXPECT_FALSE(Data(kAct).OffsetPending);
}

TEST_F(FromPageTest, SecondaryPageShowsNoOffset) {
  Data(kSec).LatRevSlot = 0;
  // An active offset with its text is planted in the secondary data on purpose, so that the blank
  // columns below show that the page leaves it out rather than having nothing to draw.
  Data(kSec).OffsetActive = true;
  std::snprintf(Data(kSec).OffsetText, sizeof(Data(kSec).OffsetText), "L10");
  const ActSnapshot before = Snapshot();
  Open(FMC_SEC_FROMLATREV_PAGE);
  EXPECT_EQ(Line(3).substr(0, 7), "       ");
  EXPECT_EQ(Line(4).substr(0, 7), "       ");
  Key("2L", "L10");
  EXPECT_FALSE(Data(kSec).OffsetPending);
  driver.Press("3L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_HOLD_PAGE);
  ExpectActUnchanged(before);
}

}  // namespace
