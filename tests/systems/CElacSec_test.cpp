/*
 * Drives one narrow-body flight control computer through its inputs, mode logic, law
 * reconfiguration, speed protection and stabiliser output. A320Owner builds a healthy aircraft in
 * a record, binds the computer to it and runs the stages in a fixed order on each tick. Tests
 * disturb the record, tick, and read the result from the computer or from the record and control
 * structures it writes. Some stages use values left by the previous tick, so several tests need
 * one tick more than the change itself. The computer reads and writes nothing until it has both
 * its record and its buses.
 */
#include "systems/CElacSec.h"

#include <gtest/gtest.h>

#include <string>

#include "FccTestRecord.h"

namespace {
// Ten ticks make one second, which turns the tick counts below into the seconds of the mode
// timers.
constexpr double kDt = 0.1;

// The owner of one narrow-body computer: binds it to a heap record and its
// own flight-controls record and ticks it in the library's order.
class A320Owner {
 public:
  // The starting state must give law 2 in both axes with no trigger set, since each
  // reconfiguration case changes only its own condition from here.
  A320Owner() {
    record.PublishFlight(120.0, 300.0);
    record.PublishFlaps(0.0, 0.0);
    for (int lri : {2, 3}) record.Bus(1).SetLriActive(true, lri);  // three ADRs
    for (int lri : {5, 6}) record.Bus(1).SetLriActive(true, lri);  // three IRs
    record->HydraulicPressureGreen = record->HydraulicPressureBlue = record->HydraulicPressureYellow = 3000.0;
    record->InputFlagsA[0] = record->InputFlagsB[2] = 1;
    // Status 4 is a working computer in these tests; the loss cases write 0.
    record->ComputerStatus1 = record->ComputerStatus2 = record->ComputerStatus3 = 4;
    record->ComputerStatus4 = record->ComputerStatus5 = 4;
    // The four flap angles that separate the configurations, in rising order; A320FlapInputTest
    // checks each boundary.
    record->FlapThreshold[0] = 10.0;
    record->FlapThreshold[1] = 15.0;
    record->FlapThreshold[2] = 20.0;
    record->FlapThreshold[3] = 40.0;
    // In this state the gross weight counts as unavailable, so the speeds use the reference weight
    // of the aircraft fit.
    record->SdData.GrossWeight.State = 1;
    controls.ControlFlags[0] = controls.ControlFlags[1] = 1;
    // The record must be bound before SetFlightControls, which brings the buses into use; inputs
    // stay unread until both are done.
    elac.Initialise(0, record.get());
    elac.SetFlightControls(&controls);
    // The number is 99 until it is set, and computer 99 does not reach the normal law without an
    // override.
    elac.SetComputerNumber(1);
    elac.SetAircraftFit(10);
  }
  // The order matters. UpdateModes runs before UpdateReconfiguration and so sees the law of the
  // previous tick, while ComputePitchCommand runs after both and uses this tick's mode and law.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      elac.SetTimeStep(kDt);
      elac.ReadArincInputs();
      elac.ReadFlightGuidance();
      elac.UpdateHydraulics();
      elac.UpdateModes();
      elac.UpdateReconfiguration();
      elac.UpdateAlphaSpeeds();
      elac.ComputePitchCommand();
      elac.UpdateStabiliser(kDt);
    }
  }
  void SetOnGround(bool onGround) {
    // Sets every ground flag together, so no test depends on how the computer combines them.
    for (auto& flag : record->OnGround) flag = onGround ? 1 : 0;
  }
  void SetRadioHeight(double h) { record.Publish(1, 116, h, FccTestRecord::kRadioLri); }

  FccTestRecord record;
  A320FlightControls controls{};
  // Works on the record and controls through pointers, so it is declared after them and destroyed
  // first.
  CElacSec elac;
};

// change is a plain function pointer, so the lambdas in the table cannot capture. triggers[0] to
// triggers[4] are T1 to T5.
struct ReconfigurationCase {
  const char* name;
  void (*change)(A320Owner&);
  int pitchLaw;
  int rollLaw;
  bool triggers[5];
};

class ReconfigurationTest : public testing::TestWithParam<ReconfigurationCase> {};

