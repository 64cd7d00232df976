/*
 * Checks how the panel interface turns window values, knob positions and record words into FCU
 * targets, lights and display values. A value table runs the two static altitude functions, which
 * need no record. The other tests own one interface bound to the fixture's record: they write
 * panel inputs and record words, call Update through Tick, then read the results from the same
 * record. Managed modes, button edges and timed pulses carry over from one update to the next, so
 * the order of writes and ticks is part of each test.
 */
#include "systems/OVP0001_02_AfcsFgpInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/support/SystemsRecordFixture.h"

namespace {

// One table row: the inputs and the expected answer. The four numbers go to the classifier in this
// order, and the last three are also the only values that may come back as the target.
struct AltitudeCase {
  const char* name;
  double h, a, b, p;
  bool managed;
  int altitudeCase;  // -1: not classified
  // Expected source number. In the managed rows 1 goes with the first candidate, 2 with agreeing
  // candidates, 3 with all three agreeing, and 0 with the panel altitude alone.
  int32_t source;
  char target;  // 'A', 'B' or 'P'
};

class FgpAltitudeTable : public testing::TestWithParam<AltitudeCase> {};

TEST_P(FgpAltitudeTable, ChoosesCaseSourceAndTarget) {
  const AltitudeCase& c = GetParam();
  const double expected = c.target == 'A' ? c.a : c.target == 'B' ? c.b : c.p;
  if (!c.managed) {
    // Selected altitude: the panel altitude, whatever the candidates.
    EXPECT_EQ('P', c.target);
    EXPECT_EQ(0, c.source);
    return;
  }
  // The case number is the only link between the two steps: the classifier compares the altitudes,
  // and the chooser gets the resulting number with the three possible targets but not the first
  // value.
  const int altitudeCase = OVP0001_02_AfcsFgpInterface::ClassifyAltitudeCase(c.h, c.a, c.b, c.p);
  EXPECT_EQ(c.altitudeCase, altitudeCase);
  const auto choice = OVP0001_02_AfcsFgpInterface::ChooseAltitude(altitudeCase, c.a, c.b, c.p);
  EXPECT_EQ(c.source, choice.source);
  // Exact equality holds because the target must be one of the passed values, neither rounded nor
  // averaged.
  EXPECT_EQ(expected, choice.target);
}

// Two tolerances show in the rows. Within 50 of the first candidate counts as level: 2950 against
// 3000 gives case 0, 2949.9 gives case 5. Altitudes less than 10 apart agree: 3000 and 3009.9 give
// case 7, and the target is then the second value, 3009.9. A first candidate exactly 10 beyond the
// panel altitude is still accepted: from below, panel 2990 keeps 3000 as target (case 5), while
// 2989.9 falls back to the panel (case 9). From above, 3010 and 3010.1 split the same way into
// cases 10 and 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, FgpAltitudeTable,
    testing::Values(
        AltitudeCase{"Selected", 2000, 3000, 3000, 4000, false, -1, 0, 'P'},
        AltitudeCase{"LevelAllAgree", 3000, 3000, 3000, 3000, true, 3, 3, 'P'},
        AltitudeCase{"LevelCandidatesAgree", 3000, 3000, 3000, 4000, true, 1, 2, 'B'},
        AltitudeCase{"LevelFirstIsPanel", 3000, 3000, 5000, 3000, true, 4, 1, 'A'},
        AltitudeCase{"LevelAllDiffer", 3000, 3000, 5000, 4000, true, 0, 1, 'A'},
        AltitudeCase{"FiftyBelowIsLevel", 2950, 3000, 5000, 4000, true, 0, 1, 'A'},
        AltitudeCase{"JustMoreThanFiftyBelow", 2949.9, 3000, 5000, 4000, true, 5, 1, 'A'},
        AltitudeCase{"FiftyAboveIsLevel", 3050, 3000, 5000, 4000, true, 0, 1, 'A'},
        AltitudeCase{"BelowAllAgree", 2000, 3000, 3000, 3000, true, 8, 3, 'P'},
        AltitudeCase{"BelowCandidatesAgreeUnderPanel", 2000, 3000, 3000, 4000, true, 7, 2, 'B'},
        AltitudeCase{"BelowCandidatesAgreeAbovePanel", 2000, 3000, 3000, 2000, true, 9, 0, 'P'},
        AltitudeCase{"BelowCandidatesWithinTen", 2000, 3000, 3009.9, 4000, true, 7, 2, 'B'},
        AltitudeCase{"BelowFirstWithinTenOfPanel", 2000, 3000, 5000, 3009.9, true, 6, 1, 'A'},
        AltitudeCase{"BelowFirstTenAbovePanelIsNotAbove", 2000, 3000, 5000, 2990, true, 5, 1, 'A'},
        AltitudeCase{"BelowFirstMoreThanTenAbovePanel", 2000, 3000, 5000, 2989.9, true, 9, 0, 'P'},
        AltitudeCase{"AboveAllAgree", 4000, 3000, 3000, 3000, true, 14, 3, 'P'},
        AltitudeCase{"AboveCandidatesAgreeOverPanel", 4000, 3000, 3000, 2000, true, 11, 2, 'A'},
        AltitudeCase{"AboveCandidatesAgreeUnderPanel", 4000, 3000, 3000, 3500, true, 12, 0, 'P'},
        AltitudeCase{"AboveFirstIsPanel", 4000, 3000, 5000, 3000, true, 13, 1, 'A'},
        AltitudeCase{"AboveFirstOverPanel", 4000, 3000, 5000, 2000, true, 10, 1, 'A'},
        AltitudeCase{"AboveFirstTenUnderPanelIsNotUnder", 4000, 3000, 5000, 3010, true, 10, 1, 'A'},
        AltitudeCase{"AboveFirstMoreThanTenUnderPanel", 4000, 3000, 5000, 3010.1, true, 12, 0, 'P'}),
    [](const auto& info) { return std::string(info.param.name); });

