#pragma once
// Tells a model whether it has electrical power: its consumer row of the
// shared record names a normal and an alternate supply bus, and the model is
// powered when either bus is powered in the bus table of the aircraft fit.
#include <cstdint>

#include "lib/OV_ErrorReport.h"

struct OV_P_0001_02_genericSim;

class OVP0001_02_ElectricalInterface : public OV_ErrorReport {
 public:
  OVP0001_02_ElectricalInterface();
  OVP0001_02_ElectricalInterface(OV_P_0001_02_genericSim* record, int32_t consumer);
  OVP0001_02_ElectricalInterface(OV_P_0001_02_genericSim* record, int32_t consumer, int32_t ignored);
  ~OVP0001_02_ElectricalInterface();

  // Store the record and consumer and read the consumer's supply buses. A
  // consumer number outside the consumer table binds no bus.
  void Initialise(OV_P_0001_02_genericSim* record, int32_t consumer, int32_t ignored);
  void Attach(OV_P_0001_02_genericSim* record, int32_t consumer);

  bool IsPowered();
  // Publishes which supply is in use, from the last IsPowered.
  void ShowPowerSource(bool on);

  int32_t GetNormalBus() const { return normalBus_; }
  int32_t GetAlternateBus() const { return alternateBus_; }
  bool IsBound() const { return bound_; }

 private:
  void Bind();
  bool BusPowered(int32_t bus, bool previous) const;

  int32_t normalBus_ = -1;
  bool normalPowered_ = false;
  int32_t alternateBus_ = -1;
  bool alternatePowered_ = false;
  int32_t consumer_ = 0;
  OV_P_0001_02_genericSim* record_ = nullptr;
  bool bound_ = false;
};
