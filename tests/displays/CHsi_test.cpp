/*
 * Exercises the navigation display by writing panel blocks, bus signals and radio data into one
 * systems record, running Update and reading HsiData back from that record. HsiTest holds the side
 * 0 display and the helpers that write its inputs; an input shows in HsiData after the next
 * Update. The display carries state from tick to tick (page, last range, selected layer, wind
 * filters), so the number and order of Update calls belongs to what a test states. Side 1 and the
 * narrow-body panel blocks are covered with the same record.
 */
#include "displays/CHsi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "lib/Units.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
constexpr int kInertial1 = 4;  // bus source of inertial reference 1

// The base fixture supplies record_, which exists before hsi_ is built on it. Tests share nothing
// through hsi_: a new display is made per test, so pages, layers and filters start afresh.
class HsiTest : public SystemsRecordTest {
 protected:
  HsiTest() : hsi_(0, record_.get()) {}

  // Returns a copy of the block, so a change to it reaches the display after SetPanel has written
  // it back.
  EfisControlBlock Panel(int side = 0) const {
    EfisControlBlock block;
    std::memcpy(&block, record_->EfisControl[side], sizeof block);
    return block;
  }
  void SetPanel(const EfisControlBlock& block, int side = 0) {
    std::memcpy(record_->EfisControl[side], &block, sizeof block);
  }
  // Reads the block before changing it, so pressed buttons and the baro setting survive. Range
  // does not: leaving it out puts the selector at position 0, so SetMode(6) after SetMode(0, 2)
  // also moves the range.
  void SetMode(int mode, int range = 0) {
    EfisControlBlock block = Panel();
    block.Mode = mode;
    block.Range = range;
    SetPanel(block);
  }
  void Press(int button, bool pressed) {
    EfisControlBlock block = Panel();
    block.Buttons[button] = pressed ? 1 : 0;
    SetPanel(block);
  }
  // Takes two ticks, one with the button down and one with it up. The release must be seen by
  // Update, or the next Click of the same button would look like one long press.
  void Click(int button) {
    Press(button, true);
    hsi_.Update();
    Press(button, false);
    hsi_.Update();
  }
  // Flight data for the wind: the air vector along the heading, the ground
  // vector along the track, the PFD pitch valid.
  void SetFlight(double heading, double tas, double track, double gs, float pitch = 0.0f) {
    // Signal 20 is the heading, 48 the true airspeed, 29 the track and 23 the ground speed, with
    // both speeds in m/s. GroundSpeed is published in that unit, while WindSpeed comes out in
    // knots.
    SetBusDouble(1, 20, heading, kInertial1);
    SetBusDouble(1, 48, tas, kInertial1);
    SetBusDouble(1, 29, track, kInertial1);
    SetBusDouble(1, 23, gs, kInertial1);
    record_->PfdData0.Pitch = pitch;
    record_->PfdData0.PitchStatus = 0;
  }
  // The ground vector of an aircraft flying tas along heading in a wind
  // blowing from windFrom at windSpeed (m/s): the test's own vector sum.
  void SetFlightInWind(double heading, double tas, double windFrom, double windSpeed) {
    const double h = heading * units::kRadiansPerDegree;
    const double w = windFrom * units::kRadiansPerDegree;
    // The wind is named by where it blows from, so its vector is subtracted. With heading 0, 100
    // m/s and a wind from 0 at 10 m/s, north is 90 and the ground speed drops to 90.
    const double north = tas * std::cos(h) - windSpeed * std::cos(w);
    const double east = tas * std::sin(h) - windSpeed * std::sin(w);
    double track = std::atan2(east, north) / units::kRadiansPerDegree;
    // atan2 gives -180 to 180 degrees, and the bus track runs from 0 to 360: -90 becomes 270.
    if (track < 0.0) track += 360.0;
    SetFlight(heading, tas, track, std::hypot(north, east));
  }
  // A reference into the record, so the checks after an Update see the new values without fetching
  // it again.
  const HsiData& Data() const { return record_->HsiData[0]; }

