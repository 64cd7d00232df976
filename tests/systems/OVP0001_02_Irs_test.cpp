/*
 * Runs an OVP0001_02_Irs against a shared test record: a test writes selectors, velocities, power
 * or switches into the record, advances the model in steps of 0.1 s, and reads the outcome from
 * the bus slots, the lights, the debug lines or the model's own getters. Tick pairs each Update
 * with a poll of the message counter, so a message is seen in the tick that shows it. Most tests
 * start from Navigate, whose five ticks also count towards any elapsed time worked out later.
 * Inputs persist in the record until a test changes them.
 */
#include "systems/OVP0001_02_Irs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/SystemsRecordFixture.h"
#include "systems/CAirDataSystem.h"

namespace {

constexpr double kDt = 0.1;

class IrsUnitTest : public SystemsRecordTest {
 protected:
  IrsUnitTest() {
    // messages_ is initialised before this body runs, so the counter exists before the model is
    // constructed. The record belongs to the base fixture and therefore outlives the model that
    // holds its raw pointer.
    irs_ = std::make_unique<OVP0001_02_Irs>(record_.get());
    record_->AircraftPosition.Longitude = 8.57;
    record_->AircraftPosition.Latitude = 50.03;
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      irs_->Update(kDt);
      messages_.Poll("IRU L... OFF");
    }
  }
  // All three units navigating after a fast alignment.
  void Navigate() {
    // The request is held for two ticks and then released. The ASSERT below leaves only this
    // helper when it fails; the calling test carries on.
    record_->FastAlignRequest = 1;
    Tick(2);
    record_->FastAlignRequest = 0;
    Tick(3);
    ASSERT_EQ(IRS::kNav, irs_->GetMode(0));
  }
  const ArincSourceSlot& Iru1(int signal) const { return Bus1(signal, 0); }

  std::unique_ptr<OVP0001_02_Irs> irs_;
  MessageCounter messages_{*record_, OVP0001_02_Irs::kReporterSlot};
};

TEST_F(IrsUnitTest, ConstructionRegistersSourcesAndWritesItsRow) {
  const InitMessageRow& row = record_->InitMessages[6];
  EXPECT_EQ("IRS model OV-P-0001-02-7008 :: $Revision: 1.15 $", generic_sim::RecordText(row.Message));
  EXPECT_EQ("OVP0001_02_Irs::OVP0001_02_Irs", generic_sim::RecordText(row.Source));
  EXPECT_EQ(1, row.Count);
  EXPECT_EQ("OVP0001_02_Irs", generic_sim::RecordText(record_->RevisionTable[6].Name));
  // The source number is 4 plus the slot, so the third unit (slot 2) is expected as 6 on each
  // signal from 13 to 30.
  for (int slot = 0; slot < 3; ++slot) {
    for (int signal = 13; signal <= 30; ++signal) EXPECT_EQ(4 + slot, Bus1(signal, slot).SourceLri);
  }
  EXPECT_EQ(400, clock_.SleptMilliseconds());
}

TEST_F(IrsUnitTest, SelectorSevenTurnsTheUnitOffAndItsAirDataInvalid) {
  CAirDataSystem airData(record_.get());
  std::memset(record_->AdrPushButton, 1, 3);
  SetAirData(0.0, 60.0);
  Navigate();
  airData.Update(kDt);
  EXPECT_TRUE(Lri1Active(4));
  EXPECT_EQ(1, Bus1(41, 0).Valid);

  // The mode changes within the first tick, but the bus checks need the second one. Asserting them
  // after a single tick would still see the old values.
  record_->IrsModeSelector[0] = 7;
  Tick();
  EXPECT_EQ(IRS::kOff, irs_->GetMode(0));
  Tick();  // the bus follows the mode one tick later
  EXPECT_FALSE(Lri1Active(4));
  EXPECT_EQ(0, Iru1(20).Valid);
  EXPECT_EQ(0, Iru1(30).Value.Discretes[0]);
  airData.Update(kDt);
  for (int signal = 40; signal <= 48; ++signal) EXPECT_EQ(0, Bus1(signal, 0).Valid) << signal;
  EXPECT_EQ(1, Bus1(41, 1).Valid);  // ADR 2 is paired with IRU 2, still navigating
  EXPECT_EQ(1, record_->AdirsLights[3][1]);  // IR 1 OFF light
  // The unit stays off for 20 more polled ticks, yet the count remains 1: the message marks the
  // change and is not repeated.
  Tick(20);
  EXPECT_EQ(1, messages_.Count());
}

