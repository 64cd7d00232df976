#include "displays/SdPageSelection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "displays/DisplaySystem.h"
#include "systems/CInopSystem.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
constexpr int kWideDoor = 15, kWideEngine = 6, kWideWheel = 16, kWideFctl = 17, kWideStatus = 19, kWideCruise = 20;

class SdSelectionTest : public SystemsRecordTest {
 protected:
  SdSelectionTest() {
    CInopSystem::ResetProcessState();
    inop_ = std::make_unique<CInopSystem>(record_.get());
    record_->Aircraft = 8;
    record_->EcamPhase = 1;
    selection_ = std::make_unique<SdPageSelection>(record_.get(), *inop_);
  }
  ~SdSelectionTest() override { CInopSystem::ResetProcessState(); }
  void Tick(int ticks = 1, double dt = 0.5) {
    for (int i = 0; i < ticks; ++i) selection_->Update(dt, powered_);
  }
  void SetKey(int32_t key) { std::memcpy(record_->EcamControl, &key, sizeof key); }
  // A key pressed for one tick and let go for the next.
  void Press(int32_t key) {
    SetKey(key);
    Tick();
    SetKey(0);
    Tick();
  }
  void SetEngines(double n1) { record_->EngineBlocks[0].N1 = record_->EngineBlocks[1].N1 = n1; }
  int32_t Page() const { return record_->SdData.PageId; }

  bool powered_ = true;
  std::unique_ptr<CInopSystem> inop_;
  std::unique_ptr<SdPageSelection> selection_;
};

// One scenario: steps of a change to the record, some ticks, then the page
// identifier the SD must show.
struct Step {
  std::string what;
  std::function<void(OV_P_0001_02_genericSim&)> change;
  int ticks;
  int32_t page;
};

TEST_F(SdSelectionTest, AutomaticSelectionScenarios) {
  const std::vector<Step> parked = {
      {"start shows CRUISE", [](OV_P_0001_02_genericSim&) {}, 1, kWideCruise},
      {"a door opens", [](OV_P_0001_02_genericSim& r) { r.DoorFlags[6] = 1; }, 1, kWideDoor},
      {"start state 4", [](OV_P_0001_02_genericSim& r) { r.ThrustLeverPosition[1] = 4; }, 1, kWideEngine},
      {"30 s of ENGINE", [](OV_P_0001_02_genericSim&) {}, 60, kWideEngine},
      {"then DOOR", [](OV_P_0001_02_genericSim&) {}, 1, kWideDoor},
  };
  for (const Step& step : parked) {
    step.change(*record_);
    Tick(step.ticks);
    ASSERT_EQ(Page(), step.page) << step.what;
  }
}

TEST_F(SdSelectionTest, FlightControlsPageGivesWayToWheelAbout20SecondsLater) {
  record_->EcamPhase = 2;
  SetEngines(25.0);
  Tick(1, 0.3);
  EXPECT_EQ(Page(), kWideWheel);  // both engines up
  record_->FlightControlPageRequest = 1;
  Tick(1, 0.3);
  EXPECT_EQ(Page(), kWideFctl);
  record_->FlightControlPageRequest = 0;
  Tick(60, 0.3);
  EXPECT_EQ(Page(), kWideFctl);
  Tick(10, 0.3);
  EXPECT_EQ(Page(), kWideWheel);
}

TEST_F(SdSelectionTest, StatusComesOnceUntilTheLandingPhase) {
  record_->EcamPhase = 6;
  Tick();
  EXPECT_EQ(Page(), kWideCruise);
  inop_->AddInopSystem("SYS A", 11);
  Tick();
  EXPECT_EQ(Page(), kWideStatus);
  Press(2);
  EXPECT_EQ(Page(), kWideEngine);
  inop_->RemoveInopSystem(11);
  Tick();
  inop_->AddInopSystem("SYS B", 12);
  Tick(3);
  EXPECT_EQ(Page(), kWideEngine);
  record_->EcamPhase = 7;
  Press(2);  // the shown page's key: the landing phase's default page
  EXPECT_EQ(Page(), kWideWheel);
  record_->EcamPhase = 6;
  Tick();
  EXPECT_EQ(Page(), kWideStatus);
}

