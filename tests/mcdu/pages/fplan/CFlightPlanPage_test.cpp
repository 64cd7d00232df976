// F-PLN driven directly on the fixture plan (slots: 0 EGLL, 1 KOPUL, 2 BIBAX,
// 3 LAMSO, 4 DISC, 5 LFPG, 6 END): the keys over row kinds and their target
// pages, waypoint entry of every kind, CLR, constraints, the hold exit,
// scrolling limits, once per press, ERASE/INSERT and the secondary plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"
#include "tests/support/McduTestFixture.h"

namespace {

// These tests call the page's Update() themselves, without the page manager. The returned page
// number is the navigation request: FMC_FPLAN_PAGE means the page stays, any other value is the
// page the key leads to. Effects are read from the route, the shared record and the screen of side
// 0.
class FlightPlanPageTest : public McduFixture {
 protected:
  // The fixture must build the plan before the page is initialised. The closing call without a key
  // lets the page draw once, so a test starts from a settled screen.
  void SetUp() override {
    McduFixture::SetUp();
    InitPage(page_, 0, kAct);
    Tick();
  }
  // One call with the key and the scratchpad, then one without a key.
  int32_t Press(int32_t key, const char* scratchpad = "") {
    // The page acts once per press, so it has to see a call with key 0 before the same key counts
    // again. Only the first call's result is returned, as the release call would hide the page
    // change.
    const int32_t next = page_.Update(key, scratchpad, FMC_FPLAN_PAGE);
    page_.Update(0, "", FMC_FPLAN_PAGE);
    return next;
  }
  int32_t Tick() { return page_.Update(0, "", FMC_FPLAN_PAGE); }
  std::vector<std::string> Names(int plan = kAct) {
    std::vector<std::string> names;
    for (int slot = 0; slot < Route(plan).GetNumberOfWayPoints(); ++slot) {
      waypoint record{};
      if (Route(plan).GetWayPointData(slot, &record)) names.emplace_back(record.Name);
    }
    return names;
  }
  // A helper that returns a value cannot use ASSERT, so a failed read is reported and the caller
  // goes on with a zeroed record.
  waypoint At(int slot, int plan = kAct) {
    waypoint record{};
    EXPECT_TRUE(Route(plan).GetWayPointData(slot, &record)) << slot;
    return record;
  }
  // Changes the waypoint in place. No slot moves, so a row key still meets the waypoint it met
  // before.
  void SetType(int slot, int32_t type) { Route(kAct).GetWayPoint(slot)->SetType(type); }
  // Text requests and scratchpad messages are two separate fields of the record. Posted() reads
  // the first kind and SlotMessage() the second, and a test must ask the one its message goes to.
  std::string Posted() { return Data(kAct).MessageRequests[0].Text; }
  std::string SlotMessage() { return Data(kAct).ScratchpadMessage[0].Text; }
  std::string Title() { return mcdu_dump::RowText(Shared().McduScreen[0].Title); }
  std::string DataRow(int row) const { return RowText(0, false, row); }
  // The page is given CLR in two parts: this flag for side 0 and the text CLR in the scratchpad
  // argument. The page drops the flag once it has used it, so each deletion sets it anew.
  void Clr() { Data(kAct).ClearSet[0] = true; }