class FgpInterfaceTest : public SystemsRecordTest {
 protected:
  // The base class is constructed first, so record_ is already there to be handed over. The
  // interface and the tests then work on the same record.
  FgpInterfaceTest() { fgp_ = std::make_unique<OVP0001_02_AfcsFgpInterface>(record_.get()); }
  void Tick(int n = 1) {
    // Each update is 0.1 s, so ten ticks make one second. The pulse and crossing tests count on
    // this.
    for (int i = 0; i < n; ++i) fgp_->Update(0.1);
  }
  // Returns a reference into the record, so a write takes effect at the next Tick and stays until
  // it is changed.
  FgpInputBlock& In() { return record_->FgpInput; }
  FgpOutputBlock& Out() { return record_->FgpOutputs; }
  std::unique_ptr<OVP0001_02_AfcsFgpInterface> fgp_;
};

// Calibrated airspeed of a Mach number at ISA sea level, in knots.
double SeaLevelCasKnots(double mach) { return mach * std::sqrt(1.4 * 287.05287 * 288.15) * 1.94384; }

// The value 400 is the last one read as knots; 401 is read as thousandths of Mach, 0.401, which is
// about 265.25 kt at sea level. The display shows the window number unchanged in both ranges.
TEST_F(FgpInterfaceTest, SpeedWindowUpTo400IsKnotsAboveItMach) {
  In().SpeedWindow = 400;
  In().InputBytes[0] = 1;
  In().WindowValue22 = -35;
  Tick();
  EXPECT_EQ(400.0, record_->FcuSpeed);
  EXPECT_EQ(0.0, record_->FcuMachTarget);
  EXPECT_EQ(400, Out().SpeedDisplay);
  EXPECT_EQ(0, Out().Unpowered);
  // The window is also kept as two bytes, low byte first: 400 is stored as 144 and 1, and 144 + 1
  // * 256 gives 400 again.
  EXPECT_EQ(In().SpeedWindow, record_->FcuPanelInput[16] | record_->FcuPanelInput[17] << 8);
  EXPECT_DOUBLE_EQ(-3.5, record_->FcuWindowValue22Scaled);
  In().SpeedWindow = 401;
  Tick();
  EXPECT_DOUBLE_EQ(0.401, record_->FcuMachTarget);
  EXPECT_NEAR(SeaLevelCasKnots(0.401), record_->FcuSpeed, 0.05);
  EXPECT_EQ(401, Out().SpeedDisplay);
  // A window of 9 gives a speed of zero, not 9 kt.
  In().SpeedWindow = 9;
  Tick();
  EXPECT_EQ(0.0, record_->FcuSpeed);
}

// ManagedMach is in thousandths. At 390 the managed speed of 130 m/s is used, about 252.7 kt; at
// 400 Mach 0.400 takes over, about 264.6 kt. The limit differs from the panel window, where 400
// itself still means knots.
TEST_F(FgpInterfaceTest, ManagedSpeedTakesMachFromPointFourOn) {
  In().SpeedKnob = 1;
  record_->ManagedSpeed = 130;  // m/s
  record_->ManagedMach = 390;
  Tick();
  EXPECT_EQ(1, record_->FcuManagedSpeed);
  EXPECT_EQ(1, Out().ManagedSpeedIndication);
  EXPECT_DOUBLE_EQ(130 * 1.94384, record_->FcuSpeed);
  EXPECT_EQ(0, fgp_->GetMachFlag());
  record_->ManagedMach = 400;
  Tick();
  EXPECT_EQ(1, fgp_->GetMachFlag());
  EXPECT_NEAR(SeaLevelCasKnots(0.4), record_->FcuSpeed, 0.05);
  // Both managed values out of use: back to selected.
  record_->ManagedSpeed = 5;
  record_->ManagedMach = 300;
  Tick();
  // The knob input is still 1 here, so a push does not hold managed speed when neither managed
  // value can be used.
  EXPECT_EQ(0, record_->FcuManagedSpeed);
  EXPECT_FALSE(fgp_->IsManagedSpeed());
}

