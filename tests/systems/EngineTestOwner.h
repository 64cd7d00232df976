#pragma once
// The owner the engine tests drive an engine through, as a host would: the
// engine bound to a shared record on the heap, the cockpit's switch and lever
// bytes written into the record, then per step the input step and Update.
#include <cstring>
#include <memory>

#include "lib/CAtmosphere.h"
#include "lib/OV_P_0001_02_genericSim.h"

struct EngineSwitches {
  bool run = false;     // engine master
  bool fuel = false;    // the record's master byte: fuel available
  bool start = false;   // ignition/start selector
  bool crank = false;
  bool manual = false;
  bool inhibit = false;
};

template <class Engine>
class EngineTestOwner {
 public:
  EngineTestOwner() : record_(std::make_unique<OV_P_0001_02_genericSim>()) { SetAir(0.0, 15.0, 1.0, 0.0); }

  bool Bind(int index = 0, double health = 0.9) { return engine.Initialise(index, health, record_.get()); }

  OV_P_0001_02_genericSim& Record() { return *record_; }

  void SetSwitches(const EngineSwitches& s) {
    record_->EngineRunSwitch = s.run;
    record_->EngineMasterSwitch[index_] = s.fuel;
    record_->EngineStartSelector = s.start;
    record_->EngineCrankSelector = s.crank;
    record_->EngineManualStart = s.manual;
    record_->EngineAssistInhibit = s.inhibit;
  }

  void SetLever(double lever) { record_->ThrustLever[index_] = lever; }

  void SetAir(double trueAirspeed, double oat, double densityRatio, double mach) {
    AtmosphereData air;
    air.staticTemperatureC = oat;
    air.densityRatio = densityRatio;
    air.density = 1.225 * densityRatio;
    air.mach = mach;
    std::memcpy(record_->AircraftAirData, &air, sizeof air);
    record_->AircraftSpeed = trueAirspeed;
  }

  void UseIndex(int index) { index_ = index; }

  void Step(double dt = 0.1) {
    engine.ReadInputs();
    engine.Update(dt);
  }

  void Run(int steps, double dt = 0.1) {
    for (int i = 0; i < steps; ++i) Step(dt);
  }

  Engine engine;

 private:
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
  int index_ = 0;
};
