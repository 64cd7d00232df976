#pragma once
// Which system-display page is shown: the ECAM control panel's keys, the
// automatic choice by flight phase and events, and the override from the
// record. Each tick it publishes the shown page into SdData (its identifier,
// the page data of the families that compute one, and the status line) and
// lights the key of the shown page. The wide-body set runs for aircraft fits
// 8 and 9 and the narrow-body set for 10 and 13; any other fit leaves the
// record alone.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/OV_Remember.h"

class CInopSystem;
class SdElectricalPages;
class SdDoorPages;
class SdEnginePages;
class SdHydraulicFuelPages;
class SdPressureBlock;
class SdPressurePages;
class SdStatusPages;
class SdWheelFlightControlPages;
class OVP0001_02_ArincBus;

class SdPageSelection {
 public:
  // Wide-body page codes (also the automatic selection's codes and the
  // wide-body panel's keys).
  enum Code : int32_t {
    kEngine = 2, kBleed = 3, kPress = 4, kElecAc = 5, kElecDc = 6, kHyd = 7, kCb = 8, kApu = 9,
    kCond = 10, kDoor = 11, kWheel = 12, kFctl = 13, kFuel = 14, kAllKey = 15, kStatus = 17,
    kCruise = 128
  };
  static constexpr int32_t kNarrowBodyAllKey = 13;
  static constexpr int32_t kNarrowBodyCruise = 127;

  SdPageSelection(OV_P_0001_02_genericSim* record, CInopSystem& inop);
  ~SdPageSelection();
  SdPageSelection(const SdPageSelection&) = delete;
  SdPageSelection& operator=(const SdPageSelection&) = delete;

  // Re-binding to another aircraft fit: the narrow-body fits (10, 12, 13,
  // 14) load the narrow-body automatic table with its door, APU and engine
  // mode bytes, turn the ELEC trigger on and give PRESS the narrow-body
  // panels' limits; any other fit restores the wide-body table.
  void SetAircraftFit(int fit);
  bool NarrowBodyPanels() const;

  // One tick; aircraftPowered is the display system's flag.
  void Update(double dt, bool aircraftPowered);

  // The wide-body automatic choice from the current code C.
  int32_t AutomaticSelection(int32_t current, double dt);
  int32_t PhaseDefaultPage() const;
  static int32_t NextPage(int32_t code);
  static int32_t WideBodyPageId(int32_t code);
  static int32_t NarrowBodyPageId(int32_t code);
  static int32_t NarrowToWide(int32_t code);
  static int32_t WideToNarrow(int32_t code);

  // Writes the page of a code into SdData: its identifier and its data.
  // Touches nothing outside SdData's page identifier and page area.
  void RunWideBodyPage(int32_t code);
  void RunNarrowBodyPage(int32_t code);
  void WriteStatusLine();

  // The display system's fuel on board, its state and weight factor (1.0
  // for kilograms), for the FUEL pages.
  void SetFuelOnBoard(float fuelOnBoard, int32_t state, double weightFactor = 1.0) {
    fuelOnBoard_ = fuelOnBoard;
    fuelState_ = state;
    weightFactor_ = weightFactor;
  }
  int32_t RememberedCode() const { return remembered_.GetInt(); }
  bool IsForced() const { return forced_; }

 private:
  struct Panel {
    bool powered;
    int32_t keyWord;
    uint16_t* keyWordCopy;
    uint16_t* keyLight;
    uint8_t* lightTest;
  };
  void WideBodyTick(double dt);
  void NarrowBodyTick(double dt);
  int32_t ManualSelection(int32_t key, bool narrow);
  void TakeAutomaticResult(int32_t result, bool narrow);
  bool DoorTrigger(double dt);
  bool WheelTrigger();
  bool EngineTrigger();
  bool StatusTrigger();
  bool ElecTrigger();
  void LightTest(const Panel& panel);

  OV_P_0001_02_genericSim* record_;
  CInopSystem& inop_;
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::unique_ptr<SdPressureBlock> cabinPressure_;  // its latches are shared by every page showing it
  std::unique_ptr<SdEnginePages> enginePages_;
  std::unique_ptr<SdElectricalPages> electricalPages_;
  std::unique_ptr<SdHydraulicFuelPages> hydraulicFuelPages_;
  std::unique_ptr<SdDoorPages> doorPages_;
  std::unique_ptr<SdWheelFlightControlPages> wheelFctlPages_;
  std::unique_ptr<SdStatusPages> statusPages_;
  std::unique_ptr<SdPressurePages> pressurePages_;
  float fuelOnBoard_ = 0.0f;
  int32_t fuelState_ = 1;
  double weightFactor_ = 1.0;
  double dt_ = 0.0;  // the tick's length, for the pages' timers
  bool powered_ = false;
  OV_Remember remembered_;
  OV_Remember lastAutomatic_;
  OV_Remember panelKey_;
  bool hold_ = false;
  bool forced_ = false;
  int32_t lastLit_ = kCruise;
  std::array<int32_t, 8> table_{kDoor, kApu, kWheel, kEngine, kFctl, kCruise, kStatus, kStatus};
  size_t doorFlags_;
  size_t apuMasterByte_;
  size_t engineModeByte_;
  bool elecTriggerOn_ = false;
  std::array<uint8_t, 12> doorMemory_{};
  double apuTimer_ = 0.0;
  double enginePageTimer_ = 0.0;
  double fctlTimer_ = 0.0;
  OV_Remember apuTimed_;
  OV_Remember apuMaster_;
  OV_Remember gearDiscretes_;
  OV_Remember enginesUp_;
  OV_Remember engineMode_;
  OV_Remember engineStart_;
  OV_Remember fctlRequest_;
  OV_Remember aboveThrustReduction_;
  OV_Remember status_;
  OV_Remember elecSupply_;
};
