#pragma once
// The gross weight and centre of gravity of the aircraft model on bus 3
// (signals 119 and 120 of the fuel system's source 41), where the system
// display's status line and the FMS read them: the weight in kilograms,
// the centre of gravity in percent of the mean aerodynamic chord as INIT B's
// zero-fuel CG gives it. Without a weight or a CG the signal is invalid.
#include <cstdint>
#include <memory>

struct OV_P_0001_02_genericSim;
class OVP0001_02_ArincBus;

class WeightAndBalance {
 public:
  static constexpr int32_t kLri = 41;
  static constexpr int32_t kWeightSignal = 119;
  static constexpr int32_t kCgSignal = 120;

  // The record must outlive the object.
  explicit WeightAndBalance(OV_P_0001_02_genericSim* record);
  ~WeightAndBalance();
  WeightAndBalance(const WeightAndBalance&) = delete;
  WeightAndBalance& operator=(const WeightAndBalance&) = delete;

  // The record's gross weight and the centre of gravity (0 or less: none).
  void Update(double centreOfGravity);

 private:
  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus_;
};