TEST_P(ReconfigurationTest, LawFromTheFiveTriggers) {
  const ReconfigurationCase& c = GetParam();
  A320Owner owner;
  // The change comes after the healthy setup and before the only tick, so the law must react
  // within one pass.
  c.change(owner);
  owner.Tick();
  EXPECT_EQ(owner.elac.GetPitchLaw(), c.pitchLaw);
  EXPECT_EQ(owner.elac.GetRollLaw(), c.rollLaw);
  // The active law is the pitch law, even in the cases where roll differs.
  EXPECT_EQ(owner.elac.GetActiveLaw(), c.pitchLaw);
  bool flags[5] = {};
  // The argument is the last index to copy, not a count: 4 copies five flags.
  owner.elac.GetReconfigurationFlags(flags, 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(flags[i], c.triggers[i]) << "T" << i + 1;
}

// Laws are 2 normal, 1 alternate and 0 direct, as the override cases show. Any of T1, T2 or T3
// without T4 or T5 takes pitch to 1 and roll to 0; T4 or T5 takes both to 0. The overrides replace
// the pitch law only and leave the roll law and the triggers as they were.
INSTANTIATE_TEST_SUITE_P(
    TruthTable, ReconfigurationTest,
    testing::Values(
        ReconfigurationCase{"Nominal", [](A320Owner&) {}, 2, 2, {false, false, false, false, false}},
        ReconfigurationCase{"TwoAdrsLost",
                            [](A320Owner& o) {
                              // LRI 1 is left as the one remaining ADR, which sets both T1 and T2.
                              o.record.Bus(1).SetLriActive(false, 2);
                              o.record.Bus(1).SetLriActive(false, 3);
                            },
                            1, 0, {true, true, false, false, false}},
        ReconfigurationCase{"NoIr",
                            [](A320Owner& o) {
                              // Losing all inertial references adds T4 to T1 and T2, and T4 is
                              // what takes pitch to 0.
                              for (int lri : {4, 5, 6}) o.record.Bus(1).SetLriActive(false, lri);
                            },
                            0, 0, {true, true, false, true, false}},
        ReconfigurationCase{"SpoilerComputersLost",
                            [](A320Owner& o) { o.record->ComputerStatus3 = o.record->ComputerStatus4 = o.record->ComputerStatus5 = 0; },
                            1, 0, {false, true, false, false, false}},
        ReconfigurationCase{"OtherComputerLostWithPartnerState5",
                            [](A320Owner& o) {
                              // The other computer's loss counts only together with partner state
                              // 5; the next case has the same loss without it and stays normal.
                              o.record->ComputerStatus2 = 0;
                              o.elac.SetPartnerState(5);
                            },
                            1, 0, {false, true, false, false, false}},
        ReconfigurationCase{"OtherComputerLostAlone", [](A320Owner& o) { o.record->ComputerStatus2 = 0; }, 2, 2,
                            {false, false, false, false, false}},
        ReconfigurationCase{"FaultBit", [](A320Owner& o) { o.record->FlightControlFaults = 0x08; }, 1, 0,
                            {true, false, false, false, false}},
        ReconfigurationCase{"ControlFlagsClear",
                            [](A320Owner& o) { o.controls.ControlFlags[0] = o.controls.ControlFlags[1] = 0; }, 1, 0,
                            {false, false, true, false, false}},
        ReconfigurationCase{"NoGreenNoYellow",
                            [](A320Owner& o) { o.record->HydraulicPressureGreen = o.record->HydraulicPressureYellow = 0; },
                            1, 0, {false, false, true, false, false}},
        ReconfigurationCase{"InputGroupLost", [](A320Owner& o) { o.record->InputFlagsB[2] = 0; }, 1, 0,
                            {false, true, false, false, false}},
        ReconfigurationCase{"HeightTestFlagWithoutHeight",
                            [](A320Owner& o) {
                              o.record->HeightTest = 1;
                              // T5 needs the test flag and a missing radio height together.
                              o.record.Invalidate(1, 116, FccTestRecord::kRadioLri);
                            },
                            0, 0, {false, false, false, false, true}},
        ReconfigurationCase{"HeightTestFlagWithHeightValue",
                            [](A320Owner& o) {
                              o.record->HeightTest = 1;
                              // The flag is set and the radio height is invalid as in the case
                              // before, but with this height value in the record T5 stays clear.
                              o.record->HeightValue = 662.0000000030481;
                              o.record.Invalidate(1, 116, FccTestRecord::kRadioLri);
                            },
                            2, 2, {false, false, false, false, false}},
        ReconfigurationCase{"Computer99NeverNormal", [](A320Owner& o) { o.elac.SetComputerNumber(99); }, 1, 0,
                            {false, true, false, false, false}},
        ReconfigurationCase{"Computer99WithNormalOverride",
                            [](A320Owner& o) {
                              o.elac.SetComputerNumber(99);
                              // The override lifts pitch back to 2, yet T2 stays set and roll
                              // stays at 0.
                              o.record->LawOverride[2] = 1;
                            },
                            2, 0, {false, true, false, false, false}},
        ReconfigurationCase{"Computer3WithoutBlue",
                            [](A320Owner& o) {
                              o.elac.SetComputerNumber(3);
                              // For computer 3 the loss of blue alone sets T2.
                              o.record->HydraulicPressureBlue = 0;
                            },
                            1, 0, {false, true, false, false, false}},
        ReconfigurationCase{"Computer5WithoutGreenAndYellowLosesT3", [](A320Owner& o) {
                              o.elac.SetComputerNumber(5);
                              // The same loss sets only T3 on computer 1; computer 5 gets T2 as
                              // well.
                              o.record->HydraulicPressureGreen = o.record->HydraulicPressureYellow = 0;
                            },
                            1, 0, {false, true, true, false, false}},
        ReconfigurationCase{"DirectOverride", [](A320Owner& o) { o.record->LawOverride[0] = 1; }, 0, 2,
                            {false, false, false, false, false}},
        ReconfigurationCase{"AlternateOverride", [](A320Owner& o) { o.record->LawOverride[1] = 1; }, 1, 2,
                            {false, false, false, false, false}},
        ReconfigurationCase{"AllOverridesGiveNormal",
                            [](A320Owner& o) {
                              // With all three overrides set, normal wins over direct and
                              // alternate, and also over T4, which alone would give pitch law 0.
                              o.record->LawOverride[0] = o.record->LawOverride[1] = o.record->LawOverride[2] = 1;
                              for (int lri : {4, 5, 6}) o.record.Bus(1).SetLriActive(false, lri);
                            },
                            2, 0, {true, true, false, true, false}}),
    [](const testing::TestParamInfo<ReconfigurationCase>& info) { return std::string(info.param.name); });

TEST(A320ReconfigurationTest, FlagIndexIsHeldToTheFiveFlags) {
  A320Owner owner;
  // Losing two ADRs sets T1 and T2, so the copied flags differ from the false values in the array.
  owner.record.Bus(1).SetLriActive(false, 2);
  owner.record.Bus(1).SetLriActive(false, 3);
  owner.Tick();
  // The last three entries start true, so a write past the fifth flag would show as false.
  bool flags[8] = {false, false, false, false, false, true, true, true};
  // An index of 100 is cut to 4, which keeps the copy inside the five flags.
  owner.elac.GetReconfigurationFlags(flags, 100);
  EXPECT_TRUE(flags[0] && flags[1]);
  EXPECT_TRUE(flags[5] && flags[6] && flags[7]) << "nothing written past the fifth flag";
  bool one[2] = {false, true};
  owner.elac.GetReconfigurationFlags(one, -3);
  EXPECT_TRUE(one[0]);
  EXPECT_TRUE(one[1]) << "a negative index copies flag 0 only";
}

TEST(A320ModesTest, TakeOffMovesTheNormalWeightsToFlightAt0Point2PerSecond) {
  A320Owner owner;
  owner.SetOnGround(true);
  owner.SetRadioHeight(0.0);
  // Two seconds on the ground settle the ground mode, so the later weights start from exactly 1
  // and 0.
  owner.Tick(20);
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kGround);
  EXPECT_EQ(owner.elac.ModeWeights(true).ground, 1.0);

  owner.SetOnGround(false);
  owner.SetRadioHeight(300.0);
  // 25 ticks * 0.1 s * 0.2 per second move 0.5 from ground to flight. The flight timer is still
  // under 5 s, so the state is only lift-off.
  owner.Tick(25);  // 2.5 s airborne
  // A reference to the live weights: the checks after the next 30 ticks read the new values
  // through it.
  const FccModeWeights& w = owner.elac.ModeWeights(true);
  EXPECT_NEAR(w.flight, 0.5, 1e-9);
  EXPECT_NEAR(w.ground, 0.5, 1e-9);
  EXPECT_TRUE(w.toFlight);
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kLiftOff);
  // 5.5 s in all. The ramp would reach 1.1 by now and is held at 1.
  owner.Tick(30);
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kFlight) << "flight timer past 5 s";
  EXPECT_EQ(w.flight, 1.0);
  EXPECT_EQ(w.ground, 0.0);
}

