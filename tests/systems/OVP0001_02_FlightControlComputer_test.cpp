/*
 * Runs single flight control computers against a test record. The tests publish air data,
 * attitude, flap and radio-height signals on the buses, pass FccInputs with each update, and read
 * results from getters, bus 4, the init message slot and the raw side blocks in the record. A
 * change of law mode or autopilot engagement takes one update in which no law runs, and the
 * outputs then fade from their old values to the new law over one second. Many tests therefore
 * tick at least twice before they check a result.
 */
#include "systems/OVP0001_02_FlightControlComputer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FccTestRecord.h"
#include "lib/OVP0001_02_ArincBus.h"
#include "systems/FccSideBlock.h"

namespace {
// Twenty ticks make one second, so ten ticks are half of the fade.
constexpr double kDt = 0.05;
constexpr int kSlot = OVP0001_02_FlightControlComputer::kInitMessageSlot;

// The owner of one bound computer: it passes FccInputs every tick.
class A330OwnerTest : public testing::Test {
 protected:
  void SetUp() override {
    record_.PublishFlight(120.0, 300.0);
    record_.PublishFlaps(0.0, 0.0);
    record_->SdData.GrossWeight.State = 1;
    fcc_ = std::make_unique<OVP0001_02_FlightControlComputer>(record_.get(), 0);
    inputs_.powered = 1;
    // 2 asks for normal law and 1 for alternate. A new computer starts in alternate, so the first
    // powered tick is already a mode change.
    inputs_.requestedLaw = 2;
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) fcc_->Update(kDt, inputs_);
  }
  // The getter fills all three axes; only pitch is needed here.
  double BlendedPitch() const {
    double p, r, y;
    fcc_->GetBlendedCommands(p, r, y);
    return p;
  }
  double LawPitch() const {
    double p, r, y;
    fcc_->GetLawCommands(p, r, y);
    return p;
  }

  // Declared before the computer that points into it, so it is destroyed after it.
  FccTestRecord record_;
  std::unique_ptr<OVP0001_02_FlightControlComputer> fcc_;
  FccInputs inputs_;
};

// Valid sides are 0 to 2. Each computer reports as unit 7 + side and is the source of signals 31
// and 38 on bus 4, in the slot of its own side, so the three do not share a slot.
TEST(A330ConstructionTest, SidesZeroToTwoGetUnitsSevenToNine) {
  FccTestRecord record;
  for (int side = 0; side < 3; ++side) {
    OVP0001_02_FlightControlComputer fcc(record.get(), side);
    EXPECT_TRUE(fcc.IsConstructed());
    EXPECT_EQ(fcc.GetLri(), 7 + side);
    EXPECT_EQ(fcc.GetLawMode(), OVP0001_02_FlightControlComputer::kAlternate);
    EXPECT_EQ(record.MessageText(kSlot), "Instansaited FlightControlComputer Model OV-P-0001-02-7010");
    OVP0001_02_ArincBus bus4(record.get(), 4);
    EXPECT_TRUE(bus4.IsSourcedBy(38, side, 7 + side));
    EXPECT_TRUE(bus4.IsSourcedBy(31, side, 7 + side));
  }
}

// A construction that must be refused, with the expected reason. Without a record the reason can
// only be read from the object; with one it must also be in the message slot.
struct RefusedSide {
  const char* name;
  bool withRecord;
  int side;
  const char* text;
};

class A330RefusedTest : public testing::TestWithParam<RefusedSide> {};

TEST_P(A330RefusedTest, StaysUnconstructedAndTouchesNoBlock) {
  const RefusedSide& c = GetParam();
  FccTestRecord record;
  // The copy runs 64 bytes past the area, so a write just behind the three side blocks would show
  // as well. It is taken before construction, which covers the constructor and the later update.
  std::vector<uint8_t> before(sizeof(OV_P_0001_02_genericSim::FlightControlArea) + 8 * 8);
  std::memcpy(before.data(), record->FlightControlArea, before.size());
  OVP0001_02_FlightControlComputer fcc(c.withRecord ? record.get() : nullptr, c.side);
  EXPECT_FALSE(fcc.IsConstructed());
  EXPECT_NE(std::string(fcc.GetReporterErrorText()).find(c.text), std::string::npos) << fcc.GetReporterErrorText();
  if (c.withRecord) {
    EXPECT_EQ(record.MessageText(kSlot), c.text);
  }
  FccInputs inputs;
  inputs.powered = 1;
  fcc.Update(kDt, inputs);  // does nothing
  EXPECT_EQ(std::memcmp(before.data(), record->FlightControlArea, before.size()), 0);
  EXPECT_EQ(fcc.GetStallSpeed(26, 200000), -1.0) << "a refused computer builds no tables";
}