  CHsi hsi_;
};

struct ModeCase {
  const char* name;
  int mode;
  int32_t page;
};

class HsiModeTest : public HsiTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(HsiModeTest, EfisModeSelectsThePage) {
  SetMode(GetParam().mode);
  hsi_.Update();
  EXPECT_EQ(Data().nd_page, GetParam().page);
}

// Modes 4 and 5 are left out because they select no page; the next test covers them.
INSTANTIATE_TEST_SUITE_P(Modes, HsiModeTest,
                         testing::Values(ModeCase{"RoseNav", 0, ND_ROSE_NAV}, ModeCase{"Arc", 1, ND_ARC},
                                         ModeCase{"Plan", 2, ND_PLAN}, ModeCase{"Engine", 3, ND_ENGINE},
                                         ModeCase{"RoseIls", 6, ND_ROSE_ILS}, ModeCase{"RoseVor", 7, ND_ROSE_VOR}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(HsiTest, ModesFourAndFiveKeepThePageAndLayoutButUpdateTheCommonFields) {
  RadioReceiverArea radio{};
  radio.Vor[0].Course = 123;
  radio.Vor[0].InRange = 1;
  std::memcpy(record_->RadioReceiverOutputs, &radio, sizeof radio);
  SetMode(7);
  hsi_.Update();
  ASSERT_EQ(Data().nd_page, ND_ROSE_VOR);
  EXPECT_FLOAT_EQ(Data().RoseVor.Course, 123.0f);

  // The new course of 200 is in the record, but modes 4 and 5 do not rewrite the page's layout, so
  // RoseVor.Course stays at 123. The ground speed lies outside the layout and does move to 120.
  radio.Vor[0].Course = 200;
  std::memcpy(record_->RadioReceiverOutputs, &radio, sizeof radio);
  SetBusDouble(1, 23, 120.0, kInertial1);
  for (int mode : {4, 5}) {
    SetMode(mode);
    hsi_.Update();
    EXPECT_EQ(Data().nd_page, ND_ROSE_VOR);
    EXPECT_FLOAT_EQ(Data().RoseVor.Course, 123.0f);
    EXPECT_FLOAT_EQ(Data().GroundSpeed, 120.0f);
  }
}

TEST_F(HsiTest, RangesFollowTheirTablesAndDisabledPositionsKeepTheLast) {
  // Indexed by the range selector position. The zeros at 4 and 5 mark the disabled positions,
  // which the loop skips. At the same position ARC shows twice the rose range: position 2 gives 80
  // in mode 0 and 160 in mode 1.
  const uint16_t map[] = {20, 40, 80, 160, 0, 0, 5, 10};
  const uint16_t arc[] = {40, 80, 160, 320, 0, 0, 10, 20};
  for (int position : {0, 1, 2, 3, 6, 7}) {
    SetMode(0, position);
    hsi_.Update();
    EXPECT_EQ(Data().Map.Range, map[position]) << position;
    SetMode(1, position);
    hsi_.Update();
    EXPECT_EQ(Data().Map.Range, arc[position]) << position;
  }
  SetMode(1, 4);
  hsi_.Update();
  EXPECT_EQ(Data().Map.Range, 20);  // ARC at position 7, kept
}

// The page layouts share storage, so writing one destroys the values of another. The map cannot be
// left as it was when its page returns: Update has to fill position, range and navaids again in
// the tick that selects it, or the display would read rose data as a latitude.
TEST_F(HsiTest, RoseLayoutsOverwriteTheMapBytesWhichReturnInTheSameTick) {
  SetBusDouble(1, 17, 51.5, kInertial1);
  SetBusDouble(1, 18, -0.25, kInertial1);
  SetMode(0, 2);
  hsi_.Update();
  EXPECT_DOUBLE_EQ(Data().Map.Latitude, 51.5);
  EXPECT_EQ(Data().Map.PositionValid, 1);
  RadioReceiverArea radio{};
  radio.Pointers[0][1].Valid = 1;
  radio.Pointers[0][1].Bearing = 77.0f;
  std::memcpy(record_->RadioReceiverOutputs, &radio, sizeof radio);
  SetMode(6);
  hsi_.Update();
  EXPECT_NE(Data().Map.Latitude, 51.5);  // the second navaid block sits there now
  EXPECT_FLOAT_EQ(Data().RoseIls.Navaids[1].Bearing, 77.0f);
  EXPECT_DOUBLE_EQ(Data().RoseIls.CourseOrNone, -366.0);  // no ILS received
  SetMode(0, 2);
  hsi_.Update();
  EXPECT_DOUBLE_EQ(Data().Map.Latitude, 51.5);
  EXPECT_DOUBLE_EQ(Data().Map.Longitude, -0.25);
  EXPECT_EQ(Data().Map.Range, 80);
  EXPECT_FLOAT_EQ(Data().Map.Navaids[1].Bearing, 77.0f);
}

// Two rules for a lost signal: ground speed and heading keep their last valid value, while track
// and ILS course change to -999. The 999.0 values are sent with the valid flag off, so one
// appearing in the output would mean the flag was ignored.
TEST_F(HsiTest, InvalidSignalsKeepOrBlankTheirValues) {
  SetFlight(90.0, 200.0, 95.0, 210.0);
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().GroundSpeed, 210.0f);
  EXPECT_FLOAT_EQ(Data().Track, 95.0f);
  SetBusDouble(1, 23, 999.0, kInertial1, 0, false);
  SetBusDouble(1, 29, 999.0, kInertial1, 0, false);
  SetBusDouble(1, 20, 999.0, kInertial1, 0, false);
  hsi_.Update();
  EXPECT_EQ(Data().GroundSpeedInvalid, 1);
  EXPECT_FLOAT_EQ(Data().GroundSpeed, 210.0f);
  EXPECT_EQ(Data().HeadingInvalid, 1);
  EXPECT_FLOAT_EQ(Data().Heading, 90.0f);
  EXPECT_EQ(Data().TrackInvalid, 1);
  EXPECT_FLOAT_EQ(Data().Track, -999.0f);
  EXPECT_FLOAT_EQ(Data().IlsCourse, -999.0f);
  EXPECT_EQ(Data().SelectedHeadingInvalid, 1);  // follows the heading
}

// The displayed heading is the true heading plus the variation, wrapped at 360: 350 + 15 = 365
// shows as 5, and 10 + 15 shows as 25. With TrueReference set the variation is left out and 10
// shows as 10. Heading itself stays true throughout.
TEST_F(HsiTest, HeadingComesFromTheSelectedInertialReferenceWithMagneticVariation) {
  SetBusDouble(1, 20, 350.0, kInertial1, 0);
  SetBusDouble(1, 20, 10.0, kInertial1 + 2, 2);  // inertial reference 3
  record_->MagneticVariation = 15.0;
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().DisplayHeading, 5.0f);
  hsi_.SetSourceSelection(2, 2);
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().Heading, 10.0f);
  EXPECT_FLOAT_EQ(Data().DisplayHeading, 25.0f);
  record_->TrueReference = 1;
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().DisplayHeading, 10.0f);
}

