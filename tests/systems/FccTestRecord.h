#pragma once
// A zeroed shared record on the heap with helpers that publish bus signals as
// the inertial references, air data computers and flap sensors would.
#include <cstring>
#include <memory>
#include <string>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"

class FccTestRecord {
 public:
  static constexpr int kIrLri = 4;
  static constexpr int kAdrLri = 1;
  static constexpr int kRadioLri = 58;
  static constexpr int kFlapLri = 20;

  FccTestRecord() : record_(std::make_unique<OV_P_0001_02_genericSim>()) {
    std::memset(record_.get(), 0, sizeof *record_);
    bus1_ = std::make_unique<OVP0001_02_ArincBus>(record_.get(), 1);
    bus3_ = std::make_unique<OVP0001_02_ArincBus>(record_.get(), 3);
  }

  OV_P_0001_02_genericSim* get() { return record_.get(); }
  OV_P_0001_02_genericSim* operator->() { return record_.get(); }

  // One source (slot 0) per signal, its unit active and the value valid.
  void Publish(int bus, int signal, double value, int lri) {
    OVP0001_02_ArincBus& b = Bus(bus);
    b.SetSource(signal, 0, lri);
    b.SetLriActive(true, lri);
    b.SetSignal(signal, &value, ARINC_DOUBLE, lri, 0, true);
  }
  void Invalidate(int bus, int signal, int lri) { Bus(bus).SetSignalValidity(signal, 0, lri, false); }

  // A level aircraft at the given airspeed with valid IR, ADR and radio height.
  void PublishFlight(double airspeed, double radioHeight, double pitch = 2.0) {
    const std::pair<int, double> inertial[] = {{24, 0.0}, {25, 0.0}, {26, 0.0}, {21, pitch}, {22, 0.0}, {13, 0.0}};
    for (const auto& [signal, value] : inertial) Publish(1, signal, value, kIrLri);
    Publish(1, 44, airspeed, kAdrLri);
    Publish(1, 41, 3000.0, kAdrLri);
    Publish(1, 43, airspeed / 340.0, kAdrLri);
    Publish(1, 116, radioHeight, kRadioLri);
  }
  void PublishFlaps(double flap, double slat) {
    Publish(3, 51, flap, kFlapLri);
    Publish(3, 52, flap, kFlapLri);
    Publish(3, 53, slat, kFlapLri);
    Publish(3, 54, slat, kFlapLri);
  }
  OVP0001_02_ArincBus& Bus(int bus) { return bus == 1 ? *bus1_ : *bus3_; }

  std::string MessageText(int slot) { return std::string(generic_sim::RecordText(record_->InitMessages[slot].Message)); }
  int MessageCount(int slot) const { return record_->InitMessages[slot].Count; }

 private:
  std::unique_ptr<OV_P_0001_02_genericSim> record_;
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
};
