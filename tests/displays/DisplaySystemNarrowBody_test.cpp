/*
 * Puts raw inputs into a simulation record, ticks a display system bound to it and checks what
 * comes back in the record's display areas or through the system's getters. Inputs are bus slots,
 * engine blocks and status bytes; outputs are values with a state code, limits, texts and flags.
 * Most tests choose the fit through the system before the tick they judge, because the same inputs
 * give other results on a wide-body fit. State that outlives one display system is reset around
 * each test, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "displays/DisplaySystem.h"
#include "systems/CInopSystem.h"
#include "tests/support/SystemsRecordFixture.h"

// The engine/warning record's narrow-body rules, reached by re-binding the
// display system to a narrow-body fit.
namespace {
constexpr int kEngine1 = 54;  // bus 3 sources of the engines, in slots 0 and 1
constexpr int kEngine2 = 55;
constexpr int kN1 = 60;
constexpr int kEgt = 62;

class NarrowBodyTest : public SystemsRecordTest {
 protected:
  NarrowBodyTest() {
    // The reset has to come before the display system is built, so that it starts without anything
    // an earlier test left in the process.
    CInopSystem::ResetProcessState();
    // With kilograms selected the weights pass through unscaled; the tests on pounds clear this
    // byte themselves.
    record_->UnitsKilograms = 1;
    system_ = std::make_unique<DisplaySystem>(record_.get());
  }
  ~NarrowBodyTest() override {
    // Destroyed by hand, because as a member it would go only after this body has run, and so
    // after the process state was reset.
    system_.reset();
    CInopSystem::ResetProcessState();
  }
  void Tick(double dt = 0.1) { system_->Update(dt); }
  void SetRating(int engine, const char* text) {
    // Copies the characters without a terminator, and nothing at all for an empty text. A shorter
    // text written over a longer one would keep the old tail, so each engine's text is set once
    // per test. The text must fit the six-byte field.
    std::memcpy(record_->EngineBlocks[engine].RatingText, text, std::strlen(text));
  }
  void SetPowered(bool powered) {
    // Sets each byte of the array, so the result does not hang on which of them the system reads.
    for (uint8_t& byte : record_->OnGround) byte = powered ? 1 : 0;
  }
  const EwdData& Data() const { return record_->EwdData; }
  std::string LimitText() const { return std::string(generic_sim::RecordText(Data().LimitModeText)); }
  std::unique_ptr<DisplaySystem> system_;
};

// One grading rule: the inputs for engine 1 on a given fit, then the value and state expected
// after a single tick.
struct GradeCase {
  const char* name;
  int fit;
  int signal;
  double value;
  bool advisory;
  bool starting;
  const char* rating;
  float shown;
  int32_t state;
};

class NarrowBodyGradeTest : public NarrowBodyTest, public testing::WithParamInterface<GradeCase> {};

TEST_P(NarrowBodyGradeTest, EngineOneValueAndState) {
  const GradeCase& c = GetParam();
  system_->SetAircraftFit(c.fit);
  // Bus 3, slot 0 with engine 1's source number; the signal decides whether the value arrives as
  // N1 or as EGT.
  SetBusDouble(3, c.signal, c.value, kEngine1, 0);
  record_->AdvisoryFlag = c.advisory ? 1 : 0;
  record_->EngineBlocks[0].Starting = c.starting ? 1 : 0;
  SetRating(0, c.rating);
  Tick();
  // A signal other than kN1 is read back as EGT, so a row for a third signal would need a branch
  // here.
  const DisplayValue& shown = c.signal == kN1 ? Data().N1[0] : Data().Egt[0];
  EXPECT_FLOAT_EQ(shown.Value, c.shown);
  EXPECT_EQ(shown.State, c.state);
}

// States seen here are 0 normal, 2 amber, 3 red, and 4 where an amber condition lacks the advisory
// flag. An EGT of 640 is red on fit 12, whose red limit is 635, but amber on fit 10. A TOGA or FLX
// rating lifts the amber at 640 yet not the red at 660. A starting engine has its amber limit
// raised to 635, so 620 stays normal. N1 is the one value that is held: 115 becomes 110.
INSTANTIATE_TEST_SUITE_P(
    Rules, NarrowBodyGradeTest,
    testing::Values(GradeCase{"N1HeldAt110Red", 10, kN1, 115.0, true, false, "", 110.0f, 3},
                    GradeCase{"N1Above100WithoutAdvisory", 10, kN1, 101.0, false, false, "", 101.0f, 4},
                    GradeCase{"N1Above98Amber", 11, kN1, 99.0, true, false, "", 99.0f, 2},
                    GradeCase{"N1Above98WithoutAdvisory", 11, kN1, 99.0, false, false, "", 99.0f, 4},
                    GradeCase{"N1AtFiveKeepsItsValue", 13, kN1, 5.0, false, false, "", 5.0f, 4},
                    GradeCase{"N1Normal", 10, kN1, 60.0, true, false, "", 60.0f, 0},
                    GradeCase{"WideBodyN1At101IsNormal", 8, kN1, 101.0, true, false, "", 101.0f, 0},
                    GradeCase{"EgtRedAt635OnFit12", 12, kEgt, 640.0, true, false, "", 640.0f, 3},
                    GradeCase{"EgtAmberAbove610", 10, kEgt, 640.0, true, false, "", 640.0f, 2},
                    GradeCase{"EgtAmberWithoutAdvisory", 10, kEgt, 640.0, false, false, "", 640.0f, 4},
                    GradeCase{"EgtRatingTogaKeepsGreen", 10, kEgt, 640.0, true, false, "TOGA", 640.0f, 0},
                    GradeCase{"EgtRatingFlexKeepsGreen", 10, kEgt, 640.0, true, false, "FLX", 640.0f, 0},
                    GradeCase{"EgtRatingClimbStillAmber", 10, kEgt, 640.0, true, false, "CL", 640.0f, 2},
                    GradeCase{"EgtStartingAmberAt635", 10, kEgt, 620.0, true, true, "", 620.0f, 0},
                    GradeCase{"EgtRedAbove650", 10, kEgt, 660.0, true, false, "TOGA", 660.0f, 3},
                    GradeCase{"EgtZeroIsNormal", 10, kEgt, 0.0, true, false, "", 0.0f, 0}),
    [](const testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

TEST_F(NarrowBodyTest, EgtLimitsFollowTheFitAndTheStart) {
  system_->SetAircraftFit(12);
  // Only engine 2 is starting, so its amber limit must be 635 while engine 1 keeps 610. The limits
  // are written even though neither engine sends an EGT.
  record_->EngineBlocks[1].Starting = 1;
  Tick();
  EXPECT_FLOAT_EQ(Data().EgtRedLimit[0], 635.0f);
  EXPECT_FLOAT_EQ(Data().EgtAmberLimit[0], 610.0f);
  EXPECT_FLOAT_EQ(Data().EgtAmberLimit[1], 635.0f);
  EXPECT_EQ(Data().Egt[0].State, 1);  // no signal
}

struct FuelCase {
  uint8_t valid;
  int32_t status;
  int32_t state;
};

class NarrowBodyFuelTest : public NarrowBodyTest, public testing::WithParamInterface<FuelCase> {};

// The validity byte outranks the status: invalid with status 1 gives 4, valid with status 1 gives
// 0. Statuses 2, 3 and 5 give 1, 3 and 2, and the other values tried fall to 4. The quantity is
// written in each of these cases, whatever the state.
TEST_P(NarrowBodyFuelTest, StatusWordGivesTheState) {
  system_->SetAircraftFit(10);
  record_->NarrowBodyFuelQuantity = 12345.6;
  record_->NarrowBodyFuelValid = GetParam().valid;
  record_->NarrowBodyFuelStatus = GetParam().status;
  Tick();
  EXPECT_EQ(Data().FuelOnBoard.State, GetParam().state);
  EXPECT_EQ(system_->GetFuelState(), GetParam().state);
  EXPECT_FLOAT_EQ(Data().FuelOnBoard.Value, 12345.6f);  // not rounded to tens
}

INSTANTIATE_TEST_SUITE_P(Status, NarrowBodyFuelTest,
                         testing::Values(FuelCase{0, 1, 4}, FuelCase{1, 1, 0}, FuelCase{1, 2, 1}, FuelCase{1, 3, 3},
                                         FuelCase{1, 5, 2}, FuelCase{1, 4, 4}, FuelCase{1, 0, 4}));

TEST_F(NarrowBodyTest, FuelInPoundsWithTheUnitsByteClear) {
  system_->SetAircraftFit(10);
  record_->UnitsKilograms = 0;
  record_->NarrowBodyFuelQuantity = 1000.0;
  Tick();
  // 1000 kg times 2.204622622 is 2204.62 lb. The record and the getter are both checked, as either
  // could miss the conversion.
  EXPECT_NEAR(Data().FuelOnBoard.Value, 2204.6226f, 0.01f);
  EXPECT_NEAR(system_->GetFuelOnBoard(), 2204.6226f, 0.01f);
}

TEST_F(NarrowBodyTest, LimitTextComesFromEngineTwoThenEngineOne) {
  system_->SetAircraftFit(10);
  // Without an N1 signal from either engine the display state is 2, which differs from the 1
  // expected at the end, where the engines are there but give no rating.
  Tick();
  EXPECT_EQ(LimitText(), " XX ");  // no engine on the bus
  EXPECT_EQ(Data().LimitDisplayState, 2);
  EXPECT_FLOAT_EQ(Data().LimitMaximum, 98.0f);

  // An N1 on the bus is what makes an engine count as present; its rating text is not looked at
  // before that.
  SetBusDouble(3, kN1, 20.0, kEngine1, 0);
  SetBusDouble(3, kN1, 20.0, kEngine2, 1);
  SetRating(0, "MCT");
  SetRating(1, "TOGA");
  record_->EngineBlocks[0].LimitValue = 88.5;
  record_->EngineBlocks[1].LimitValue = 95.5;
  record_->EngineBlocks[1].LimitValue2 = 1.25;
  Tick();
  EXPECT_EQ(LimitText(), "TOGA");
  EXPECT_EQ(Data().LimitDisplayState, 0);
  EXPECT_FLOAT_EQ(Data().LimitValue, 95.5f);
  EXPECT_FLOAT_EQ(Data().LimitValue2, 1.25f);

  // Text and limit value must move to engine 1 together; TOGA beside 88.5 would mix two engines.
  record_->EngineBlocks[1].RatingUnavailable = 1;
  Tick();
  EXPECT_EQ(LimitText(), "MCT");
  EXPECT_FLOAT_EQ(Data().LimitValue, 88.5f);
  EXPECT_EQ(Data().N1ModeShown, 0);

  record_->EngineBlocks[0].RatingUnavailable = 1;
  Tick();
  EXPECT_EQ(LimitText(), " XX ");
  EXPECT_EQ(Data().LimitDisplayState, 1);
  EXPECT_EQ(Data().N1ModeShown, 1);
}

TEST_F(NarrowBodyTest, RatingTextIsReadBoundedToItsSixBytes) {
  system_->SetAircraftFit(10);
  SetBusDouble(3, kN1, 20.0, kEngine1, 0);
  // Fills the whole field so that no terminator is left inside it; the reader must then stop by
  // the field's width.
  std::memset(record_->EngineBlocks[0].RatingText, 'C', sizeof(record_->EngineBlocks[0].RatingText));
  // The byte after the field is not zero (engine 2 is off, so engine 1's
  // text is still the one shown): a read that runs on would show it.
  record_->EngineBlocks[0].RatingUnavailable = 'X';
  Tick();
  EXPECT_EQ(LimitText(), "CCCCCC");
}

// The same flap input is judged twice, first with the fit the system starts with and then on fit
// 11, where the setting 3 itself is shown in place of 17.
TEST_F(NarrowBodyTest, FlapCodeSeventeenIsNotApplied) {
  SetBusSlot(3, 55, 0, 34).Value.Int = 3;
  Tick();
  EXPECT_EQ(Data().FlapCode, 17);  // wide-body: setting 3 below 21 degrees
  system_->SetAircraftFit(11);
  Tick();
  EXPECT_EQ(Data().FlapCode, 3);
}

TEST_F(NarrowBodyTest, N1ModeFromTheNarrowBodyBytesOrTheCfmType) {
  system_->SetAircraftFit(10);
  record_->Engine = 2;
  // The two lever signals carry values far apart, so the one shown tells which mode was used: 25.0
  // for N1, 1.3 for EPR.
  SetBusDouble(3, 70, 25.0, kEngine1, 0);  // N1 lever
  SetBusDouble(3, 71, 1.3, kEngine1, 0);   // EPR lever
  Tick();
  EXPECT_FLOAT_EQ(Data().ThrustLever[0].Value, 1.3f);
  record_->NarrowBodyN1ModeSelect[0] = 1;
  Tick();
  EXPECT_FLOAT_EQ(Data().ThrustLever[0].Value, 25.0f);
  // The byte is cleared before the engine type changes, so that the type alone accounts for the N1
  // lever in the last check.
  record_->NarrowBodyN1ModeSelect[0] = 0;
  record_->Engine = 5;
  Tick();
  EXPECT_FLOAT_EQ(Data().ThrustLever[0].Value, 25.0f);
}

TEST_F(NarrowBodyTest, EngineFlagWaitsNineSecondsWhileUnpowered) {
  system_->SetAircraftFit(10);
  SetPowered(false);
  record_->NarrowBodyEngineRows[1].Discrete1 = 1;
  record_->NarrowBodyEngineRows[0].Discrete2 = 1;
  // Adding 0.1 repeatedly is inexact in binary, so the test stops clearly short of nine seconds
  // and then steps by 0.125 to about 9.025, clearly past them.
  for (int tick = 0; tick < 89; ++tick) Tick(0.1);  // 8.9 s
  EXPECT_EQ(Data().EngineFlags[1], 0);
  // Discrete2 goes through without the wait, and only to the engine whose input is set.
  EXPECT_EQ(Data().EngineFlags2[0], 1);
  EXPECT_EQ(Data().EngineFlags2[1], 0);
  Tick(0.125);
  EXPECT_EQ(Data().EngineFlags[1], 1);

  record_->NarrowBodyEngineRows[1].Discrete1 = 0;  // a break restarts the wait
  Tick(0.1);
  EXPECT_EQ(Data().EngineFlags[1], 0);
  record_->NarrowBodyEngineRows[1].Discrete1 = 1;
  Tick(0.1);
  EXPECT_EQ(Data().EngineFlags[1], 0);
  // Just 0.1 s of the new wait has passed, so the flag seen next can come only from the advisory
  // byte.
  record_->AdvisoryFlag = 1;  // the advisory byte shows it at once
  Tick(0.1);
  EXPECT_EQ(Data().EngineFlags[1], 1);
  record_->AdvisoryFlag = 0;
  SetPowered(true);  // powered: straight copy
  Tick(0.1);
  EXPECT_EQ(Data().EngineFlags[1], 1);
  EXPECT_EQ(Data().EngineFlags[0], 0);
}

// The display system hands its weight factor to the narrow-body FUEL page:
// with the units byte clear the tank values read in pounds.
TEST_F(NarrowBodyTest, NarrowBodyFuelPageShowsTheDisplaysWeightUnit) {
  // Here the fit is given through the record and not through the setter the other tests use.
  record_->Aircraft = 10;
  record_->StatusPageInhibit = 1;  // keep the DMCs' start-up entries from calling STATUS
  const float tank = 1000.0f;
  // The tank is written by byte offset, 104184 + 92 = 104276 from the start of the record, so a
  // change to the record's layout would put it elsewhere. Copying bytes avoids any demand on
  // alignment.
  std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + 104184 + 92, &tank, sizeof tank);
  record_->NarrowBodySdKeys = 7;  // FUEL
  Tick();
  EXPECT_EQ(record_->SdData.PageId, 22);
  EXPECT_FLOAT_EQ(record_->SdData.NarrowBodyFuel.Tanks[0].Value, 1000.0f);
  // The key stays as it was, so the second tick must keep page 22 and change nothing but the unit
  // of the tank value.
  record_->UnitsKilograms = 0;
  Tick();
  EXPECT_EQ(record_->SdData.PageId, 22);
  EXPECT_NEAR(record_->SdData.NarrowBodyFuel.Tanks[0].Value, 2204.62, 0.01);
}
}  // namespace