TEST_F(HsiTest, ClockTextOfZerosClearsOnlyTheFirstByte) {
  generic_sim::CopyToField(record_->ClockText, "123456");
  hsi_.Update();
  EXPECT_EQ(generic_sim::RecordText(Data().TimeText), "123456");
  // Byte 0 becomes a terminator and the digits of the earlier text stay behind it. Read as a
  // string the field is empty, but its remaining bytes are not zeroed.
  generic_sim::CopyToField(record_->ClockText, "000017");
  hsi_.Update();
  EXPECT_EQ(Data().TimeText[0], '\0');
  EXPECT_EQ(std::string(Data().TimeText + 1, 5), "23456");
}

TEST_F(HsiTest, ClockTextIsReadBoundedByItsField) {
  // With no terminator in the source, reading must stop at the end of the field. Seven nines come
  // out and no 'A', which is what the 0x41 bytes after it would add.
  std::memset(record_->ClockText, '9', sizeof record_->ClockText);  // no terminator
  record_->Offside = 0x41414141;                                      // bytes that follow
  hsi_.Update();
  EXPECT_EQ(generic_sim::RecordText(Data().TimeText), "9999999");
}

// One selection drives both the map layers and the button lights, so at most one of these layers
// is on. Choosing CSTR clears WPT in the same step, and pressing CSTR again leaves no layer and
// five dark lights.
TEST_F(HsiTest, LayerButtonsToggleTheirLayerAndTheLightsFollow) {
  SetMode(0);
  Click(EFIS_WPT);
  EXPECT_EQ(hsi_.SelectedLayer(), CHsi::kLayerWpt);
  EXPECT_EQ(Data().Map.LayerWpt, 1);
  EXPECT_EQ(record_->EfisLights[0][EfisButtonLight(EFIS_WPT)], 1);

  Click(EFIS_CSTR);  // another button moves the selection
  EXPECT_EQ(hsi_.SelectedLayer(), CHsi::kLayerCstr);
  EXPECT_EQ(Data().Map.LayerWpt, 0);
  EXPECT_EQ(Data().Map.LayerCstr, 1);
  EXPECT_EQ(record_->EfisLights[0][EfisButtonLight(EFIS_WPT)], 0);
  EXPECT_EQ(record_->EfisLights[0][EfisButtonLight(EFIS_CSTR)], 1);

  Click(EFIS_CSTR);  // the same button again: no layer
  EXPECT_EQ(hsi_.SelectedLayer(), CHsi::kNoLayer);
  EXPECT_EQ(Data().Map.LayerCstr, 0);
  for (int button = 0; button < 5; ++button) EXPECT_EQ(record_->EfisLights[0][EfisButtonLight(button)], 0);
}

