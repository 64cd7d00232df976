#pragma once
// The radio altimeter: the height above the terrain model's ground on bus 1
// (signal 116 from source 58), where the PFD, the flight-control computers
// and the FMS read it. Beyond the altimeter's 8000 ft range the signal is
// invalid, as a real altimeter reports no computed data there.
#include <cstdint>
#include <memory>

struct OV_P_0001_02_genericSim;
class OVP0001_02_ArincBus;

class RadioAltimeter {
 public:
  static constexpr int32_t kLri = 58;
  static constexpr int32_t kSignal = 116;
  static constexpr double kRange = 2438.4;  // m, 8000 ft

  // The record must outlive the object.
  explicit RadioAltimeter(OV_P_0001_02_genericSim* record);
  ~RadioAltimeter();
  RadioAltimeter(const RadioAltimeter&) = delete;
  RadioAltimeter& operator=(const RadioAltimeter&) = delete;

  // Publishes the record's height above the terrain.
  void Update();

 private:
  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus_;
};
