// The inertial reference unit model: its mode timeline and what it measures.
#include "systems/IRS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace {

constexpr double kDt = 0.125;  // exact in binary, so timer sums hit their bounds exactly

// A unit with a 720 s alignment, powered, on the ground.
class IrsTimeline {
 public:
  // The arguments are the lever arm in x, y and z, the drift in degrees per hour and the full
  // alignment time in seconds. The ground flag has to be set explicitly, because default inputs
  // count as airborne and would rule out the short realignment.
  IrsTimeline() : irs_(12.53, 0.0, -0.45, 0.0012, 720.0) {
    IrsInputs in;
    in.onGround = 1;
    SetInputs(in);
  }
  void SetInputs(const IrsInputs& in) { irs_.SetInputs(in); }
  // Power and selector are set before Step, so a change takes effect within the same tick: one
  // tick with selector 1 after OFF already shows self test.
  void Tick(bool powered, int selector) {
    irs_.SetPower(powered, kDt);
    irs_.SetSelectorMode(selector);
    irs_.Step(kDt);
  }
  // Ticks until the mode differs from the current one; the time it took.
  double RunWhileMode(int mode, bool powered, int selector, double limit = 2000.0) {
    double t = 0.0;
    do {
      Tick(powered, selector);
      t += kDt;
    } while (irs_.GetMode() == mode && t < limit);
    return t;
  }
  void Run(double seconds, bool powered, int selector) {
    // The sum of ticks is exact, so 3.0 seconds is exactly 24 ticks, with no extra one from
    // rounding.
    for (double t = 0.0; t < seconds; t += kDt) Tick(powered, selector);
  }
  // One OFF tick, self test, then a full alignment with the position entered.
  void BringToNav() {
    // The position is entered before self test starts and still counts in ALIGN, so the alignment
    // passes its 60 s hold without stopping.
    Tick(true, 0);
    irs_.MarkPositionEntered();
    RunWhileMode(IRS::kSelfTest, true, 1);
    RunWhileMode(IRS::kAlign, true, 1);
  }
  IRS irs_;
};

// A name and a function that drives the unit; each case gets a freshly built IrsTimeline, so no
// mode or timer carries over.
struct TimelineCase {
  const char* name;
  std::function<void(IrsTimeline&)> check;
};

class IrsTimelineTest : public testing::TestWithParam<TimelineCase> {};