TEST_F(HsiTest, AHeldButtonSelectsOnceAndLightsNeedPower) {
  SetMode(0);
  Press(EFIS_NDB, true);
  for (int tick = 0; tick < 5; ++tick) hsi_.Update();
  EXPECT_EQ(hsi_.SelectedLayer(), CHsi::kLayerNdb);
  // Without this bus the panel lights stay dark whatever asks for them: the NDB layer is selected
  // and the lamp test is on, yet both outputs are 0 and just the unpowered flag is set. Power
  // alone brings the lamp test back, with no new request.
  record_->ElectricalBuses[2].Powered = 0;
  record_->LampTest = 1;
  hsi_.Update();
  EXPECT_EQ(record_->EfisLights[0][EfisButtonLight(EFIS_NDB)], 0);
  EXPECT_EQ(record_->EfisLights[0][kEfisPanelUnpowered], 1);
  EXPECT_EQ(record_->EfisLights[0][kEfisLightsTest], 0);
  record_->ElectricalBuses[2].Powered = 1;
  hsi_.Update();
  EXPECT_EQ(record_->EfisLights[0][kEfisLightsTest], 1);
  EXPECT_EQ(record_->EfisLights[0][kEfisPanelUnpowered], 0);
}

TEST_F(HsiTest, WindIsTheDifferenceOfGroundAndAirVectors) {
  // 40 kt from 030 on a heading of 090 at 250 kt TAS.
  record_->WindFilterMode = 4;
  // In knots, north is -40 cos 30 = -34.6 and east is 250 - 40 sin 30 = 230, so the track is about
  // 98.6 degrees at 232.6 kt. The tick in mode 4 starts the unfiltered countdown, which lets the
  // next wind be compared with 30 degrees and 40 kt at once.
  SetFlightInWind(90.0, 250.0 * units::kMetresPerSecondPerKnot, 30.0, 40.0 * units::kMetresPerSecondPerKnot);
  hsi_.Update();
  record_->WindFilterMode = 0;
  hsi_.Update();  // unfiltered while the countdown runs
  EXPECT_NEAR(Data().WindDirection, 30.0, 0.01);
  EXPECT_NEAR(Data().WindSpeed, 40.0, 0.01);
}