TEST_F(SdSelectionTest, TheShownPagesKeyGoesToThePhaseDefaultAndBack) {
  record_->EcamPhase = 3;  // take-off: ENGINE
  Press(11);
  EXPECT_EQ(Page(), kWideDoor);
  EXPECT_EQ(record_->SdKeyLight, 11);
  EXPECT_EQ(record_->SdKeyWord, 0);
  Press(11);
  EXPECT_EQ(Page(), kWideEngine);
  EXPECT_EQ(record_->SdKeyLight, 2);
  Press(11);
  EXPECT_EQ(Page(), kWideDoor);
  Press(16);  // names no page
  EXPECT_EQ(Page(), kWideDoor);
  SetKey(0x50003);
  Tick();
  EXPECT_EQ(record_->SdKeyWord, 3);  // the low 16 bits
}

TEST_F(SdSelectionTest, AllStepsThroughEveryWideBodyPage) {
  const std::vector<int32_t> cycle = {20, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 6};
  for (size_t i = 0; i < cycle.size(); ++i) {
    Press(SdPageSelection::kAllKey);
    ASSERT_EQ(Page(), cycle[i]) << i;
  }
  EXPECT_EQ(record_->SdKeyLight, 2);
}

// After F/CTL the ALL key shows CRUISE for four presses (codes 13, 14, 17
// and 128): the automatic result's own CRUISE code 127 names the same page
// and does not replace them.
TEST_F(SdSelectionTest, AllStepsThroughTheNarrowBodyPages) {
  record_->Aircraft = 10;
  record_->NarrowBodyElectricalBuses[3].Powered = 1;  // the narrow-body key panel
  const std::vector<int32_t> cycle = {28, 30, 29, 8, 21, 23, 22, 13, 24, 25, 26, 27, 28, 28, 28, 28, 30};
  for (size_t i = 0; i < cycle.size(); ++i) {
    record_->NarrowBodySdKeys = SdPageSelection::kNarrowBodyAllKey;
    Tick();
    record_->NarrowBodySdKeys = 0;
    Tick();
    ASSERT_EQ(Page(), cycle[i]) << i << " code " << selection_->RememberedCode();
  }
  EXPECT_EQ(record_->NarrowBodySdKeyLight, 2);
}

TEST_F(SdSelectionTest, TheOverrideForcesItsPageAndLight16) {
  record_->SdPageOverride = 1;
  record_->SdPageOverrideCode = 9;
  Tick();
  EXPECT_EQ(Page(), 13);
  EXPECT_EQ(record_->SdKeyLight, 16);
  EXPECT_TRUE(selection_->IsForced());
  record_->SdPageOverrideCode = 127;  // the phase default: parked shows DOOR
  Tick();
  EXPECT_EQ(Page(), kWideDoor);
  record_->ElectricalBuses[3].Powered = 0;  // key panel unpowered: no light
  record_->SdPageOverride = 0;
  Press(2);
  EXPECT_EQ(record_->SdKeyLight, 99);
}

TEST_F(SdSelectionTest, LightTestFollowsTheLampTestWhileThePanelIsPowered) {
  record_->LampTest = 1;
  Tick();
  EXPECT_EQ(record_->SdLightTest, 1);
  record_->ElectricalBuses[3].Powered = 0;
  Tick();
  EXPECT_EQ(record_->SdLightTest, 0);
}

