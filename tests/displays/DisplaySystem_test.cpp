/*
 * Drives a display system tick by tick on a simulation record and checks how it settles which DMC
 * feeds each display, which units are lit, which inertial and air-data sources each side shows,
 * and how hold, self-test, units and power-up act. Inputs go into the record; results are read
 * from the PFD, HSI, engine/warning and system display areas, the list of inoperative systems and
 * a few getters. Supplies are bound at construction, so changing one means building the system
 * again. DMC tests must then tick past the power-up delay before they judge.
 */
#include "displays/DisplaySystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "displays/CPfd.h"
#include "systems/CInopSystem.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
// A consumer whose normal bus is this one counts as without power; bus 0 stands for a live one.
constexpr int kUnpoweredBus = 5;

class DisplaySystemTest : public SystemsRecordTest {
 protected:
  DisplaySystemTest() {
    CInopSystem::ResetProcessState();
    // Every display unit's brightness up.
    record_->EfisDmc1[1] = record_->EfisDmc1[2] = 1;
    record_->EfisDmc2[1] = record_->EfisDmc2[2] = 1;
    record_->EcamControl[7] = record_->EcamControl[8] = 1;
    system_ = std::make_unique<DisplaySystem>(record_.get());
  }
  ~DisplaySystemTest() override {
    // The system goes before the process-wide state is reset, so nothing it does while being
    // destroyed can leak into the next test.
    system_.reset();
    CInopSystem::ResetProcessState();
  }
  // A consumer's supply is bound when the display system is built.
  void SetSupply(int consumer, bool powered) {
    // The new system starts its DMC delays from zero, so tests cut a supply before the ticks they
    // count on.
    record_->ElectricalConsumers[consumer].NormalBus = powered ? 0 : kUnpoweredBus;
    // Without this line the new system would be built while the old one still existed, since the
    // assignment destroys the old one last.
    system_.reset();
    system_ = std::make_unique<DisplaySystem>(record_.get());
  }
  void Unpower(int consumer) { SetSupply(consumer, false); }
  std::vector<std::string> InopNames() const {
    std::vector<std::string> names;
    for (const InopEntry& entry : record_->InoperativeSystems.Entries) {
      // Entries without a positive Id are unused slots and are skipped wherever they stand in the
      // table.
      if (entry.Id > 0) names.emplace_back(generic_sim::RecordText(entry.Name));
    }
    return names;
  }
  bool Listed(const std::string& name) const {
    for (const std::string& listed : InopNames()) {
      if (listed == name) return true;
    }
    return false;
  }
  std::unique_ptr<DisplaySystem> system_;
};

TEST_F(DisplaySystemTest, Dmc1NeedsMoreThan1Point3SecondsOfPowerAndRestartsAfterALoss) {
  // Doubling 0.65 is exact in binary and gives the same number as 1.3, so this hits the limit
  // itself and proves that the test is a strict "more than".
  system_->Update(0.65);
  system_->Update(0.65);  // exactly 1.3 s
  EXPECT_FALSE(system_->IsDmcOperative(0));
  EXPECT_TRUE(Listed("EFIS DMC 1"));
  EXPECT_EQ(record_->PfdData0.DmcOperative, 0);
  system_->Update(0.65);
  EXPECT_TRUE(system_->IsDmcOperative(0));
  EXPECT_FALSE(Listed("EFIS DMC 1"));
  EXPECT_EQ(record_->PfdData0.DmcOperative, 1);
  EXPECT_EQ(record_->HsiData[0].DmcOperative, 1);

  // A single failed tick of 0.03 s must throw away the whole delay already served.
  record_->DisplayFailures[6].Failed = 1;  // one tick without DMC 1
  system_->Update(0.03);
  record_->DisplayFailures[6].Failed = 0;
  // 43 ticks make 1.29 s, still under the limit; the 44th makes 1.32 s and brings DMC 1 back.
  for (int tick = 0; tick < 43; ++tick) system_->Update(0.03);  // 1.29 s
  EXPECT_FALSE(system_->IsDmcOperative(0));
  EXPECT_TRUE(Listed("EFIS DMC 1"));
  system_->Update(0.03);
  EXPECT_TRUE(system_->IsDmcOperative(0));
  EXPECT_FALSE(Listed("EFIS DMC 1"));
}