TEST_F(HsiTest, WindFollowsASteadyFortySecondLag) {
  SetFlight(0.0, 100.0, 0.0, 100.0);  // calm: the filters start at 0
  hsi_.Update();
  // A headwind of 10 m/s from 000.
  SetFlight(0.0, 100.0, 0.0, 90.0);
  const double x = 10.0 * units::kKnotsPerMetrePerSecond;
  // A tick counts as 0.025 s against a lag of 40 s, so 0.999375 of the remaining difference
  // survives it. After 400 ticks, or 10 s, 0.779 is left and the wind has reached about 4.3 of
  // 19.4 kt.
  const double decay = 1.0 - 0.025 / 40.0;
  for (int n = 1; n <= 400; ++n) {
    hsi_.Update();
    if (n % 100 == 0) {
      EXPECT_NEAR(Data().WindSpeed, x + (0.0 - x) * std::pow(decay, n), 1e-4) << n;
    }
  }
}

// A changing heading freezes the wind filter. 200 steady ticks bring the wind to about 2.3 kt; the
// stronger 20 m/s wind then has no effect for 100 ticks of 0.05 degrees each. The first tick with
// an unchanged heading resumes filtering and adds about 0.02 kt.
TEST_F(HsiTest, WindHoldsWhileTheHeadingMoves) {
  SetFlight(0.0, 100.0, 0.0, 90.0);
  for (int n = 0; n < 200; ++n) hsi_.Update();
  const float held = Data().WindSpeed;
  ASSERT_GT(held, 0.5f) << held;
  for (int n = 1; n <= 100; ++n) {
    SetFlight(0.05 * n, 100.0, 0.05 * n, 80.0);  // a stronger wind, but turning
    hsi_.Update();
  }
  EXPECT_NEAR(Data().WindSpeed, held, 0.01);
  hsi_.Update();  // the turn has stopped
  EXPECT_GT(Data().WindSpeed, held + 0.005f);
}

TEST_F(HsiTest, AfterAResetModeTheNextHundredWindsAreUnfiltered) {
  record_->WindFilterMode = 9;
  SetFlight(0.0, 100.0, 0.0, 90.0);
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().WindSpeed, 0.0f);  // not computed on that tick
  record_->WindFilterMode = 0;
  double headwind = 10.0;
  for (int n = 1; n <= 99; ++n) {
    // Alternating raw values show that no smoothing takes place: a filtered wind would barely move
    // between 15 and 10 m/s. The loop ends on an odd n, so headwind is 15 when the filter takes
    // over.
    headwind = n % 2 == 0 ? 10.0 : 15.0;  // each raw value shows as it is
    SetFlight(0.0, 100.0, 0.0, 100.0 - headwind);
    hsi_.Update();
    ASSERT_NEAR(Data().WindSpeed, headwind * units::kKnotsPerMetrePerSecond, 1e-3) << n;
  }
  SetFlight(0.0, 100.0, 0.0, 80.0);
  hsi_.Update();  // the hundredth computation filters again
  // The filter starts from the last unfiltered value, not from zero. The step from 15 to 20 m/s
  // moves it by 5 x 1.944 x 0.000625, about 0.006 kt, where a raw value would jump by 9.7 kt.
  const double x = headwind * units::kKnotsPerMetrePerSecond;
  EXPECT_NEAR(Data().WindSpeed, x + (20.0 - headwind) * units::kKnotsPerMetrePerSecond * 0.025 / 40.0, 1e-3);
}