TEST_F(SdSelectionTest, FitChoosesThePageSet) {
  struct Case {
    int32_t fit;
    int32_t engineId;  // 0: nothing computed
  };
  for (const Case& c : {Case{8, 6}, Case{9, 6}, Case{10, 30}, Case{13, 30}, Case{11, 0}, Case{12, 0}, Case{14, 0},
                        Case{0, 0}}) {
    SdSelectionTest::SetUp();
    record_->Aircraft = c.fit;
    SdPageSelection selection(record_.get(), *inop_);
    std::memset(&record_->SdData, 0x5a, sizeof record_->SdData);
    const SdData before = record_->SdData;
    SetKey(2);
    record_->NarrowBodySdKeys = 2;
    SetBusDouble(3, 64, 1234.0, 54, 0);  // engine 1's fuel used
    selection.Update(0.5, true);
    if (c.engineId == 0) {
      EXPECT_EQ(std::memcmp(&before, &record_->SdData, sizeof before), 0) << c.fit;
      continue;
    }
    EXPECT_EQ(record_->SdData.PageId, c.engineId) << c.fit;
    const DisplayValue& used =
        c.engineId == 6 ? record_->SdData.Engine.FuelUsed[0] : record_->SdData.NarrowBodyEngine.FuelUsed[0];
    EXPECT_FLOAT_EQ(used.Value, 1230.0f) << c.fit;
    EXPECT_EQ(used.State, 0) << c.fit;
  }
}

// No page routine of either set writes outside the page identifier and the
// page area: the MCDU screen image follows at 63168.
TEST_F(SdSelectionTest, PageRoutinesStayInsideTheSdPageArea) {
  constexpr size_t kFirst = 62176;
  constexpr size_t kEnd = 63168;
  auto* bytes = reinterpret_cast<uint8_t*>(record_.get());
  for (int set = 0; set < 2; ++set) {
    for (int32_t code = -2; code <= 130; ++code) {
      std::memset(bytes, 0xa5, sizeof(OV_P_0001_02_genericSim));
      if (set == 0) {
        selection_->RunWideBodyPage(code);
      } else {
        selection_->RunNarrowBodyPage(code);
      }
      // The narrow-body ENGINE page brings its engines' values A into the
      // two doubles both ENGINE pages read them from.
      const bool valuesA = set == 1 && code == 2;
      for (size_t i = 0; i < sizeof(OV_P_0001_02_genericSim); ++i) {
        if (i >= kFirst && i < kEnd) continue;
        if (valuesA && ((i >= 33632 && i < 33640) || (i >= 33656 && i < 33664))) continue;
        ASSERT_EQ(bytes[i], 0xa5) << "set " << set << " code " << code << " byte " << i;
      }
    }
  }
}

// Every narrow-body page that has its data writes some of it: none
// publishes only its identifier.
TEST_F(SdSelectionTest, NarrowBodyPagesWriteTheirData) {
  struct Case {
    int32_t code;
    int32_t page;
  };
  for (const Case& c : {Case{2, 30}, Case{3, 29}, Case{4, 8}, Case{5, 21}, Case{6, 23}, Case{7, 22}, Case{8, 13},
                        Case{9, 24}, Case{10, 25}, Case{11, 26}, Case{12, 27}, Case{15, 19}, Case{127, 28}}) {
    std::memset(record_->SdData.Pages, 0xa5, sizeof record_->SdData.Pages);
    selection_->RunNarrowBodyPage(c.code);
    EXPECT_EQ(record_->SdData.PageId, c.page) << c.code;
    size_t written = 0;
    for (uint8_t byte : record_->SdData.Pages) written += byte != 0xa5 ? 1 : 0;
    EXPECT_GT(written, 0u) << c.code;
  }
}

