#pragma once
// One side's navigation-display data: each tick CHsi rewrites the side's
// HsiData from the inertial and air-data signals of bus 1, the EFIS control
// panel, the radio receivers, the flight-guidance panel and the clock, and
// runs the mode unit of the ND mode selected on the panel. It draws nothing.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/EngineeringFilter.h"
#include "lib/OV_ErrorReport.h"
#include "lib/OV_Remember.h"
#include "lib/OV_P_0001_02_genericSim.h"

class OVP0001_02_ArincBus;

class CHsi : public OV_ErrorReport {
 public:
  // Map layers in the order of their selection value; kNoLayer selects none.
  enum Layer : int32_t { kLayerVord = 0, kLayerNdb = 1, kLayerWpt = 2, kLayerArpt = 3, kLayerCstr = 4, kNoLayer = 5 };

  // A side other than 0 or 1 is taken as side 0.
  CHsi(int side, OV_P_0001_02_genericSim* record);
  ~CHsi();
  CHsi(const CHsi&) = delete;
  CHsi& operator=(const CHsi&) = delete;

  void SetSourceSelection(int inertialIndex, int airDataIndex);
  // The narrow-body panel layout; only a re-binding to another fit sets it.
  void SetA320Fit() { a320Fit_ = 1; }
  void SetSelfTest(bool active) { selfTest_ = active ? 1 : 0; }
  void Update();

  int Side() const { return side_; }
  int32_t SelectedLayer() const { return selectedLayer_; }

 private:
  enum class Unit { kNone, kMap, kArc, kPlan, kEng, kIlsRose, kVorRose };

  HsiData& Data() { return record_->HsiData[side_]; }
  EfisControlBlock Panel() const;
  uint8_t* Lights();
  uint8_t LightsPower() const;
  const char* ClockText() const;

  void ReadPosition();
  Unit RunModeUnit();
  void RunMapUnit(int32_t page, int32_t range, bool arcRanges);
  void RunIlsRose();
  void RunVorRose();
  void CopyNavaids(NdNavaidBlock* destination, bool rose);
  void ReadSpeedsAndHeading();
  void ReadSelectedHeadingTrackAndIls();
  void UpdateWind();
  void UpdateClockText();
  void UpdateLayers(bool mapUnit);

  OV_P_0001_02_genericSim* record_;
  uint8_t a320Fit_ = 0;
  int side_;
  int airDataIndex_ = 0;
  int inertialIndex_ = 0;
  std::array<OV_Remember, 5> layerButtons_;  // panel order: CSTR, WPT, VOR.D, NDB, ARPT
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  uint8_t latitudeValid_ = 0;
  uint8_t longitudeValid_ = 0;
  double latitude_ = 0.0;
  double longitude_ = 0.0;
  uint8_t selfTest_ = 0;
  uint8_t groundSpeedValid_ = 0;
  double groundSpeed_ = 0.0;
  uint8_t trueAirspeedValid_ = 0;
  double trueAirspeed_ = 0.0;
  uint8_t trackValid_ = 0;
  double track_ = 0.0;
  uint8_t headingValid_ = 0;
  double heading_ = 0.0;
  double previousHeading_ = 0.0;
  int32_t windCountdown_ = 0;
  int32_t selectedLayer_ = kNoLayer;
  std::unique_ptr<EngineeringFilter> windSpeedFilter_;
  std::unique_ptr<EngineeringFilter> windDirectionFilter_;
};