  CFlightPlanPage page_;
};

// The choice depends on phase, slot and type together. With the list at the top, the key of row r
// meets slot r, so L03 is slot 2.
TEST_F(FlightPlanPageTest, LeftKeysOpenTheRevisionThatFitsTheWaypoint) {
  // Origin (phase RNWY): departure revision; slot 1: FROM revision; others by type.
  EXPECT_EQ(Press(LSK_L01), FMC_LATREV_PAGE);
  EXPECT_EQ(Data(kAct).LatRevSlot, 0);
  EXPECT_EQ(Press(LSK_L02), FMC_FROMLATREV_PAGE);
  EXPECT_EQ(Press(LSK_L03), FMC_STDLATREV_PAGE);
  EXPECT_EQ(Data(kAct).LatRevSlot, 2);
  EXPECT_EQ(Press(LSK_L05), FMC_FPLAN_PAGE);  // the discontinuity
  struct Case {
    int32_t type;
    int32_t expected;
  };
  // All types are tried in slot 3, where neither the origin nor the FROM rule applies, so the
  // result comes from the type alone.
  const std::vector<Case> cases = {{STAR_WAYPOINT, FMC_STDLATREV_PAGE},   {COMPUTED_WAYPOINT, FMC_STDLATREV_PAGE},
                                   {ALTN_ROUTE_WAYPOINT, FMC_STDLATREV_PAGE}, {HOLD_WAYPOINT, FMC_HOLD_PAGE},
                                   {END_WAYPOINT, FMC_DESTLATREV_PAGE},   {END_RWY_WAYPOINT, FMC_DESTLATREV_PAGE},
                                   {RUNWAY_WAYPOINT, FMC_LATREV_PAGE},    {TOD_WAYPOINT, FMC_FPLAN_PAGE},
                                   {TEMPORAY_WAYPOINT, FMC_FPLAN_PAGE}};
  for (const Case& c : cases) {
    SetType(3, c.type);
    EXPECT_EQ(Press(LSK_L04), c.expected) << "type " << c.type;
  }
  // Read after the last case, the temporary waypoint, which stays on the page and gives this
  // message instead of a revision.
  EXPECT_EQ(SlotMessage(), "TEMPORARY F-PLN EXISTS");
  // A hold in slot 1 keeps the HOLD page; phase RNWY wins over the type.
  SetType(1, HOLD_WAYPOINT);
  EXPECT_EQ(Press(LSK_L02), FMC_HOLD_PAGE);
  // Slot 2 led to FMC_STDLATREV_PAGE above. With the runway phase the same key opens the departure
  // revision.
  Route(kAct).GetWayPoint(2)->SetPhase(POF_RUNWAY);
  EXPECT_EQ(Press(LSK_L03), FMC_LATREV_PAGE);
  SetType(3, ALTN_ORIGIN_WAYPOINT);
  EXPECT_EQ(Press(LSK_L04), FMC_FPLAN_PAGE);
}

// A second page object works on the secondary plan but draws on the same side. Its keys follow the
// same rules as the active page, and only the target pages differ.
TEST_F(FlightPlanPageTest, TheSecondaryInstanceLeadsToTheSecondaryPages) {
  CFlightPlanPage secondary;
  InitPage(secondary, 0, kSec);
  Host().BuildPlan(kSec, "EGLL", PlanFixes(), "LFPG");
  // The same press and release as in the fixture, but with the secondary page as the current one,
  // so that a result of FMC_SEC_FPLAN_PAGE means staying.
  auto press = [&](int32_t key, const char* text = "") {
    const int32_t next = secondary.Update(key, text, FMC_SEC_FPLAN_PAGE);
    secondary.Update(0, "", FMC_SEC_FPLAN_PAGE);
    return next;
  };
  press(0);
  EXPECT_EQ(secondary.TargetPage(CFlightPlanPage::kFlightPlan), FMC_SEC_FPLAN_PAGE);
  EXPECT_EQ(press(LSK_L01), FMC_SEC_LATREV_PAGE);
  EXPECT_EQ(press(LSK_L02), FMC_SEC_FROMLATREV_PAGE);
  EXPECT_EQ(press(LSK_L03), FMC_SEC_STDLATREV_PAGE);
  EXPECT_EQ(press(LSK_R03), FMC_SEC_V_REV_PAGE);
  EXPECT_EQ(press(LSK_L06), FMC_SEC_DESTLATREV_PAGE);
  Route(kSec).GetWayPoint(3)->SetType(HOLD_WAYPOINT);
  EXPECT_EQ(press(LSK_L04), FMC_SEC_HOLD_PAGE);
  EXPECT_EQ(mcdu_dump::RowText(Shared().McduScreen[0].Title).substr(0, 8), "SEC FROM");

  // An entry there changes the secondary plan only.
  const std::vector<std::string> active = Names(kAct);
  press(LSK_L03, "ABB");
  EXPECT_STREQ(At(2, kSec).Name, "ABB");
  EXPECT_EQ(Names(kAct), active);
}

TEST_F(FlightPlanPageTest, FlyOverMarks) {
  EXPECT_EQ(Press(LSK_L03, ";"), FMC_FPLAN_PAGE);
  // The semicolon sets the mark on an ordinary waypoint. On END_WAYPOINT it is refused, and the
  // key does not fall back to the destination revision it opens without text.
  EXPECT_EQ(At(2).FlyOver, 1);
  SetType(3, END_WAYPOINT);
  EXPECT_EQ(Press(LSK_L04, ";"), FMC_FPLAN_PAGE);  // no revision page either
  EXPECT_EQ(At(3).FlyOver, 0);
}

TEST_F(FlightPlanPageTest, TextWithTheFirstRowInsertsNothing) {
  const std::vector<std::string> before = Names();
  EXPECT_EQ(Press(LSK_L01, "ABB"), FMC_FPLAN_PAGE);
  EXPECT_EQ(Names(), before);
}

TEST_F(FlightPlanPageTest, NamesAreInsertedAtTheRowSlot) {
  EXPECT_EQ(Press(LSK_L03, "ABB"), FMC_FPLAN_PAGE);
  EXPECT_STREQ(At(2).Name, "ABB");
  EXPECT_STREQ(At(1).Name, "KOPUL");

  const std::vector<std::string> before = Names();
  // An unknown name is answered through the text request and leaves the plan as it was.
  Press(LSK_L03, "XYZQ");
  EXPECT_EQ(Posted(), "XYZQ NOT IN DATA BASE");
  // Clears the request left by XYZQ, so a pending text afterwards could only come from LFPG.
  Data(kAct).MessageRequests[0] = MessageRequestFlags{};
  Press(LSK_L03, "LFPG");  // an airport: the place fallback takes it, inserts nothing
  EXPECT_EQ(Data(kAct).MessageRequests[0].TextPending, 0);
  EXPECT_EQ(Names(), before);
}

TEST_F(FlightPlanPageTest, PositionEntries) {
  // Degrees and minutes: N5030.0 is 50 + 30/60 = 50.5, and W00100.0 is one degree west, stored as
  // -1.0.
  Press(LSK_L03, "N5030.0/W00100.0");
  waypoint ll = At(2);
  EXPECT_EQ(std::string(ll.Name).substr(0, 2), "LL");
  EXPECT_NEAR(ll.Latitude, 50.5, 1e-9);
  EXPECT_NEAR(ll.Longitude, -1.0, 1e-9);

  Press(LSK_L04, "ABB/090/20");
  EXPECT_EQ(std::string(At(3).Name).substr(0, 3), "PBD");
  // Bearing 090 leads east, so the new point must have the larger longitude.
  EXPECT_GT(At(3).Longitude, 1.854694);

  const int count = Route(kAct).GetNumberOfWayPoints();
  // An entry with two place and bearing pairs is answered with a message only, and the count stays
  // the same.
  Press(LSK_L04, "ABB/090-DVR/180");
  EXPECT_EQ(SlotMessage(), "FCN NOT AVAILABLE");
  EXPECT_EQ(Data(kAct).ScratchpadMessage[0].Colour, 3);
  EXPECT_EQ(Route(kAct).GetNumberOfWayPoints(), count);
}

TEST_F(FlightPlanPageTest, APlaceDistanceAlongThePlan) {
  const int count = Route(kAct).GetNumberOfWayPoints();
  Press(LSK_L04, "BIBAX/10");
  ASSERT_EQ(Route(kAct).GetNumberOfWayPoints(), count + 1);
  const std::vector<std::string> names = Names();
  // rfind with position 0 tests the start of the name, so exactly one name may begin with PD. Its
  // slot is left open.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("PD", 0) == 0; }), 1);
}

TEST_F(FlightPlanPageTest, AWaypointAfterTheDestinationJoinsTheAlternateRoute) {
  // Six presses, but the seven-slot plan stops at 7 - 2 = 5. Row 1 is then slot 6, the end of
  // route, and ABB goes in there.
  for (int i = 0; i < 6; ++i) Press(ARROW_DN);
  ASSERT_EQ(page_.GetTopSlot(), 5);  // LFPG, then the end of route on row 2
  Press(LSK_L02, "ABB");
  EXPECT_STREQ(At(6).Name, "ABB");
  EXPECT_EQ(At(6).Type, ALTN_ROUTE_WAYPOINT);
  // Joining the alternate route must not bring in a discontinuity anywhere behind the destination.
  for (int slot = 6; slot < Route(kAct).GetNumberOfWayPoints(); ++slot)
    EXPECT_NE(At(slot).Type, DISC_WAYPOINT) << slot;
  // Before the destination an insertion stays an ordinary waypoint.
  Press(ARROW_UP);
  Press(ARROW_UP);
  Press(ARROW_UP);
  // Three steps back take the top slot from 5 to 2, so row 1 is slot 3, ahead of the destination.
  Press(LSK_L02, "BNE");
  EXPECT_STREQ(At(3).Name, "BNE");
  EXPECT_EQ(At(3).Type, STANDARD_WAYPOINT);
}

TEST_F(FlightPlanPageTest, InsertAndEraseANewDestination) {
  ASSERT_TRUE(page_.NewDestinationEntry("EDDM"));
  // The slot is set by hand after the entry, so that the insertion point is the discontinuity
  // before LFPG.
  Data(kAct).NewDestination.NewDestSlot = 4;
  Tick();
  EXPECT_EQ(Title(), "          TEMPY        }");
  EXPECT_EQ(Press(LSK_R06), FMC_FPLAN_PAGE);
  EXPECT_STREQ(Data(kAct).DEST, "EDDM");
  EXPECT_EQ(Data(kAct).NewDestInserted[0], 1);

  ASSERT_TRUE(page_.NewDestinationEntry("KIAD"));
  Data(kAct).NewDestination.NewDestSlot = 4;
  // ERASE drops the pending KIAD and goes on to the destination revision page. EDDM, inserted
  // before, stays the destination.
  EXPECT_EQ(Press(LSK_L06), FMC_DESTLATREV_PAGE);
  EXPECT_EQ(Data(kAct).NewDestination.NewDestPending, 0);
  EXPECT_STREQ(Data(kAct).DEST, "EDDM");
}

TEST_F(FlightPlanPageTest, GarbageEntriesChangeNothing) {
  const std::vector<std::string> before = Names();
  const char* const entries[] = {"////", "A/B/C/D", "N99/W999", "-", ".", "N5030.0/W99900.0", "ABB/999/X",
                                 "ZZZZZZZZZZZZZZZZZZZZZZZZ", "/", "N/", "@@", ";;;", "12345678901234567890123"};
  for (const char* entry : entries) {
    // The four keys cover the FROM revision row, an ordinary waypoint from both sides and the
    // discontinuity. Names are compared after all four, so the message names the entry and not the
    // key.
    for (int32_t key : {LSK_L02, LSK_L03, LSK_R03, LSK_L05}) Press(key, entry);
    EXPECT_EQ(Names(), before) << entry;
  }
}

TEST_F(FlightPlanPageTest, ClrDeletesAWaypointOrADiscontinuity) {
  Clr();
  Press(LSK_L05, "CLR");  // the discontinuity in slot 4
  std::vector<std::string> names = Names();
  // Must hold before pop_back(), which is undefined on an empty vector. Seven slots less the
  // discontinuity leave six.
  ASSERT_EQ(names.size(), 6u);
  names.pop_back();  // the end of route
  EXPECT_EQ(names, (std::vector<std::string>{"EGLL", "KOPUL", "BIBAX", "LAMSO", "LFPG"}));
  EXPECT_EQ(At(5).Type, END_OF_ROUTE_WAYPOINT);
  EXPECT_FALSE(Data(kAct).ClearSet[0]);
  Clr();
  // BIBAX in slot 2 is removed and LAMSO closes up from slot 3.
  Press(LSK_L03, "CLR");
  EXPECT_STREQ(At(2).Name, "LAMSO");
}

TEST_F(FlightPlanPageTest, RightKeysConstraintsAndVerticalRevision) {
  EXPECT_EQ(Press(LSK_R03), FMC_V_REV_PAGE);
  EXPECT_EQ(Data(kAct).RevisionSlot, 2);
  Press(LSK_R03, "/FL100");
  EXPECT_EQ(At(2).AltConstraint, AT_ALT);
  Clr();
  // On a right key CLR takes away the constraint and keeps the waypoint, unlike on a left key.
  Press(LSK_R03, "CLR");
  EXPECT_EQ(At(2).AltConstraint, NO_CSTR);
  EXPECT_FALSE(Data(kAct).ClearSet[0]);
  // 1R takes no CLR; the discontinuity and the destination take no right key.
  EXPECT_EQ(Press(LSK_R05), FMC_FPLAN_PAGE);
  SetType(3, ILS_INCPT_WAYPOINT);
  EXPECT_EQ(Press(LSK_R04), FMC_FPLAN_PAGE);
}

TEST_F(FlightPlanPageTest, TheHoldExitTogglesThroughItsStatuses) {
  SetType(2, HOLD_WAYPOINT);
  CWayPoint* hold = Route(kAct).GetWayPoint(2);
  // Statuses 1 and 2 both go to 3, and 3 goes back to 2, so after the first press the key moves
  // between 2 and 3. Status 0 is left alone.
  for (const auto& [before, after] : std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 3}, {3, 2}, {0, 0}}) {
    hold->SetHoldStatus(before);
    EXPECT_EQ(Press(LSK_R03), FMC_FPLAN_PAGE);
    EXPECT_EQ(hold->GetHoldStatus(), after) << before;
  }
  hold->SetHoldStatus(3);
  Tick();
  EXPECT_EQ(DataRow(2).substr(19, 5), "HOLD*");
}