TEST(A320ModesTest, AirborneForThirtySecondsWithGroundWeightLeftSnapsToFlight) {
  A320Owner owner;
  owner.SetOnGround(false);
  owner.SetRadioHeight(5.0);  // below 50 ft and level: no transition to flight
  owner.Tick(299);
  EXPECT_EQ(owner.elac.ModeWeights(true).ground, 1.0) << "29.9 s";
  // 30.1 s, clearly past the limit, so the test does not hang on how 300 additions of 0.1 round.
  // The weights jump at once, without the 0.2 per second ramp.
  owner.Tick(2);
  const FccModeWeights& w = owner.elac.ModeWeights(true);
  EXPECT_EQ(w.ground, 0.0);
  EXPECT_EQ(w.flare, 0.0);
  EXPECT_EQ(w.flight, 1.0);
}

TEST(A320ModesTest, FlareBelow50FtAndBackToFlightAbove) {
  A320Owner owner;
  owner.SetOnGround(false);
  owner.SetRadioHeight(300.0);
  owner.Tick(1200);  // 120 s airborne, in flight
  ASSERT_EQ(owner.elac.GetModeState(), CElacSec::kFlight);
  owner.SetRadioHeight(10.0);
  // Half a second gives 5 * 0.1 - 5 * 0.02 = 0.4 of flare, and flight keeps the rest, so the
  // weights still add up to 1.
  owner.Tick(5);
  const FccModeWeights& w = owner.elac.ModeWeights(true);
  EXPECT_NEAR(w.flare, 0.4, 1e-9) << "1 per second in, less 0.2 from the latched transition to flight";
  EXPECT_NEAR(w.flight, 0.6, 1e-9);
  EXPECT_EQ(w.ground, 0.0);
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kFlareEntry);
  owner.SetRadioHeight(300.0);
  // Two ticks take 0.24 off the flare weight, leaving 0.16, and flight rises to 0.84. The state
  // returns to flight at once, before the weights have finished moving.
  owner.Tick(2);
  EXPECT_NEAR(w.flare, 0.4 - 2 * 0.12, 1e-9) << "out at 1.2 per second";
  EXPECT_NEAR(w.flight, 0.6 + 2 * 0.12, 1e-9);
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kFlight);
}