TEST_F(IrsUnitTest, LostPowerKeepsTheUnitOnForFourSeconds) {
  Navigate();
  SetPower(false);
  // 39 ticks are 3.9 s and two more make 4.1 s. The checks stay clear of exactly 4.0 s, where the
  // rounding of summed 0.1 steps could decide the result.
  Tick(39);
  EXPECT_EQ(IRS::kNav, irs_->GetMode(0));
  Tick(2);
  EXPECT_EQ(IRS::kOff, irs_->GetMode(0));
  EXPECT_EQ(IRS::kOff, irs_->GetMode(2));
}

TEST_F(IrsUnitTest, TrackNeedsTwentyMetresPerSecondOfGroundSpeed) {
  Navigate();
  record_->NorthVelocity = 19.9;
  Tick();
  EXPECT_EQ(1, Iru1(17).Valid);
  EXPECT_EQ(0, Iru1(29).Valid);
  EXPECT_DOUBLE_EQ(19.9, Iru1(23).Value.Double);
  // The threshold applies to the combined speed and includes its limit: 12 and 16 give sqrt(144 +
  // 256) = 20, though neither component reaches 20 alone.
  record_->NorthVelocity = 12.0;
  record_->EastVelocity = 16.0;
  Tick();
  EXPECT_EQ(1, Iru1(29).Valid);
  double track = 0.0, speed = 0.0;
  EXPECT_TRUE(irs_->GetTrackAndGroundSpeed(0, track, speed));
  EXPECT_DOUBLE_EQ(20.0, speed);
}

TEST_F(IrsUnitTest, HeadingsAreMagneticUnlessTheTrueReferenceIsSelected) {
  Navigate();
  record_->AircraftTrack = 100.0;  // the true heading the model reads
  record_->MagneticVariation = 90.0;  // held to 70
  Tick();
  EXPECT_DOUBLE_EQ(30.0, Iru1(20).Value.Double);
  EXPECT_EQ(0, record_->TrueReference);
  // A negative variation is added to the true heading: 100 - (-10) = 110.
  record_->MagneticVariation = -10.0;
  Tick();
  EXPECT_DOUBLE_EQ(110.0, Iru1(20).Value.Double);
  record_->NorthReferenceSwitch = 1;
  Tick();
  EXPECT_DOUBLE_EQ(100.0, Iru1(20).Value.Double);
  EXPECT_EQ(1, record_->TrueReference);
  record_->ElectricalBuses[2].Powered = 0;  // no lights power: back to magnetic
  Tick();
  EXPECT_DOUBLE_EQ(110.0, Iru1(20).Value.Double);
}

TEST_F(IrsUnitTest, AlignmentShowsAttitudeBeforePosition) {
  std::fill(std::begin(record_->IrsModeSelector), std::end(record_->IrsModeSelector), 1);
  record_->PitchDegrees = 2.5;
  Tick(5);
  EXPECT_EQ(IRS::kAlign, irs_->GetMode(0));
  EXPECT_EQ(1, record_->IrsAligning);
  EXPECT_EQ(0, Iru1(21).Valid);
  EXPECT_EQ(1, Iru1(30).Value.Discretes[2]);
  Tick(600);  // 60.5 s: less than 670 s remain of IRU 1's 723
  EXPECT_EQ(1, Iru1(21).Valid);
  EXPECT_EQ(0, Iru1(17).Valid);
  EXPECT_EQ(0, Iru1(18).Valid);
  double latitude, longitude;
  EXPECT_FALSE(irs_->GetPosition(0, latitude, longitude));
  EXPECT_NEAR((723.0 + 715.0 + 717.0) / 3.0 - 60.5, record_->IrsAlignTimeRemaining, 1e-6);
  // 723 - 60.5 leaves 662.5 s, and the getter returns whole seconds with the fraction dropped.
  EXPECT_EQ(662, irs_->GetAlignTimeRemaining(0));
}