TEST_F(FgpInterfaceTest, ManagedSpeedEndsWhenItsSourcesFallOrTheKnobIsPulled) {
  record_->ManagedSpeed = 130;
  record_->ManagedSpeedCancel1 = 1;
  In().SpeedKnob = 1;
  Tick(2);
  // Released before the cancel word falls, so the next tick sees ManagedSpeedCancel1 go from 1 to
  // 0 without a push that could ask for managed speed again.
  In().SpeedKnob = 0;
  ASSERT_TRUE(fgp_->IsManagedSpeed());
  record_->ManagedSpeedCancel1 = 0;
  Tick();
  EXPECT_FALSE(fgp_->IsManagedSpeed());
  In().SpeedKnob = 1;
  Tick();
  In().SpeedKnob = 2;
  Tick();
  EXPECT_FALSE(fgp_->IsManagedSpeed());
}

// The window and the candidates are in hundreds of feet, the target in metres. Window 100 gives
// 10,000 ft or 3048 m; candidate 80 gives 80 * 30.48 = 2438.4 m. The copy in FcuCandidateAltitude
// keeps the unscaled 80.
TEST_F(FgpInterfaceTest, AltitudeTargetFromTheRecord) {
  In().AltitudeWindow = 100;  // 10,000 ft
  record_->CandidateAltitude1 = 80;
  record_->CandidateAltitude2 = 120;
  record_->GuidanceAltitude = 1000.0;
  Tick();
  EXPECT_EQ(0, record_->FcuAltitudeTargetSource);
  EXPECT_DOUBLE_EQ(10000 * 0.3048, record_->FcuAltitudeTarget);
  EXPECT_EQ(80.0, record_->FcuCandidateAltitude[0]);
  In().AltitudeKnob = 1;  // pushed: managed
  record_->AltitudeCaseEnable = 1;
  Tick();
  EXPECT_EQ(1, record_->FcuManagedAltitude);
  // All three altitudes differ and the first candidate, 8,000 ft, lies below the panel's 10,000 ft
  // while the aircraft is lower still. That is case 5, which takes the first candidate.
  EXPECT_EQ(5, fgp_->GetAltitudeCase());
  EXPECT_EQ(1, record_->FcuAltitudeTargetSource);
  EXPECT_DOUBLE_EQ(80 * 30.48, record_->FcuAltitudeTarget);
  In().AltitudeKnob = 2;  // pulled: the panel altitude again
  Tick();
  EXPECT_EQ(0, record_->FcuAltitudeTargetSource);
  EXPECT_DOUBLE_EQ(10000 * 0.3048, record_->FcuAltitudeTarget);
  // Leaving mode 12 ends the managed altitude too.
  In().AltitudeKnob = 1;
  record_->PitchMode = 12;
  Tick();
  // The knob goes back to 0 in the same tick as the mode change, so neither a push nor a pull
  // explains the result.
  In().AltitudeKnob = 0;
  record_->PitchMode = 3;
  Tick();
  EXPECT_FALSE(fgp_->IsManagedAltitude());
}