INSTANTIATE_TEST_SUITE_P(
    Refused, A330RefusedTest,
    testing::Values(RefusedSide{"NoRecord", false, 0, "Failed to get valid shared memory pointer"},
                    RefusedSide{"SideBelowZero", true, -1, "FCC Side invalid , Less than 0"},
                    RefusedSide{"SideThree", true, 3, "FCC Side invalid , Greater than actual FCCs"},
                    RefusedSide{"SideFour", true, 4, "FCC Side invalid , Greater than actual FCCs"}),
    [](const testing::TestParamInfo<RefusedSide>& info) { return std::string(info.param.name); });

TEST_F(A330OwnerTest, LosingPowerClearsOutputsAndRegainingItFadesNormalLawIn) {
  inputs_.sidestickPitch = 0.5;
  Tick();
  EXPECT_EQ(record_.MessageText(kSlot), "Entering Normal Mode");
  // Two seconds, longer than the fade, so the outputs are those of the normal law before power is
  // removed.
  Tick(40);
  EXPECT_TRUE(fcc_->IsComputing());
  EXPECT_NE(BlendedPitch(), 0.0);

  inputs_.powered = 0;
  Tick();
  EXPECT_EQ(record_.MessageText(kSlot), "Entering Unpowered Mode");
  EXPECT_EQ(fcc_->GetLawMode(), OVP0001_02_FlightControlComputer::kUnpowered);
  EXPECT_EQ(BlendedPitch(), 0.0);
  EXPECT_EQ(fcc_->GetTrimCommand(), 0.0);
  EXPECT_FALSE(fcc_->IsComputing());
  FccAlphaSpeeds speeds;
  fcc_->GetAlphaSpeeds(speeds);
  EXPECT_FALSE(speeds.Valid);
  OVP0001_02_ArincBus bus4(record_.get(), 4);
  EXPECT_FALSE(bus4.IsLriActive(7));
  double value = 0.0;
  EXPECT_FALSE(bus4.GetSignalValue(31, value));

  inputs_.powered = 1;
  const int before = record_.MessageCount(kSlot);
  Tick();  // the change tick: no law runs, the fade starts from the cleared outputs
  EXPECT_EQ(record_.MessageText(kSlot), "Entering Normal Mode");
  EXPECT_EQ(record_.MessageCount(kSlot), before + 1);
  Tick(10);  // 0.5 s after the change
  EXPECT_NE(LawPitch(), 0.0);
  // The fade started from the cleared output 0, so halfway through it the blended value is 0 + 0.5
  // * law.
  EXPECT_NEAR(BlendedPitch(), 0.5 * LawPitch(), 1e-12);
  Tick(10);
  EXPECT_NEAR(BlendedPitch(), LawPitch(), 1e-12) << "fully faded in after 1 s";
  EXPECT_EQ(record_.MessageCount(kSlot), before + 1) << "the text is sent on the change only";
}

TEST_F(A330OwnerTest, AutopilotEngagementIsAModeChangeWithOneTickWithoutLaws) {
  inputs_.sidestickPitch = 0.2;
  // One change tick and 29 more, 1.45 s, complete the first fade. The blended output then equals
  // the law output, which lets both be compared with lawBefore after the engagement.
  Tick(30);
  const int before = record_.MessageCount(kSlot);
  const double lawBefore = LawPitch();
  inputs_.autopilotEngaged = 1;
  inputs_.autopilotPitch = 2.0;
  Tick();
  EXPECT_EQ(record_.MessageCount(kSlot), before + 1);
  EXPECT_EQ(record_.MessageText(kSlot), "Entering Normal Mode");
  EXPECT_EQ(LawPitch(), lawBefore) << "no law runs on the change tick";
  EXPECT_EQ(BlendedPitch(), lawBefore) << "the fade starts from the outputs at the change";
  Tick();
  EXPECT_NE(LawPitch(), lawBefore) << "the direct handler runs with the autopilot command";
  EXPECT_EQ(record_.MessageCount(kSlot), before + 1);
}