TEST(A320ModesTest, TouchdownLeadsThroughTouchdownStateToGround) {
  A320Owner owner;
  owner.SetOnGround(false);
  owner.SetRadioHeight(300.0);
  owner.Tick(1200);
  owner.SetRadioHeight(5.0);
  // The net gain is 0.08 a tick, so 20 ticks would give 1.6 and the weight is held at 1.
  owner.Tick(20);  // flare weight 1 by now
  EXPECT_EQ(owner.elac.ModeWeights(true).flare, 1.0);
  owner.SetOnGround(true);
  owner.SetRadioHeight(0.0);
  // 5.2 s on the ground.
  owner.Tick(52);  // ground timer past 5 s: touchdown
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kTouchdown);
  EXPECT_TRUE(owner.elac.ModeWeights(true).flareToGround);
  // 9.2 s on the ground: the remaining flare weight is dropped and ground becomes 1 in one step.
  owner.Tick(40);  // ground time past 8 s with flare weight left
  const FccModeWeights& w = owner.elac.ModeWeights(true);
  EXPECT_EQ(w.ground, 1.0);
  EXPECT_EQ(w.flare, 0.0);
  EXPECT_EQ(w.flight, 0.0);
  // The touchdown state began just after 5 s on the ground and the total is now 11.2 s, so it has
  // lasted about 6 s.
  owner.Tick(20);  // touchdown timer past 5 s
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kGround);
}

TEST(A320ModesTest, ExternalCommandFadesInAndOutOverOneSecond) {
  A320Owner owner;
  owner.SetOnGround(false);
  owner.SetRadioHeight(300.0);
  owner.Tick(100);
  ASSERT_EQ(owner.elac.GetModeState(), CElacSec::kFlight);
  owner.record->GuidanceEngage[1] = 1;
  owner.record->GuidanceCommands[0] = 2.0;
  owner.record->PitchLimitUpper = 30.0;
  owner.record->PitchLimitLower = -15.0;
  owner.Tick();  // the state changes; the fade starts on the next pitch run
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kExternal);
  double weights[4];
  // Six pitch runs have counted by now, the one in the tick that changed the state and these five,
  // at 0.1 each.
  owner.Tick(5);
  owner.elac.GetPitchWeights(weights);
  EXPECT_NEAR(weights[3], 0.6, 1e-9);
  owner.Tick(10);
  owner.elac.GetPitchWeights(weights);
  EXPECT_EQ(weights[3], 1.0);
  double outputs[4];
  owner.elac.GetPitchOutputs(outputs);
  EXPECT_NE(outputs[3], 0.0);
  // At full external weight the final output is the external one alone, with nothing left of the
  // other laws.
  EXPECT_NEAR(owner.elac.GetFinalPitchOutput(), outputs[3], 1e-12);
  owner.record->GuidanceEngage[1] = 0;
  // The weight falls by 0.1 a tick from 1, while the mode state goes back to flight without
  // waiting for the fade.
  owner.Tick(5);
  owner.elac.GetPitchWeights(weights);
  EXPECT_NEAR(weights[3], 0.5, 1e-9);
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kFlight);
}

