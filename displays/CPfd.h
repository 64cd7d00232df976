#pragma once
// One side's primary-flight-display data: each tick CPfd rewrites the side's
// PfdData from the selected inertial reference and air-data unit on bus 1,
// bus 3's discretes, the flight-guidance panel, the ILS receiver and the FMS
// outputs: attitude, speeds and their limits, altitudes, vertical speed, the
// barometric text, the flight-director bars, ILS deviations and the
// characteristic speeds of the speed scale. It draws nothing.
#include <cstdint>
#include <memory>

#include "lib/CAtmosphere.h"
#include "lib/EngineeringFilter.h"
#include "lib/OV_ErrorReport.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Table.h"

class A330_PerformanceTables;

// One bus signal as read from a unit's slot.
struct PfdSignal {
  bool valid;
  double value;
};
class OVP0001_02_ArincBus;

class CPfd : public OV_ErrorReport {
 public:
  // A side other than 0 or 1 is taken as side 0.
  CPfd(int side, OV_P_0001_02_genericSim* record);
  ~CPfd();
  CPfd(const CPfd&) = delete;
  CPfd& operator=(const CPfd&) = delete;

  // The narrow-body layout (speed limits, flap table, panel blocks); only a
  // re-binding to another fit sets it.
  void SetA320Fit();
  void SetSourceSelection(int inertialIndex, int airDataIndex);
  void SetSelfTest(bool active) { selfTest_ = active ? 1 : 0; }
  void Update(double dt);

  int Side() const { return side_; }
  double Vmo() const { return vmo_; }
  double Mmo() const { return mmo_; }
  static const char* GetPfdRevisionString();

 private:
  PfdData& Data() { return generic_sim::Pfd(*record_, side_); }
  const PfdData& OtherSide() const { return generic_sim::Pfd(*record_, 1 - side_); }
  EfisControlBlock Panel() const;
  PfdSignal Inertial(int32_t signal) const;
  PfdSignal AirData(int32_t signal) const;
  bool Bus3Discrete(int32_t signal, int position) const;

  void UpdateGuidancePanelFields();
  void UpdateDriftAndSideValues();
  void UpdateAirspeed(double dt);
  void UpdateAttitudeAndHeights();
  void UpdatePitchDisagreement();
  void UpdateVerticalSpeed();
  void UpdateSpeedTrend(double dt);
  void UpdateMach();
  void UpdateMaximumSpeed();
  double FlapLimit();
  void UpdateBaroText();
  void UpdateFlightDirector();
  void UpdateSpeedTargets();
  void UpdateIls(double dt);
  void UpdateSpeedBand();
  void UpdateSideslip();
  void UpdateCharacteristicSpeeds();

  OV_P_0001_02_genericSim* record_;
  double radioAltitudeForLimits_ = 762.0;
  uint8_t a320Fit_ = 0;
  double vmo_;
  double mmo_;
  double machLowLimit_ = 0.4;
  int side_;
  int airDataIndex_ = 0;
  int inertialIndex_ = 0;
  double maxFlapAngle_ = 0.0;
  PfdSignal previousHeading_{false, 0.0};
  uint8_t selfTest_ = 0;
  EngineeringFilter rateWashout_;
  EngineeringFilter airspeedLag_;
  EngineeringFilter glideSlopeLag_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  double altitude_ = 0.0;
  bool verticalSpeedFromAirData_ = false;
  CAtmosphere atmosphere_;
  Table a330FlapTable_;
  Table a320FlapTable_;
  std::unique_ptr<A330_PerformanceTables> wideBodyTables_;
  std::unique_ptr<A330_PerformanceTables> narrowBodyTables_;
};
