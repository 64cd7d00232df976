// PERF CLB page: screens in and outside CLIMB, primary and secondary; PRED
// TO, PRESEL and DERATE entries; the prediction round with the performance
// manager behind a seam; the approach-phase handshake; EFOB widths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "lib/Units.h"
#include "mcdu/pages/perf/CClimbPage.h"
#include "tests/mcdu/pages/perf/PerfPageTestSupport.h"

namespace {

using perf_test::Attribute;
using perf_test::ExpectLines;

// Presses keys on the climb performance page and checks the screen text, the attributes and the
// plan data it leaves behind. The page under test is a subclass that records each prediction
// request and either answers with set numbers or forwards it, so most screens do not depend on
// computed performance. A static previous-page value decides whether an update counts as entering
// the page or staying on it, and the helpers set it after their updates. The three speed lines
// take turns at predictions, one per update, so tests step three times before they read them.
constexpr double kFoot = 0.3048;

// The page with the prediction call recorded and, unless told otherwise,
// forwarded to the real performance manager.
class SeamClimbPage : public CClimbPage {
 public:
  struct Call {
    double target;
    double knots;
  };
  // Requests in the order made, refused ones included, with the target altitude in metres and the
  // speed in knots.
  std::vector<Call> calls;
  // True suits a page used as it stands; the fixture switches it off, and only the test of the
  // real performance manager switches it on again.
  bool forward = true;
  // The answer given when not forwarding: distance in metres and time in seconds.
  double distance = 0.0;
  double time = 0.0;