TEST_F(DisplaySystemTest, EachDmcHasItsOwnDelayAndConsumer) {
  Unpower(46);  // DMC 2
  // 3 s is well beyond the 1.3 s delay, so a DMC still off at this point lacks power and is not
  // merely waiting.
  for (int tick = 0; tick < 100; ++tick) system_->Update(0.03);  // 3 s
  EXPECT_TRUE(system_->IsDmcOperative(0));
  EXPECT_FALSE(system_->IsDmcOperative(1));
  EXPECT_TRUE(system_->IsDmcOperative(2));
  EXPECT_TRUE(Listed("EFIS DMC 2"));
  EXPECT_FALSE(Listed("EFIS DMC 3"));
  // Side 1 takes DMC 2 by default.
  EXPECT_EQ(record_->PfdData1.DmcOperative, 0);
  EXPECT_EQ(record_->HsiData[1].DmcOperative, 0);
}

// One display unit with the three ways to put it out. The brightness is given as a function
// because the table is built before any test's record exists; the function finds the byte once
// there is one.
struct MaskCase {
  const char* name;
  int consumer;
  uint8_t* (*brightness)(OV_P_0001_02_genericSim&);
  int failure;
  uint8_t bit;
};

// These turn a unit into its brightness byte; they return a pointer so that the test can both
// clear and restore it.
uint8_t* Pfd1Brightness(OV_P_0001_02_genericSim& r) { return &r.EfisDmc1[1]; }
uint8_t* Pfd2Brightness(OV_P_0001_02_genericSim& r) { return &r.EfisDmc2[1]; }
uint8_t* Nd1Brightness(OV_P_0001_02_genericSim& r) { return &r.EfisDmc1[2]; }
uint8_t* Nd2Brightness(OV_P_0001_02_genericSim& r) { return &r.EfisDmc2[2]; }
uint8_t* EwdBrightness(OV_P_0001_02_genericSim& r) { return &r.EcamControl[7]; }
uint8_t* SdBrightness(OV_P_0001_02_genericSim& r) { return &r.EcamControl[8]; }

class DisplayMaskTest : public DisplaySystemTest, public testing::WithParamInterface<MaskCase> {
 protected:
  // Ticks once and returns the mask after checking that all six display areas carry the same one.
  // A single 0.03 s tick is enough, since the mask does not wait for the DMC delay.
  uint8_t MaskAfterTick() {
    system_->Update(0.03);
    const uint8_t mask = record_->EwdData.UnitMask;
    EXPECT_EQ(record_->PfdData0.UnitMask, mask);
    EXPECT_EQ(record_->PfdData1.UnitMask, mask);
    EXPECT_EQ(record_->HsiData[0].UnitMask, mask);
    EXPECT_EQ(record_->HsiData[1].UnitMask, mask);
    EXPECT_EQ(record_->SdData.UnitMask, mask);
    return mask;
  }
};

TEST_P(DisplayMaskTest, EachBitNeedsPowerBrightnessAndNoFailure) {
  const MaskCase& c = GetParam();
  // All six units lit give 1 + 2 + 4 + 8 + 16 + 32 = 63. Losing Pfd2, whose bit is 2, must leave
  // 61, so a fault that also puts out another unit would be caught.
  EXPECT_EQ(MaskAfterTick(), 63);
  Unpower(c.consumer);
  EXPECT_EQ(MaskAfterTick(), 63 - c.bit);
  // Each cause is undone before the next is applied; otherwise the bit would already be missing
  // and the later checks would prove nothing.
  SetSupply(c.consumer, true);
  *c.brightness(*record_) = 0;
  EXPECT_EQ(MaskAfterTick(), 63 - c.bit);
  *c.brightness(*record_) = 1;
  record_->DisplayFailures[c.failure].Failed = 1;
  EXPECT_EQ(MaskAfterTick(), 63 - c.bit);
}