TEST(A320ModesTest, BeforeAnyReconfigurationTheGroundModeHoldsAndNothingIsCommanded) {
  A320Owner owner;
  // The stages are called one by one because Tick would run UpdateReconfiguration. Without it the
  // law stays at its starting value 5, and the pitch command is 0.
  owner.elac.SetTimeStep(kDt);
  owner.elac.ReadArincInputs();
  owner.elac.UpdateModes();
  EXPECT_EQ(owner.elac.GetPitchLaw(), 5);
  EXPECT_EQ(owner.elac.GetModeState(), CElacSec::kGround);
  EXPECT_EQ(owner.elac.ComputePitchCommand(), 0.0);
}

TEST(A320FaultLogTest, SixFaultsFillFiveRecordsAndOverwriteTheLast) {
  A320Owner owner;
  owner.SetOnGround(false);
  owner.elac.SetTimeStep(kDt);
  for (int i = 1; i <= 6; ++i) {
    // The growing airborne time marks each fault, so the records show which one they hold.
    owner.elac.UpdateModes();  // airborne time i x 0.1 s
    owner.elac.LogFault();
  }
  // The index stops at 4, the last of the five records. The sixth fault therefore replaces the
  // fifth, and that record reads 0.6 s instead of 0.5 s.
  EXPECT_EQ(owner.elac.GetFaultIndex(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(owner.elac.GetFaultRecord(i).airborneTime, (i + 1) * kDt, 1e-9);
  EXPECT_NEAR(owner.elac.GetFaultRecord(4).airborneTime, 6 * kDt, 1e-9);
}

TEST(A320StabiliserTest, GroundTrimFollowsTheStabiliserAndBankSetsTheTrimFlags) {
  A320Owner owner;
  owner.SetOnGround(true);
  owner.SetRadioHeight(0.0);
  // Beyond the ground trim limit on purpose, so the output must be the limit 0.2 and not the
  // position.
  owner.record->StabiliserPosition = 0.5;
  owner.Tick(3);
  EXPECT_EQ(owner.controls.Stabiliser[0][0][1], 0.2) << "ground trim held to 0.2";
  EXPECT_EQ(owner.controls.TrimFlags[0], 0);
  // Signal 22 from the inertial reference carries the bank angle; one tick at 40 sets both trim
  // flags.
  owner.record.Publish(1, 22, 40.0, FccTestRecord::kIrLri);
  owner.Tick();
  EXPECT_EQ(owner.controls.TrimFlags[0], 1);
  EXPECT_EQ(owner.controls.TrimFlags[1], 1);
  // The freeze shows on the next stabiliser update, which writes 0 in place of the held trim.
  owner.elac.Freeze();
  EXPECT_TRUE(owner.elac.IsFrozen());
  owner.Tick();
  EXPECT_EQ(owner.controls.Stabiliser[0][0][1], 0.0);
}

TEST(A320InputsTest, MissingMachClearsAdrOnlyAbove101Knots) {
  A320Owner owner;
  owner.record.Invalidate(1, 43, FccTestRecord::kAdrLri);
  // The bus carries airspeed in m/s, so 100 knots go out as about 51.4. Below the limit a missing
  // Mach is accepted; at 102 knots it makes the air data invalid.
  owner.record.Publish(1, 44, 100.0 * 0.5144456333854638, FccTestRecord::kAdrLri);
  owner.record.Invalidate(1, 43, FccTestRecord::kAdrLri);
  owner.Tick();
  EXPECT_TRUE(owner.elac.Sensors().adrValid);
  owner.record.Publish(1, 44, 102.0 * 0.5144456333854638, FccTestRecord::kAdrLri);
  owner.record.Invalidate(1, 43, FccTestRecord::kAdrLri);
  owner.Tick();
  EXPECT_FALSE(owner.elac.Sensors().adrValid);
}

TEST(A320InputsTest, Below50FtNeedsAValidRadioHeight) {
  A320Owner owner;
  owner.SetRadioHeight(15.0);
  owner.Tick();
  EXPECT_TRUE(owner.elac.IsBelow50Ft());
  // With the height signal invalid the test must answer no, even though the last height was below
  // 50 ft.
  owner.record.Invalidate(1, 116, FccTestRecord::kRadioLri);
  owner.Tick();
  EXPECT_FALSE(owner.elac.IsBelow50Ft());
  EXPECT_FALSE(owner.elac.Sensors().radioAltimeterValid);
}

// left and right are the two flap signals; slat goes to both slat signals, 53 and 54.
struct FlapInputCase {
  const char* name;
  double left;
  double right;
  double slat;
  int configuration;
};

class A320FlapInputTest : public testing::TestWithParam<FlapInputCase> {};

TEST_P(A320FlapInputTest, ConfigurationFromTheRecordThresholds) {
  const FlapInputCase& c = GetParam();
  A320Owner owner;  // thresholds 10, 15, 20, 40
  owner.record.Publish(3, 51, c.left, FccTestRecord::kFlapLri);
  owner.record.Publish(3, 52, c.right, FccTestRecord::kFlapLri);
  owner.record.Publish(3, 53, c.slat, FccTestRecord::kFlapLri);
  owner.record.Publish(3, 54, c.slat, FccTestRecord::kFlapLri);
  owner.Tick(2);  // the flaps read the slats of the previous pass
  EXPECT_EQ(owner.elac.GetFlapConfiguration(), c.configuration);
  // The flap angle is the mean of both sides, so 10 and 20 count as 15.
  EXPECT_DOUBLE_EQ(owner.elac.GetFlapAngle(), (c.left + c.right) / 2);
}

// An angle equal to T2, T3 or T4 belongs to the higher configuration, so 15 gives 3. At exactly T1
// the slats decide: 0.1 gives 1 and 0.2 gives 2.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, A320FlapInputTest,
    testing::Values(FlapInputCase{"AtT1Slats0_1", 10, 10, 0.1, 1}, FlapInputCase{"AtT1Slats0_2", 10, 10, 0.2, 2},
                    FlapInputCase{"BetweenT1AndT2", 12, 12, 0, 2}, FlapInputCase{"AtT2", 15, 15, 0, 3},
                    FlapInputCase{"LeftAndRightMean15", 10, 20, 0, 3}, FlapInputCase{"AtT3", 20, 20, 0, 4},
                    FlapInputCase{"AtT4", 40, 40, 0, 5}),
    [](const testing::TestParamInfo<FlapInputCase>& info) { return std::string(info.param.name); });

TEST(A320InputsTest, OneFlapSignalMissingGivesConfiguration1) {
  A320Owner owner;
  owner.record.PublishFlaps(20.0, 20.0);
  owner.Tick(2);
  ASSERT_EQ(owner.elac.GetFlapConfiguration(), 4);
  // Losing one side is enough: the configuration drops to 1 in the same tick, while the angle is
  // held and no longer matches it.
  owner.record.Invalidate(3, 51, FccTestRecord::kFlapLri);
  owner.Tick();
  EXPECT_EQ(owner.elac.GetFlapConfiguration(), 1);
  EXPECT_TRUE(owner.elac.IsClean());
  EXPECT_EQ(owner.elac.GetFlapAngle(), 20.0) << "the flap angle keeps its previous value";
}

TEST(A320InputsTest, GearDiscreteFromLri28OrElseThePreviousExtension) {
  A320Owner owner;
  OVP0001_02_ArincBus& bus3 = owner.record.Bus(3);
  // The discrete is bit 3 of signal 56. While LRI 28 is active that bit alone decides; once it is
  // inactive the flap extension stands in.
  bus3.SetSource(56, 0, 28);
  bus3.SetLriActive(true, 28);
  bus3.SetDescrete(56, 3, true, 28, 0);
  owner.Tick();
  EXPECT_TRUE(owner.elac.GetGearDiscrete());
  bus3.SetDescrete(56, 3, false, 28, 0);
  owner.Tick();
  EXPECT_FALSE(owner.elac.GetGearDiscrete());
  bus3.SetLriActive(false, 28);
  owner.record.PublishFlaps(5.0, 0.0);  // flaps extended from this pass on
  owner.Tick();
  EXPECT_FALSE(owner.elac.GetGearDiscrete()) << "the extension of the previous pass";
  owner.Tick();
  EXPECT_TRUE(owner.elac.GetGearDiscrete());
}

TEST(A320InputsTest, HydraulicsNeedMoreThan100AndGoToTheRecordGreenBlueYellow) {
  A320Owner owner;
  // Exactly 100 is not enough and 100.5 is: the comparison is strict.
  owner.record->HydraulicPressureGreen = 100.0;
  owner.record->HydraulicPressureBlue = 100.5;
  owner.record->HydraulicPressureYellow = 0.0;
  owner.Tick();
  EXPECT_FALSE(owner.elac.HasGreen());
  EXPECT_TRUE(owner.elac.HasBlue());
  // The three letters stand for green, blue and yellow, a capital for a system with pressure and a
  // small letter for one without.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(owner.record->SdData.Pages + kSdHydraulicLetters), 3), "gBy");
}

TEST(A320InputsTest, BothSpeedTargetsUnavailableGive320Knots) {
  A320Owner owner;
  owner.record->PfdData0.MaximumSpeedInvalid = 1;
  owner.record->PfdData1.MaximumSpeedInvalid = 1;
  owner.Tick();
  // With both maximum speeds marked invalid the target falls back to 320 knots, about 164.6 m/s.
  EXPECT_NEAR(owner.elac.GetTargetSpeed(), 320 * 0.5144456333854638, 1e-9);
}

TEST(A320InputsTest, AirspeedRateRestartsTheFilterAt200ButKeepsThisTicksValue) {
  A320Owner owner;
  // Ten seconds at a steady 120 m/s settle the filter, so the rate below comes from the jump to
  // 2000 alone.
  owner.Tick(100);
  owner.record.Publish(1, 44, 2000.0, FccTestRecord::kAdrLri);
  owner.Tick();
  EXPECT_GT(owner.elac.GetAirspeedRate(), 200.0);
}

TEST(A320InputsTest, NothingIsReadOrWrittenBeforeTheComputerIsBound) {
  FccTestRecord record;
  record.PublishFlight(120.0, 300.0);
  A320FlightControls controls{};
  // A marker value: it must survive until the buses are bound, which shows that no stabiliser
  // update wrote to the controls.
  controls.Stabiliser[0][0][1] = 7.0;
  CElacSec elac;
  elac.SetTimeStep(kDt);
  elac.ReadArincInputs();
  elac.ResetLaws();
  elac.Freeze();
  elac.UpdateStabiliser(kDt);
  elac.Monitor();
  // 5 is the law before any reconfiguration has been worked out.
  EXPECT_EQ(elac.UpdateReconfiguration(), 5);
  // Freeze had no effect, because it was called before the computer was bound.
  EXPECT_FALSE(elac.IsFrozen());
  elac.Initialise(0, record.get(), &controls);  // a record but no buses yet
  elac.ReadArincInputs();
  elac.UpdateStabiliser(kDt);
  EXPECT_EQ(elac.Sensors().airspeed, 0.0);
  EXPECT_EQ(controls.Stabiliser[0][0][1], 7.0);
  // This call supplies the buses, and the next read gets the 120 m/s that was in the record all
  // along.
  elac.SetFlightControls(&controls);
  elac.ReadArincInputs();
  EXPECT_EQ(elac.Sensors().airspeed, 120.0);
}

TEST(A320ObjectTest, StatusWordsUnitAndDeflection) {
  CElacSec elac;
  elac.SetStatusA(0, true, true);
  EXPECT_EQ(elac.GetStatusA(0), 8) << "computer state 1";
  // The computer state enters the status word: both flags true gave 8 in state 1, and the call
  // below gives 7 with state 2 and the second flag false.
  elac.SetState(2);
  elac.SetStatusA(1, true, false);
  EXPECT_EQ(elac.GetStatusA(1), 7);
  elac.SetStatusB(0, false, true);
  EXPECT_EQ(elac.GetStatusB(0), 6);
  elac.SetStatusB(1, true, true);
  EXPECT_EQ(elac.GetStatusB(1), 5);
  elac.SetStatusB(2, false, false);  // no such word: nothing changes
  EXPECT_EQ(elac.GetStatusB(0), 6);
  EXPECT_EQ(elac.GetStatusB(1), 5);
  FccTestRecord record;
  // Unit 7 is out of range and becomes 1.
  elac.Initialise(7, record.get());
  EXPECT_EQ(elac.GetUnit(), 1);
  // A deflection is divided by the limit on its own side and keeps its sign: -15 against -15 gives
  // -1, and 15 against 30 gives 0.5.
  EXPECT_EQ(BaseFcc::NormaliseDeflection(30, -15, -15), -1.0);
  EXPECT_EQ(BaseFcc::NormaliseDeflection(30, -15, 15), 0.5);
  EXPECT_EQ(BaseFcc::NormaliseDeflection(30, -15, 0), 0.0);
  EXPECT_EQ(elac.GetComputerNumber(), 99);
  FccInputBlock block{};
  block.InputBlockFlag = 1;
  elac.SetInputBlock(block);
  EXPECT_FALSE(elac.IsInputFlagClear());
}
}  // namespace

