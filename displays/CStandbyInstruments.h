#pragma once
// The standby horizon, altimeter and airspeed indicator. Altitude and
// airspeed come from air-data unit 3 on bus 1; the horizon follows the
// aircraft only while it is powered, its attitude source is valid and it has
// been erected with its push button. Otherwise it drifts, a little faster
// every tick, until it rests on its mechanical stops.
#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"

class OVP0001_02_ArincBus;

class CStandbyInstruments {
 public:
  static constexpr double kToppledPitch = -25.0;
  static constexpr double kToppledRoll = 35.0;

  explicit CStandbyInstruments(OV_P_0001_02_genericSim* record);
  ~CStandbyInstruments();
  CStandbyInstruments(const CStandbyInstruments&) = delete;
  CStandbyInstruments& operator=(const CStandbyInstruments&) = delete;

  void Update();

  double Pitch() const { return pitch_; }
  double Roll() const { return roll_; }
  bool IsErected() const { return erected_; }

 private:
  void Drift();

  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  double pitch_ = kToppledPitch;
  double roll_ = kToppledRoll;
  bool erected_ = false;
  double driftRate_ = 0.0;  // degrees per tick
};