// Airspeed is published in m/s: 40 is about 78 kt and missing Mach is accepted, 60 is about 117 kt
// and it makes the air data invalid. The mode then goes to invalid, and the laws get a fixed
// airspeed instead of the published 60.
TEST_F(A330OwnerTest, MissingMachClearsAdrOnlyAbove101Knots) {
  record_.Invalidate(1, 43, FccTestRecord::kAdrLri);
  record_.Publish(1, 44, 40.0, FccTestRecord::kAdrLri);
  Tick(2);
  EXPECT_TRUE(fcc_->IsAdrValid());
  EXPECT_EQ(fcc_->GetLawMode(), OVP0001_02_FlightControlComputer::kNormal);
  record_.Publish(1, 44, 60.0, FccTestRecord::kAdrLri);
  record_.Invalidate(1, 43, FccTestRecord::kAdrLri);
  Tick();
  EXPECT_FALSE(fcc_->IsAdrValid());
  EXPECT_EQ(fcc_->GetLawMode(), OVP0001_02_FlightControlComputer::kInvalid);
  EXPECT_EQ(record_.MessageText(kSlot), "Entering Invalid Mode");
  EXPECT_EQ(fcc_->GetLawInputs().airspeed, 200.0) << "the laws get 200 m/s without air data";
}

struct FlapCase {
  const char* name;
  double flap;
  double slat;
  int configuration;
};

class A330FlapTest : public testing::TestWithParam<FlapCase> {};

// Two updates are needed because the slat angle used is the one stored by the update before. At
// flap 17, slat 0.05 gives configuration 1 and slat 5 gives 2.
TEST_P(A330FlapTest, ConfigurationFromFlapsAndThePreviousSlats) {
  const FlapCase& c = GetParam();
  FccTestRecord record;
  record.PublishFlight(120.0, 300.0);
  record.PublishFlaps(c.flap, c.slat);
  OVP0001_02_FlightControlComputer fcc(record.get(), 1);
  FccInputs inputs;
  inputs.powered = 1;
  fcc.Update(kDt, inputs);
  fcc.Update(kDt, inputs);  // the slat angle of the first tick decides at 17 degrees or less
  EXPECT_EQ(fcc.GetFlapConfiguration(), c.configuration);
}

// Above 17 degrees the slats no longer decide: flap 18 gives configuration 2 even with slat 0.
// Flaps 32 and 35 both give 5.
INSTANTIATE_TEST_SUITE_P(Flaps, A330FlapTest,
                         testing::Values(FlapCase{"Flap17Slat0_05", 17, 0.05, 1}, FlapCase{"Flap17Slat5", 17, 5, 2},
                                         FlapCase{"Flap18", 18, 0, 2}, FlapCase{"Flap22", 22, 20, 3},
                                         FlapCase{"Flap26", 26, 20, 4}, FlapCase{"Flap32", 32, 20, 5},
                                         FlapCase{"Flap35", 35, 20, 5}),
                         [](const testing::TestParamInfo<FlapCase>& info) { return std::string(info.param.name); });

TEST_F(A330OwnerTest, OneFlapSignalMissingGivesCleanAndConfiguration5At35DegreesUses32) {
  record_.PublishFlaps(35.0, 20.0);
  Tick(2);
  EXPECT_EQ(fcc_->GetFlapConfiguration(), 5);
  // The return value is the flap angle used, 32 for the published 35; the factor itself comes from
  // GetVlsFactor.
  EXPECT_DOUBLE_EQ(fcc_->ComputeVlsFactor(), 32.0);
  EXPECT_NEAR(fcc_->GetVlsFactor(), 1.23, 1e-12);
  // With one of the two signals gone the flaps count as clean, although the other is still
  // published.
  record_.Invalidate(3, 52, FccTestRecord::kFlapLri);
  Tick();
  EXPECT_EQ(fcc_->GetFlapConfiguration(), 1);
}

