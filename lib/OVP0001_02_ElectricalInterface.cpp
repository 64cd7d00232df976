#include "lib/OVP0001_02_ElectricalInterface.h"

#include "lib/ConfigControl.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
bool registered = false;

void RegisterModule() {
  ConfigControlRegisterModule(
      registered, "OVP0001_02_ElectricalInterface",
      {"%Z% OV-P-00001-02 OV-P-0001-02-7305 OVP0001_02_ElectricalInterface $Revision: 1.4 $ ",
       "%Z% OV-P-0001-02 OV-P-0001-02-7305 ElectricalInterface $Revision: 1.2 $ "});
}

bool IsNarrowBodyFit(int32_t fit) { return fit >= 10 && fit <= 14; }
}  // namespace

OVP0001_02_ElectricalInterface::OVP0001_02_ElectricalInterface() { RegisterModule(); }

OVP0001_02_ElectricalInterface::OVP0001_02_ElectricalInterface(OV_P_0001_02_genericSim* record,
                                                               int32_t consumer) {
  RegisterModule();
  Attach(record, consumer);
}

OVP0001_02_ElectricalInterface::OVP0001_02_ElectricalInterface(OV_P_0001_02_genericSim* record,
                                                               int32_t consumer, int32_t ignored) {
  RegisterModule();
  Initialise(record, consumer, ignored);
}

OVP0001_02_ElectricalInterface::~OVP0001_02_ElectricalInterface() = default;

void OVP0001_02_ElectricalInterface::Initialise(OV_P_0001_02_genericSim* record, int32_t consumer, int32_t) {
  Attach(record, consumer);
}

void OVP0001_02_ElectricalInterface::Attach(OV_P_0001_02_genericSim* record, int32_t consumer) {
  record_ = record;
  consumer_ = consumer;
  Bind();
}

void OVP0001_02_ElectricalInterface::Bind() {
  normalBus_ = -1;
  alternateBus_ = -1;
  bound_ = false;
  if (record_ == nullptr) return;
  if (consumer_ < 0 || consumer_ >= generic_sim::kElectricalConsumerRows) {
    SetErrorWithNumber("OVP0001_02_ElectricalInterface::Attach", "Consumer not in the consumer table", consumer_);
    return;
  }
  const ElectricalConsumerRow& row = record_->ElectricalConsumers[consumer_];
  normalBus_ = row.NormalBus;
  alternateBus_ = row.AlternateBus;
  bound_ = true;
}

bool OVP0001_02_ElectricalInterface::BusPowered(int32_t bus, bool previous) const {
  const bool narrowBody = IsNarrowBodyFit(record_->Aircraft);
  const int32_t limit = narrowBody ? generic_sim::kNarrowBodyElectricalBusRows : generic_sim::kElectricalBusRows;
  // A number beyond the table leaves the previous answer in place.
  if (bus >= limit) return previous;
  if (bus < 0) return false;
  const ElectricalBusRow& row = narrowBody ? record_->NarrowBodyElectricalBuses[bus] : record_->ElectricalBuses[bus];
  return row.Powered != 0;
}

bool OVP0001_02_ElectricalInterface::IsPowered() {
  if (record_ == nullptr) return false;
  normalPowered_ = BusPowered(normalBus_, normalPowered_);
  alternatePowered_ = BusPowered(alternateBus_, alternatePowered_);
  return normalPowered_ || alternatePowered_;
}

void OVP0001_02_ElectricalInterface::ShowPowerSource(bool on) {
  if (!bound_) return;
  ElectricalConsumerRow& row = record_->ElectricalConsumers[consumer_];
  row.NormalInUse = on && normalPowered_ ? 1 : 0;
  row.AlternateInUse = on && !normalPowered_ && alternatePowered_ ? 1 : 0;
}
