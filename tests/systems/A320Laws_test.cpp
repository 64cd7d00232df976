/*
 * Checks the control laws against figures worked by hand from a few directly set aircraft states.
 * Parameterised tables cover the pitch-limit gain, the two airspeed gains and the dead band, where
 * one call gives one answer. The other tests run a law object through a sequence of calls, since
 * references, integrators and timers carry over between calls, so the order of the calls is part
 * of what is checked. Airspeeds are in metres per second and heights in metres, and a positive
 * stick gives a negative command.
 */
#include <gtest/gtest.h>

#include <string>

#include "systems/A320_AileronNormal.h"
#include "systems/A320_PitchDirect.h"
#include "systems/A320_PitchNormal.h"
#include "systems/A320_RollAlternate.h"
#include "systems/StabCLaw.h"

namespace {
// Seconds per tick. Loop counts depend on it, such as the 5 ticks that make 0.5 s in the
// stabiliser tests, so changing it moves those counts.
constexpr double kDt = 0.1;

// A law object with the aircraft state set directly.
class ClawProbe : public BaseClaw {
 public:
  // Pitch comes first here but second in SetState, after the airspeed; swapping them would still
  // compile.
  explicit ClawProbe(double pitch, double airspeed = 100.0) { SetState(airspeed, pitch, 0.0, 0.0, 0.0, 0.0); }
};

struct LimitGainCase {
  const char* name;
  double pitch;
  bool useLimit;
  double command;
  double gain;
};

class PitchLimitGainTest : public testing::TestWithParam<LimitGainCase> {};

// The gain is 0.2 per degree left to the limit the command moves towards, held between 0 and 1.
// Nose up at 27 degrees leaves 3 of 30, so 0.6; nose down at -13 leaves 2 of -15, so 0.4. A
// command away from the near limit keeps the full gain.
TEST_P(PitchLimitGainTest, AuthorityFadesOverTheLastFiveDegrees) {
  const LimitGainCase& c = GetParam();
  ClawProbe law(c.pitch);
  EXPECT_NEAR(law.GetPitchLimitGain(c.useLimit, c.command), c.gain, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PitchLimitGainTest,
    testing::Values(LimitGainCase{"NoseUpAt27", 27, true, 1, 0.6}, LimitGainCase{"NoseUpAt30", 30, true, 1, 0.0},
                    LimitGainCase{"NoseUpAt33", 33, true, 1, 0.0}, LimitGainCase{"NoseDownAt27", 27, true, -1, 1.0},
                    LimitGainCase{"NoseDownAtMinus13", -13, true, -1, 0.4},
                    LimitGainCase{"NoseDownAtMinus2WithoutLimitUsesMinus4", -2, false, -1, 0.4},
                    LimitGainCase{"NoseUpAtMinus2", -2, true, 1, 1.0}),
    [](const testing::TestParamInfo<LimitGainCase>& info) { return std::string(info.param.name); });

struct GainCase {
  const char* name;
  double airspeed;
  double speedGain;
  double directGain;
};

class A320GainTest : public testing::TestWithParam<GainCase> {};

// The speed gain is 1.1 - 0.003 V held to 0.1..0.8: 150 m/s gives 0.65, while 90 m/s would give
// 0.83 and is held. The direct-law tolerance is wider because the table rounds 1.35203 to 1.352.
TEST_P(A320GainTest, SpeedAndDirectLawGains) {
  const GainCase& c = GetParam();
  ClawProbe law(0.0, c.airspeed);
  EXPECT_NEAR(law.GetSpeedGain(), c.speedGain, 1e-12);
  EXPECT_NEAR(law.GetDirectLawSpeedGain(), c.directGain, 1e-3);
}

// Direct-law gain: (97.7447 - V) / 22 + 1 up to 190 kt, 1 up to 300 kt, 0.5 beyond, held 0.5..3.
INSTANTIATE_TEST_SUITE_P(Table, A320GainTest,
                         testing::Values(GainCase{"At0", 0, 0.8, 3.0}, GainCase{"At50", 50, 0.8, 3.0},
                                         GainCase{"At90", 90, 0.8, 1.352}, GainCase{"At100", 100, 0.8, 1.0},
                                         GainCase{"At150", 150, 0.65, 1.0}, GainCase{"At160", 160, 0.62, 0.5},
                                         GainCase{"At250", 250, 0.35, 0.5}, GainCase{"At400", 400, 0.1, 0.5}),
                         [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

// The flag is worked out again on each call and clears only when the first input is strictly the
// greater.
TEST(BaseClawTest, SelectMaxWithEqualInputsSetsProtection) {
  ClawProbe law(0.0);
  EXPECT_EQ(law.SelectMax(1.0, 1.0), 1.0);
  EXPECT_TRUE(law.IsProtectionActive());
  EXPECT_EQ(law.SelectMax(2.0, 1.0), 2.0);
  EXPECT_FALSE(law.IsProtectionActive());
}

TEST(BaseClawTest, StickExactlyAtTheThresholdCountsAsNeutral) {
  ClawProbe law(5.0);
  law.SetPitchReference(3.0);
  EXPECT_EQ(law.UpdateAttitudeHold(0.001), -2.0) << "neutral: the hold term works";
  EXPECT_EQ(law.UpdateAttitudeHold(0.0011), 0.0);
  // The neutral band widens from 0.001 to 0.05. The same -2 also shows that the deflected call
  // above left the reference at 3.
  law.SetStickThresholds(0.05, 0.0);
  EXPECT_EQ(law.UpdateAttitudeHold(0.05), -2.0);
}

TEST(BaseClawTest, AlphaFloorCommandIsInactiveUntilTheSpeedsAreComputed) {
  ClawProbe law(2.0, 100.0);
  FccAlphaSpeeds speeds;
  speeds.AlphaFloorSpeed = -1.0;
  EXPECT_EQ(law.ComputeAlphaFloorCommand(kDt, speeds), 0.0);
  EXPECT_FALSE(law.IsAlphaFloorActive());
  speeds.AlphaFloorSpeed = 110.0;  // 10 m/s below it: d = (110 - 100) x -1
  const double d = -10.0;
  // With d = -10 the integral step is -0.75, so the command is -10 + (-0.75 - 2) = -12.75.
  EXPECT_NEAR(law.ComputeAlphaFloorCommand(kDt, speeds), d + (d * 0.75 * kDt - 2.0), 1e-12);
  EXPECT_TRUE(law.IsAlphaFloorActive());
  // At -0.75 a call about 27 calls reach -20; the rest show that the integrator is held there.
  for (int i = 0; i < 1000; ++i) law.ComputeAlphaFloorCommand(kDt, speeds);
  EXPECT_EQ(law.GetAlphaFloorIntegrator(), -20.0);
}

struct DeadBandCase {
  const char* name;
  double command;
  double result;
};

class DeadBandTest : public testing::TestWithParam<DeadBandCase> {};

// The band is subtracted, not just cut out, so the output grows from zero at the edge without a
// jump: 0.3 gives 0.2.
TEST_P(DeadBandTest, CommandLessTheBand) {
  EXPECT_NEAR(ApplyDeadBand(GetParam().command, 0.1), GetParam().result, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Band01, DeadBandTest,
                         testing::Values(DeadBandCase{"Inside", 0.05, 0.0}, DeadBandCase{"Above", 0.3, 0.2},
                                         DeadBandCase{"Below", -0.3, -0.2}, DeadBandCase{"AtTheBand", 0.1, 0.0}),
                         [](const testing::TestParamInfo<DeadBandCase>& info) { return std::string(info.param.name); });

// An input in which no limit or protection takes part: pitch limits far off at 50 degrees either
// way, a protection command of -100 and an alpha floor speed marked as not computed. The default
// airspeed is 200 kt.
PitchLawInput LevelInput(double command, double airspeed = 102.889) {
  PitchLawInput in;
  in.command = command;
  in.dt = kDt;
  in.airspeed = airspeed;
  in.upperPitchLimit = 50.0;
  in.lowerPitchLimit = -50.0;
  in.alphaProtectionCommand = -100.0;
  in.alphaSpeeds.AlphaFloorSpeed = -1.0;
  return in;
}

TEST(A320PitchNormalTest, FlareReferenceSteps0Point061PerTickDownTo2) {
  A320_PitchNormal law;
  law.Initialise();
  const PitchLawInput in = LevelInput(0.0);
  law.ComputeFlare(5.0, 20.0, in);  // above 30 ft: the reference is the entry pitch
  EXPECT_EQ(law.GetFlarePitchReference(), 5.0);
  EXPECT_FALSE(law.IsFlareEngaged()) << "20 m is above 50 ft";
  // The step is proportional to the height in metres: 6.096 x 0.1 x 0.1 s = 0.061 degrees. The
  // height stays fixed here to keep the steps equal.
  const double h = 20.0 * 0.3048;  // 20 ft
  law.ComputeFlare(5.0, h, in);
  EXPECT_NEAR(law.GetFlarePitchReference(), 5.0 - h * 0.1 * kDt, 1e-12);
  EXPECT_NEAR(h * 0.1 * kDt, 0.061, 1e-4);
  law.ComputeFlare(5.0, h, in);
  EXPECT_NEAR(law.GetFlarePitchReference(), 5.0 - 2 * h * 0.1 * kDt, 1e-12);
  EXPECT_TRUE(law.IsFlareEngaged());
  // From 5 to 2 degrees takes about 50 steps, so 100 ticks run well into the lower hold.
  for (int i = 0; i < 100; ++i) law.ComputeFlare(5.0, h, in);
  EXPECT_EQ(law.GetFlarePitchReference(), 2.0);
  EXPECT_EQ(law.GetPitchReference(), 2.0) << "with the flare engaged the reference follows it";
  // Back above 30 ft the reference returns to the entry pitch, so a later flare starts afresh.
  law.ComputeFlare(5.0, 40.0 * 0.3048, in);
  EXPECT_EQ(law.GetFlarePitchReference(), 5.0);
}

TEST(A320PitchNormalTest, OutputIsNegatedAndTheHoldCapturesTheAttitude) {
  A320_PitchNormal law;
  law.Initialise();
  PitchLawInput in = LevelInput(0.5);
  in.pitch = 4.0;
  const double out = law.Compute(in);
  PitchNormalOutputs o;
  law.GetOutputs(o);
  EXPECT_EQ(out, -o.finalOutput);
  EXPECT_GT(o.finalOutput, 0.0) << "a nose-up stick gives a positive law output";
  EXPECT_TRUE(o.tracking);
  // The release comes with the pitch already at 3, yet the held reference must be 4, the attitude
  // of the last deflected tick.
  in.command = 0.0;
  in.pitch = 3.0;
  law.Compute(in);
  law.GetOutputs(o);
  EXPECT_FALSE(o.tracking);
  EXPECT_EQ(o.heldReference, 4.0);
}

TEST(A320PitchDirectTest, NoseUpAt200KnotsIsTheSpeedGainOfTheCommand) {
  A320_PitchDirect law;
  law.Initialise();
  // The speed gain at 200 kt, about 0.791. At 48 degrees of pitch 2 degrees remain to the limit of
  // 50, which scales it by a further 0.4.
  const double speedGain = 1.1 - 0.003 * 102.889;
  EXPECT_NEAR(law.Compute(false, LevelInput(1.0)), -(speedGain * (1.0 - 0.0)), 1e-12);
  EXPECT_FALSE(law.IsLimiting());
  PitchLawInput in = LevelInput(1.0);
  in.pitch = 48.0;
  in.upperPitchLimit = 50.0;
  EXPECT_NEAR(law.Compute(false, in), -(speedGain * 0.4), 1e-12);
  EXPECT_TRUE(law.IsLimiting());
  // The external limits count only when the first argument of Compute is true. Level flight is 10
  // degrees from them, so they take nothing off the gain.
  law.SetExternalLimits(10.0, -10.0);
  in.pitch = 0.0;
  EXPECT_NEAR(law.Compute(true, in), -(speedGain * 0.2 * 1.0), 1e-12) << "external gain 0.2 x direct-law gain 1";
}

TEST(A320RollLawsTest, AlternateLawHoldsTheCommandTo88) {
  A320_RollAlternate law;
  law.Initialise();
  RollLawInput in;
  in.dt = kDt;
  in.airspeed = 100.0;  // roll speed gain 0.5
  EXPECT_NEAR(law.Compute(100.0, in), -(88.0 * 0.5), 1e-12);
  EXPECT_NEAR(law.Compute(200.0, in), -(88.0 * 0.5), 1e-12);
  // The braces fill the input by position, with the time step third, so reordering the struct's
  // fields would change this case without an error.
  EXPECT_EQ(law.Compute(-100.0, {0, 0, kDt, 0.0, 0, 0, 0, 0, false}), 67.0) << "output held to 67";
}

TEST(A320RollLawsTest, AileronNormalHoldsTheBankWhenTheStickIsNeutral) {
  A320_AileronNormal law;
  law.Initialise();
  RollLawInput in;
  in.dt = kDt;
  in.airspeed = 100.0;
  in.bank = 20.0;
  in.deadBand = 0.1;
  in.bankLimit = 67.0;
  in.command = 0.0;
  // The bank is 20 already, but with no deflection before it there is nothing to capture.
  law.Compute(0.0, in);  // the first neutral run starts the references at 0
  EXPECT_EQ(law.GetRollReference(), 0.0);
  in.command = 0.5;
  EXPECT_NE(law.Compute(0.5, in), 0.0);
  EXPECT_EQ(law.GetRollReference(), 20.0);
  in.command = 0.05;  // inside the dead band
  law.Compute(0.05, in);
  EXPECT_EQ(law.GetRollReference(), 20.0) << "held, within 33";
  // Reset clears the reference even though the bank is still 20; without it the old bank would be
  // held on.
  in.reset = true;
  law.Compute(0.0, in);
  EXPECT_EQ(law.GetRollReference(), 0.0);
}

TEST(StabCLawTest, PositionPassesTheUpperStopJustAfterHalfASecond) {
  StabCLaw law;
  law.Initialise();
  double out = 0.0;
  // Five ticks bring the position exactly to the stop. The comparison is strict, so trimming
  // starts on the sixth.
  for (int i = 0; i < 5; ++i) out = law.Compute(false, 1.5, kDt, 0.0);
  EXPECT_EQ(out, 0.0) << "0.5 s: at the stop, not past it";
  EXPECT_EQ(law.GetState(), 1);
  out = law.Compute(false, 1.5, kDt, 0.0);
  EXPECT_EQ(out, -0.1);
  EXPECT_EQ(law.GetState(), 0);

  StabCLaw high;
  high.Initialise();
  // The same six ticks that started the trim above. State 0 alone does not mean trimming: here it
  // goes with a zero output.
  for (int i = 0; i < 6; ++i) out = high.Compute(false, 1.5, kDt, 16.0);
  EXPECT_EQ(out, 0.0) << "input B beyond 15";
  EXPECT_EQ(high.GetState(), 0);
}

TEST(StabCLawTest, TrimmingStopsByItselfOnlyAfter10Seconds) {
  StabCLaw law;
  law.Initialise();
  for (int i = 0; i < 6; ++i) law.Compute(false, 1.5, kDt, 0.0);
  ASSERT_EQ(law.GetState(), 0);
  double out = -0.1;
  int ticks = 0;
  // The cap of 200 ticks, 20 s, turns a trim that does not stop into a failed check instead of an
  // endless loop.
  while (out != 0.0 && ticks < 200) {
    out = law.Compute(false, 1.5, kDt, 0.0);
    ++ticks;
  }
  EXPECT_GT(ticks * kDt, 10.0);
  EXPECT_LT(ticks * kDt, 10.25);
  EXPECT_EQ(law.GetState(), 1);
  EXPECT_EQ(law.GetPosition(), 0.0);

  StabCLaw released;
  released.Initialise();
  // The opposite direction: negative input past the lower stop gives a positive output. One call
  // below the threshold then ends it, with no delay.
  for (int i = 0; i < 6; ++i) released.Compute(true, -1.5, kDt, 0.0);
  EXPECT_EQ(released.GetOutput(), 0.1) << "nose-up trim past the lower stop";
  EXPECT_EQ(released.Compute(true, 0.5, kDt, 0.0), 0.0) << "below threshold B 0.8 the trim stops";
}
}  // namespace