TEST_F(FlightPlanPageTest, DuplicateNamesRunTheChooser) {
  int ids[50];
  // The chooser lists candidates in the order of this search, so row 1 must insert ids[1].
  WayPoints().FindWayPoints("OCTET", ids, 50);
  Press(LSK_L04, "OCTET");
  EXPECT_TRUE(page_.IsChoicePending());
  EXPECT_EQ(Title(), "     DUPLICATE NAMES    ");
  // While the choice is pending, L02 picks a candidate instead of opening a revision. The
  // insertion still goes to slot 3, where the name was entered.
  EXPECT_EQ(Press(LSK_L02), FMC_FPLAN_PAGE);
  EXPECT_FALSE(page_.IsChoicePending());
  EXPECT_EQ(At(3).DataBaseIndex, ids[1]);
  EXPECT_EQ(Title().substr(2, 4), "FROM");

  const std::vector<std::string> before = Names();
  Press(LSK_L03, "TRI");
  EXPECT_EQ(DataRow(0).substr(0, 3), "TRI");
  Press(LSK_L06);
  EXPECT_FALSE(page_.IsChoicePending());
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Title().substr(2, 4), "FROM");
}

TEST_F(FlightPlanPageTest, AKeyHeldOverSeveralCallsActsOnce) {
  // Update() is called directly because Press() would release the key. The second call with the
  // same key must not ask for the page again.
  EXPECT_EQ(page_.Update(LSK_R03, "", FMC_FPLAN_PAGE), FMC_V_REV_PAGE);
  EXPECT_EQ(page_.Update(LSK_R03, "", FMC_FPLAN_PAGE), FMC_FPLAN_PAGE);
  Tick();
  // Three calls without a release are one press, so the list moves by one slot and not by three.
  for (int i = 0; i < 3; ++i) page_.Update(ARROW_DN, "", FMC_FPLAN_PAGE);
  EXPECT_EQ(page_.GetTopSlot(), 1);
  Tick();
  page_.Update(LSK_L03, "ABB", FMC_FPLAN_PAGE);
  // The scratchpad text is still passed in, so only the held key keeps ABB from being inserted
  // twice.
  page_.Update(LSK_L03, "ABB", FMC_FPLAN_PAGE);
  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "ABB"), 1);
}