namespace {
TEST(A320AlphaSpeedsTest, EffectiveFlapFromTheBusConfigurationAndTheAircraftFit) {
  A320Owner owner;
  owner.record.PublishFlaps(0.0, 18.0);  // slats only: configuration 2
  // Two ticks, because the flap configuration uses the slat position of the previous pass.
  owner.Tick(2);
  ASSERT_EQ(owner.elac.GetFlapConfiguration(), 2);
  // ComputeVlsFactor returns the effective flap angle; the factor itself is read with
  // GetVlsFactor.
  EXPECT_DOUBLE_EQ(owner.elac.ComputeVlsFactor(), 9.0);
  EXPECT_NEAR(owner.elac.GetVlsFactor(), 1.23, 1e-12);
  owner.record.PublishFlaps(45.0, 20.0);
  owner.Tick(2);
  ASSERT_EQ(owner.elac.GetFlapConfiguration(), 5);
  EXPECT_DOUBLE_EQ(owner.elac.ComputeVlsFactor(), 40.0);
  // The fit takes effect on the next call without a tick: the same 45 degree flap counts as 40 for
  // fit 10 and 25 for fit 11.
  owner.elac.SetAircraftFit(11);
  EXPECT_DOUBLE_EQ(owner.elac.ComputeVlsFactor(), 25.0);
}

TEST(A320AlphaSpeedsTest, NormalLawTickComputesVs1gAndTheAlphaProtectionIntegratorIsHeld) {
  A320Owner owner;  // fit 10: reference weight 75500 kg while the weight is unavailable
  owner.Tick();
  ASSERT_EQ(owner.elac.GetPitchLaw(), 2);
  // 0.55 of the way from 154 to 170 knots is 162.8 knots, about 83.75 m/s.
  const double vs = (154.0 + (170.0 - 154.0) * 0.55) * 0.5144456333854638;  // clean, 75.5 t
  // 0.13 - 0.00015 = 0.12985, so the expected reference speed is about 94.6 m/s.
  const double correction = 0.13 - 0.03 * 0.001 / 0.2;  // the record's Mach is 0, taken as 0.001
  EXPECT_NEAR(owner.elac.GetReferenceSpeed(), (1.0 + correction) * vs, 1e-9);
  owner.record->PfdData0.MaximumSpeed = 200.0f;  // 80 m/s above the airspeed: (200 - 120) x -1
  owner.Tick(100);  // the airspeed-rate washout settles
  // The command is called directly to run the integrator alone. The constant error of -80 drives
  // it down until it is held at the lower limit, -12.
  for (int i = 0; i < 2000; ++i) owner.elac.ComputeAlphaProtectionCommand();
  EXPECT_EQ(owner.elac.GetAlphaProtectionIntegrator(), -12.0);
  owner.record->PfdData0.MaximumSpeed = 0.0f;
  // The tick reads the new maximum speed. The error is now (0 - 120) * -1 = 120, which drives the
  // integrator to its upper limit, 35.
  owner.Tick();
  for (int i = 0; i < 2000; ++i) owner.elac.ComputeAlphaProtectionCommand();
  EXPECT_EQ(owner.elac.GetAlphaProtectionIntegrator(), 35.0);
  owner.elac.ClearAlphaProtection();
  EXPECT_EQ(owner.elac.GetAlphaProtectionIntegrator(), 0.0);
}

TEST(A320ModesTest, ResetPutsBothWeightSetsOnTheGroundOrInFlight) {
  A320Owner owner;
  owner.SetOnGround(false);
  // Reset chooses between ground and flight from the ground state of the last tick, so a tick must
  // come first.
  owner.Tick();
  owner.elac.Reset();
  EXPECT_EQ(owner.elac.ModeWeights(true).flight, 1.0);
  EXPECT_EQ(owner.elac.ModeWeights(false).flight, 1.0);
  EXPECT_EQ(owner.elac.ModeWeights(false).ground, 0.0);
  owner.SetOnGround(true);
  owner.Tick();
  owner.elac.Reset();
  EXPECT_EQ(owner.elac.ModeWeights(true).ground, 1.0);
  // The reset also clears the latched transition to flight, which would otherwise start moving
  // weight off the ground again.
  EXPECT_FALSE(owner.elac.ModeWeights(true).toFlight);
}
}  // namespace
