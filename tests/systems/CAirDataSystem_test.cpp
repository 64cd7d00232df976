/*
 * Runs the three air data units against a shared simulator record and checks what they write back
 * to it. The fixture first sets the record to a healthy state, with push buttons in, baro settings
 * at 1013, air data present and inertial units active, and then builds the system on it. Tests
 * change bytes of the record, call Tick, and read bus signals, panel lights, messages and the list
 * of inoperative systems. Delays are counted in ticks of 0.03 s, so the number of ticks is part of
 * what each timing test checks.
 */
#include "systems/CAirDataSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/SystemsRecordFixture.h"

namespace {

constexpr double kDt = 0.03;

class AirDataSystemTest : public SystemsRecordTest {
 protected:
  AirDataSystemTest() {
    // Sets each of the three button bytes to 1, which means on.
    std::memset(record_->AdrPushButton, 1, 3);
    SetBaro(0, 1013.0f);
    SetBaro(1, 1013.0f);
    record_->StandbyBaroReference = 1013;
    SetAirData(3000.0, 150.0);
    // The paired inertial units are navigating.
    for (int lri = 4; lri <= 6; ++lri) record_->ArincBus[0].LriActive[lri] = 1;
    // Built last, so the record already holds these settings whenever the system first reads it.
    system_ = std::make_unique<CAirDataSystem>(record_.get());
  }
  // Writes the float into a raw 32-byte block by memcpy, which needs no alignment. Without a
  // blocks argument it goes to the wide-body EfisControl; the narrow-body test passes its own
  // array.
  void SetBaro(int side, float value, uint8_t (*blocks)[32] = nullptr) {
    uint8_t* block = (blocks != nullptr ? blocks : record_->EfisControl)[side];
    std::memcpy(block + offsetof(EfisControlBlock, BaroReference), &value, sizeof value);
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      system_->Update(kDt);
      // Polled after each update, so a message that stays for a single tick is still seen.
      poweredOff_.Poll("Powered Off");
    }
  }
  bool Listed(int32_t id) const {
    for (const InopEntry& entry : record_->InoperativeSystems.Entries) {
      if (entry.Id == id) return true;
    }
    return false;
  }

  std::unique_ptr<CAirDataSystem> system_;
  MessageCounter poweredOff_{*record_, OVP0001_02_AirDataComputer::kReporterSlot};
};

TEST_F(AirDataSystemTest, EachUnitRegistersItsSignalsAndPausesHalfASecond) {
  // Three units at 500 ms each, measured on the fixture's clock.
  EXPECT_EQ(1500, clock_.SleptMilliseconds());
  for (int unit = 0; unit < 3; ++unit) {
    // Units count from 0 and their LRIs from 1, so unit 2 publishes as LRI 3.
    for (int signal = 40; signal <= 48; ++signal) EXPECT_EQ(unit + 1, Bus1(signal, unit).SourceLri);
  }
  EXPECT_DOUBLE_EQ(-0.0012, system_->Unit(0).GetStaticError());
  EXPECT_DOUBLE_EQ(0.0003, system_->Unit(2).GetStaticError());
}

TEST_F(AirDataSystemTest, PublishesTheStandardAtmosphereValues) {
  Tick(300);  // the airspeed lag settles
  EXPECT_NEAR(3000.0, Bus1(41, 0).Value.Double, 0.5);
  EXPECT_NEAR(150.0, Bus1(44, 1).Value.Double, 0.01);
  EXPECT_NEAR(expectedMach_, Bus1(43, 2).Value.Double, 1e-4);
  EXPECT_NEAR(expectedTas_, Bus1(48, 0).Value.Double, 0.05);
  // At 3000 m this is 288.15 - 19.5 - 273.15 = -4.5 degrees Celsius.
  EXPECT_NEAR(288.15 - 0.0065 * 3000.0 - 273.15, Bus1(46, 0).Value.Double, 0.01);
  EXPECT_DOUBLE_EQ(1013.0, Bus1(42, 0).Value.Double);
  // Unit 2 takes the standby setting, where a whole 1013 means standard pressure and becomes
  // 1013.25. The pilots' side keeps 1013 as it is.
  EXPECT_DOUBLE_EQ(1013.25, Bus1(42, 2).Value.Double);
  for (int signal = 40; signal <= 48; ++signal) EXPECT_EQ(1, Bus1(signal, 0).Valid) << signal;
  EXPECT_TRUE(Lri1Active(1));
  EXPECT_EQ(1, record_->AirspeedAlive);
}

