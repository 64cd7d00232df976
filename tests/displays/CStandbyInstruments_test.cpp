/*
 * Exercises the standby horizon, airspeed and altitude by setting bus signals, power and the erect
 * button in the systems record, then ticking and reading StandbyData. The horizon keeps its drift
 * from tick to tick, so expected attitudes depend on the exact number of Update calls. The last
 * test reaches the same record through DisplaySystem.
 */
#include "displays/CStandbyInstruments.h"

#include <gtest/gtest.h>

#include "displays/DisplaySystem.h"
#include "systems/CInopSystem.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
constexpr int kAltitudeSignal = 40;
constexpr int kCasSignal = 44;
constexpr int kRollSignal = 22;

class StandbyTest : public SystemsRecordTest {
 protected:
  // Altitude and airspeed come from source 3 and roll from source 6, both in slot 2. The attitude
  // is well inside the valid range, so the erect button works unless a test prevents it.
  StandbyTest() {
    SetBusDouble(1, kAltitudeSignal, 3500.0, 3, 2);
    SetBusDouble(1, kCasSignal, 120.0, 3, 2);
    SetBusDouble(1, kRollSignal, 0.0, 6, 2);
    record_->Pitch = 2.5;
    record_->Roll = -10.0;
    record_->StandbyBaroReference = 1013;
  }
  void SetLightsPower(bool on) { record_->ElectricalBuses[2].Powered = on ? 1 : 0; }
  const StandbyData& Out() const { return record_->StandbyData; }
  CStandbyInstruments standby_{record_.get()};
};

TEST_F(StandbyTest, ToppledHorizonDriftsFasterEachTickUntilItsStops) {
  SetLightsPower(false);
  for (int n = 1; n <= 4000; ++n) {
    standby_.Update();
    // The drift rate grows by 0.00001 degree per tick, so the sum after n ticks is that times n(n
    // + 1)/2: three ticks give 0.00006. Roll has 10 degrees to its stop and gets there at tick
    // 1414; pitch has 50 and needs 3162, within the 4000 run here.
    const double grown = 0.00001 * n * (n + 1) / 2.0;
    ASSERT_NEAR(Out().Pitch, std::min(-25.0 + grown, 25.0), 1e-9) << n;
    ASSERT_NEAR(Out().Roll, std::min(35.0 + grown, 45.0), 1e-9) << n;
  }
  EXPECT_EQ(Out().HorizonUsable, 0);
  EXPECT_EQ(Out().HorizonErected, 0);
}

TEST_F(StandbyTest, OneTickOfTheErectButtonWhileUsableErectsTheHorizonUntilPowerIsLost) {
  record_->StandbyErectButton = 1;
  standby_.Update();
  record_->StandbyErectButton = 0;
  standby_.Update();
  EXPECT_EQ(Out().HorizonUsable, 1);
  EXPECT_EQ(Out().HorizonErected, 1);
  EXPECT_DOUBLE_EQ(Out().Pitch, 2.5);
  EXPECT_DOUBLE_EQ(Out().Roll, -10.0);

  // Power lost: it drifts from where it was with the rate building from zero,
  // and stays toppled when power returns until erected again.
  SetLightsPower(false);
  standby_.Update();
  standby_.Update();
  EXPECT_NEAR(Out().Pitch, 2.5 + 0.00003, 1e-12);
  EXPECT_NEAR(Out().Roll, -10.0 + 0.00003, 1e-12);
  SetLightsPower(true);
  // Power alone does not erect the horizon. This third drifting tick adds 0.00003, for 0.00006 in
  // total.
  standby_.Update();
  EXPECT_EQ(Out().HorizonUsable, 1);
  EXPECT_EQ(Out().HorizonErected, 0);
  EXPECT_NEAR(Out().Pitch, 2.5 + 0.00006, 1e-12);
}

TEST_F(StandbyTest, AttitudeOutsideTheValidRangeOrAnInvalidRollSourceKeepsItDrifting) {
  struct Case {
    double pitch, roll;
    bool rollValid;
  };
  for (const Case& c : {Case{0.0, 85.0, true}, Case{-41.0, 0.0, true}, Case{0.0, 0.0, false}}) {
    // A new instrument per case starts toppled at -25 degrees with no drift rate, so one tick adds
    // 0.00001 whatever the case before did.
    CStandbyInstruments standby(record_.get());
    record_->Pitch = c.pitch;
    record_->Roll = c.roll;
    SetBusDouble(1, kRollSignal, 0.0, 6, 2, c.rollValid);
    record_->StandbyErectButton = 1;
    standby.Update();
    EXPECT_EQ(Out().HorizonErected, 0) << c.pitch << " " << c.roll;
    EXPECT_EQ(Out().AttitudeValidPowered, 0);
    EXPECT_NEAR(Out().Pitch, -25.0 + 0.00001, 1e-12);
  }
}

TEST_F(StandbyTest, AirspeedNeedsPowerWhileAltitudeIsPublishedAsRead) {
  standby_.Update();
  EXPECT_DOUBLE_EQ(Out().Airspeed, 120.0);
  EXPECT_DOUBLE_EQ(Out().Altitude, 3500.0);
  EXPECT_EQ(Out().AltitudeValidPowered, 1);
  EXPECT_EQ(Out().BaroReference, 1013);

  SetLightsPower(false);
  standby_.Update();
  EXPECT_DOUBLE_EQ(Out().Airspeed, 0.0);
  EXPECT_DOUBLE_EQ(Out().Altitude, 3500.0);
  EXPECT_EQ(Out().AltitudeValidPowered, 0);

  SetLightsPower(true);
  SetBusDouble(1, kAltitudeSignal, 3500.0, 3, 2, false);
  // The slot matches but the source number is 4 instead of 3, so the airspeed is refused and reads
  // 0, as the invalid altitude does.
  SetBusDouble(1, kCasSignal, 120.0, 4, 2);  // another unit's copy in the slot
  standby_.Update();
  EXPECT_DOUBLE_EQ(Out().Altitude, 0.0);
  EXPECT_DOUBLE_EQ(Out().Airspeed, 0.0);
}

TEST_F(StandbyTest, TheDisplaySystemTickPublishesTheStandbyRecord) {
  // CInopSystem keeps state for the whole process, so it is reset before and after to keep tests
  // independent. The inner scope destroys the display system before the second reset.
  CInopSystem::ResetProcessState();
  {
    DisplaySystem system(record_.get());
    system.Update(0.05);
    EXPECT_DOUBLE_EQ(Out().Altitude, 3500.0);
    EXPECT_NEAR(Out().Pitch, -25.0 + 0.00001, 1e-12);
  }
  CInopSystem::ResetProcessState();
}
}  // namespace