TEST_F(FlightPlanPageTest, ScrollingStopsAtTheLargestTopSlot) {
  for (int i = 0; i < 20; ++i) Press(ARROW_DN);
  // With seven slots the limit is 5: the destination on row 0 and the end marker on row 1.
  EXPECT_EQ(page_.GetTopSlot(), Route(kAct).GetNumberOfWayPoints() - 2);
  EXPECT_EQ(DataRow(0).substr(0, 4), "LFPG");
  EXPECT_EQ(DataRow(1), "---- END OF F-PLN ----  ");
  for (int i = 0; i < 20; ++i) Press(ARROW_UP);
  EXPECT_EQ(page_.GetTopSlot(), 0);

  Data(kAct).NewDestination.NewDestPending = 1;
  // A pending destination slot beyond the end of the plan does not raise the limit, so the list
  // still stops at 5.
  Data(kAct).NewDestination.NewDestSlot = 8;
  for (int i = 0; i < 20; ++i) Press(ARROW_DN);
  EXPECT_EQ(page_.GetTopSlot(), 5);
}

TEST_F(FlightPlanPageTest, ThreeWaypointsScrollOneSlotAtMost) {
  // The fixture plan is replaced by origin, destination and end of route. The limit is 3 - 2 = 1,
  // however often the key is pressed.
  Route(kAct).ClearFlightPlan();
  Host().BuildPlan(kAct, "EGLL", {}, "LFPG");
  ASSERT_EQ(Route(kAct).GetNumberOfWayPoints(), 3);
  for (int i = 0; i < 5; ++i) Press(ARROW_DN);
  EXPECT_EQ(page_.GetTopSlot(), 1);
  EXPECT_EQ(Data(kAct).SlewRequest[0], 0);
}

