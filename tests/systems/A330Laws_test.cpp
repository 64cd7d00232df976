/*
 * Checks the pitch, roll and yaw laws against figures worked by hand, mostly by stepping one law
 * object through a chosen history. Attitude targets, integrators and trim timers persist in the
 * object, so each test starts with a new one and several need a deflected or waiting phase before
 * the call under test. Intermediate demands of the pitch law are read by index from its shared
 * data, the rest from return values and getters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "systems/PitchCLaw.h"
#include "systems/RollCLaw.h"
#include "systems/YawCLaw.h"

namespace {
constexpr double kDt = 0.1;

struct SpeedGainCase {
  const char* name;
  double airspeed;
  double gain;
};

class PitchSpeedGainTest : public testing::TestWithParam<SpeedGainCase> {};

// The direct law with a level aircraft passes the stick through the speed gain.
TEST_P(PitchSpeedGainTest, GainFallsWithAirspeedBetween1And0Point1) {
  // The table fits 1.3 - 0.003 V held to 0.1..1: 300 m/s gives 0.4, while 50 would give 1.15 and
  // 600 would give -0.5, so both are held.
  PitchCLaw law;
  FccLawInputs in;
  in.airspeed = GetParam().airspeed;
  EXPECT_NEAR(law.ComputeDirect(1.0, kDt, in, false), -GetParam().gain, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, PitchSpeedGainTest,
                         testing::Values(SpeedGainCase{"At100", 100, 1.0}, SpeedGainCase{"At300", 300, 0.4},
                                         SpeedGainCase{"At400", 400, 0.1}, SpeedGainCase{"At600", 600, 0.1},
                                         SpeedGainCase{"At50", 50, 1.0}),
                         [](const testing::TestParamInfo<SpeedGainCase>& info) { return std::string(info.param.name); });

// The alpha floor term caps the demand and the overspeed term is its lower bound; at 100 and -100
// neither takes part until a test moves it.
PitchLawRequest Level(double stick, double pitch) {
  PitchLawRequest r;
  r.stick = stick;
  r.dt = kDt;
  r.alphaFloorTerm = 100.0;
  r.overspeedTerm = -100.0;
  r.airspeed = 100.0;
  r.pitch = pitch;
  return r;
}

TEST(PitchCLawTest, StickIsScaledBy0Point4At28DegreesWithProtections) {
  PitchCLaw law;
  law.SetProtectionsActive(true);
  // Two degrees remain to the limit of 30, so the stick is scaled by 2 x 0.2. Slot 0 holds the
  // scaled stick and slot 1 the demand, 0.2 per unit of stick.
  law.ComputeNormal(Level(1.0, 28.0));
  EXPECT_NEAR(law.SharedData()[0], 0.4, 1e-12);
  EXPECT_NEAR(law.SharedData()[1], 0.4 * 0.2, 1e-12) << "load-factor demand";
  law.SetProtectionsActive(false);
  law.ComputeNormal(Level(1.0, 28.0));
  EXPECT_EQ(law.SharedData()[0], 1.0);
  law.SetProtectionsActive(true);
  law.ComputeNormal(Level(-1.0, -13.0));
  EXPECT_NEAR(law.SharedData()[0], -0.4, 1e-12) << "(theta - lower limit) x 0.2 nose down";
}

TEST(PitchCLawTest, AlphaFloorBelowTheDemandReplacesItAndHoldsTheTargetOnTheAttitude) {
  PitchCLaw law;
  PitchLawRequest r = Level(1.0, 5.0);
  // Full stick asks for 0.2, so a cap of 0.05 takes over and the attitude target is set to the
  // present pitch.
  r.alphaFloorTerm = 0.05;
  law.ComputeNormal(r);
  EXPECT_TRUE(law.IsDemandLimited());
  EXPECT_EQ(law.SharedData()[4], 0.05) << "protected demand";
  EXPECT_EQ(law.GetAttitudeTarget(), 5.0);
  r.alphaFloorTerm = 100.0;
  // Now the lower bound of 0.5 exceeds the 0.2 asked for. Raising the demand this way does not
  // count as limiting.
  r.overspeedTerm = 0.5;
  law.ComputeNormal(r);
  EXPECT_FALSE(law.IsDemandLimited());
  EXPECT_EQ(law.SharedData()[4], 0.5) << "the overspeed term raises the demand";
}

TEST(PitchCLawTest, ReleasedStickHoldsTheAttitudeAndTheIntegratorStopsAt4) {
  PitchCLaw law;
  // The deflected call is needed first: it captures 3 degrees as the target that the released
  // stick then holds.
  law.ComputeNormal(Level(0.5, 3.0));
  law.ComputeNormal(Level(0.0, 3.0));
  EXPECT_EQ(law.GetAttitudeTarget(), 3.0);
  // The error stays at 5 degrees for 20 s, long enough to fill the integrator, and the target must
  // not follow the drift.
  for (int i = 0; i < 200; ++i) law.ComputeNormal(Level(0.0, -2.0));  // drift 5 degrees below
  EXPECT_EQ(law.GetIntegrator(), 4.0);
  EXPECT_EQ(law.GetAttitudeTarget(), 3.0);
}

TEST(PitchCLawTest, AutoTrimCommandsAfter5SecondsAndNotBeyondTheBankLimit) {
  PitchCLaw law;
  double out = 0.0;
  for (int i = 0; i < 49; ++i) out = law.AutoTrim(true, 2.0, kDt, 0.0);
  EXPECT_EQ(out, 0.0) << "4.9 s";
  // Three ticks rather than one, so that rounding in the summed time steps cannot decide whether 5
  // s has passed.
  for (int i = 0; i < 3; ++i) out = law.AutoTrim(true, 2.0, kDt, 0.0);
  EXPECT_EQ(out, -0.1) << "past 5 s";
  EXPECT_EQ(law.GetTrimState(), 0);
  out = law.AutoTrim(true, 0.7, kDt, 0.0);
  EXPECT_EQ(out, 0.0) << "stops below 0.8 degrees";
  EXPECT_EQ(law.GetTrimState(), 1);

  PitchCLaw banked;
  // Six seconds is past the 5 s delay, so a zero output can only come from the bank.
  for (int i = 0; i < 60; ++i) out = banked.AutoTrim(true, 2.0, kDt, 12.0);
  EXPECT_EQ(out, 0.0) << "12 degrees of bank is beyond the clean limit of 10";
  PitchCLaw nose;
  for (int i = 0; i < 60; ++i) out = nose.AutoTrim(false, -2.0, kDt, 12.0);
  EXPECT_EQ(out, 0.1) << "nose-up trim, within the 15-degree limit with flaps";
}

TEST(PitchCLawTest, AutoTrimStopsAfter10SecondsOfTrimming) {
  PitchCLaw law;
  double out = 0.0;
  for (int i = 0; i < 52; ++i) out = law.AutoTrim(true, 2.0, kDt, 0.0);
  ASSERT_EQ(out, -0.1);
  int ticks = 0;
  // The count starts when trimming is already under way by up to a few ticks, hence the tolerance.
  // The cap of 300 ticks ends the loop if the trim does not stop.
  while (out != 0.0 && ticks < 300) {
    out = law.AutoTrim(true, 2.0, kDt, 0.0);
    ++ticks;
  }
  EXPECT_NEAR(ticks * kDt, 10.1, 0.25);
}

TEST(PitchCLawTest, GroundBiasReachesMinus8After8SecondsAndRecoversAfter20) {
  PitchCLaw law;
  for (int i = 0; i < 80; ++i) law.UpdateGroundBias(true, kDt);
  EXPECT_NEAR(law.GetGroundBias(), -8.0, 1e-9);
  // The counter goes on from 80, so 195 ticks have run in total; the 15 that follow make 21 s, one
  // second into the recovery.
  for (int i = 80; i < 195; ++i) law.UpdateGroundBias(true, kDt);
  EXPECT_NEAR(law.GetGroundBias(), -8.0, 1e-9) << "19.5 s";
  for (int i = 0; i < 15; ++i) law.UpdateGroundBias(true, kDt);
  EXPECT_NEAR(law.GetGroundBias(), -7.0, 0.11) << "21 s: recovering at 1 degree per second";
  law.UpdateGroundBias(false, kDt);
  EXPECT_EQ(law.GetGroundBias(), 0.0);
}

TEST(PitchCLawTest, AutopilotDirectLawRaisesTheGainAtLowSpeedAndLimitsAttitude) {
  PitchCLaw law;
  FccLawInputs in;
  // The base gain of 0.22 doubles to 0.44. At 9 degrees of pitch, 1 degree from the limit of 10, a
  // further 0.2 leaves 0.088.
  in.airspeed = 75.74467034323811;  // 22 m/s below 190 kt: factor 2
  EXPECT_NEAR(law.ComputeDirect(1.0, kDt, in, true), -(1.0 * (0.22 * 2.0)), 1e-12);
  law.SetAutopilotLimits(10.0, -5.0);
  in.pitch = 9.0;
  EXPECT_NEAR(law.ComputeDirect(1.0, kDt, in, true), -(0.22 * 2.0 * 0.2), 1e-12);
  EXPECT_TRUE(law.IsPitchLimited());
}

TEST(RollCLawTest, RollCommandIsZeroWhileTheGainScheduleIsUnset) {
  RollCLaw law;
  FccLawInputs in;
  in.roll = 10.0;
  EXPECT_EQ(law.ComputeNormal(1.0, kDt, in), 0.0);
  EXPECT_EQ(law.GetRollGain(), 0.0);
  law.SetGainSchedule(1.0);
  EXPECT_NEAR(law.GetRollGain(), 0.9, 1e-12);
  EXPECT_NEAR(law.ComputeDirect(30.0, kDt, in), -(0.9 * (30.0 - 10.0)), 1e-12);
  // The input is first held to 88, giving 0.9 x 78 = 70.2, which is over the output limit.
  EXPECT_EQ(law.ComputeDirect(100.0, kDt, in), -67.0) << "aileron held to 67";
  // A bank of 40 brings the result to 43.2, under the output limit, so the input hold shows by
  // itself; without it the result would be 54.
  in.roll = 40.0;
  EXPECT_NEAR(law.ComputeDirect(100.0, kDt, in), -(0.9 * (88.0 - 40.0)), 1e-12) << "input held to 88";
}

TEST(RollCLawTest, ReleasedStickHoldsTheBankWithinThirtyDegrees) {
  RollCLaw law;
  FccLawInputs in;
  in.roll = 50.0;
  // The target is kept up to date even though the unset gain schedule makes the command zero.
  law.ComputeNormal(0.5, kDt, in);
  EXPECT_EQ(law.GetRollTarget(), 50.0) << "within 67 while deflected";
  law.ComputeNormal(0.0, kDt, in);
  EXPECT_EQ(law.GetRollTarget(), 30.0);
}

TEST(YawCLawTest, PedalAndDamperAreHeldTo25Degrees) {
  YawCLaw law;
  FccLawInputs in;
  EXPECT_EQ(law.Compute(10.0, kDt, in), 10.0);
  EXPECT_EQ(law.Compute(40.0, kDt, in), 25.0);
  // The signal was zero in the calls before, so this is a clean step. One tick of washout takes
  // off a tenth, leaving about 0.516 degrees.
  in.signal13 = 0.01;  // radians: a washed-out step of 0.573 degrees
  EXPECT_NEAR(law.Compute(0.0, kDt, in), 0.01 * 57.29577951308232 * (1.0 - kDt), 1e-9);
}
}  // namespace