INSTANTIATE_TEST_SUITE_P(Units, DisplayMaskTest,
                         testing::Values(MaskCase{"Pfd1", 48, Pfd1Brightness, 0, 1},
                                         MaskCase{"Pfd2", 49, Pfd2Brightness, 1, 2},
                                         MaskCase{"Nd1", 50, Nd1Brightness, 2, 4},
                                         MaskCase{"Nd2", 51, Nd2Brightness, 3, 8},
                                         MaskCase{"EngineWarning", 52, EwdBrightness, 4, 16},
                                         MaskCase{"SystemDisplay", 53, SdBrightness, 5, 32}),
                         [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// Which DMCs have power, the value given to all three selectors, and which displays must then have
// an operative DMC.
struct SelectorCase {
  const char* name;
  uint8_t selector;
  bool dmc1, dmc2, dmc3;
  bool ecam;          // engine/warning and system displays
  bool side0, side1;  // PFD/ND of each side with the side selectors at the same value
};

class DmcSelectorTest : public DisplaySystemTest, public testing::WithParamInterface<SelectorCase> {};

TEST_P(DmcSelectorTest, SelectorsChooseTheFeedingDmc) {
  const SelectorCase& c = GetParam();
  if (!c.dmc1) Unpower(44);
  if (!c.dmc2) Unpower(46);
  if (!c.dmc3) Unpower(47);
  record_->EisDmcSelector = c.selector;
  record_->EfisDmc1[4] = c.selector;
  record_->EfisDmc2[4] = c.selector;
  // Lets the powered DMCs finish their delay, so that a display without one is down to the
  // selector.
  for (int tick = 0; tick < 100; ++tick) system_->Update(0.03);
  EXPECT_EQ(record_->EwdData.DmcOperative, c.ecam ? 1 : 0);
  EXPECT_EQ(record_->SdData.DmcOperative, c.ecam ? 1 : 0);
  EXPECT_EQ(record_->PfdData0.DmcOperative, c.side0 ? 1 : 0);
  EXPECT_EQ(record_->HsiData[0].DmcOperative, c.side0 ? 1 : 0);
  EXPECT_EQ(record_->PfdData1.DmcOperative, c.side1 ? 1 : 0);
  EXPECT_EQ(record_->HsiData[1].DmcOperative, c.side1 ? 1 : 0);
}

// At 0 the ECAM displays use DMC 1 and fall back to DMC 3 but not to DMC 2, while the sides stay
// with DMC 1 and DMC 2 and have no fallback. At 1 the failed DMC 2 takes the ECAM displays and
// side 0 with it, while side 1 is still fed. At 7 the ECAM displays are fed and both sides are
// not, though all three DMCs run.
INSTANTIATE_TEST_SUITE_P(
    Selectors, DmcSelectorTest,
    testing::Values(SelectorCase{"NormalWithDmc2Failed", 0, true, false, true, true, true, false},
                    SelectorCase{"NormalWithOnlyDmc3", 0, false, false, true, true, false, false},
                    SelectorCase{"NormalWithOnlyDmc2", 0, false, true, false, false, false, true},
                    SelectorCase{"OneTakesDmc2", 1, true, false, true, false, false, true},
                    SelectorCase{"ThreeTakesDmc3", 3, true, true, false, false, false, false},
                    SelectorCase{"SevenTakesDmc1ForTheEcam", 7, true, true, true, true, false, false},
                    SelectorCase{"OtherValuesNone", 2, true, true, true, false, false, false}),
    [](const testing::TestParamInfo<SelectorCase>& info) { return std::string(info.param.name); });

struct SourceCase {
  const char* name;
  int32_t selector;
  float side0Heading, side1Heading;
};

class SourceSelectionTest : public DisplaySystemTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(SourceSelectionTest, SwitchingSelectorsMoveOneSideToTheThirdUnits) {
  for (int unit = 0; unit < 3; ++unit) {
    // Each unit sends its own heading and altitude, so a shown value names its source: 102 and
    // 3000 come from the third unit.
    SetBusDouble(1, 20, 100.0 + unit, 4 + unit, unit);  // inertial headings 100, 101, 102
    SetBusDouble(1, 40, 1000.0 * (unit + 1), 1 + unit, unit);  // air-data altitudes
  }
  record_->IrsSwitching = GetParam().selector;
  record_->AirDataSwitching = GetParam().selector;
  // One tick is far less than the DMC delay; headings and altitudes are written all the same.
  system_->Update(0.03);
  EXPECT_FLOAT_EQ(record_->PfdData0.Heading, GetParam().side0Heading);
  EXPECT_FLOAT_EQ(record_->PfdData1.Heading, GetParam().side1Heading);
  EXPECT_FLOAT_EQ(record_->HsiData[0].Heading, GetParam().side0Heading);
  EXPECT_FLOAT_EQ(record_->HsiData[1].Heading, GetParam().side1Heading);
  // Turns the expected heading into the altitude of the same unit: 102 gives 1000 * (102 - 99) =
  // 3000. This works because both selectors are given the same value.
  EXPECT_FLOAT_EQ(record_->PfdData0.Altitude, 1000.0f * (GetParam().side0Heading - 99.0f));
  EXPECT_FLOAT_EQ(record_->PfdData1.Altitude, 1000.0f * (GetParam().side1Heading - 99.0f));
}

INSTANTIATE_TEST_SUITE_P(Sources, SourceSelectionTest,
                         testing::Values(SourceCase{"Seven", 7, 102.0f, 101.0f}, SourceCase{"One", 1, 100.0f, 102.0f},
                                         SourceCase{"Other", 3, 100.0f, 101.0f}),
                         [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST_F(DisplaySystemTest, ModelHoldLeavesEveryDisplayRecordAsItWas) {
  SetBusDouble(1, 20, 45.0, 4, 0);
  // Ten ticks are 0.3 s, so the DMCs are not up yet. The 3 s under hold would be enough to bring
  // them up, which makes the comparison catch a delay that still shows its result.
  for (int tick = 0; tick < 10; ++tick) system_->Update(0.03);
  // A copy of the whole record taken before the hold, against which each display area is compared
  // byte by byte.
  const auto before = std::make_unique<OV_P_0001_02_genericSim>(*record_);
  record_->ModelHold = 1;
  SetBusDouble(1, 20, 90.0, 4, 0);
  SetBusDouble(3, 63, 5000.0, 54, 0);
  for (int tick = 0; tick < 100; ++tick) system_->Update(0.03);
  EXPECT_EQ(std::memcmp(&record_->EwdData, &before->EwdData, sizeof(EwdData)), 0);
  EXPECT_EQ(std::memcmp(&record_->PfdData0, &before->PfdData0, sizeof(PfdData)), 0);
  EXPECT_EQ(std::memcmp(&record_->PfdData1, &before->PfdData1, sizeof(PfdData)), 0);
  EXPECT_EQ(std::memcmp(record_->HsiData, before->HsiData, sizeof record_->HsiData), 0);
  EXPECT_EQ(std::memcmp(&record_->SdData, &before->SdData, sizeof(SdData)), 0);
  EXPECT_EQ(std::memcmp(&record_->InoperativeSystems, &before->InoperativeSystems, sizeof(InopSystemArea)), 0);
  record_->ModelHold = 0;
  // The first tick after the hold must show the 90 degrees that were waiting on the bus, so the
  // hold has kept nothing back for good.
  system_->Update(0.03);
  EXPECT_FLOAT_EQ(record_->PfdData0.Heading, 90.0f);
}

TEST_F(DisplaySystemTest, SelfTestLasts45SecondsFromEachChangeOfTheReference) {
  record_->SimulatedUtc = 1000;
  record_->GuidanceTestEnable = 1;
  record_->FcuSelectedHeading = 10.0;
  system_->Update(0.03);
  EXPECT_TRUE(system_->IsSelfTestActive());
  // The 45 s are counted in simulated time, not in tick lengths: 44 s after the start the test is
  // active, at exactly 45 s it is over.
  record_->SimulatedUtc = 1044;
  system_->Update(0.03);
  EXPECT_TRUE(system_->IsSelfTestActive());
  record_->SimulatedUtc = 1045;
  system_->Update(0.03);
  EXPECT_FALSE(system_->IsSelfTestActive());
  record_->FcuSelectedHeading = 20.0;  // a change restarts it
  system_->Update(0.03);
  EXPECT_TRUE(system_->IsSelfTestActive());
  record_->GuidanceTestEnable = 0;
  // 55 s after the restart at 1045 the earlier run is over, so only the new heading could start
  // the test, and with the enable byte clear it must not.
  record_->SimulatedUtc = 1100;
  record_->FcuSelectedHeading = 30.0;
  system_->Update(0.03);
  EXPECT_FALSE(system_->IsSelfTestActive());
}

// With the units byte not set, weights are in pounds; the factor and the flag for the display must
// change together on the next tick.
TEST_F(DisplaySystemTest, WeightFactorFollowsTheUnitsByte) {
  system_->Update(0.03);
  EXPECT_DOUBLE_EQ(system_->GetWeightFactor(), 2.204622622);
  EXPECT_EQ(record_->EwdData.Pounds, 1);
  record_->UnitsKilograms = 1;
  system_->Update(0.03);
  EXPECT_DOUBLE_EQ(system_->GetWeightFactor(), 1.0);
  EXPECT_EQ(record_->EwdData.Pounds, 0);
}

TEST_F(DisplaySystemTest, PoweringUpWithEnginesStoppedResetsTheStatusCounters) {
  // The first tick without power is needed, as the reset belongs to the change to powered and not
  // to being powered.
  SetOnGround(false);
  system_->Update(0.03);
  record_->InoperativeSystems.Counters[0] = 7;
  SetOnGround(true);
  system_->Update(0.03);
  EXPECT_TRUE(system_->IsAircraftPowered());
  // The 7 written while unpowered must be gone; after this same tick the counter reads 1, not 0.
  EXPECT_EQ(record_->InoperativeSystems.Counters[0], 1);
}
}  // namespace