TEST_F(HsiTest, WindDirectionCrossesNorthByTheShorterArc) {
  const double tas = 200.0;
  const double wind = 20.0;
  record_->WindFilterMode = 4;
  SetFlightInWind(0.0, tas, 350.0, wind);
  hsi_.Update();
  record_->WindFilterMode = 0;
  for (int n = 0; n < 100; ++n) hsi_.Update();  // settled at 350
  // From 350 to 10 the short way is 20 degrees through north. Averaging the plain numbers would
  // pass through 180, which the band of 340 to 20 inside the loop rejects. 20000 ticks are 500 s,
  // over twelve time constants, enough to settle within a degree.
  SetFlightInWind(0.0, tas, 10.0, wind);
  float previous = Data().WindDirection;
  bool crossedNorth = false;
  for (int n = 0; n < 20000; ++n) {
    hsi_.Update();
    const float direction = Data().WindDirection;
    ASSERT_TRUE(direction >= 340.0f || direction <= 20.0f) << n << ": " << direction;
    if (previous > 300.0f && direction < 60.0f) crossedNorth = true;
    previous = direction;
  }
  EXPECT_TRUE(crossedNorth);
  EXPECT_NEAR(Data().WindDirection, 10.0, 1.0);
}

TEST_F(HsiTest, SelectedHeadingIsDashedDuringTheGuidanceTestUnlessSelfTesting) {
  SetBusDouble(1, 20, 90.0, kInertial1);
  record_->FcuSelectedHeading = 123.0;
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().SelectedHeading, 123.0f);
  EXPECT_EQ(Data().SelectedHeadingInvalid, 0);
  // The guidance test replaces the selected heading with -999 and flags it invalid; the display's
  // own self test takes precedence and lets the FCU value of 123 through again.
  record_->GuidanceTestEnable = 1;
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().SelectedHeading, -999.0f);
  EXPECT_EQ(Data().SelectedHeadingInvalid, 1);
  hsi_.SetSelfTest(true);
  hsi_.Update();
  EXPECT_FLOAT_EQ(Data().SelectedHeading, 123.0f);
}

TEST_F(HsiTest, SideOneReadsItsOwnBlocksAndOffsideCode) {
  CHsi side1(1, record_.get());
  // A side outside the valid range falls back to side 0, so the index into the per-side record
  // blocks stays in bounds.
  CHsi bad(5, record_.get());
  EXPECT_EQ(bad.Side(), 0);
  EfisControlBlock block{};
  block.Mode = 2;
  SetPanel(block, 1);
  record_->Offside = 7;
  side1.Update();
  EXPECT_EQ(record_->HsiData[1].nd_page, ND_PLAN);
  EXPECT_EQ(record_->HsiData[1].OffsideFmControl, 1);
  hsi_.Update();
  EXPECT_EQ(record_->HsiData[0].OffsideFmControl, 0);
}
}  // namespace

namespace {
// After SetA320Fit the panel, lights, electrical buses and true reference come from the
// narrow-body fields. The wide-body block asks for mode 7 as a decoy; ARC at position 3 gives 320
// from the shared range table, and 45 instead of 55 shows that the narrow-body true reference
// removed the variation.
TEST_F(HsiTest, TheNarrowBodyLayoutReadsItsOwnPanelBlocks) {
  hsi_.SetA320Fit();
  EfisControlBlock block{};
  block.Mode = 1;
  block.Range = 3;
  std::memcpy(record_->NarrowBodyEfisControl[0], &block, sizeof block);
  SetMode(7);  // the wide-body block is not read
  record_->NarrowBodyElectricalBuses[3].Powered = 1;
  record_->NarrowBodyTrueReference = 1;
  SetBusDouble(1, 20, 45.0, kInertial1);
  record_->MagneticVariation = 10.0;
  hsi_.Update();
  EXPECT_EQ(Data().nd_page, ND_ARC);
  EXPECT_EQ(Data().Map.Range, 320);
  EXPECT_FLOAT_EQ(Data().DisplayHeading, 45.0f);  // true reference
  EXPECT_EQ(record_->NarrowBodyEfisLights[0][kEfisPanelUnpowered], 0);
}
}  // namespace