TEST_F(FlightPlanPageTest, TheListPositionComesBackAfterARevisionPage) {
  Press(ARROW_DN);
  Press(ARROW_DN);
  ASSERT_EQ(page_.GetTopSlot(), 2);
  EXPECT_EQ(Press(LSK_L01), FMC_STDLATREV_PAGE);
  // The page manager resets the side's list position when the page changes.
  page_.ResetScroll();
  // Coming back from a revision page restores top slot 2 before the key is handled, so one arrow
  // gives 3. Without the restore it would give 1.
  CMcduBasePage::SetPreviousPage(FMC_STDLATREV_PAGE);
  Press(ARROW_DN);
  EXPECT_EQ(page_.GetTopSlot(), 3);
  // From any other page the list starts from the side's position.
  page_.ResetScroll();
  CMcduBasePage::SetPreviousPage(FMC_INIT_PAGE);
  Tick();
  EXPECT_EQ(page_.GetTopSlot(), 0);
}

TEST_F(FlightPlanPageTest, EraseAndInsertATemporaryRevision) {
  int ids[50];
  WayPoints().FindWayPoints("ABB", ids, 50);
  Route(kAct).InsertWayPoint(3, ids[0], TEMPORAY_WAYPOINT);
  // The route looks again for temporary waypoints, since this one was inserted past the page.
  Route(kAct).CheckForTemporaryWaypoints();
  Data(kAct).TemporaryRevision = true;
  Tick();
  EXPECT_EQ(Title(), "          TEMPY        }");
  EXPECT_EQ(DataRow(5), "<-ERASE          INSERT*");
  // INSERT turns the waypoint into a standard one in its slot and ends the revision, so the flag
  // and the route's own answer must both be false.
  EXPECT_EQ(Press(LSK_R06), FMC_FPLAN_PAGE);
  EXPECT_FALSE(Route(kAct).HasTemporaryWaypoints());
  EXPECT_FALSE(Data(kAct).TemporaryRevision);
  EXPECT_EQ(At(3).Type, STANDARD_WAYPOINT);

  Route(kAct).InsertWayPoint(4, ids[0], TEMPORAY_WAYPOINT);
  Route(kAct).CheckForTemporaryWaypoints();
  const int count = Route(kAct).GetNumberOfWayPoints();
  // ERASE removes the waypoint, so the count drops, and the key also leads to the destination
  // revision page.
  EXPECT_EQ(Press(LSK_L06), FMC_DESTLATREV_PAGE);
  EXPECT_FALSE(Route(kAct).HasTemporaryWaypoints());
  EXPECT_LT(Route(kAct).GetNumberOfWayPoints(), count);
}

