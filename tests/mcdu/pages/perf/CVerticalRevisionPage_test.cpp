// VERT REV through the headless MCDU driver: the screens of a climb, cruise
// and descent waypoint, the pending speed limit sent with 6L/6R, the
// constraints with CLR, the constant-Mach segment, the wind page of the
// waypoint's phase and the secondary copy.
#include <cmath>
#include <cstring>
#include <string>

#include "lib/Units.h"
#include "mcdu/pages/perf/CVerticalRevisionPage.h"
#include "navdb/WayPointEnums.h"
#include "tests/mcdu/pages/perf/InFlightDriverTest.h"

namespace {

// Slot 0 is the origin, used by the runway test, so the waypoints start at 1.
constexpr int kKopul = 1;  // slots of the plan EGLL KOPUL BIBAX LAMSO LFPG
constexpr int kBibax = 2;
constexpr int kLamso = 3;

// Gives the three waypoints a climb, a cruise and a descent phase, because the page picks its
// fields by the phase of the revised waypoint. The two speed limits differ, so a screen shows
// which one was read.
class VertRevTest : public InFlightDriverTest {
 protected:
  void SetUp() override {
    InFlightDriverTest::SetUp();
    SetPhases(kAct);
    // Limits are stored in metres per second and metres: 250 kt is about 128.61 m/s and 10000 ft
    // is 3048 m.
    Data().ClimbSpeedLimit = 250.0 * units::kMetresPerSecondPerKnot;
    Data().ClimbSpeedLimitAltitude = 10000.0 * 0.3048;
    Data().DescentSpeedLimit = 240.0 * units::kMetresPerSecondPerKnot;
    Data().DescentSpeedLimitAltitude = 12000.0 * 0.3048;
    // This is the phase of the flight, not of a waypoint; the screens below still follow the
    // waypoint.
    driver.SetPhase(FMS_POF_PREFLIGHT);
  }
  void SetPhases(int plan) {
    Route(plan).GetWayPoint(kKopul)->SetPhase(POF_CLIMB);
    Route(plan).GetWayPoint(kBibax)->SetPhase(POF_CRUISE);
    Route(plan).GetWayPoint(kLamso)->SetPhase(POF_DESCENT);
  }
  void Revise(int slot, int32_t page = FMC_V_REV_PAGE, int plan = kAct) {
    // The slot in the plan data tells the page which waypoint to revise, so it is set before the
    // page opens. Going through another page for one tick makes Show a real page change even when
    // VERT REV is already displayed.
    Data(plan).RevisionSlot = slot;
    driver.SetCurrentPage(FMC_TOP_PAGE);
    driver.Tick();
    Show(page);
  }
  CWayPoint* At(int slot, int plan = kAct) { return Route(plan).GetWayPoint(slot); }
  CVerticalRevisionPage* Page() { return DriverPage<CVerticalRevisionPage>(driver, FMC_V_REV_PAGE); }
};

TEST_F(VertRevTest, ClimbWaypointScreen) {
  Revise(kKopul);
  ExpectScreen({
      "    VERT REV AT KOPUL",
      " EFOB=0.0   EXTRA=----",
      "",
      " CLB SPD LIM",
      "250/10000           RTA>",
      " SPD CSTR      ALT CSTR",
      "*[  ]             *[  ]",
      "",
      "",
      "",
      "<WIND         STEP ALTS>",
      "",
      "<RETURN",
  });
  // The waypoint name is large green on the active page; the secondary copy draws it white.
  EXPECT_EQ(Attributes(0).substr(16, 5), "GGGGG");
  EXPECT_EQ(Attributes(3).substr(1, 11), std::string(11, 'c'));
  EXPECT_EQ(Attributes(4).substr(0, 9), std::string(9, 'G'));
  EXPECT_EQ(Attributes(6).substr(0, 5), "CCCCC");
}

TEST_F(VertRevTest, PendingSpeedLimitSentWith6L) {
  Revise(kKopul);
  Enter("250/10000", "2L");
  // The typed limit is only held in the page at this point. Row 12 then offers CLB and DES instead
  // of RETURN, and the key pressed decides which limit it becomes.
  EXPECT_TRUE(Page()->IsSpeedLimitPending());
  EXPECT_EQ(Line(12).substr(0, 4), "*CLB");
  EXPECT_EQ(Line(12).substr(20), "DES*");
  EXPECT_EQ(Attributes(12).substr(0, 4), "AAAA");
  Enter("280/12000", "2L");
  EXPECT_EQ(Line(4).substr(0, 9), "280/12000");
  // A second entry replaces the pending one, and still nothing has reached the plan data.
  EXPECT_FALSE(Data().ClimbSpeedLimitEntry.New);
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_TRUE(Data().ClimbSpeedLimitEntry.New);
  // The limit sent is the later one: 280 kt is about 144.04 m/s and 12000 ft is 3657.6 m. The
  // descent entry must stay untouched.
  EXPECT_NEAR(Data().ClimbSpeedLimitEntry.Speed, 280 * 0.5144456333854638, 1e-9);
  EXPECT_NEAR(Data().ClimbSpeedLimitEntry.Altitude, 12000 * 0.3048, 1e-6);
  EXPECT_FALSE(Data().DescentSpeedLimitEntry.New);
}

TEST_F(VertRevTest, SpeedLimitOf250At10000Feet) {
  Revise(kKopul);
  Enter("250/10000", "2L");
  // KOPUL is a climb waypoint, yet 6R sends the limit to the descent: the key decides, not the
  // waypoint's phase.
  driver.Press("6R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_TRUE(Data().DescentSpeedLimitEntry.New);
  EXPECT_NEAR(Data().DescentSpeedLimitEntry.Speed, 128.6114, 1e-4);
  EXPECT_NEAR(Data().DescentSpeedLimitEntry.Altitude, 3048.0, 1e-6);
}

TEST_F(VertRevTest, SpeedLimitWithoutSlashOrBadIgnored) {
  Revise(kKopul);
  // A speed without a slash and one with a letter in it are both dropped, and the first is checked
  // to raise no message.
  Enter("250", "2L");
  EXPECT_FALSE(Page()->IsSpeedLimitPending());
  EXPECT_FALSE(driver.Panel().IsMessageShown());
  Enter("2A0/10000", "2L");
  EXPECT_FALSE(Page()->IsSpeedLimitPending());
  // 6L without a pending limit goes to F-PLN and sends nothing.
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_FALSE(Data().ClimbSpeedLimitEntry.New);
}

TEST_F(VertRevTest, SpeedAndAltitudeConstraintsWithClear) {
  // Splits the display of altitudes: 5000 ft lies below it and is shown in feet, FL120 lies above
  // it and is shown as a level.
  Data().TransitionAltitude = 6000 * 0.3048;
  Revise(kKopul);
  Enter("250", "3L");
  // Speed and altitude constraints share one code. A value from SPD_PLUS_ALT upwards means that a
  // speed constraint is present.
  EXPECT_GE(At(kKopul)->GetAltConstraint(), SPD_PLUS_ALT);
  EXPECT_EQ(Line(6).substr(0, 3), "250");
  EXPECT_EQ(Attributes(6).substr(0, 3), "MMM");
  Enter("+5000", "3R");
  EXPECT_EQ(Line(6).substr(18), " 5000 ");
  // An altitude constraint brings up the ALT ERROR rows. The error is 0 as long as the constraint
  // is not marked unable.
  EXPECT_EQ(Line(7).substr(15, 9), "ALT ERROR");
  EXPECT_EQ(Line(8).substr(18, 1), "0");
  Enter("-FL120", "3R");
  EXPECT_EQ(Line(6).substr(18, 5), "FL120");
  ClearWith("3L");
  EXPECT_EQ(Line(6).substr(0, 5), "*[  ]");
  // The clear request is used up by the key that acted on it, and it removed only the speed: FL120
  // is still shown.
  EXPECT_FALSE(Data().ClearSet[0]);
  EXPECT_EQ(Line(6).substr(18, 5), "FL120");
  ClearWith("3R");
  EXPECT_EQ(Line(6).substr(18, 5), "*[  ]");
  EXPECT_EQ(Line(7), std::string(24, ' '));
}

// The predictions give an at-or-below waypoint any lower target (a SID's
// FL070 stop came out at the destination's 392 ft): ALT CSTR still shows the
// constraint, as a level above the transition altitude and in feet below it.
TEST_F(VertRevTest, AltitudeConstraintShowsTheConstraintNotThePredictedTarget) {
  Data().TransitionAltitude = 6000 * 0.3048;
  // Run for climb and descent, since both phases show the altitude constraint.
  for (int32_t phase : {POF_CLIMB, POF_DESCENT}) {
    SCOPED_TRACE(phase);
    At(kKopul)->SetPhase(phase);
    Revise(kKopul);
    Enter("-FL070", "3R");
    // 392 ft satisfies an at-or-below constraint of 7000 ft, so the target can move there while
    // the constraint stays as typed.
    At(kKopul)->SetTgtAltWithinConstraint(392 * 0.3048);
    ASSERT_NEAR(At(kKopul)->GetTgtAlt(), 392 * 0.3048, 1e-9);  // the target moved
    driver.Wait(2);
    EXPECT_EQ(Line(6).substr(18), "FL070 ");
    Enter("-5000", "3R");
    At(kKopul)->SetTgtAltWithinConstraint(1500 * 0.3048);
    driver.Wait(2);
    EXPECT_EQ(Line(6).substr(18), " 5000 ");
  }
}

TEST_F(VertRevTest, UnableConstraintShowsItsAltitudeError) {
  Revise(kKopul);
  Enter("FL120", "3R");
  CWayPoint* kopul = At(kKopul);
  kopul->SetAltConstraint(CSTR_UNABLE);
  // The altitude that can be reached is 10500 ft against a constraint of 12000 ft. The error is
  // reached minus required, hence -1500.
  kopul->SetUnableAlt(12000 * 0.3048 - 1500 * 0.3048);
  driver.Wait(2);
  EXPECT_EQ(Line(8).substr(18), "-1500 ");
}

TEST_F(VertRevTest, CruiseWaypointConstantMachSegment) {
  // The segment has to end at a cruise waypoint, and the fixture makes LAMSO a descent one.
  At(kLamso)->SetPhase(POF_CRUISE);
  Revise(kBibax);
  ExpectScreen({
      "    VERT REV AT BIBAX",
      " EFOB=0.0   EXTRA=----",
      "",
      "",
      "                    RTA>",
      "",
      "",
      "MACH/START WPT",
      "*[  ]/BIBAX",
      "",
      "<WIND         STEP ALTS>",
      "",
      "<RETURN",
  });
  EXPECT_EQ(Attributes(8).substr(0, 11), std::string(11, 'c'));
  // KOPUL is in climb and cannot start the segment. With no segment yet, the Mach typed with it is
  // dropped too; once one exists, a new Mach survives a refused start, as .82 does further down.
  Enter(".80/KOPUL", "4L");
  EXPECT_TRUE(MessageShown("NOT ALLOWED"));
  EXPECT_FALSE(Data().ConstMachSegment.MachSet);
  // Both lie just outside the accepted range: .85 is taken below while .86 is not.
  for (const char* text : {".60", ".86"}) {
    Enter(text, "4L");
    EXPECT_TRUE(MessageShown("ENTRY OUT OF RANGE")) << text;
    EXPECT_FALSE(Data().ConstMachSegment.MachSet);
  }
  // The decimal point is required; 80 is not read as .80.
  Enter("80", "4L");
  EXPECT_TRUE(MessageShown("FORMAT ERROR"));
  // A Mach alone starts the segment at the waypoint being revised. The end has no such default, so
  // amber boxes ask for it.
  Enter(".85", "4L");
  EXPECT_TRUE(Data().ConstMachSegment.MachSet);
  EXPECT_DOUBLE_EQ(Data().ConstMachSegment.Mach, 0.85);
  EXPECT_STREQ(Data().ConstMachSegment.StartWpt, "BIBAX");
  EXPECT_EQ(Line(8).substr(0, 10), "0.85/BIBAX");
  EXPECT_EQ(Line(7).substr(16, 7), "END WPT");
  EXPECT_EQ(Line(8).substr(16, 7), "@@@@@@@");
  EXPECT_EQ(Attributes(8).substr(16, 7), "aaaaaaa");
  // End: a climb waypoint is refused, a cruise one taken and applied.
  Enter("KOPUL", "4R");
  EXPECT_TRUE(MessageShown("NOT ALLOWED"));
  EXPECT_FALSE(Data().ConstMachSegment.EndSet);
  Enter("LAMSO", "4R");
  EXPECT_TRUE(Data().ConstMachSegment.EndSet);
  EXPECT_STREQ(Data().ConstMachSegment.EndWpt, "LAMSO");
  // Mach 0.85 between the two: the true airspeed of the standard atmosphere.
  for (int slot : {kBibax, kLamso}) {
    const CWayPoint* w = At(slot);
    EXPECT_TRUE(w->IsTgtMach()) << slot;
    const double altitude = w->Record().TgtAlt;
    // Standard atmosphere: 6.5 K colder per 1000 m up to 11000 m, constant above. At 10000 m this
    // gives 223.15 K, a speed of sound of about 299.5 m/s and so about 254.5 m/s for Mach 0.85.
    const double kelvin = altitude < 11000.0 ? 288.15 - 0.0065 * altitude : 216.65;
    EXPECT_NEAR(w->Record().TgtVtas, 0.85 * std::sqrt(1.4 * 287.05287 * kelvin), 0.5) << slot;
  }
  // KOPUL lies before the start, so it must not receive the Mach target.
  EXPECT_FALSE(At(kKopul)->IsTgtMach());
  EXPECT_EQ(Line(8).substr(16, 5), "LAMSO");
  // A later Mach alone; a later refused start keeps the Mach.
  Enter(".82/KOPUL", "4L");
  EXPECT_TRUE(MessageShown("NOT ALLOWED"));
  EXPECT_DOUBLE_EQ(Data().ConstMachSegment.Mach, 0.82);
  EXPECT_STREQ(Data().ConstMachSegment.StartWpt, "BIBAX");
  // A name without a Mach is read as a new start.
  Enter("LAMSO", "4L");
  EXPECT_STREQ(Data().ConstMachSegment.StartWpt, "LAMSO");
  // One clear on 4L empties the whole segment, Mach, start and end. The row falls back to brackets
  // with the revised waypoint as the suggested start.
  ClearWith("4L");
  EXPECT_FALSE(Data().ConstMachSegment.MachSet);
  EXPECT_FALSE(Data().ConstMachSegment.StartSet);
  EXPECT_FALSE(Data().ConstMachSegment.EndSet);
  EXPECT_EQ(Line(8).substr(0, 11), "*[  ]/BIBAX");
}

TEST_F(VertRevTest, MachEntriesIgnoredOffTheCruise) {
  Revise(kKopul);
  // KOPUL is in climb, where the Mach fields are not drawn. Both keys are ignored there without a
  // message, whereas a bad entry at a cruise waypoint raises one.
  Enter(".85", "4L");
  Enter("LAMSO", "4R");
  EXPECT_FALSE(Data().ConstMachSegment.MachSet);
  EXPECT_FALSE(Data().ConstMachSegment.EndSet);
  EXPECT_FALSE(driver.Panel().IsMessageShown());
}

TEST_F(VertRevTest, DescentWaypointScreen) {
  Revise(kLamso);
  EXPECT_EQ(Line(3), " DSC SPD LIM            ");
  // These are the descent values from SetUp; the climb limit would read 250/10000.
  EXPECT_EQ(Line(4), "240/12000           RTA>");
  EXPECT_EQ(Line(5), " SPD CSTR      ALT CSTR ");
  EXPECT_EQ(Line(7), std::string(24, ' '));
}

struct WindPageCase {
  int32_t phase;
  int32_t page;
};

TEST_F(VertRevTest, WindKeyLeadsToThePhaseWindPage) {
  const WindPageCase cases[] = {
      {POF_TAKE_OFF, FMC_WIND_CLB_PAGE}, {POF_CLIMB, FMC_WIND_CLB_PAGE},     {POF_C_LEVEL, FMC_WIND_CLB_PAGE},
      {POF_CRUISE, FMC_WIND_CRZ_PAGE},   {POF_DESCENT, FMC_WIND_DES_PAGE},   {POF_APPROACH, FMC_WIND_DES_PAGE},
      {POF_D_LEVEL, FMC_WIND_DES_PAGE},
  };
  for (const WindPageCase& c : cases) {
    // One waypoint is given each phase in turn. Level segments count with their side of the
    // flight: C_LEVEL leads to the climb winds, D_LEVEL to the descent winds.
    At(kKopul)->SetPhase(c.phase);
    Revise(kKopul);
    driver.Press("5L");
    EXPECT_EQ(driver.GetCurrentPage(), c.page) << c.phase;
  }
  // Each press leaves the page, so it has to be opened again before the next key.
  Revise(kKopul);
  driver.Press("5R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_STEP_ALTS_PAGE);
  Revise(kKopul);
  driver.Press("2R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_RTA_PAGE);
}

TEST_F(VertRevTest, IncompletePerformanceDataShowsOnlyTheHead) {
  // Hides the speed limit, the constraints and RETURN, although KOPUL is a climb waypoint. The
  // RTA, WIND and STEP ALTS prompts stay. EXTRA has a figure here because the destination fuel is
  // set; without it the climb screen shows dashes.
  Data().PerfDataIncomplete = true;
  Data().DestinationEfob = 5000.0;
  Revise(kKopul);
  ExpectScreen({
      "    VERT REV AT KOPUL",
      " EFOB=0.0   EXTRA=0.8",
      "",
      "",
      "                    RTA>",
      "",
      "",
      "",
      "",
      "",
      "<WIND         STEP ALTS>",
      "",
      "",
  });
}

TEST_F(VertRevTest, RunwayWaypointShowsOnlyTheSpeedLimit) {
  Revise(0);  // EGLL, the origin runway
  // The type changes while the page is already open, so the following wait lets it redraw. The
  // constraint titles and RETURN disappear, the speed limit stays.
  At(0)->SetType(RUNWAY_WAYPOINT);
  driver.Wait(2);
  EXPECT_EQ(Line(4).substr(0, 9), "250/10000");
  EXPECT_EQ(Line(5), std::string(24, ' '));
  EXPECT_EQ(Line(12), std::string(24, ' '));
}

TEST_F(VertRevTest, GoneWaypointMakesThePageInert) {
  Revise(kKopul);
  // A copy of the rows, taken while the waypoint still exists, to compare with the title
  // afterwards.
  const std::vector<std::string> before = driver.Lines();
  Route().DeleteWayPoint(kKopul);
  driver.Wait(2);
  driver.Press("6L");
  // 6L normally leads to F-PLN. With its waypoint gone the page stays where it is, and the title
  // still names KOPUL rather than the next waypoint in the route.
  EXPECT_EQ(driver.GetCurrentPage(), FMC_V_REV_PAGE);
  Enter("250", "3L");
  EXPECT_EQ(driver.Lines()[0], before[0]);
}

TEST_F(VertRevTest, SecondaryCopyWorksOnTheSecondaryPlan) {
  BuildPlan(kSec);
  SetPhases(kSec);
  Revise(kKopul, FMC_SEC_V_REV_PAGE, kSec);
  EXPECT_EQ(Line(0), "SEC VERT REV AT KOPUL   ");
  EXPECT_EQ(Attributes(0).substr(16, 5), "WWWWW");
  Enter("250", "3L");
  EXPECT_GE(At(kKopul, kSec)->GetAltConstraint(), SPD_PLUS_ALT);
  // The same slot of the active plan must not have gained the speed constraint.
  EXPECT_LT(At(kKopul, kAct)->GetAltConstraint(), SPD_PLUS_ALT);
  // From the secondary copy the keys lead to the secondary versions of the wind, F-PLN and STEP
  // ALTS pages, so a revision stays in one plan.
  driver.Press("5L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_WIND_CLB_PAGE);
  Revise(kKopul, FMC_SEC_V_REV_PAGE, kSec);
  driver.Press("6R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_FPLAN_PAGE);
  Revise(kKopul, FMC_SEC_V_REV_PAGE, kSec);
  driver.Press("5R");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_STEP_ALTS_PAGE);
}

TEST_F(VertRevTest, HeldKeyActsOnceAndGarbageIsHarmless) {
  Revise(kKopul);
  for (const char* text : {"/", "//", "+", "-", ".", "/////", "FL", "9999999", ".9/.9", "A/B/C"}) {
    // Only the entry keys are tried. The keys that change page are left out, so the page check
    // after the loop holds.
    for (const char* key : {"2L", "3L", "3R", "4L", "4R"}) Enter(text, key);
  }
  EXPECT_FALSE(Page()->IsSpeedLimitPending());
  EXPECT_EQ(driver.GetCurrentPage(), FMC_V_REV_PAGE);
  ClearMessage();
  ASSERT_TRUE(driver.Type("250/10000"));
  // Held down over many updates, the key must still leave the limit pending from its single entry.
  ASSERT_TRUE(driver.Press("2L", 20));
  EXPECT_TRUE(Page()->IsSpeedLimitPending());
}

}  // namespace
