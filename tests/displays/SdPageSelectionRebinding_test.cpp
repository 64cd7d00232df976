// The SD page selection re-bound to a narrow-body fit: its automatic table
// reads the narrow-body door, APU and engine-mode bytes, its ELEC trigger
// is on and PRESS carries the narrow-body panels' identifier.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "displays/DisplaySystem.h"
#include "displays/SdPageSelection.h"
#include "systems/CInopSystem.h"
#include "tests/support/SystemsRecordFixture.h"

namespace {
namespace gs = generic_sim;
constexpr int kNarrowCruise = 28, kNarrowDoor = 25, kNarrowApu = 13, kNarrowElec = 21, kNarrowEngine = 30;
constexpr int kWideDoor = 15, kWideApu = 13, kWideCruise = 20;

class SdRebindingTest : public SystemsRecordTest {
 protected:
  SdRebindingTest() {
    CInopSystem::ResetProcessState();
    inop_ = std::make_unique<CInopSystem>(record_.get());
    record_->EcamPhase = 1;
    selection_ = std::make_unique<SdPageSelection>(record_.get(), *inop_);
  }
  ~SdRebindingTest() override { CInopSystem::ResetProcessState(); }
  void Set(size_t offset, uint8_t value) { reinterpret_cast<uint8_t*>(record_.get())[offset] = value; }
  void Bind(int fit) {
    record_->Aircraft = fit;
    selection_->SetAircraftFit(fit);
  }

  struct Step {
    std::string what;
    std::function<void()> change;
    int32_t page;
  };
  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      step.change();
      selection_->Update(0.5, true);
      EXPECT_EQ(record_->SdData.PageId, step.page) << step.what;
    }
  }

  std::unique_ptr<CInopSystem> inop_;
  std::unique_ptr<SdPageSelection> selection_;
};

TEST_F(SdRebindingTest, NarrowBodyTableReadsTheNarrowBodyBytes) {
  Bind(10);
  Set(gs::kSdNarrowBodyBatteryPanel, 1);
  Run({
      {"start", [] {}, kNarrowCruise},
      {"a wide-body door is not watched", [this] { record_->DoorFlags[0] = 1; }, kNarrowCruise},
      {"the wide-body APU master is not watched", [this] { record_->ApuMaster = 1; }, kNarrowCruise},
      {"a narrow-body door opens", [this] { Set(gs::kNarrowBodyDoorFlags + 2 * 11, 1); }, kNarrowDoor},
      {"narrow-body APU master", [this] { Set(gs::kNarrowBodyApuMaster, 1); }, kNarrowApu},
      {"ELEC trigger byte on a powered aircraft", [this] { Set(gs::kNarrowBodyElecTriggerByte, 1); }, kNarrowElec},
      {"narrow-body engine mode", [this] { Set(gs::kSdNarrowBodyEngineMode, 1); }, kNarrowEngine},
      {"both supply bytes clear: ELEC again",
       [this] {
         Set(gs::kNarrowBodyElecTriggerByte, 0);
         selection_->Update(0.5, true);
         Set(gs::kSdNarrowBodyBatteryPanel, 0);
       },
       kNarrowElec},
  });
  EXPECT_TRUE(selection_->NarrowBodyPanels());
  selection_->RunNarrowBodyPage(4);
  EXPECT_EQ(record_->SdData.PageId, 31);
}

// Without the re-binding a narrow-body fit keeps the wide-body table: the
// ELEC trigger is off and the wide-body bytes are watched.
TEST_F(SdRebindingTest, WithoutRebindingTheWideBodyTableStays) {
  record_->Aircraft = 10;
  Run({
      {"supply bytes clear: no ELEC", [] {}, kNarrowCruise},
      {"narrow-body door not watched", [this] { Set(gs::kNarrowBodyDoorFlags, 1); }, kNarrowCruise},
      {"wide-body door", [this] { record_->DoorFlags[4] = 1; }, kNarrowDoor},
  });
  EXPECT_FALSE(selection_->NarrowBodyPanels());
  selection_->RunNarrowBodyPage(4);
  EXPECT_EQ(record_->SdData.PageId, 8);
}

// The display system passes its re-binding on; binding back to the wide-body
// fit restores the wide-body table.
TEST_F(SdRebindingTest, DisplaySystemRebindingReachesThePages) {
  DisplaySystem display(record_.get());
  display.SetAircraftFit(13);
  EXPECT_TRUE(display.SdPages().NarrowBodyPanels());
  display.SetAircraftFit(8);
  EXPECT_FALSE(display.SdPages().NarrowBodyPanels());

  Bind(13);
  Bind(8);
  Run({
      {"start", [] {}, kWideCruise},
      {"narrow-body bytes not watched",
       [this] {
         Set(gs::kNarrowBodyDoorFlags, 1);
         Set(gs::kNarrowBodyApuMaster, 1);
       },
       kWideCruise},
      {"wide-body APU master", [this] { record_->ApuMaster = 1; }, kWideApu},
      {"wide-body door", [this] { record_->DoorFlags[2] = 1; }, kWideDoor},
  });
}
}  // namespace

namespace {
// Re-bound, the narrow-body page routines still write nothing outside the
// page identifier and the page area (the MCDU screen image follows at 63168).
TEST_F(SdRebindingTest, ReboundPageRoutinesStayInsideTheSdPageArea) {
  constexpr size_t kFirst = 62176;
  constexpr size_t kEnd = 63168;
  Bind(10);
  auto* bytes = reinterpret_cast<uint8_t*>(record_.get());
  for (int32_t code = -2; code <= 130; ++code) {
    std::memset(bytes, 0xa5, sizeof(OV_P_0001_02_genericSim));
    selection_->RunNarrowBodyPage(code);
    // The narrow-body ENGINE page brings its engines' values A into the two
    // doubles both ENGINE pages read them from.
    const bool valuesA = code == 2;
    for (size_t i = 0; i < sizeof(OV_P_0001_02_genericSim); ++i) {
      if (i >= kFirst && i < kEnd) continue;
      if (valuesA && ((i >= 33632 && i < 33640) || (i >= 33656 && i < 33664))) continue;
      ASSERT_EQ(bytes[i], 0xa5) << "code " << code << " byte " << i;
    }
  }
}
}  // namespace
