#pragma once
// The landing gear and the cabin doors of the aircraft model.
//
// The gear is down on the ground, comes up once the aircraft climbs away
// from the runway and goes down again on the approach in CONF 2 or below
// 1500 ft; it takes ten seconds either way. Published as the three legs'
// states (0 down and locked, 1 up and locked, 2 in transit) for the WHEEL
// page and the FMS, and as the gear-down discretes (positions 0, 2 and 3 of
// bus 3 signal 56, source 28) for the PFD and the flight-control computers.
//
// The forward passenger door stands open at the gate until the engine
// master is switched on, and opens again there once it is off.
#include <cstdint>
#include <memory>

#include "app/AircraftConfiguration.h"
#include "app/AircraftModelState.h"

struct OV_P_0001_02_genericSim;
class OVP0001_02_ArincBus;

struct GearInputs {
  aircraft_model_state state = WAITING_AT_GATE;
  bool enginesOn = false;         // the engine master
  bool approach = false;          // the approach phase or the model's landing states
  double heightAboveGround = 0.0; // m
  double verticalSpeed = 0.0;     // m/s, up positive
  FlapConfiguration configuration = FlapConfiguration::Clean;
};

class LandingGearAndDoors {
 public:
  static constexpr double kTransitTime = 10.0;       // s
  static constexpr double kRetractionHeight = 10.0;  // m, about 35 ft
  static constexpr double kExtensionHeight = 457.2;  // m, 1500 ft
  static constexpr int32_t kGearLri = 28;

  // The record must outlive the object.
  explicit LandingGearAndDoors(OV_P_0001_02_genericSim* record);
  ~LandingGearAndDoors();
  LandingGearAndDoors(const LandingGearAndDoors&) = delete;
  LandingGearAndDoors& operator=(const LandingGearAndDoors&) = delete;

  // Gear down, the forward door open; published.
  void Reset();
  void Update(const GearInputs& in, double dt);

  bool SelectedDown() const { return selectedDown_; }
  double Extension() const { return extension_; }  // 0 up and locked .. 1 down and locked

 private:
  bool Select(const GearInputs& in) const;
  void Publish(bool doorOpen);

  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus_;
  bool selectedDown_ = true;
  double extension_ = 1.0;
};
