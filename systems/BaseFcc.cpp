/*
 * Binds a flight control computer to its unit, shared record and flight controls, and owns the two
 * ARINC buses and the airspeed-rate filter. Initialise stores the record and has to come before
 * SetFlightControls, which builds the buses on it. The busesReady_ flag stops a second build, and
 * DeleteArincBus clears it so that a later call can build again.
 */
#include "systems/BaseFcc.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFilter.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OVP0001_02_ArincBus.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 BaseFcc.cpp $Revision: 1.7 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020:02 BaseFcc.h $Revision: 1.4 $ ";
constexpr const char* kInterfaceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 FccInterface.cpp $Revision: 1.3 $ ";
}  // namespace

void BaseFcc::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "BaseFcc", {kSourceIdent, kHeaderIdent, kInterfaceIdent});
}

BaseFcc::BaseFcc() { ReportRevision(); }

// Defined here because unique_ptr needs the complete bus and filter types to delete them.
BaseFcc::~BaseFcc() { DeleteArincBus(); }

void BaseFcc::Initialise(int32_t unit, OV_P_0001_02_genericSim* record, A320FlightControls* controls) {
  unit_ = LimitInt(0, unit, 1);
  record_ = record;
  controls_ = controls;
}

void BaseFcc::Initialise(int32_t unit, OV_P_0001_02_genericSim* record) {
  unit_ = LimitInt(0, unit, 1);
  record_ = record;
}

void BaseFcc::SetFlightControls(A320FlightControls* controls) {
  controls_ = controls;
  SetUpArincBus();
}

double BaseFcc::NormaliseDeflection(double positiveScale, double negativeScale, double value) {
  if (value > 0.0) return value / positiveScale;
  // The sign of value survives when negativeScale is itself negative: -10 with a scale of -20
  // gives -0.5.
  return -(value / negativeScale);
}

void BaseFcc::SetUpArincBus() {
  // Buses need a record to sit on; without one they wait for a later call.
  if (busesReady_ || record_ == nullptr) return;
  airspeedRateFilter_ = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0);
  airspeedRateFilter_->Reset(0.0);
  bus1_ = std::make_unique<OVP0001_02_ArincBus>(record_, 1);
  bus3_ = std::make_unique<OVP0001_02_ArincBus>(record_, 3);
  busesReady_ = true;
}

void BaseFcc::DeleteArincBus() {
  bus1_.reset();
  bus3_.reset();
  airspeedRateFilter_.reset();
  busesReady_ = false;
}