// The narrow-body DOOR page shows the cabin vertical speed of the
// cabin-pressure block, whose latches every page showing the block shares.
TEST_F(SdSelectionTest, NarrowBodyDoorPageMovesTheSharedCabinLatches) {
  record_->AdvisoryFlag = 1;
  const auto climb = [&](double metresPerSecond, int32_t code) {
    std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + 33424, &metresPerSecond, sizeof metresPerSecond);
    selection_->RunNarrowBodyPage(code);
    return code == 10 ? record_->SdData.NarrowBodyDoor.CabinVerticalSpeed : record_->SdData.Press.Cabin.VerticalSpeed;
  };
  EXPECT_EQ(climb(8.5, 10).State, 0);  // 1673 ft/min, never above 1800
  EXPECT_EQ(climb(9.3, 10).State, 2);  // 1831 ft/min: caution, and latched
  EXPECT_EQ(record_->SdData.PageId, 25);
  EXPECT_EQ(climb(8.5, 4).State, 4);   // PRESS sees the latch DOOR set
  const DisplayValue door = climb(8.5, 10);
  EXPECT_FLOAT_EQ(door.Value, 8.5f);
  EXPECT_EQ(door.State, 4);
  EXPECT_EQ(climb(8.0, 10).State, 0);  // below 1600 ft/min it clears
  EXPECT_EQ(climb(8.5, 4).State, 0);
}

TEST_F(SdSelectionTest, StatusLineTemperaturesWeightAndClock) {
  SetBusDouble(1, 46, -56.5, 2);
  SetBusDouble(1, 45, 288.15, 2);
  SetBusDouble(3, 119, 123456.7, 63);
  SetBusDouble(3, 120, 27.5, 63);
  SetBusSlot(3, 118, 0, 60).Value.Int = 86399;
  Tick();
  const SdData& sd = record_->SdData;
  EXPECT_FLOAT_EQ(sd.StaticAirTemperature.Value, -56.5f);
  EXPECT_EQ(sd.StaticAirTemperature.State, 0);
  EXPECT_NEAR(sd.TotalAirTemperature.Value, 15.0f, 1e-4);
  EXPECT_FLOAT_EQ(sd.GrossWeight.Value, 123450.0f);
  EXPECT_FLOAT_EQ(sd.CentreOfGravity.Value, 27.5f);
  EXPECT_EQ(sd.UtcHours, 23);
  EXPECT_EQ(sd.UtcMinutes, 59);
  EXPECT_EQ(sd.UtcSeconds, 59);

  SetBusSlot(3, 118, 0, 60).Value.Int = 1766188800 + 3 * 3600 + 4 * 60 + 5;  // 2025-12-20 03:04:05
  Tick();
  EXPECT_EQ(sd.UtcHours, 3);
  EXPECT_EQ(sd.UtcMinutes, 4);
  EXPECT_EQ(sd.UtcSeconds, 5);

  SetBusSlot(3, 118, 0, 60, false);  // no valid time: seconds stay
  SetBusDouble(3, 119, 123456.7, 63, 0, false);
  Tick();
  EXPECT_EQ(sd.UtcHours, 25);
  EXPECT_EQ(sd.UtcMinutes, 61);
  EXPECT_EQ(sd.UtcSeconds, 5);
  EXPECT_EQ(sd.GrossWeight.State, 1);
  EXPECT_FLOAT_EQ(sd.GrossWeight.Value, 0.0f);

  SetBusSlot(3, 118, 0, 60).Value.Int = 0;  // a valid zero is no time either
  Tick();
  EXPECT_EQ(sd.UtcHours, 25);
}

TEST_F(SdSelectionTest, TheDisplaySystemTickPublishesTheShownPage) {
  record_->InoperativeSystems = {};
  {
    DisplaySystem system(record_.get());
    // The DMCs are listed inoperative until they have been powered a while;
    // keep their entries from calling the STATUS page.
    record_->StatusPageInhibit = 1;
    SetKey(2);
    SetBusDouble(3, 61, 95.0, 54, 0);  // engine 1's N2
    system.Update(0.05);
    EXPECT_EQ(Page(), kWideEngine);
    EXPECT_FLOAT_EQ(record_->SdData.Engine.N2[0].Value, 95.0f);
    SetBusDouble(3, 61, 96.5, 54, 0);
    system.Update(0.05);
    EXPECT_EQ(Page(), kWideEngine);
    EXPECT_FLOAT_EQ(record_->SdData.Engine.N2[0].Value, 96.5f);
  }
}
}  // namespace
