/*
 * With a record bound, each Update filters its sea-level conditions and copies the resulting air
 * data back. The filters step once in 11 ticks, but the air data are rewritten on each tick
 * because altitude and speed can change in between. The constructor that takes a record seeds the
 * filters with the standard values and writes a first set of air data, at zero altitude and speed,
 * before the first tick.
 */
#include "lib/RealTimeAtmosphere.h"

#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFilter.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
constexpr const char* kSourceIdent =
    "%Z% RealTimeAtmosphere OV2011:01 RealTimeAtmosphere $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent =
    "%Z% RealTimeAtmosphere OV2011:02 RealTimeAtmosphere $Revision: 1.2 $ ";

// WriteAirData copies raw bytes into the record, so a larger struct would overrun the field and a
// smaller one would leave part of it stale.
static_assert(sizeof(OV_P_0001_02_genericSim::AircraftAirData) == sizeof(AtmosphereData),
              "the record holds one AtmosphereData for the aircraft");
}  // namespace

void RealTimeAtmosphere::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "Real Time Atmosphere_Class ", {kHeaderIdent, kSourceIdent});
}

RealTimeAtmosphere::RealTimeAtmosphere(OV_P_0001_02_genericSim* record)
    : CAtmosphere(false),
      record_(record),
      pressureFilter_(std::make_unique<EngineeringFilter>(kFilterTimeConstant)),
      temperatureFilter_(std::make_unique<EngineeringFilter>(kFilterTimeConstant)) {
  pressureFilter_->Reset(GetStandardPressure());
  temperatureFilter_->Reset(GetStandardTemperature());
  ReportRevision();
  WriteAirData(0.0, 0.0);
  tickCounter_ = 0;
  initMessage_ = std::make_unique<OVP0001_02_InitMessage>(record_, kInitMessageSlot);
  initMessage_->SetRevisionInfo("RealTimeAtmosphere", "Version 1.0", "For OV-P-0001-03");
}

RealTimeAtmosphere::RealTimeAtmosphere()
    : CAtmosphere(false),
      pressureFilter_(std::make_unique<EngineeringFilter>(kUnboundTimeConstant)),
      temperatureFilter_(std::make_unique<EngineeringFilter>(kUnboundTimeConstant)) {}

// Defined here because destroying the unique_ptr members needs complete types, which the header
// only forward-declares.
RealTimeAtmosphere::~RealTimeAtmosphere() = default;

void RealTimeAtmosphere::WriteAirData(double altitude, double tas) {
  if (!record_) return;
  AtmosphereData data;
  GetAirData(altitude, tas, data);
  std::memcpy(record_->AircraftAirData, &data, sizeof data);
}

void RealTimeAtmosphere::Update(double /*dt*/) {
  if (!record_) return;
  // Comes before the filter step, so a request on an 11th tick is filtered from the reset values
  // at once; on other ticks they reach SetSeaLevelConditions at the next step.
  if (record_->ReinitialiseRequest != 0) {
    pressureFilter_->Reset(record_->SeaLevelPressure);
    temperatureFilter_->Reset(record_->SeaLevelTemperature);
  }
  if (++tickCounter_ >= kTicksPerFilterStep) {
    const double pressure = pressureFilter_->Filter(record_->SeaLevelPressure, kFilterTimeStep);
    const double temperature = temperatureFilter_->Filter(record_->SeaLevelTemperature, kFilterTimeStep);
    SetSeaLevelConditions(pressure, temperature);
    tickCounter_ = 0;
  }
  WriteAirData(record_->AircraftAltitude, record_->AircraftSpeed);
}