// side1 is the raw setting, either hPa or hundredths of an inch of mercury (2992 is 29.92 inHg);
// standby is whole hPa.
struct BaroCase {
  const char* name;
  float side1;
  int32_t standby;
  double side1Hpa;
  double standbyHpa;
};

class AirDataBaroTest : public AirDataSystemTest, public testing::WithParamInterface<BaroCase> {};

TEST_P(AirDataBaroTest, SettingsInHectopascals) {
  SetBaro(0, GetParam().side1);
  record_->StandbyBaroReference = GetParam().standby;
  EXPECT_NEAR(GetParam().side1Hpa, system_->GetBaroSettingHpa(0), 1e-4);
  EXPECT_DOUBLE_EQ(GetParam().standbyHpa, system_->GetBaroSettingHpa(2));
}

// 2992 has its own result, 1013.2615, whereas the factor used for 3000 would give about 1013.2515.
// At 1100 the value still counts as hPa.
INSTANTIATE_TEST_SUITE_P(Cases, AirDataBaroTest,
                         testing::Values(BaroCase{"StandardInInches", 2992.0f, 1013, 1013.2615, 1013.25},
                                         BaroCase{"OtherInches", 3000.0f, 1012, 30.0 * 33.86535810922933, 1012.0},
                                         BaroCase{"Hectopascals", 1013.0f, 998, 1013.0, 998.0},
                                         BaroCase{"UpperHectopascals", 1100.0f, 1013, 1100.0, 1013.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirDataSystemTest, ReleasedPushButtonSwitchesTheUnitOff) {
  Tick(10);
  // The unit must be active first, or its being inactive later would prove nothing.
  ASSERT_TRUE(Lri1Active(2));
  record_->AdrPushButton[1] = 0;
  Tick(20);
  EXPECT_EQ(1, record_->AdirsLights[1][1]);
  EXPECT_EQ(1, record_->AdrPanelBytes[1][1]);
  EXPECT_TRUE(Listed(6723424));
  EXPECT_FALSE(Lri1Active(2));
  // Twenty ticks with the button out must still give one message, not one per tick.
  EXPECT_EQ(1, poweredOff_.Count());
  EXPECT_FALSE(Listed(6723421));
  // Pressed again: back on, removed from the list.
  record_->AdrPushButton[1] = 1;
  Tick(30);
  EXPECT_TRUE(Lri1Active(2));
  EXPECT_FALSE(Listed(6723424));
}

TEST_F(AirDataSystemTest, MachAndTrueAirspeedNeedAirspeed) {
  // At zero airspeed Mach (43) and true airspeed (48) become invalid while the other seven signals
  // stay valid.
  SetAirData(0.0, 0.0);
  Tick(5);
  EXPECT_EQ(0, Bus1(43, 0).Valid);
  EXPECT_EQ(0, Bus1(48, 0).Valid);
  for (int signal : {40, 41, 42, 44, 45, 46, 47}) EXPECT_EQ(1, Bus1(signal, 0).Valid) << signal;
  record_->ArincBus[0].LriActive[4] = 0;  // IRU 1 off: ADR 1's data are invalid
  Tick();
  for (int signal : {40, 41, 42, 44, 45, 46, 47}) EXPECT_EQ(0, Bus1(signal, 0).Valid) << signal;
  // Unit 1 pairs with LRI 5, which is still active, so losing LRI 4 leaves it alone.
  EXPECT_EQ(1, Bus1(41, 1).Valid);
}

TEST_F(AirDataSystemTest, FailureByteLightsFaultAndListsTheAdr) {
  record_->Adr1Failure = 1;
  Tick(2);
  EXPECT_EQ(1, record_->AdirsLights[0][0]);
  EXPECT_TRUE(Listed(6723421));
  EXPECT_FALSE(Lri1Active(1));  // a failed unit stops
  record_->Adr1Failure = 0;
  Tick(2);
  EXPECT_EQ(0, record_->AdirsLights[0][0]);
}

TEST_F(AirDataSystemTest, OffLightStaysNineteenTicksAfterTheDataBecomeValid) {
  record_->ArincBus[0].LriActive[4] = 0;
  // These ticks with invalid data light the lamp, so the count below starts from the moment the
  // data return.
  Tick(3);
  record_->ArincBus[0].LriActive[4] = 1;
  int lit = 0;
  for (int i = 0; i < 40; ++i) {
    Tick();
    // The light byte is 0 or 1, so the sum is the number of lit ticks; 19 ticks are 0.57 s.
    lit += record_->AdirsLights[0][1];
  }
  EXPECT_EQ(19, lit);
}

TEST_F(AirDataSystemTest, MonitoredButtonLightsFaultForEightTicks) {
  Tick();
  // The byte stays at 1 for all 20 ticks. A count of 8 therefore shows that the light times out
  // and does not follow the button.
  record_->AdrPanelBytes[5][1] = 1;  // ADR 3's monitored button
  int lit = 0;
  for (int i = 0; i < 20; ++i) {
    Tick();
    lit += record_->AdirsLights[2][0];
  }
  EXPECT_EQ(8, lit);
}

TEST_F(AirDataSystemTest, NarrowBodyFitsUseTheirOwnPlaces) {
  EXPECT_FALSE(system_->SetAircraftFit(9));
  EXPECT_TRUE(system_->SetAircraftFit(11));
  // The wide-body places get values that contradict the narrow-body ones, here and for the standby
  // setting and bus power, so a read from the wrong place fails a check.
  std::memset(record_->AdrPushButton, 0, 3);
  record_->NarrowBodyAdrPushButton[0] = 1;
  SetBaro(1, 2992.0f, record_->NarrowBodyEfisControl);
  record_->NarrowBodyStandbyBaroReference = 1013;
  record_->StandbyBaroReference = 1000;
  record_->ElectricalBuses[2].Powered = 0;
  record_->NarrowBodyElectricalBuses[2].Powered = 1;
  EXPECT_TRUE(system_->IsAdrSwitchOn(0));
  EXPECT_FALSE(system_->IsAdrSwitchOn(1));
  EXPECT_NEAR(1013.2615, system_->GetBaroSettingHpa(1), 1e-4);
  EXPECT_DOUBLE_EQ(1013.25, system_->GetBaroSettingHpa(2));
  EXPECT_TRUE(system_->IsLightPowerOn());
  // Index 3 is past the last unit and must give zero or false.
  EXPECT_EQ(0.0f, system_->GetBaroReference(3));
  EXPECT_FALSE(system_->IsAdrSwitchOn(3));
}

TEST_F(AirDataSystemTest, AirDataPathAppliesTheStaticError) {
  AtmosphereData air;
  air.pressureAltitude = 10000.0;
  air.calibratedAirspeed = 130.0;
  air.mach = 0.6;
  system_->Unit(0).UpdateFromAirData(air);
  ADC_Out out;
  ASSERT_TRUE(system_->GetAdrOutputs(0, out));
  // The static error scales the altitude, 10000 * 0.9988 = 9988 m; the airspeed passes through
  // unchanged.
  EXPECT_NEAR(10000.0 * (1.0 - 0.0012), out.pressureAltitude, 1e-9);
  EXPECT_EQ(130.0, out.calibratedAirspeed);
  EXPECT_FALSE(system_->GetAdrOutputs(3, out));
}

TEST_F(AirDataSystemTest, DebugPageTitle) {
  record_->DebugPage = 7;
  // The page number takes effect on an update, so one tick is needed before the line is read.
  Tick();
  EXPECT_EQ("   AIR DATA SYS ", generic_sim::RecordText(record_->DebugLines[0]));
}

}  // namespace
