#pragma once
// The aircraft's navigation radios: per side a VOR, an ADF and an ILS
// receiver. Each tick it feeds them the aircraft position, power and tuned
// station, then publishes per side the bearing-pointer data chosen on the
// EFIS control panel, the VOR course deviation and TO/FROM, and one ILS block
// (localiser and glide-slope deviations, DME distance). The ILS may instead
// tune itself by frequency among the ten nearest airports.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "lib/OVP0001_02_ElectricalInterface.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/OV_Remember.h"
#include "navdb/AirportManager.h"
#include "navdb/Terrain.h"
#include "systems/NavRadio.h"

class CNavRadioSystem {
 public:
  static constexpr int kReporterSlot = 30;
  static constexpr int kDebugPage = 30;
  static constexpr double kNoMagVar = -999.9;
  static constexpr double kAutoTuneRange = 40000.0;  // m
  enum Receiver : int { kVor = 0, kAdf = 1, kIls = 2 };
  enum PointerSource : int32_t { kPointerAdf = 0, kPointerVor = 1, kPointerIls = 2, kPointerNone = 4 };

  struct ApproachInterceptPoint {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;  // m, whole thousands of feet
  };

  explicit CNavRadioSystem(OV_P_0001_02_genericSim* record);
  ~CNavRadioSystem();
  CNavRadioSystem(const CNavRadioSystem&) = delete;
  CNavRadioSystem& operator=(const CNavRadioSystem&) = delete;

  void Update(double dt);
  void BindPanelBlocks(int32_t fit);
  int FindTunedIls(int side);
  bool GetApproachInterceptPoint(ApproachInterceptPoint& out) const;

  NavRadio& Radio(int side, Receiver receiver) { return radios_[static_cast<size_t>(3 * side + receiver)]; }
  double GetAirportMagVar() const { return airportMagVar_; }
  bool IsIlsPointerValid() const { return ilsPointerValid_; }

  // A distance in metres as the int16 hundredths of a nautical mile the
  // radio blocks hold, held at the field's largest value.
  static int16_t DmeHundredths(double metres);

 private:
  void ShowDebugPage();
  void UpdateReceivers(double dt);
  void UpdatePointerSelection(RadioReceiverArea& area);
  void UpdateBearingPointer(RadioReceiverArea& area, int side, int pointer);
  void UpdateVorOutputs(RadioReceiverArea& area, int side);
  void UpdateIlsOutputs(RadioReceiverArea& area, int receiverSide);
  ReceiverTuningBlock Tuning(int side) const;
  EfisControlBlock Panel(int side) const;
  double AirportMagVar(int32_t runwayIndex, const char* icao);

  struct MagVarEntry {
    int32_t runwayIndex = INT32_MIN;
    double magVar = kNoMagVar;
  };
  std::array<MagVarEntry, 2> magVarCache_{};
  size_t nextCacheEntry_ = 0;

  const uint8_t* panelBlocks_[2] = {nullptr, nullptr};
  bool narrowBodyLayout_ = false;
  int32_t ilsRunwayIndex_ = 0;
  float publishedElevation_ = -1.0f;
  float publishedDistance_ = 100000.0f;
  bool firstTickDone_ = false;
  double airportMagVar_ = kNoMagVar;
  bool ilsPointerValid_ = false;
  double runwayLatitude_ = 0.0, runwayLongitude_ = 0.0, runwayElevation_ = 0.0, runwayCourse_ = 0.0;
  CAirportManager airports_;
  OV_Remember ilsDetector_;
  Terrain terrain_;
  std::unique_ptr<OVP0001_02_InitMessage> reporter_;
  std::array<NavRadio, 6> radios_;
  OV_P_0001_02_genericSim* record_;
  std::array<OVP0001_02_ElectricalInterface, 2> power_;
  std::array<bool, 2> powered_{};
};
