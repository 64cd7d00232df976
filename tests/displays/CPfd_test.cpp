/*
 * Exercises the primary flight display by putting air data, inertial, radio and panel values into
 * the systems record, stepping the display by 0.03 s and reading PfdData0. PfdTest starts airborne
 * at 3000 m, and its helpers hide the bus addressing and the unit conversions. Speeds and heights
 * are in m/s and metres in the record, and tests convert them to knots and feet where limits are
 * stated. Some outputs use values from the tick before, so those tests run two ticks before
 * checking. Parameterized suites cover limits and status codes, and the narrow-body layout follows
 * on the same fixture.
 */
#include "displays/CPfd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "lib/Units.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
constexpr int kAirData1 = 1;
constexpr int kInertial1 = 4;
constexpr int kRadioAltimeter = 58;
constexpr double kKt = units::kMetresPerSecondPerKnot;
constexpr double kFt = units::kMetresPerFoot;

// The calibrated airspeed of a Mach number at an ISA altitude below 11 km,
// from the atmosphere's defining constants.
double IsaMachToCas(double mach, double altitude) {
  // Valid below 11 km, where temperature falls by 6.5 K per km: 10668 m gives 218.8 K. The
  // pressure then follows from the temperature ratio.
  const double t = 288.15 - 0.0065 * altitude;
  const double p = 101325.0 * std::pow(t / 288.15, 9.80665 / (287.05287 * 0.0065));
  // The impact pressure at altitude is turned back into a speed using sea-level pressure and sound
  // speed, which is what calibrated airspeed means. Both formulas hold for subsonic flow.
  const double qc = p * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
  const double a0 = std::sqrt(1.4 * 287.05287 * 288.15);
  return a0 * std::sqrt(5.0 * (std::pow(qc / 101325.0 + 1.0, 2.0 / 7.0) - 1.0));
}

class PfdTest : public SystemsRecordTest {
 protected:
  // Airborne at 3000 m with a valid altitude is the base case: the VMO limit applies there and the
  // take-off speeds are off. Tests that need the ground or another height override this.
  PfdTest() : pfd_(0, record_.get()) {
    SetOnGround(false);
    SetAirData(kAirData1, 40, 3000.0);
  }
  // The bus slot is derived from the source number, so air data unit 1 writes slot 0 and unit 2
  // slot 1.
  void SetAirData(int lri, int signal, double value, bool valid = true) {
    SetBusDouble(1, signal, value, lri, lri - kAirData1, valid);
  }
  void SetInertial(int signal, double value, bool valid = true) {
    SetBusDouble(1, signal, value, kInertial1, 0, valid);
  }
  void SetRadioAltitude(double feet) { SetBusDouble(1, 116, feet * kFt, kRadioAltimeter); }
  // Changes the baro setting alone and keeps the block's mode, range and buttons.
  void SetBaroPanel(float value) {
    EfisControlBlock block;
    std::memcpy(&block, record_->EfisControl[0], sizeof block);
    block.BaroReference = value;
    std::memcpy(record_->EfisControl[0], &block, sizeof block);
  }
  // The step length matters to the speed trend, whose test counts elapsed time in ticks of 0.03 s.
  void Tick() { pfd_.Update(0.03); }
  const PfdData& Data() const { return record_->PfdData0; }

  CPfd pfd_;
};