TEST_F(FlightPlanPageTest, APendingNewDestination) {
  NewDestinationBlock& block = Data(kAct).NewDestination;
  block.NewDestPending = 1;
  std::memcpy(block.NewDestIdent, "EDDM", 5);
  block.NewDestSlot = 5;
  block.NewDestDistance = 345;
  Tick();
  EXPECT_EQ(Title(), "          TEMPY        }");
  EXPECT_EQ(RowText(0, true, 3), std::string(24, ' '));
  EXPECT_EQ(RowText(0, true, 4), "DEST    TIME  DIST  EFOB");
  EXPECT_EQ(DataRow(4), " EDDM   ---    345 ---  ");
  EXPECT_EQ(DataRow(5), "<-ERASE          INSERT*");
  // Revisions wait while it is pending.
  EXPECT_EQ(Press(LSK_L03), FMC_FPLAN_PAGE);
  EXPECT_EQ(Press(LSK_R03), FMC_FPLAN_PAGE);
}

// The secondary plan has no INSERT prompt. Its page counts its own calls and commits the temporary
// waypoints when the count is reached.
TEST_F(FlightPlanPageTest, TheSecondaryPlanCommitsItsTemporaryWaypoints) {
  CFlightPlanPage secondary;
  InitPage(secondary, 0, kSec);
  Host().BuildPlan(kSec, "EGLL", PlanFixes(), "LFPG");
  secondary.Update(0, "", FMC_SEC_FPLAN_PAGE);
  int ids[50];
  WayPoints().FindWayPoints("ABB", ids, 50);
  Route(kSec).InsertWayPoint(2, ids[0], TEMPORAY_WAYPOINT);
  Route(kSec).CheckForTemporaryWaypoints();
  Data(kSec).TemporaryRevision = true;
  ASSERT_TRUE(Route(kSec).HasTemporaryWaypoints());
  int calls = 1;
  // calls starts at 1, so the commit must come after kAutoInsertCalls - 1 turns of this loop. The
  // bound of 40 ends the loop if it never comes.
  while (Route(kSec).HasTemporaryWaypoints() && calls < 40) {
    secondary.Update(0, "", FMC_SEC_FPLAN_PAGE);
    ++calls;
    if (calls == 19) {
      EXPECT_EQ(DataRow(5), std::string(24, ' '));  // no ERASE/INSERT there
    }
  }
  EXPECT_EQ(calls, CFlightPlanPage::kAutoInsertCalls);
  EXPECT_EQ(At(2, kSec).Type, STANDARD_WAYPOINT);
  EXPECT_FALSE(Data(kSec).TemporaryRevision);
}