 protected:
  // The call is recorded before it is answered, so a test can count requests that were refused. On
  // a refusal the outputs are left untouched.
  bool RequestPrediction(double target, double knots, double* d, double* t) override {
    calls.push_back({target, knots});
    if (forward) return CClimbPage::RequestPrediction(target, knots, d, t);
    if (knots < 1.0) return false;  // as the performance manager refuses it
    *d = distance;
    *t = time;
    return true;
  }
};

class ClimbPageTest : public perf_test::PerfDriverTest {
 protected:
  // TO as the previous page makes the first update of each test an entry from another page.
  void SetUp() override {
    PerfDriverTest::SetUp();
    ASSERT_TRUE(page_.Initialise(&driver().Shared(), driver().InitData(RouteTestHost::kAct)));
    CMcduBasePage::SetPreviousPage(FMC_TO_PAGE);
    page_.forward = false;
  }
  // One update as the page manager makes it: entered from another page the
  // first time, then from itself.
  int32_t Step(int32_t key = 0, const char* text = "") {
    const int32_t next = page_.Update(key, text, FMC_CLIMB_PAGE);
    CMcduBasePage::SetPreviousPage(FMC_CLIMB_PAGE);
    return next;
  }
  // The first update makes sure the page is already entered when the key arrives, and the last
  // redraws the screen with what the key changed. The result is that of the middle update, the one
  // that saw the key.
  int32_t Press(int32_t key, const char* text = "") {
    Step();
    const int32_t next = Step(key, text);
    Step();
    return next;
  }
  // Separate from the driver's own climb page, but set up on the same shared data, so its output
  // is read through the driver's screen.
  SeamClimbPage page_;
};

TEST_F(ClimbPageTest, ScreenBeforeTakeOff) {
  // The FCU altitude is in hundreds of feet, so 350 becomes FL350, while the speeds are in metres
  // per second.
  Data().Input.FcuAltitude = 350;
  Data().ManagedClimbCas = 155.0;  // 301.3 kt
  Data().ManagedClimbMach = 0.78;
  Step();
  ExpectLines(driver().Lines(),
              {"           CLB          ", "ACT MODE                ", "SELECTED                ",
               "CI                      ", "@@@        PRED TO FL350", "MANAGED    UTC      DIST",
               " 301/.78                ", " PRESEL                 ", "*[ ]                    ",
               "                 DERATE ", "                   [ ]* ", "PREV               NEXT ",
               "<PHASE            PHASE>"},
              "preflight");
  EXPECT_EQ(Attribute(driver(), 0, 11), 'w');
  EXPECT_EQ(Attribute(driver(), 2, 0), 'C');
  EXPECT_EQ(Attribute(driver(), 6, 1), 'c');
  EXPECT_EQ(Attribute(driver(), 8, 0), 'A');
  EXPECT_EQ(Attribute(driver(), 10, 19), 'A');
}

TEST_F(ClimbPageTest, ScreenInClimbWithSelectedSpeed) {
  Data().Input.FmgsPhase = FMS_POF_CLIMB;
  Data().Input.FcuAltitude = 310;
  Data().Input.FcuSpeed = static_cast<float>(290 * units::kMetresPerSecondPerKnot);
  Data().Input.FcuMach = 0.80f;
  Data().COST_IDX = McduEntryField{true, false, {}};
  Data().COST_IDX.Integer = 45;
  // Seconds of the day: 36000 plus the 1200 s answered below is 37200, shown as 1020.
  Data().CurrentUtc = 10 * 3600;
  Data().ManagedClimbCas = 155.0;
  Data().ManagedClimbMach = 0.78;
  page_.distance = 100.0 * 1851.60413505;
  page_.time = 20 * 60;
  // Only the selected line gets a prediction: the speed is not managed, and the expedite line asks
  // with speed 0, which the seam refuses.
  for (int i = 0; i < 3; ++i) Step();  // one turn of each line
  ExpectLines(driver().Lines(),
              {"           CLB          ", "ACT MODE                ", "SELECTED                ",
               "CI                      ", " 45        PRED TO FL310", "MANAGED    UTC      DIST",
               " 301/.78                ", " SELECTED               ", "290 /.80   1020      100",
               "                 DERATE ", "EXPEDIATE          [ ]* ", "ACTIVATE           NEXT ",
               "{APPR PHASE       PHASE>"},
              "climb");
  EXPECT_EQ(Attribute(driver(), 0, 11), 'g');  // title green in CLIMB
  EXPECT_EQ(Attribute(driver(), 12, 0), 'C');  // activation prompt cyan
  EXPECT_EQ(Attribute(driver(), 8, 11), 'c');  // prediction cyan, small
}

TEST_F(ClimbPageTest, PredictionsReachThePerformanceManagerInKnots) {
  page_.forward = true;
  driver().Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL", "BIBAX", "LAMSO"}, "LFPG");
  Data().ClbPredToAltitude = 350 * 100 * kFoot;
  Data().Input.SpeedManaged = 1;
  Data().ManagedClimbCas = 150.0;
  Step();  // turn 0: the managed line
  ASSERT_EQ(page_.calls.size(), 1u);
  // The page holds 150 m/s and has to convert it, to about 292 kt, before asking.
  EXPECT_NEAR(page_.calls[0].knots, 150.0 / units::kMetresPerSecondPerKnot, 1e-9);
  EXPECT_DOUBLE_EQ(page_.calls[0].target, 350 * 100 * kFoot);
  const PredictionRecord managed = Data().ClbPredictionLines[CClimbPage::kManaged];
  EXPECT_GT(managed.Distance, 1.0);
  EXPECT_GT(managed.Time, 0);
  Step();  // turn 1: the selected line is not asked while managed
  Step();  // turn 2: expedite, speed 0: refused, the line stays blank
  // Three updates but two requests: the skipped selected line never reached the seam, while the
  // expedite line did and was refused.
  ASSERT_EQ(page_.calls.size(), 2u);
  EXPECT_DOUBLE_EQ(page_.calls[1].knots, 0.0);
  EXPECT_EQ(Data().ClbPredictionLines[CClimbPage::kExpedite].Time, 0);
  EXPECT_EQ(Line(10).substr(11), std::string(8, ' ') + "[ ]* ");

  // Selected speed: a knots PRESEL, then a Mach PRESEL as its CAS at the PRED TO level.
  Data().Input.SpeedManaged = 0;
  Press(LSK_L04, "250");
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_GE(page_.calls.size(), 3u);
  // Searches from the newest call backwards and passes over the expedite line's requests at speed
  // 0. With no match it returns zeros, so the comparison fails cleanly.
  const auto selectedCall = [&] {
    for (auto it = page_.calls.rbegin(); it != page_.calls.rend(); ++it) {
      if (it->knots > 1.0) return *it;
    }
    return SeamClimbPage::Call{0.0, 0.0};
  };
  EXPECT_NEAR(selectedCall().knots, 250.0, 1e-9);
  Press(LSK_L04, ".78");
  for (int i = 0; i < 3; ++i) Step();
  // Standard atmosphere at FL350: T = 288.15 - 0.0065 h, p by the power law;
  // CAS from the impact pressure of Mach 0.78.
  const double h = 350 * 100 * kFoot;
  // At 10668 m this gives about 218.8 K and 23840 Pa. Mach 0.78 then has an impact pressure near
  // 11790 Pa, which is a CAS of about 136 m/s or 264 kt.
  const double temperature = 288.15 - 0.0065 * h;
  const double pressure = 101325.0 * std::pow(temperature / 288.15, 5.25588);
  const double impact = pressure * (std::pow(1.0 + 0.2 * 0.78 * 0.78, 3.5) - 1.0);
  const double cas = 340.294 * std::sqrt(5.0 * (std::pow(impact / 101325.0 + 1.0, 2.0 / 7.0) - 1.0));
  EXPECT_NEAR(selectedCall().knots, cas / units::kMetresPerSecondPerKnot, 1.0);
}

TEST_F(ClimbPageTest, LinesWithoutTimeOrDistanceStayEmpty) {
  Data().Input.FmgsPhase = FMS_POF_CLIMB;
  Data().Input.SpeedManaged = 1;
  Data().CurrentUtc = 0;
  Data().ManagedClimbCas = 150.0;
  struct Case {
    double distance;
    double time;
    bool shown;
  };
  // Both values are needed: a distance without time and a time with half a metre each leave the
  // line blank, and 1 m with 1 s is enough to show it.
  const Case cases[] = {{5000.0, 0.0, false}, {0.5, 300.0, false}, {1.0, 1.0, true}};
  for (const Case& c : cases) {
    page_.distance = c.distance;
    page_.time = c.time;
    for (int i = 0; i < 3; ++i) Step();
    // Columns 11 to 23 of the managed line hold time and distance; 13 blanks mean no prediction.
    EXPECT_EQ(Line(6).substr(11) != std::string(13, ' '), c.shown) << c.distance << " " << c.time;
  }
}

TEST_F(ClimbPageTest, PredToLevelsPreselAndDerate) {
  // Cruise at FL350 is the ceiling for PRED TO, so FL410 is accepted but lowered to it. FL450
  // further down is refused outright and leaves FL300 standing.
  Data().CrzAltitudeCopy = 350 * 100 * kFoot;
  Press(LSK_R02, "FL410");
  EXPECT_DOUBLE_EQ(Data().ClbPredToAltitude, 350 * 100 * kFoot);
  EXPECT_EQ(Line(4).substr(19), "FL350");
  Press(LSK_R02, "300");
  EXPECT_NEAR(Data().ClbPredToAltitude, 300 * 100 * kFoot, 1e-6);
  Press(LSK_R02, "FL450");  // refused by the level parser
  EXPECT_NEAR(Data().ClbPredToAltitude, 300 * 100 * kFoot, 1e-6);

  Press(LSK_L04, ".78");
  // One integer holds both kinds of entry: a Mach number in thousandths, so .78 is 780, and a
  // speed in plain knots.
  EXPECT_EQ(Data().ClbPresel.Integer, 780);
  EXPECT_EQ(Line(8).substr(0, 4), ".78 ");
  Press(LSK_L04, "250");
  EXPECT_EQ(Data().ClbPresel.Integer, 250);
  EXPECT_EQ(Line(8).substr(0, 4), "250 ");
  EXPECT_EQ(Attribute(driver(), 8, 0), 'G');
  // The managed speed is starred while a PRESEL waits.
  EXPECT_EQ(Line(6).substr(0, 1), "*");
  // A refused speed leaves the earlier PRESEL in place.
  Press(LSK_L04, "90");
  EXPECT_EQ(Data().ClbPresel.Integer, 250);
  // Choosing the managed speed drops the waiting PRESEL.
  Press(LSK_L03);
  EXPECT_FALSE(Data().ClbPresel.Entered);
  EXPECT_EQ(Line(8).substr(0, 4), "*[ ]");

  Press(LSK_R05, "D1");
  EXPECT_TRUE(Data().DerateD1);
  EXPECT_EQ(Line(10).substr(20, 2), "D1");
  Press(LSK_R05, "D2");
  EXPECT_FALSE(Data().DerateD1);
  EXPECT_TRUE(Data().DerateD2);
  // D1 and D2 replace each other, but D3 is no valid choice and leaves D2 set.
  Press(LSK_R05, "D3");
  EXPECT_TRUE(Data().DerateD2);
  // An engine without derate hides the line and clears the choice.
  driver().Shared().Engine = 3;
  // The derate choice is cleared by the page's update, not by the change of engine itself.
  Step();
  EXPECT_FALSE(Data().DerateD2);
  EXPECT_EQ(Line(9), "                        ");
}

TEST_F(ClimbPageTest, PreselOnlyBeforeTakeOffAndClearedByTheExecutive) {
  Press(LSK_L04, "260");
  ASSERT_TRUE(Data().ClbPresel.Entered);
  // Takes effect at once, without a page update.
  page_.ClearPresel();
  EXPECT_FALSE(Data().ClbPresel.Entered);
  Data().Input.FmgsPhase = FMS_POF_CLIMB;
  Press(LSK_L04, "260");
  EXPECT_FALSE(Data().ClbPresel.Entered);
  Data().COST_IDX.Integer = 80;
  page_.Reset();
  EXPECT_EQ(Data().COST_IDX.Integer, 0);
}

TEST_F(ClimbPageTest, EveryFcuLevelShowsItselfAsThePredToDefault) {
  for (int level = 50; level <= 410; ++level) {
    // A PRED TO of zero and an entry from TO give each level a fresh start, so a default kept from
    // the level before would fail. The lowest level also checks the padding: 50 shows as FL050.
    Data().ClbPredToAltitude = 0.0;
    Data().Input.FcuAltitude = static_cast<int16_t>(level);
    CMcduBasePage::SetPreviousPage(FMC_TO_PAGE);
    page_.Update(0, "", FMC_CLIMB_PAGE);
    char expected[8];
    std::snprintf(expected, sizeof(expected), "FL%03d", level);
    ASSERT_EQ(Line(4).substr(19), expected);
  }
}

TEST_F(ClimbPageTest, ApproachPhaseHandshake) {
  Data().Input.FmgsPhase = FMS_POF_CLIMB;
  Step();
  // The first press only asks and stays on the page; the second sends the request and moves to
  // APPR.
  EXPECT_EQ(Press(LSK_L06), FMC_CLIMB_PAGE);
  EXPECT_EQ(Line(12), "*CONFIRM APPR PHASE     ");
  EXPECT_EQ(Attribute(driver(), 12, 0), 'A');
  EXPECT_FALSE(Data().ApproachPhaseRequest);
  EXPECT_EQ(Press(LSK_R06), FMC_CLIMB_PAGE);  // NEXT waits for the confirmation
  EXPECT_EQ(Press(LSK_L06), FMC_APP_PAGE);
  EXPECT_TRUE(Data().ApproachPhaseRequest);

  // Asked once, left and entered again: withdrawn.
  Data().ApproachPhaseRequest = false;
  Press(LSK_L06);
  // Coming from another page makes the next step an entry, which takes back the open question. The
  // 6L after it therefore counts as a first press again.
  CMcduBasePage::SetPreviousPage(FMC_CRZ_PAGE);
  Step();
  EXPECT_EQ(Line(12), "{APPR PHASE       PHASE>");
  EXPECT_EQ(Press(LSK_L06), FMC_CLIMB_PAGE);
  EXPECT_FALSE(Data().ApproachPhaseRequest);
}

TEST_F(ClimbPageTest, PhaseNavigationAndHandOver) {
  // The helper only reports the page asked for and keeps updating this one, so both directions can
  // be tried in a row.
  EXPECT_EQ(Press(LSK_L06), FMC_TO_PAGE);
  EXPECT_EQ(Press(LSK_R06), FMC_CRZ_PAGE);
  Data().Input.FmgsPhase = FMS_POF_CRUISE;
  // No key is needed: once the phase is cruise, a plain update hands over.
  EXPECT_EQ(Step(), FMC_CRZ_PAGE);
}

TEST_F(ClimbPageTest, EfobWidthsOnTheCruiseAndDescentPagesToo) {
  // Through the driver's CRZ and DES pages, in kilograms and pounds.
  struct Case {
    double kilograms;
    bool pounds;
    const char* shown;
  };
  // Below ten, in thousands of the unit, one decimal is shown, from ten on whole numbers. 9900 kg
  // is about 21826 lb and shows 21, so the fraction is dropped and not rounded.
  const Case cases[] = {{9900.0, false, " 9.9"}, {10000.0, false, "  10"}, {123400.0, false, " 123"},
                        {4000.0, true, " 8.8"},  {9900.0, true, "  21"},   {123400.0, true, " 272"}};
  for (int32_t id : {FMC_CRZ_PAGE, FMC_DES_PAGE}) {
    for (const Case& c : cases) {
      driver().SetKilograms(!c.pounds);
      Data().DestinationEfob = c.kilograms;
      driver().SetCurrentPage(id);
      auto* page = driver().GetPage(id);
      ASSERT_NE(page, nullptr);
      page->Update(0, "", id);
      EXPECT_EQ(Line(2).substr(20), c.shown) << id << " " << c.kilograms << (c.pounds ? " lb" : " kg");
      EXPECT_EQ(Line(1).substr(20), "EFOB");
    }
  }
}

TEST_F(ClimbPageTest, SecondaryPage) {
  SeamClimbPage secondary;
  ASSERT_TRUE(secondary.Initialise(&driver().Shared(), driver().InitData(RouteTestHost::kSec)));
  secondary.forward = false;
  FmcSharedData& data = Data(RouteTestHost::kSec);
  data.Input.FmgsPhase = FMS_POF_CLIMB;
  // A copy of the active plan's data, compared at the end to show that no key on the secondary
  // page wrote to it.
  const auto active = perf_test::Image(Data(RouteTestHost::kAct));
  // Does for the secondary page what Press does for the active one, whose helpers are tied to
  // page_ and its page id.
  const auto press = [&](int32_t key, const char* text) {
    secondary.Update(0, "", FMC_SEC_CLIMB_PAGE);
    CMcduBasePage::SetPreviousPage(FMC_SEC_CLIMB_PAGE);
    secondary.Update(0, "", FMC_SEC_CLIMB_PAGE);
    const int32_t next = secondary.Update(key, text, FMC_SEC_CLIMB_PAGE);
    secondary.Update(0, "", FMC_SEC_CLIMB_PAGE);
    return next;
  };
  EXPECT_EQ(press(LSK_L06, ""), FMC_SEC_CLIMB_PAGE);
  // On the active page this second press would have sent the request.
  EXPECT_EQ(press(LSK_L06, ""), FMC_SEC_CLIMB_PAGE);  // never asks for the approach phase
  EXPECT_FALSE(data.ApproachPhaseRequest);
  EXPECT_EQ(Line(0), "         SEC CLB        ");
  EXPECT_EQ(Line(4).substr(11), "             ");  // no PRED TO
  EXPECT_EQ(Line(12).substr(0, 6), "      ");        // no activation prompt
  press(LSK_L02, "77");
  EXPECT_EQ(data.COST_IDX.Integer, 77);
  press(LSK_R02, "FL200");
  // The key is ignored here, so PRED TO keeps its initial zero.
  EXPECT_DOUBLE_EQ(data.ClbPredToAltitude, 0.0);
  EXPECT_EQ(press(LSK_R06, ""), FMC_SEC_CRZ_PAGE);
  data.Input.FmgsPhase = FMS_POF_PREFLIGHT;
  EXPECT_EQ(press(LSK_L06, ""), FMC_SEC_TO_PAGE);
  EXPECT_EQ(perf_test::Image(Data(RouteTestHost::kAct)), active);
}

TEST_F(ClimbPageTest, GarbageEntriesNeverCrash) {
  // Among these are a number too large for 32 bits and a "%s" that must not be taken as a format.
  const char* const garbage[] = {"", "/", ".", "..", "FL", "FL4100", "-1", "999999999999", "D", "D12", "%s", ".9",
                                 "CLR"};
  for (int32_t phase : {FMS_POF_PREFLIGHT, FMS_POF_CLIMB}) {
    Data().Input.FmgsPhase = phase;
    for (const char* text : garbage) {
      for (int32_t key = LSK_L01; key <= LSK_R05; ++key) {
        // 6L is left out because pressing it twice in climb is a valid approach request and would
        // upset the last check.
        if (key != LSK_L06) Press(key, text);
      }
    }
  }
  EXPECT_FALSE(Data().ClbPresel.Entered);
  EXPECT_FALSE(Data().ApproachPhaseRequest);
}

}  // namespace
