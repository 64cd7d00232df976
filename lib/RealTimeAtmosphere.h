#pragma once
// The aircraft's atmosphere, run once per simulation tick: the sea-level
// pressure and temperature set in the shared record are followed through
// first-order lags, and the air data at the aircraft's altitude and true
// airspeed are written back into the record for the air data computers.
#include <cstdint>
#include <memory>

#include "lib/CAtmosphere.h"

struct OV_P_0001_02_genericSim;
class EngineeringFilter;
class OVP0001_02_InitMessage;

class RealTimeAtmosphere : public CAtmosphere {
 public:
  static constexpr int32_t kInitMessageSlot = 1;
  static constexpr int32_t kTicksPerFilterStep = 11;
  static constexpr double kFilterTimeStep = 0.05;  // s per filter step
  static constexpr double kFilterTimeConstant = 5.0;
  static constexpr double kUnboundTimeConstant = 100.0;

  explicit RealTimeAtmosphere(OV_P_0001_02_genericSim* record);
  // Without a record: nothing is bound and Update does nothing.
  RealTimeAtmosphere();
  ~RealTimeAtmosphere() override;
  RealTimeAtmosphere(const RealTimeAtmosphere&) = delete;
  RealTimeAtmosphere& operator=(const RealTimeAtmosphere&) = delete;

  // One tick. The filters advance by their own fixed step on every 11th
  // tick, so the time step of the tick is not used.
  void Update(double dt = 0.0);

 private:
  static void ReportRevision();
  void WriteAirData(double altitude, double tas);

  OV_P_0001_02_genericSim* record_ = nullptr;
  int32_t tickCounter_ = 0;
  std::unique_ptr<EngineeringFilter> pressureFilter_;
  std::unique_ptr<EngineeringFilter> temperatureFilter_;
  std::unique_ptr<OVP0001_02_InitMessage> initMessage_;
};