TEST_F(A330OwnerTest, AirspeedRateIsHeldAtPlusAndMinus200) {
  Tick(100);  // settled at 120 m/s
  EXPECT_NEAR(fcc_->GetAirspeedRate(), 0.0, 1.0);
  // From 120 to 5000 m/s in 0.05 s would be a rate of 97,600, so the limit of 200 decides the
  // result.
  record_.Publish(1, 44, 5000.0, FccTestRecord::kAdrLri);
  Tick();
  EXPECT_EQ(fcc_->GetAirspeedRate(), 200.0);
  record_.Publish(1, 44, -5000.0, FccTestRecord::kAdrLri);
  Tick();
  EXPECT_EQ(fcc_->GetAirspeedRate(), -200.0);
}

TEST_F(A330OwnerTest, TargetSpeedFromTheFirstOrSecondTargetElse320Knots) {
  record_->PfdData0.MaximumSpeedInvalid = 1;
  record_->PfdData1.MaximumSpeedInvalid = 1;
  Tick();
  // 320 kt at 0.5144456 m/s per knot.
  EXPECT_NEAR(fcc_->GetTargetSpeed(), 164.62260268334842, 1e-9);
  record_->PfdData1.MaximumSpeedInvalid = 0;
  record_->PfdData1.MaximumSpeed = 130.0f;
  Tick();
  EXPECT_EQ(fcc_->GetTargetSpeed(), 130.0);
  // The second display's 130 stays valid, so this shows that the first one has priority when both
  // can be used.
  record_->PfdData0.MaximumSpeedInvalid = 0;
  record_->PfdData0.MaximumSpeed = 110.0f;
  Tick();
  EXPECT_EQ(fcc_->GetTargetSpeed(), 110.0);
}

// Under hold the computer keeps the last values it read, pitch 2 and clean flaps, and takes the
// new ones at the first tick after release.
TEST_F(A330OwnerTest, InputHoldByteFreezesTheBusInputs) {
  Tick(2);
  record_->ModelHold = 1;
  record_.Publish(1, 21, 9.0, FccTestRecord::kIrLri);
  record_.PublishFlaps(26.0, 20.0);
  Tick(2);
  EXPECT_EQ(fcc_->GetLawInputs().pitch, 2.0);
  EXPECT_EQ(fcc_->GetFlapConfiguration(), 1);
  record_->ModelHold = 0;
  Tick();
  EXPECT_EQ(fcc_->GetLawInputs().pitch, 9.0);
}

TEST_F(A330OwnerTest, Signal38CarriesTheComputerDiscretes) {
  inputs_.statusInput = 1;
  Tick(3);
  OVP0001_02_ArincBus bus4(record_.get(), 4);
  // Reads the bus on every call, for unit 7 in slot 0, so each check sees the latest tick.
  const auto bit = [&](int position) { return bus4.GetDescrete(38, position, 7, 0); };
  EXPECT_TRUE(bit(1)) << "status input";
  EXPECT_FALSE(bit(2)) << "120 m/s is above the alpha-floor speed";
  EXPECT_TRUE(bit(3)) << "IR valid";
  EXPECT_TRUE(bit(4)) << "ADR valid";
  EXPECT_FALSE(bit(6)) << "autopilot not engaged";
  EXPECT_TRUE(bit(7)) << "IR valid as latched";

  // Below the alpha-floor speed (clean, 291 t: about 118 m/s) and above 50 ft.
  record_.Publish(1, 44, 90.0, FccTestRecord::kAdrLri);
  Tick();
  EXPECT_TRUE(bit(2));
  record_.Publish(1, 116, 10.0, FccTestRecord::kRadioLri);  // below 50 ft: no alpha floor
  Tick();
  EXPECT_FALSE(bit(2));

  record_.Publish(1, 116, 300.0, FccTestRecord::kRadioLri);
  Tick();
  // Position 2 must be 1 first, or the 0 expected under hold would prove nothing.
  ASSERT_TRUE(bit(2));
  record_->DiscreteHold = 1;
  inputs_.statusInput = 0;
  Tick();
  EXPECT_FALSE(bit(2)) << "while held only position 2 is written, as 0";
  EXPECT_TRUE(bit(1)) << "the other positions keep their values";
}