TEST_F(IrsUnitTest, AnEnteredPositionFadesIntoTheTruePositionOverAHundredSeconds) {
  Navigate();
  record_->AlignmentLatitude = 50.03 + 0.3;
  record_->AlignmentLongitude = 8.57 - 0.6;
  record_->IrsAlignmentRequest = 1;
  Tick();
  record_->IrsAlignmentRequest = 0;
  // With the request tick this makes 500 ticks, or 150 counted seconds at three steps of 0.1. Half
  // of the 300 has passed, so about half of the entered offset is left.
  Tick(499);  // 50 s: the entry time counts three steps a tick
  // IRU 2 sees the time after two of the last tick's three steps: 149.9 of 300.
  const double remaining = 1.0 - 149.9 / 300.0;
  const double drift = 0.0004 / 3600.0 * 50.5;  // its own drift since navigating
  EXPECT_NEAR(50.03 + 0.3 * remaining - drift, irs_->Model(1).GetOutputs().latitude, 1e-6);
  EXPECT_NEAR(8.57 - 0.6 * remaining + drift, irs_->Model(1).GetOutputs().longitude, 1e-6);
  // Now 1001 ticks have counted just over 300 seconds, so the entered offset is gone and only the
  // drift remains.
  Tick(501);
  const double laterDrift = 0.0004 / 3600.0 * 100.6;
  EXPECT_NEAR(50.03 - laterDrift, irs_->Model(1).GetOutputs().latitude, 1e-6);
  EXPECT_NEAR(8.57 + laterDrift, irs_->Model(1).GetOutputs().longitude, 1e-6);
}

TEST_F(IrsUnitTest, DebugPageOutOfRangeShowsSubPageZero) {
  record_->DebugPage = 6;
  record_->DebugSubPage = 11;
  Navigate();
  EXPECT_EQ(0, record_->DebugSubPage);
  EXPECT_EQ("  IRU Page 0", generic_sim::RecordText(record_->DebugLines[0]));
  EXPECT_EQ("   V Accel ...  -9.8", generic_sim::RecordText(record_->DebugLines[2]));
  // The 24 characters include the terminator, which leaves 23 for text: the first value fits and
  // the other two are lost.
  char line[24];
  OVP0001_02_Irs::FormatDebugTriple(line, "Lat", 1.0, 2.25, -3.0);
  EXPECT_EQ("       Lat ...   1.0   ", std::string(line));  // cut to the line
}

TEST_F(IrsUnitTest, TheAlternateTickUsesTheOtherFamilysPlaces) {
  Navigate();  // the selectors are applied by the normal tick only
  SetPower(false);
  // Only the first unit gets the alternate supply. 45 ticks are 4.5 s, past the four-second hold,
  // so the second unit must be off by then.
  record_->AlternatePower[0] = 1;
  for (int i = 0; i < 45; ++i) irs_->UpdateAlternate(kDt);
  EXPECT_EQ(IRS::kNav, irs_->GetMode(0));
  EXPECT_EQ(IRS::kOff, irs_->GetMode(1));
  EXPECT_TRUE(Lri1Active(4));
  record_->NarrowBodyNorthReference = 1;
  record_->AircraftTrack = 45.0;
  irs_->UpdateAlternate(kDt);
  EXPECT_DOUBLE_EQ(45.0, Iru1(20).Value.Double);
  EXPECT_EQ(1, record_->NarrowBodyTrueReference);
  EXPECT_EQ(0, record_->TrueReference);
  EXPECT_EQ(0, record_->AdirsLights[3][1]);  // no light step
  // Without its alternate supply a unit goes off after the off-delay.
  record_->AlternatePower[0] = 0;
  for (int i = 0; i < 45; ++i) irs_->UpdateAlternate(kDt);
  EXPECT_EQ(IRS::kOff, irs_->GetMode(0));
}

TEST_F(IrsUnitTest, ModelHoldSkipsTheTick) {
  // The same request without the hold brings the units to navigation in five ticks, as Navigate
  // shows.
  record_->ModelHold = 1;
  record_->FastAlignRequest = 1;
  Tick(5);
  EXPECT_EQ(0, record_->FastAlignLight);
  EXPECT_EQ(IRS::kOff, irs_->GetMode(0));
}

}  // namespace
