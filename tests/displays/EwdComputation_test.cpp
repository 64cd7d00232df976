#include "displays/EwdComputation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/SystemsRecordFixture.h"

namespace {
constexpr int kEngine1 = 54;  // bus 3 source of engine 1, in slot 0

class EwdTest : public SystemsRecordTest {
 protected:
  EwdTest() : ewd_(record_.get()) { record_->Engine = 2; }
  void SetEngineSignal(int signal, double value, bool valid = true) {
    SetBusDouble(3, signal, value, kEngine1, 0, valid);
  }
  void SetFuel(int lri, double kilograms) { SetBusDouble(3, 91, kilograms, lri, 0); }
  void SetFlapSetting(int32_t setting) { SetBusSlot(3, 55, 0, 34).Value.Int = setting; }
  const EwdData& Data() const { return record_->EwdData; }

  EwdComputation ewd_;
};

struct SignalCase {
  const char* name;
  int signal;
  double value;
  float shown;
  int32_t state;
};

class EwdSignalTest : public EwdTest, public testing::WithParamInterface<SignalCase> {};

const DisplayValue& Engine1(const EwdData& data, int signal) {
  switch (signal) {
    case 60: return data.N1[0];
    case 61: return data.N2[0];
    case 62: return data.Egt[0];
    case 63: return data.FuelFlow[0];
    case 72: return data.Epr[0];
    default: return data.N3[0];
  }
}

TEST_P(EwdSignalTest, ValueAndColourState) {
  const SignalCase& c = GetParam();
  SetEngineSignal(c.signal, c.value);
  ewd_.Update();
  EXPECT_FLOAT_EQ(Engine1(Data(), c.signal).Value, c.shown);
  EXPECT_EQ(Engine1(Data(), c.signal).State, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EwdSignalTest,
    testing::Values(SignalCase{"FuelFlowNormal", 63, 19999.0, 19999.0f, 0},
                    SignalCase{"FuelFlowAmber", 63, 21000.0, 21000.0f, 2},
                    SignalCase{"FuelFlowRed", 63, 22000.0, 22000.0f, 3},
                    SignalCase{"N1BelowFiveShowsZero", 60, 4.0, 0.0f, 0},
                    SignalCase{"N1Amber", 60, 103.0, 103.0f, 2},
                    SignalCase{"N1Red", 60, 106.0, 106.0f, 3},
                    SignalCase{"N2BelowTwoAdvisory", 61, 1.5, 1.5f, 4},
                    SignalCase{"N2Amber", 61, 108.0, 108.0f, 2},
                    SignalCase{"EgtStoppedAmber", 62, 650.0, 650.0f, 2},
                    SignalCase{"EgtRed", 62, 900.0, 900.0f, 3},
                    SignalCase{"EgtHeldAtItsRange", 62, 1500.0, 1000.0f, 3},
                    SignalCase{"EgtZeroInvalid", 62, 0.0, 0.0f, 1},
                    SignalCase{"EprAmber", 72, 1.85, 1.85f, 2},
                    SignalCase{"N3Red", 73, 120.0, 120.0f, 3}),
    [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST_F(EwdTest, AbsentSignalsShowStateOne) {
  ewd_.Update();
  for (const DisplayValue* value : {&Data().N1[0], &Data().N2[1], &Data().Egt[0], &Data().FuelFlow[1],
                                    &Data().Epr[0], &Data().N3[1], &Data().ThrustLever[0]}) {
    EXPECT_EQ(value->State, 1);
    EXPECT_FLOAT_EQ(value->Value, 0.0f);
  }
  EXPECT_EQ(Data().FuelOnBoard.State, 1);
  SetEngineSignal(63, 21000.0, false);  // present but invalid
  ewd_.Update();
  EXPECT_EQ(Data().FuelFlow[0].State, 1);
}

TEST_F(EwdTest, EgtAmberLimitFollowsTheEngineState) {
  record_->EngineBlocks[0].N1 = 20.0;
  ewd_.Update();
  EXPECT_FLOAT_EQ(Data().EgtAmberLimit[0], 650.0f + 4.0f * 20.0f);
  EXPECT_FLOAT_EQ(Data().EgtRedLimit[0], 900.0f);
  record_->EngineBlocks[0].Running = 1;
  SetEngineSignal(62, 800.0);
  ewd_.Update();
  EXPECT_FLOAT_EQ(Data().EgtAmberLimit[0], 850.0f);
  EXPECT_EQ(Data().Egt[0].State, 0);  // 800 is amber only while stopped
}

struct FuelCase {
  const char* name;
  int lri;
  double kilograms;
  float shown;
  int32_t state;
};

class EwdFuelTest : public EwdTest, public testing::WithParamInterface<FuelCase> {};

TEST_P(EwdFuelTest, FuelOnBoardRoundedDownToTensWithItsState) {
  SetFuel(GetParam().lri, GetParam().kilograms);
  ewd_.Update();
  EXPECT_FLOAT_EQ(Data().FuelOnBoard.Value, GetParam().shown);
  EXPECT_EQ(Data().FuelOnBoard.State, GetParam().state);
  EXPECT_FLOAT_EQ(ewd_.FuelOnBoard(), GetParam().shown);
  EXPECT_EQ(ewd_.FuelState(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Fuel, EwdFuelTest,
                         testing::Values(FuelCase{"Red", 41, 999.0, 990.0f, 3}, FuelCase{"Amber", 41, 1999.0, 1990.0f, 2},
                                         FuelCase{"Normal", 41, 45678.9, 45670.0f, 0},
                                         FuelCase{"SecondSource", 42, 2005.0, 2000.0f, 0},
                                         FuelCase{"OtherSourceIgnored", 43, 50000.0, 0.0f, 1}),
                         [](const testing::TestParamInfo<FuelCase>& info) { return std::string(info.param.name); });

TEST_F(EwdTest, FlapCodeBySettingAndAngle) {
  ewd_.Update();
  EXPECT_EQ(Data().FlapCode, static_cast<uint8_t>(-3));  // no setting received
  SetFlapSetting(2);
  record_->FlapLeft = record_->FlapRight = 1.5;
  ewd_.Update();
  EXPECT_FLOAT_EQ(Data().FlapAngle, 1.5f);
  EXPECT_EQ(Data().FlapCode, 16);
  record_->FlapLeft = record_->FlapRight = 1.0;
  ewd_.Update();
  EXPECT_EQ(Data().FlapCode, 2);
  SetFlapSetting(3);
  record_->FlapLeft = 20.0;
  record_->FlapRight = 21.0;
  ewd_.Update();
  EXPECT_EQ(Data().FlapCode, 17);
}

TEST_F(EwdTest, AvailShowsFor499TicksAfterTheStart) {
  record_->EngineBlocks[1].Starting = 1;
  for (int tick = 0; tick < 10; ++tick) ewd_.Update();
  EXPECT_EQ(Data().Avail[1], 0);  // not yet running
  record_->EngineBlocks[1].Starting = 0;
  record_->EngineBlocks[1].Running = 1;
  int shown = 0;
  for (int tick = 0; tick < 600; ++tick) {
    ewd_.Update();
    if (Data().Avail[1]) ++shown;
  }
  EXPECT_EQ(shown, 499);
  EXPECT_EQ(Data().Avail[1], 0);
  EXPECT_EQ(Data().Avail[0], 0);
}

TEST_F(EwdTest, ThrustLeverAndCommandDifferencesByN1Mode) {
  record_->CommandDifference[0] = 1.5;  // N1, engine 1
  record_->CommandDifference[2] = 0.02;  // EPR, engine 1
  SetEngineSignal(70, 15.0);
  SetEngineSignal(71, 1.2);
  ewd_.Update();  // the PW4000 rates in EPR
  EXPECT_FLOAT_EQ(Data().ThrustLever[0].Value, 1.2f);
  EXPECT_EQ(Data().ThrustLever[0].State, 0);
  EXPECT_FLOAT_EQ(Data().EprCommandDifference[0], 0.02f);
  EXPECT_FLOAT_EQ(Data().N1CommandDifference[0], 0.0f);
  record_->N1ModeSelect = 1;
  ewd_.Update();
  EXPECT_FLOAT_EQ(Data().ThrustLever[0].Value, 15.0f);
  EXPECT_EQ(Data().ThrustLever[0].State, 1);  // below 20 %
  EXPECT_FLOAT_EQ(Data().N1CommandDifference[0], 1.5f);
  EXPECT_FLOAT_EQ(Data().EprCommandDifference[0], 0.0f);
}

TEST_F(EwdTest, LimitTextIsReadBounded) {
  std::memset(record_->ThrustLimitText, 'T', sizeof record_->ThrustLimitText);
  record_->N1LimitValid = 0;
  ewd_.Update();
  EXPECT_EQ(generic_sim::RecordText(Data().LimitModeText), "TTTTTTTTT");
  EXPECT_EQ(Data().LimitDisplayState, 1);  // no thrust-limit writer yet
}
}  // namespace