TEST_F(FgpInterfaceTest, LampTestLightsEveryListedLight) {
  record_->LampTest = 1;
  Tick();
  // The index is streamed into the message because the six checks share one line.
  for (int i : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(1, Out().CopiedLights[i]) << i;
  for (uint8_t light : Out().ModeLights) EXPECT_EQ(1, light);
  EXPECT_EQ(1, Out().LampTest);
  record_->LampTest = 0;
  Tick();
  EXPECT_EQ(0, Out().LampTest);
  EXPECT_EQ(0, Out().ModeLights[1]);
}

TEST_F(FgpInterfaceTest, ModeLightsFollowTheModeWords) {
  record_->GuidanceModeWord3 = 7;
  Tick();
  EXPECT_EQ(1, Out().ModeLights[0]);
  record_->PitchMode = 13;  // +44 takes precedence over +43
  Tick();
  EXPECT_EQ(1, Out().ModeLights[1]);
  // GuidanceModeWord3 is still 7, so this light goes dark through the precedence of pitch mode 13
  // and not because its own condition ended.
  EXPECT_EQ(0, Out().ModeLights[0]);
  record_->PitchMode = 11;
  Tick();
  EXPECT_EQ(1, Out().ModeLights[2]);
  record_->PitchMode = 0;
  record_->GuidanceModeWord1 = 12;  // on the ground
  Tick(2);
  EXPECT_EQ(1, Out().ModeLight49);
}

TEST_F(FgpInterfaceTest, HeldToggleFlipsOnce) {
  In().ToggleButton = 1;
  // Ten is an even number on purpose of the check: a flip on every tick would end at 0 again and
  // fail.
  Tick(10);
  EXPECT_EQ(1, record_->FcuToggle);
  In().ToggleButton = 0;
  // A tick with the button up is needed, as only a new press after a release flips the toggle back
  // from 1 to 0.
  Tick();
  In().ToggleButton = 1;
  Tick();
  EXPECT_EQ(0, record_->FcuToggle);
}

TEST_F(FgpInterfaceTest, WarningPulseLastsTenTicksInFlight) {
  SetOnGround(false);
  // One tick with the light off lets the next one see it come on.
  Tick();
  record_->EfisLights[1][11] = 1;
  int pulses = 0;
  for (int i = 0; i < 30; ++i) {
    Tick();
    // The pulse is 0 or 1, so the sum is the number of ticks it was on: 10 of 30, or one second,
    // although the light itself stays on.
    pulses += record_->FcuWarningPulse;
  }
  EXPECT_EQ(10, pulses);
  SetOnGround(true);
  // The light is taken down for one tick so that the ground case also gets a fresh rise. The pulse
  // from the flight part has run out by then.
  record_->EfisLights[1][11] = 0;
  Tick();
  record_->EfisLights[1][11] = 1;
  Tick();
  EXPECT_EQ(0, record_->FcuWarningPulse);
}

TEST_F(FgpInterfaceTest, CrossingIndicationShowsForOneSecond) {
  SetOnGround(false);
  In().AltitudeWindow = 350;
  // 8229.6 m is 27,000 ft. No tick runs below that level first: the first update already finds the
  // aircraft 100 m above it, with 35,000 ft selected.
  record_->AircraftAirData[13] = 8229.6 + 100.0;  // climbing through FL270
  int shown = 0;
  for (int i = 0; i < 30; ++i) {
    Tick();
    shown += Out().CrossingIndications[1];
  }
  EXPECT_EQ(10, shown);  // selected speed: window 1 while climbing past FL270
  EXPECT_EQ(0, Out().CrossingIndications[0]);
}

TEST_F(FgpInterfaceTest, UnpoweredPanelIsDarkAndDropsManagedSpeed) {
  In().SpeedKnob = 1;
  In().AltitudeKnob = 1;
  record_->ManagedSpeed = 130;
  record_->GuidanceEngage[0] = 1;
  Tick();
  // Both knobs are released before the power goes, so what remains afterwards is the stored state:
  // managed speed is dropped, managed altitude is kept.
  In().SpeedKnob = In().AltitudeKnob = 0;
  record_->ElectricalBuses[2].Powered = 0;
  record_->ElectricalBuses[3].Powered = 0;
  Tick();
  EXPECT_EQ(1, Out().Unpowered);
  EXPECT_EQ(0, Out().CopiedLights[1]);
  EXPECT_FALSE(fgp_->IsManagedSpeed());
  EXPECT_TRUE(fgp_->IsManagedAltitude());
}

TEST_F(FgpInterfaceTest, SpeedLimitsAndNarrowBodyBlocks) {
  record_->PfdData0.MaximumSpeed = 100.0f;
  record_->PfdData0.SpeedTarget = 150.0f;
  fgp_->UpdateSpeedLimits();
  // 100 m/s is 194.384 kt, shown as the whole number 194. The second value stays at 100 on the
  // ground, although a target of 150 m/s would be about 291 kt.
  EXPECT_EQ(194, Out().SpeedValues[0]);
  EXPECT_EQ(100, Out().SpeedValues[1]);  // on the ground
  EXPECT_NEAR(SeaLevelCasKnots(100.0 / 340.294), fgp_->TasToCasKnots(100.0), 0.05);

  // Binding with 13 moves the same object to the narrow-body blocks. Buses 2 and 3 are then
  // switched off, so only narrow-body bus 6 can account for the powered display, and the other
  // output block must stay untouched.
  fgp_->BindPanelBlocks(13);
  record_->ElectricalBuses[2].Powered = record_->ElectricalBuses[3].Powered = 0;
  record_->NarrowBodyElectricalBuses[6].Powered = 1;
  record_->NarrowBodyFgpInput.SpeedWindow = 250;
  Tick();
  EXPECT_EQ(250, record_->NarrowBodyFgpOutputs.SpeedDisplay);
  EXPECT_EQ(0, record_->NarrowBodyFgpOutputs.Unpowered);
  EXPECT_EQ(0, Out().SpeedDisplay);
}

}  // namespace