TEST_P(IrsTimelineTest, FollowsTheModeRules) {
  IrsTimeline unit;
  GetParam().check(unit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IrsTimelineTest,
    testing::Values(
        TimelineCase{"AfterOneOffTickHalfASecondOfSelfTestThenAlign",
                     [](IrsTimeline& u) {
                       u.Tick(true, 0);
                       EXPECT_EQ(IRS::kOff, u.irs_.GetMode());
                       u.Tick(true, 1);
                       EXPECT_EQ(IRS::kSelfTest, u.irs_.GetMode());
                       // Self test was entered by the tick before, so exactly four more ticks end
                       // it. From OFF the same call takes one tick longer, 0.625 s.
                       EXPECT_DOUBLE_EQ(0.5, u.RunWhileMode(IRS::kSelfTest, true, 1));
                       EXPECT_EQ(IRS::kAlign, u.irs_.GetMode());
                     }},
        TimelineCase{"WithoutAPositionTheAlignmentHoldsSixtySecondsBeforeItsEnd",
                     [](IrsTimeline& u) {
                       u.Tick(true, 0);
                       u.RunWhileMode(IRS::kSelfTest, true, 1);
                       // The first ALIGN tick has already counted.
                       u.Run(659.0 - kDt, true, 1);
                       // 659 s are counted at this point, which leaves 720 - 659 = 61.
                       EXPECT_NEAR(61.0, u.irs_.GetTimeToNav(), 1e-9);
                       EXPECT_FALSE(u.irs_.IsWaitingForPosition());
                       // The waiting flag rises on this tick, at 659.125 s, about a second before
                       // the count itself stops.
                       u.Tick(true, 1);
                       EXPECT_TRUE(u.irs_.IsWaitingForPosition());
                       u.Run(300.0, true, 1);
                       EXPECT_EQ(IRS::kAlign, u.irs_.GetMode());
                       EXPECT_NEAR(60.0 - kDt, u.irs_.GetTimeToNav(), 1e-9);  // held just past 660 s
                       u.irs_.MarkPositionEntered();
                       EXPECT_FALSE(u.irs_.IsWaitingForPosition());
                       // The count resumes from 660.125 s instead of starting again, so about
                       // 59.875 s remain.
                       const double rest = u.RunWhileMode(IRS::kAlign, true, 1);
                       EXPECT_EQ(IRS::kNav, u.irs_.GetMode());
                       EXPECT_NEAR(60.0, rest, 2 * kDt);  // NAV at 720 s of alignment
                       EXPECT_EQ(0.0, u.irs_.GetTimeToNav());
                     }},
        TimelineCase{"ThreeSecondsOffOnTheGroundRealignsInFifteenKeepingThePosition",
                     [](IrsTimeline& u) {
                       u.BringToNav();
                       ASSERT_EQ(IRS::kNav, u.irs_.GetMode());
                       u.Run(3.0, false, 1);
                       EXPECT_EQ(IRS::kOff, u.irs_.GetMode());
                       // The extra tick is the one that takes the unit from OFF into self test.
                       EXPECT_DOUBLE_EQ(0.5 + kDt, u.RunWhileMode(IRS::kSelfTest, true, 1));
                       EXPECT_EQ(IRS::kAlign, u.irs_.GetMode());
                       // The tick that ended self test has already counted towards ALIGN: 14.875 +
                       // 0.125 = 15.
                       EXPECT_NEAR(15.0, u.irs_.GetTimeToNav() + kDt, 1e-9);
                       EXPECT_NEAR(15.0, u.RunWhileMode(IRS::kAlign, true, 1), 2 * kDt);
                       EXPECT_EQ(IRS::kNav, u.irs_.GetMode());
                     }},
        TimelineCase{"SevenSecondsOffNeedsTheConfiguredTimeAndANewPosition",
                     [](IrsTimeline& u) {
                       u.BringToNav();
                       // Seven seconds without power loses both the short realignment and the
                       // stored position, so the unit ends up waiting at the hold again.
                       u.Run(7.0, false, 1);
                       u.RunWhileMode(IRS::kSelfTest, true, 1);
                       EXPECT_NEAR(720.0, u.irs_.GetTimeToNav() + kDt, 1e-9);
                       u.Run(700.0, true, 1);
                       EXPECT_EQ(IRS::kAlign, u.irs_.GetMode());
                       EXPECT_TRUE(u.irs_.IsWaitingForPosition());
                     }},
        TimelineCase{"GroundFlagClearGivesAFullAlignment",
                     [](IrsTimeline& u) {
                       u.BringToNav();
                       IrsInputs airborne;
                       // Default inputs leave onGround clear. The 3 s gap is still short enough to
                       // keep the position, but the alignment takes the full 720 s.
                       u.SetInputs(airborne);
                       u.Run(3.0, false, 1);
                       u.RunWhileMode(IRS::kSelfTest, true, 1);
                       EXPECT_NEAR(720.0, u.irs_.GetTimeToNav() + kDt, 1e-9);
                       u.Run(700.0, true, 1);  // the kept position lets it run past 660 s
                       EXPECT_FALSE(u.irs_.IsWaitingForPosition());
                       // 700 s plus the first ALIGN tick make 700.125 s, so 19.875 s remain, and
                       // adding the tick gives 20.
                       EXPECT_NEAR(20.0, u.irs_.GetTimeToNav() + kDt, 1e-9);
                     }},
        TimelineCase{"FastAlignmentNavigatesAtOnce",
                     [](IrsTimeline& u) {
                       u.Tick(true, 1);
                       // The unit counts as aligned at once, but self test still runs to its end;
                       // NAV then follows with no ALIGN in between.
                       u.irs_.StartFastAlignment();
                       EXPECT_TRUE(u.irs_.IsAligned());
                       EXPECT_EQ(0.0, u.irs_.GetTimeToNav());
                       u.RunWhileMode(IRS::kSelfTest, true, 1);
                       EXPECT_EQ(IRS::kNav, u.irs_.GetMode());
                     }},
        TimelineCase{"SelectorZeroOrNoPowerIsOff",
                     [](IrsTimeline& u) {
                       u.BringToNav();
                       // One tick with the selector at 0 drops the alignment even though power
                       // stays on, and no aligned position is offered any more.
                       u.Tick(true, 0);
                       EXPECT_EQ(IRS::kOff, u.irs_.GetMode());
                       EXPECT_FALSE(u.irs_.IsAligned());
                       GeoPoint where;
                       EXPECT_FALSE(u.irs_.GetAlignedPosition(where));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Vec {
  double x, y, z;
};
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// A navigating unit with the given lever arm.
IRS NavigatingUnit(double x, double y, double z) {
  IRS irs(x, y, z, 0.0012, 720.0);
  // Power and selector come first and the fast alignment after them; the steps that follow let
  // self test run out. The loop is bounded at ten steps, so a unit that fails to reach NAV is
  // returned as it is and the caller has to check.
  irs.SetPower(true, 0.1);
  irs.SetSelectorMode(1);
  irs.StartFastAlignment();
  irs.Step(0.1);
  for (int i = 0; i < 10 && irs.GetMode() != IRS::kNav; ++i) irs.Step(0.1);
  return irs;
}

TEST(IrsMotion, AccelerationsAreTheRigidBodyTermsAtTheLeverArmLessGravity) {
  // A fixed seed makes the fifty trials repeat exactly, so a failing one can be reproduced.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> rate(-0.5, 0.5), arm(-15.0, 15.0), acc(-5.0, 5.0), angle(-1.0, 1.0);
  for (int trial = 0; trial < 50; ++trial) {
    const Vec r{arm(random), arm(random), arm(random)};
    IRS irs = NavigatingUnit(r.x, r.y, r.z);
    ASSERT_EQ(IRS::kNav, irs.GetMode());
    IrsInputs in;
    in.p = rate(random), in.q = rate(random), in.r = rate(random);
    in.pDot = rate(random), in.qDot = rate(random), in.rDot = rate(random);
    in.ax = acc(random), in.ay = acc(random), in.az = acc(random);
    in.pitchAttitude = angle(random), in.rollAttitude = angle(random);
    in.normalAcceleration = acc(random);
    irs.SetInputs(in);
    irs.Step(0.1);
    const Vec w{in.p, in.q, in.r}, wDot{in.pDot, in.qDot, in.rDot};
    // Acceleration at the arm is a + wDot x r + w x (w x r). A pitch rate of 0.1 rad/s alone on an
    // arm of 12.53 m adds -0.01 x 12.53 = -0.1253 to the longitudinal axis.
    const Vec expected = Add(Add(Vec{in.ax, in.ay, in.az}, Cross(wDot, r)), Cross(w, Cross(w, r)));
    const double g = 9.8065, th = in.pitchAttitude, ph = in.rollAttitude;
    const IRS_Out& out = irs.GetOutputs();
    // Gravity is taken off along each body axis. With wings and nose level the whole of g falls on
    // the vertical axis and none on the other two.
    EXPECT_NEAR(expected.x - g * std::sin(th), out.longitudinalAcceleration, 1e-9);
    EXPECT_NEAR(expected.y - g * std::cos(th) * std::sin(ph), out.lateralAcceleration, 1e-9);
    EXPECT_NEAR(expected.z - g * std::cos(th) * std::cos(ph), out.verticalAcceleration, 1e-9);
    // The load factor starts from normalAcceleration and adds only what the lever arm contributes,
    // expected.z less in.az. Gravity is not subtracted here, so 9.8065 gives 1.
    EXPECT_NEAR((in.normalAcceleration + expected.z - in.az) / g, out.loadFactor, 1e-9);
  }
}

TEST(IrsMotion, LevelFlightWithoutRotation) {
  IRS irs = NavigatingUnit(12.53, 0.0, -0.45);
  IrsInputs in;
  in.az = 3.0;
  in.normalAcceleration = 9.8065;
  // This is the angle for display, apart from pitchAttitude, which drives the gravity terms: 190
  // wraps to -170 while the vertical acceleration stays that of level flight. The heading of -200
  // wraps to 160.
  in.pitch = 190.0;  // reported wrapped
  in.heading = -200.0;
  in.verticalVelocity = -4.0;  // climbing
  in.reportedPitchRate = 0.01;
  irs.SetInputs(in);
  irs.Step(0.1);
  const IRS_Out& out = irs.GetOutputs();
  EXPECT_DOUBLE_EQ(0.0, out.lateralAcceleration);
  EXPECT_DOUBLE_EQ(3.0 - 9.8065, out.verticalAcceleration);
  EXPECT_DOUBLE_EQ(1.0, out.loadFactor);
  EXPECT_DOUBLE_EQ(-170.0, out.pitch);
  EXPECT_DOUBLE_EQ(160.0, out.heading);
  EXPECT_DOUBLE_EQ(4.0, out.verticalSpeed);
  // The reported rate comes from reportedPitchRate and not from q, which this test leaves alone:
  // 0.01 rad/s is 0.573 degrees per second.
  EXPECT_DOUBLE_EQ(0.01 * 57.29577951308232, out.pitchRate);
}

TEST(IrsMotion, DriftsItsOwnRateInAnHourAndRestartsAtAlignment) {
  IRS irs = NavigatingUnit(12.53, 0.0, -0.45);
  irs.SetPosition(8.5, 50.0);
  // 7200 steps of 0.5 s make one hour, in which longitude gains the full drift and latitude loses
  // it.
  for (int i = 0; i < 7200; ++i) irs.Step(0.5);
  EXPECT_NEAR(8.5 + 0.0012, irs.GetOutputs().longitude, 1e-7);
  EXPECT_NEAR(50.0 - 0.0012, irs.GetOutputs().latitude, 1e-7);
  GeoPoint aligned;
  ASSERT_TRUE(irs.GetAlignedPosition(aligned));
  // The aligned position follows the drifting output and not the exact position that was set.
  EXPECT_DOUBLE_EQ(irs.GetOutputs().latitude, aligned.latitude);

  // A 3 s power loss on the ground realigns; the drift starts again from 0.
  IrsInputs ground;
  ground.onGround = 1;
  irs.SetInputs(ground);
  // Six steps of 0.5 s give the 3 s gap. The loop after power returns allows 50 s, well over self
  // test plus the 15 s realignment.
  irs.SetPower(false, 0.5);
  for (int i = 0; i < 6; ++i) irs.Step(0.5);
  irs.SetPower(true, 0.5);
  for (int i = 0; i < 100 && irs.GetMode() != IRS::kNav; ++i) irs.Step(0.5);
  ASSERT_EQ(IRS::kNav, irs.GetMode());
  // Only the step that enters NAV has drifted so far: 0.0012 x 0.5 / 3600 is about 1.7e-7 degrees.
  // Drift kept from the hour before would be 7200 times larger.
  EXPECT_NEAR(8.5 + 0.0012 * 0.5 / 3600.0, irs.GetOutputs().longitude, 1e-12);
}

TEST(IrsMotion, TrackFilterIsResetAcrossTheSeamInsteadOfAveraging) {
  IRS irs = NavigatingUnit(12.53, 0.0, -0.45);
  // Southbound, slightly east of south (179 degrees)...
  double longitude = 0.0, latitude = 10.0;
  const double step = 0.001;
  // The smallest |track| shown while flying.
  auto fly = [&](double courseDegrees, int ticks) {
    const double c = courseDegrees * 0.017453292519943295;
    double smallest = 180.0;
    for (int i = 0; i < ticks; ++i) {
      latitude += step * std::cos(c);
      // A degree of longitude shrinks with the cosine of latitude; without the division the flown
      // course would differ from courseDegrees.
      longitude += step * std::sin(c) / std::cos(latitude * 0.017453292519943295);
      irs.SetPosition(longitude, latitude);
      irs.Step(0.05);
      // Averaging 179 with -179 gives a value near 0, so a filter that blends across the seam
      // shows up as a dip in the smallest absolute track.
      smallest = std::min(smallest, std::fabs(irs.GetOutputs().track));
    }
    return smallest;
  };
  fly(179.0, 200);
  EXPECT_NEAR(179.0, irs.GetOutputs().track, 0.01);
  // ...then slightly west of south (181 degrees = -179): never near 0 on the way.
  EXPECT_GT(fly(181.0, 60), 178.5);
  EXPECT_NEAR(-179.0, irs.GetOutputs().track, 0.01);
}

}  // namespace