TEST_F(A330OwnerTest, SideBlocksLieAt27048Plus232PerSide) {
  EXPECT_EQ(generic_sim::A330ComputerBlockOffset(0), 27048u);
  // Side 2 starts at 27048 + 464 = 27512. A fourth block would start at 27744, exactly where
  // ElevatorPosition lies, so the area has room for three.
  EXPECT_EQ(generic_sim::A330ComputerBlockOffset(2), 27048u + 464u);
  EXPECT_EQ(generic_sim::A330ComputerBlockOffset(3), offsetof(OV_P_0001_02_genericSim, ElevatorPosition));
  OVP0001_02_FlightControlComputer side2(record_.get(), 2);
  inputs_.sidestickPitch = 0.3;
  std::vector<uint8_t> before(2 * 232);
  // The fixture's own computer is not updated in this test, so a change in these 464 bytes could
  // only come from side 2.
  std::memcpy(before.data(), record_->FlightControlArea, before.size());
  for (int i = 0; i < 40; ++i) side2.Update(kDt, inputs_);
  EXPECT_EQ(std::memcmp(before.data(), record_->FlightControlArea, before.size()), 0) << "sides 0 and 1 untouched";
  const uint8_t* block = reinterpret_cast<const uint8_t*>(record_.get()) + 27048 + 2 * 232;
  double pitch = 0.0;
  // The block is plain bytes, so doubles are copied out rather than read through a cast pointer.
  // The blended pitch command is its first value.
  std::memcpy(&pitch, block, sizeof pitch);
  double blended, roll, yaw;
  side2.GetBlendedCommands(blended, roll, yaw);
  EXPECT_EQ(pitch, blended);
  EXPECT_NE(pitch, 0.0);
  EXPECT_EQ(block[224], 1) << "IR valid at +224";
  double stick = 0.0;
  std::memcpy(&stick, block + 64, sizeof stick);
  EXPECT_EQ(stick, 0.3) << "the pitch law's shared data start at +64 with the stick";
  EXPECT_EQ(record_->ElevatorPosition, 0.0);
}

TEST_F(A330OwnerTest, TrimActiveNeedsTrimTheStabiliserRangeAndNoDoubleInhibit) {
  inputs_.sidestickPitch = -1.0;  // a steady nose-up elevator demand makes the auto-trim run
  Tick(200);
  const uint8_t* block = reinterpret_cast<const uint8_t*>(record_.get()) + 27048;
  ASSERT_TRUE(fcc_->IsTrimAvailable());
  // Byte 32 of the side block is the trim-active flag.
  EXPECT_EQ(block[32], 1);
  record_->TrimInhibit[0] = 1;
  Tick();
  EXPECT_EQ(block[32], 1) << "one inhibit byte is not enough";
  record_->TrimInhibit[1] = 1;
  Tick();
  EXPECT_EQ(block[32], 0);
  // Both inhibits are removed first, so only the stabiliser position can turn the flag off.
  record_->TrimInhibit[0] = record_->TrimInhibit[1] = 0;
  record_->StabiliserPosition = 5.0;
  Tick();
  EXPECT_EQ(block[32], 0) << "stabiliser beyond 4.5";
}

// The power input stays 1 throughout, so the failure alone causes the unpowered mode. It holds
// until ClearFailure, after which the next tick is back in normal.
TEST_F(A330OwnerTest, FailForcesUnpoweredUntilCleared) {
  Tick(3);
  fcc_->Fail();
  Tick();
  EXPECT_EQ(fcc_->GetLawMode(), OVP0001_02_FlightControlComputer::kUnpowered);
  fcc_->ClearFailure();
  Tick();
  EXPECT_EQ(fcc_->GetLawMode(), OVP0001_02_FlightControlComputer::kNormal);
}

TEST_F(A330OwnerTest, NormalModeWritesVs1gAndAlternateTheStallSpeedToTheRecord) {
  Tick(2);
  EXPECT_NEAR(record_->AlphaSpeed, 107.5306, 1e-4);  // clean, 291 t, Mach 120/340
  inputs_.requestedLaw = 1;
  // The first tick only changes the mode; the second runs alternate law, which replaces the
  // normal-law speed with 185 kt, about 95.17 m/s.
  Tick(2);
  EXPECT_NEAR(record_->AlphaSpeed, 185 * 0.5144456333854638, 1e-9);
}
}  // namespace