TEST_F(FlightPlanPageTest, FromToBuildsTheInitialPlan) {
  // The plan, its initialised mark and both airport names are cleared, so whatever is found
  // afterwards was built from the FROM text.
  Route(kAct).ClearFlightPlan();
  Route(kAct).ClearFlightPlanInitialised();
  FmcSharedData& data = Data(kAct);
  std::memset(data.ORIG, 0, sizeof(data.ORIG));
  std::memset(data.DEST, 0, sizeof(data.DEST));
  data.FROM.Entered = true;
  std::snprintf(data.FROM.Text, sizeof(data.FROM.Text), "EGLL/LFPG");
  data.BuildOriginDest[1] = 1;
  Tick();
  // EGLL/LFPG becomes origin, discontinuity, destination and end of route, in slots 0 to 3.
  ASSERT_EQ(Route(kAct).GetNumberOfWayPoints(), 4);
  EXPECT_STREQ(At(0).Name, "EGLL");
  EXPECT_STREQ(At(2).Name, "LFPG");
  EXPECT_EQ(At(2).Type, END_WAYPOINT);
  EXPECT_EQ(At(1).Type, DISC_WAYPOINT);
  EXPECT_EQ(At(3).Type, END_OF_ROUTE_WAYPOINT);
  EXPECT_STREQ(data.ORIG, "EGLL");
  EXPECT_STREQ(data.DEST, "LFPG");
  // The sum covers both entries of the request, which must be used up by the build. The next call
  // then leaves the four slots as they are.
  EXPECT_EQ(data.BuildOriginDest[0] + data.BuildOriginDest[1], 0);
  Tick();
  EXPECT_EQ(Route(kAct).GetNumberOfWayPoints(), 4);  // once
}

TEST_F(FlightPlanPageTest, SetTopSlotIsHeldToTheList) {
  page_.SetTopSlot(99);
  // 99 is cut to 7 - 2 = 5 and -4 is raised to 0.
  EXPECT_EQ(page_.GetTopSlot(), Route(kAct).GetNumberOfWayPoints() - 2);
  page_.SetTopSlot(-4);
  EXPECT_EQ(page_.GetTopSlot(), 0);
  page_.SetTopSlot(3);
  // Coming from this page the list keeps the slot that was set, where coming from FMC_INIT_PAGE it
  // starts from the side's position.
  CMcduBasePage::SetPreviousPage(FMC_AIRPORT_KEY_PAGE);
  Tick();
  EXPECT_EQ(page_.GetTopSlot(), 3);
  EXPECT_EQ(DataRow(0).substr(0, 5), "LAMSO");
}

TEST_F(FlightPlanPageTest, ViewsAndTitleArrow) {
  Tick();
  EXPECT_EQ(Title(), "  FROM   EGLL          }");
  EXPECT_EQ(RowText(0, true, 0), "         TIME   SPD/ALT ");
  Press(ARROW_R);
  EXPECT_TRUE(page_.IsEfobView());
  EXPECT_EQ(Title(), "  FROM   EGLL          {");
  EXPECT_EQ(RowText(0, true, 0), "         EFOB   WIND    ");
  Press(ARROW_L);
  EXPECT_FALSE(page_.IsEfobView());
  // An active offset replaces the origin name in the title. The arrow still follows the view,
  // which is the first one again.
  Data(kAct).OffsetActive = true;
  Tick();
  EXPECT_EQ(Title(), "       FROM   OFST     }");
}

}  // namespace