// The drift is the track less the heading of the tick before, the short way
// round: across north and across 180 degrees it stays a few degrees.
TEST_F(PfdTest, DriftIsTheShortAngleFromHeadingToTrack) {
  const struct {
    double heading, track, drift;
  } cases[] = {{179.0, 181.0, 2.0}, {181.0, 179.0, -2.0}, {359.0, 1.0, 2.0}, {1.0, 359.0, -2.0}, {90.0, 95.0, 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    SetInertial(20, c.heading);
    SetInertial(29, c.track);
    // The first tick stores the new heading and the second one uses it; after a single tick the
    // drift would still be taken from the previous case's heading. For heading 359 and track 1 the
    // plain difference is -358, which wraps to 2.
    Tick();
    Tick();
    EXPECT_NEAR(Data().Drift, c.drift, 1e-4);
  }
}

TEST_F(PfdTest, MaximumSpeedIsTheCasAtMmoOrVmoWhicheverIsLower) {
  // The lower of two limits wins. At 10668 m, M0.86 corresponds to 294.8 kt, below the VMO of 330;
  // at 7620 m the same Mach number lies above 330 kt, so VMO applies.
  SetAirData(kAirData1, 40, 10668.0);  // FL350
  Tick();
  const double casAtMmo = IsaMachToCas(0.86, 10668.0);
  EXPECT_NEAR(casAtMmo / kKt, 294.8, 0.1);
  EXPECT_NEAR(Data().MaximumSpeed, casAtMmo, 0.05);
  EXPECT_EQ(Data().MaximumSpeedInvalid, 0);
  SetAirData(kAirData1, 40, 7620.0);  // FL250: M0.86 would be faster than VMO
  Tick();
  EXPECT_GT(IsaMachToCas(0.86, 7620.0), 330.0 * kKt);
  EXPECT_NEAR(Data().MaximumSpeed, 330.0 * kKt, 1e-3);
}

// The flap and slat angles are in degrees and the expected limit in knots. gearPosition is an
// index into the gear discretes, and -1 leaves them untouched.
struct LimitCase {
  const char* name;
  double flaps;
  double slats;
  int gearPosition;  // -1 none
  double knots;
};

class PfdLimitTest : public PfdTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(PfdLimitTest, FlapsSlatsAndGearLimitTheMaximumSpeed) {
  const LimitCase& c = GetParam();
  SetBusDouble(3, 51, c.flaps, 30);
  // The second flap signal comes from another source and sits 0.1 degree below the first, so the
  // expected limits hold with a small disagreement between the two.
  SetBusDouble(3, 52, c.flaps - 0.1, 31);
  SetBusDouble(3, 53, c.slats, 30);
  if (c.gearPosition >= 0) SetBusSlot(3, 56, 0, 20).Value.Discretes[c.gearPosition] = 1;
  Tick();
  EXPECT_NEAR(Data().MaximumSpeed / kKt, c.knots, 0.01);
}

// With flaps out their limit replaces the slat limit, even when it is higher: slats alone give 241
// kt, while 17 degrees of flap with the same slats gives 242.5. The gear limit of 250 kt is
// combined by taking the lower, so flaps 32 with gear stays at 182.5. Discrete 1 does not count as
// gear down.
INSTANTIATE_TEST_SUITE_P(
    Limits, PfdLimitTest,
    testing::Values(LimitCase{"Clean", 0.0, 0.0, -1, 330.0}, LimitCase{"SlatsOnly", 0.1, 20.0, -1, 241.0},
                    LimitCase{"Flaps17", 17.0, 20.0, -1, 242.5}, LimitCase{"Flaps22", 22.0, 20.0, -1, 198.5},
                    LimitCase{"Flaps24", 24.0, 20.0, -1, 193.5}, LimitCase{"Flaps32", 32.0, 20.0, -1, 182.5},
                    LimitCase{"GearDown", 0.0, 0.0, 0, 250.0}, LimitCase{"GearPosition2", 0.0, 0.0, 2, 250.0},
                    LimitCase{"GearPosition3", 0.0, 0.0, 3, 250.0}, LimitCase{"GearPosition1Ignored", 0.0, 0.0, 1, 330.0},
                    LimitCase{"GearWithFlaps32", 32.0, 20.0, 0, 182.5}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

struct MachCase {
  const char* name;
  float mach;
  bool valid;
  int32_t status;
};

class PfdMachTest : public PfdTest, public testing::WithParamInterface<MachCase> {};

// Status 0 is normal, 1 covers both a low and an invalid Mach number, 2 is exactly at MMO and 3
// above it.
TEST_P(PfdMachTest, MachStatusAgainstTheLowLimitAndMmo) {
  SetAirData(kAirData1, 43, GetParam().mach, GetParam().valid);
  Tick();
  EXPECT_EQ(Data().MachStatus, GetParam().status);
}

// The Mach values are floats. AtMmo therefore reaches the bus as 0.86f widened to double, which
// differs slightly from the double 0.86, and must still count as equal to the limit.
INSTANTIATE_TEST_SUITE_P(Mach, PfdMachTest,
                         testing::Values(MachCase{"Low", 0.40f, true, 1}, MachCase{"Normal", 0.85f, true, 0},
                                         MachCase{"AtMmo", 0.86f, true, 2}, MachCase{"Above", 0.87f, true, 3},
                                         MachCase{"Invalid", 0.80f, false, 1}),
                         [](const testing::TestParamInfo<MachCase>& info) { return std::string(info.param.name); });

struct VsCase {
  const char* name;
  double feetPerMinute;
  double radioFeet;
  bool backup;
  int32_t status;
};

class PfdVerticalSpeedTest : public PfdTest, public testing::WithParamInterface<VsCase> {};

// Statuses 0 and 2 are normal and excessive from the inertial source, 4 and 3 the same from air
// data. Sinking at 1500 ft/min is excessive at 800 ft but not at 1500 ft, where 2000 is; at 3000
// ft a climb of 5900 passes and 6000 does not.
TEST_P(PfdVerticalSpeedTest, StatusByHeightAndSource) {
  const VsCase& c = GetParam();
  SetRadioAltitude(c.radioFeet);
  // Feet per minute to m/s: -1500 becomes -7.62.
  const double v = c.feetPerMinute * kFt / 60.0;
  // Both sources carry the same value, so a backup case differs in validity alone: the inertial
  // signal is flagged invalid and the air data one has to take over.
  SetInertial(19, v, !c.backup);
  SetAirData(kAirData1, 47, v);
  Tick();
  Tick();  // the limits use the radio altitude read on the tick before
  EXPECT_NEAR(Data().VerticalSpeed, v, 1e-4);
  EXPECT_EQ(Data().VerticalSpeedStatus, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    VerticalSpeed, PfdVerticalSpeedTest,
    testing::Values(VsCase{"SinkAt800ft", -1500.0, 800.0, false, 2}, VsCase{"SinkAt1500ft", -1500.0, 1500.0, false, 0},
                    VsCase{"FastSinkAt1500ft", -2000.0, 1500.0, false, 2},
                    VsCase{"ClimbHigh", 5900.0, 3000.0, false, 0}, VsCase{"FastClimbHigh", 6000.0, 3000.0, false, 2},
                    VsCase{"BackupNormal", -1500.0, 1500.0, true, 4}, VsCase{"BackupSink", -1500.0, 800.0, true, 3}),
    [](const testing::TestParamInfo<VsCase>& info) { return std::string(info.param.name); });

TEST_F(PfdTest, VerticalSpeedKeepsItsValueWhenBothSourcesFail) {
  SetInertial(19, 5.0);
  Tick();
  // The 9.0 is sent invalid on both sources, so the output holds the last good 5.0 and reports
  // status 1.
  SetInertial(19, 9.0, false);
  SetAirData(kAirData1, 47, 9.0, false);
  Tick();
  EXPECT_EQ(Data().VerticalSpeedStatus, 1);
  EXPECT_FLOAT_EQ(Data().VerticalSpeed, 5.0f);
}

TEST_F(PfdTest, RadioAltitudeShowsOnlyBelow2500ftFromAnActiveAltimeter) {
  SetRadioAltitude(2000.0);
  Tick();
  EXPECT_EQ(Data().RadioAltitudeInvalid, 0);
  SetRadioAltitude(2600.0);
  Tick();
  EXPECT_EQ(Data().RadioAltitudeInvalid, 1);
  // An invalid altimeter publishes 862 m instead of the received 100. That is about 2828 ft, above
  // the 2500 ft display limit, so the invalid flag stays set.
  SetBusDouble(1, 116, 100.0, kRadioAltimeter, 0, false);
  Tick();
  EXPECT_FLOAT_EQ(Data().RadioAltitude, 862.0f);
  EXPECT_EQ(Data().RadioAltitudeInvalid, 1);
}

struct BaroCase {
  const char* name;
  double setting;
  bool valid;
  float panel;
  const char* text;
};

class PfdBaroTest : public PfdTest, public testing::WithParamInterface<BaroCase> {};

TEST_P(PfdBaroTest, BaroText) {
  SetAirData(kAirData1, 42, GetParam().setting, GetParam().valid);
  SetBaroPanel(GetParam().panel);
  Tick();
  EXPECT_EQ(generic_sim::RecordText(Data().BaroText), GetParam().text);
}

// An hPa setting is padded to four characters and not rounded up: 998.7 with the panel at 998
// gives a leading space and 998. A panel value of 2992 switches the text to inches although the
// air data setting is 1013.2, and an invalid setting overrides the panel with xxxx.
INSTANTIATE_TEST_SUITE_P(Baro, PfdBaroTest,
                         testing::Values(BaroCase{"Invalid", 1013.0, false, 1013.0f, "xxxx"},
                                         BaroCase{"Standard", 1013.25, true, 1013.25f, "Std"},
                                         BaroCase{"Hectopascals", 1013.0, true, 1013.0f, "1013"},
                                         BaroCase{"LowSetting", 998.7, true, 998.0f, " 998"},
                                         BaroCase{"InchesOfMercury", 1013.2, true, 2992.0f, "2992"}),
                         [](const testing::TestParamInfo<BaroCase>& info) { return std::string(info.param.name); });

// A speed of -1 means that nothing is shown. CONF 1 publishes the slat retraction speed alone;
// setting the CONF 2 byte adds the flap retraction speed, although the CONF 1 byte is still set.
// The next flap limit moves along the flap table, from 242.5 kt at 17 degrees to 188.5 kt at 26.
TEST_F(PfdTest, ConfigurationSpeedsAt200TonnesFromTheWideBodyTables) {
  record_->GrossWeight = 200000.0;
  record_->ConfigurationBytes[1] = 1;  // CONF 1: the slat retraction speed
  Tick();
  EXPECT_NEAR(Data().Config1Speed / kKt, 205.0, 0.01);
  EXPECT_FLOAT_EQ(Data().VrOrConfigSpeed, -1.0f);
  EXPECT_NEAR(Data().NextFlapLimitSpeed / kKt, 242.5, 0.01);  // at 17 degrees

  record_->ConfigurationBytes[2] = 1;  // CONF 2: the flap retraction speed
  Tick();
  EXPECT_NEAR(Data().VrOrConfigSpeed / kKt, 165.0, 0.01);
  EXPECT_NEAR(Data().NextFlapLimitSpeed / kKt, 188.5, 0.01);  // at 26 degrees
  // An A330 at 200 t retracts its flaps near 165 kt and its slats near 205 kt.
  EXPECT_GT(Data().Config1Speed, Data().VrOrConfigSpeed);

  // At 16000 ft no further flap extension is offered, so the next flap limit disappears while the
  // configuration bytes are unchanged.
  SetAirData(kAirData1, 40, 16000.0 * kFt);
  Tick();
  EXPECT_FLOAT_EQ(Data().NextFlapLimitSpeed, -1.0f);
}

TEST_F(PfdTest, OnTheGroundTheTakeOffSpeedsShow) {
  SetOnGround(true);
  const double v1 = 140.0 * kKt;
  const double vr = 145.0 * kKt;
  // V1 and VR are addressed by byte offset within the record, so they are copied as raw bytes
  // instead of being assigned through a field.
  std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + generic_sim::kTakeOffV1, &v1, sizeof v1);
  std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + generic_sim::kTakeOffVr, &vr, sizeof vr);
  Tick();
  EXPECT_EQ(Data().AircraftPowered, 1);
  EXPECT_FLOAT_EQ(Data().V1OrGreenDot, static_cast<float>(v1));
  EXPECT_FLOAT_EQ(Data().VrOrConfigSpeed, static_cast<float>(vr));
  // The same output fields change meaning in the air: V1OrGreenDot then carries the green dot
  // speed, which needs the slats in. A slat target of 20 therefore gives -1, although V1 is still
  // in the record.
  SetOnGround(false);
  record_->SlatTarget = 20.0f;
  Tick();
  EXPECT_FLOAT_EQ(Data().V1OrGreenDot, -1.0f);  // no green dot with slats out
}

TEST_F(PfdTest, SpeedTrendShowsTenSecondsOfAcceleration) {
  double cas = 150.0 * kKt;
  SetAirData(kAirData1, 44, cas);
  // 400 ticks are 12 s, which lets the start-up jump from zero to 150 kt fade out of the trend
  // before steadiness is judged.
  for (int n = 0; n < 400; ++n) Tick();
  EXPECT_EQ(Data().SpeedTrendInvalid, 1);  // steady speed
  const double acceleration = 1.0 * kKt;   // per second
  // Another 12 s at 1 kt per second take the speed from 150 to 162 kt. SpeedTrend is the speed
  // expected ten seconds ahead and not a difference, so the airspeed is subtracted to leave about
  // 10 kt.
  for (int n = 0; n < 400; ++n) {
    cas += acceleration * 0.03;
    SetAirData(kAirData1, 44, cas);
    Tick();
  }
  EXPECT_EQ(Data().SpeedTrendInvalid, 0);
  // The washout settles one step (3 %) short of the rate at 0.03 s steps.
  EXPECT_NEAR(Data().SpeedTrend - Data().Airspeed, 10.0 * acceleration, 0.35 * kKt);
}

TEST_F(PfdTest, SidesDisagreeingInPitchOrRollShowStatusTwo) {
  CPfd other(1, record_.get());
  other.SetSourceSelection(1, 1);
  SetInertial(21, 5.0);
  SetBusDouble(1, 21, 8.0, kInertial1 + 1, 1);
  SetInertial(22, 0.0);
  SetBusDouble(1, 22, 0.0, kInertial1 + 1, 1);
  // Side 1 is updated before side 0 so that its attitude is current when the two are compared.
  // Pitches of 5 and 8 degrees disagree and 5 and 6 do not. A lost pitch signal on this side gives
  // 4 instead of a comparison result.
  other.Update(0.03);
  Tick();
  EXPECT_EQ(Data().PitchStatus, 2);
  SetBusDouble(1, 21, 6.0, kInertial1 + 1, 1);
  other.Update(0.03);
  Tick();
  EXPECT_EQ(Data().PitchStatus, 0);
  SetInertial(21, 5.0, false);
  Tick();
  EXPECT_EQ(Data().PitchStatus, 4);
}

TEST_F(PfdTest, FlightDirectorBarsByTheirFlags) {
  // The block begins with two doubles, pitch then roll, in bytes 0 to 15, and the flags follow.
  // Byte 16 must be set for the bars to show: byte 17 alone leaves roll at 90. Setting byte 19
  // hides the roll bar again. A hidden pitch bar reads 99 and a hidden roll bar 90.
  uint8_t* block = record_->GuidanceSideBlocks[0];
  const double bars[2] = {3.5, -12.0};
  std::memcpy(block, bars, sizeof bars);
  Tick();
  EXPECT_FLOAT_EQ(Data().FdPitchBar, 99.0f);
  block[17] = 1;
  Tick();
  EXPECT_FLOAT_EQ(Data().FdRollBar, 90.0f);
  block[16] = 1;
  Tick();
  EXPECT_FLOAT_EQ(Data().FdPitchBar, 3.5f);
  EXPECT_FLOAT_EQ(Data().FdRollBar, -12.0f);
  block[19] = 1;
  Tick();
  EXPECT_FLOAT_EQ(Data().FdRollBar, 90.0f);
}

// Localizer status 4 means LS is off, 1 that LS is on with nothing received, and 0 a usable
// signal. The deviation changes sign on its way to the display, 0.5 becoming -0.5, and is
// published even without reception.
TEST_F(PfdTest, IlsStatusesFollowTheLsButtonAndReception) {
  EfisControlBlock block{};
  block.Buttons[EFIS_LS] = 1;
  std::memcpy(record_->EfisControl[0], &block, sizeof block);
  RadioReceiverArea radio{};
  radio.Ils.LocaliserDeviation = 0.5f;
  std::memcpy(record_->RadioReceiverOutputs, &radio, sizeof radio);
  Tick();
  EXPECT_EQ(Data().LocalizerStatus, 1);  // LS on, nothing received
  EXPECT_EQ(Data().IlsDisplayState, 1);
  EXPECT_FLOAT_EQ(Data().LocalizerDeviation, -0.5f);
  radio.Ils.Valid = 1;
  std::memcpy(record_->RadioReceiverOutputs, &radio, sizeof radio);
  Tick();
  EXPECT_EQ(Data().LocalizerStatus, 0);
  block.Buttons[EFIS_LS] = 0;
  std::memcpy(record_->EfisControl[0], &block, sizeof block);
  record_->FmgsPhase = 5;
  record_->VdevValid = 1;
  record_->VdevValue = 1.25f;
  Tick();
  EXPECT_EQ(Data().LocalizerStatus, 4);
  EXPECT_EQ(Data().IlsDisplayState, 2);  // descent: the glide-slope scale shows VDEV
  EXPECT_EQ(Data().GlideSlopeStatus, 1);
  EXPECT_FLOAT_EQ(Data().GlideSlopeDeviation, 1.25f);
}
}  // namespace

namespace {
// The narrow-body limits are 350 kt and M0.82, so at 7620 m the Mach limit is the lower one.
// Inputs build up through the test: slats at 18 degrees bring the limit to 231 kt, and flaps at 15
// degrees then lower it to 200.5.
TEST_F(PfdTest, TheNarrowBodyLayoutHasItsOwnLimitsAndFlapTable) {
  pfd_.SetA320Fit();
  EXPECT_NEAR(pfd_.Vmo() / kKt, 350.0, 1e-9);
  SetAirData(kAirData1, 40, 3000.0);
  Tick();
  EXPECT_NEAR(Data().MaximumSpeed / kKt, 350.0, 1e-3);
  SetAirData(kAirData1, 40, 7620.0);
  Tick();
  EXPECT_NEAR(Data().MaximumSpeed, IsaMachToCas(0.82, 7620.0), 0.05);
  SetBusDouble(3, 53, 18.0, 30);
  Tick();
  EXPECT_NEAR(Data().MaximumSpeed / kKt, 231.0, 0.01);
  SetBusDouble(3, 51, 15.0, 30);
  Tick();
  EXPECT_NEAR(Data().MaximumSpeed / kKt, 200.5, 0.01);
  record_->NarrowBodyConfigurationBytes[1] = 1;  // CONF 1 at 15 degrees
  record_->GrossWeight = 60000.0;
  // Back to 3000 m, because the climb to 7620 m above is far beyond the 16000 ft at which the
  // wide-body test loses its next flap limit.
  SetAirData(kAirData1, 40, 3000.0);
  Tick();
  EXPECT_NEAR(Data().NextFlapLimitSpeed / kKt, 200.5, 0.01);
  EXPECT_GT(Data().Config1Speed / kKt, 150.0);  // an A320 at 60 t: S speed near 190 kt
  EXPECT_LT(Data().Config1Speed / kKt, 230.0);
}
}  // namespace

namespace {
// Converting a NaN or an out-of-range double to an integer is undefined in C++, so such values
// must be held first. 1e300 is held at INT_MAX, 0x7FFFFFFF, whose low 16 bits are 0xFFFF; -1e300
// is held at INT_MIN, whose low half is 0.
TEST_F(PfdTest, ValuesBeyondTheirRangeFromTheRecordAreHeld) {
  record_->FcuMachTarget = std::nan("");
  record_->FcuSpeed = 1e300;
  record_->FcuSelectedAltitude = -1e300;
  record_->EprLimit = 1e300;
  SetOnGround(true);
  SetAirData(kAirData1, 42, 1e300);
  SetBaroPanel(3e38f);
  Tick();
  EXPECT_EQ(Data().MachTarget, 0);        // NaN
  EXPECT_EQ(Data().FcuSpeed, 0xFFFF);     // held at the int range, not undefined
  EXPECT_EQ(Data().AltitudeValue, 0);     // INT_MIN's low half
  EXPECT_EQ(generic_sim::RecordText(Data().BaroText).size(), 4u);  // the text stays in its field
}
}  // namespace
