#pragma once
// The cockpit-side inertial reference system: three inertial reference units
// (IRU 1 to 3, "L", "R" and "C" in its messages), each an IRS model fed with
// the aircraft's true state from the shared record. The unit applies the mode
// selectors, the electrical supplies and the fast-alignment request,
// publishes each unit's outputs on ARINC bus 1 from source units 4 to 6,
// drives the IR lights, reports mode changes and fills a debug page.
#include <array>
#include <cstdint>
#include <memory>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OVP0001_02_ElectricalInterface.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/OV_Remember.h"
#include "systems/IRS.h"

class OVP0001_02_Irs {
 public:
  static constexpr int kUnits = 3;
  static constexpr int32_t kFirstLri = 4;
  static constexpr int kReporterSlot = 6;
  static constexpr double kPowerOffDelay = 4.0;        // s
  static constexpr double kPositionFadeTime = 300.0;   // counted 3 dt per tick
  static constexpr double kAttitudeAvailable = 670.0;  // s of alignment left
  static constexpr double kTrackGroundSpeed = 20.0;
  static constexpr int kDebugPage = 6;

  explicit OVP0001_02_Irs(OV_P_0001_02_genericSim* record);
  ~OVP0001_02_Irs();
  OVP0001_02_Irs(const OVP0001_02_Irs&) = delete;
  OVP0001_02_Irs& operator=(const OVP0001_02_Irs&) = delete;

  void Update(double dt);
  // The tick of the other aircraft family: power from the alternate supply
  // bytes, the bus state written without the selector and light steps.
  void UpdateAlternate(double dt);
  bool SetUpSignalSources(int slot, int32_t lri);
  void SetArincBusOutputs(int side);

  void SetPositionOffsets(double latitude, double longitude);
  bool GetPosition(int iru, double& latitude, double& longitude) const;
  bool GetTrackAndGroundSpeed(int iru, double& magneticTrack, double& groundSpeed) const;
  void SetModeState(int iru, int mode);
  int GetMode(int iru) const;
  int GetAlignTimeRemaining(int iru) const;  // whole seconds
  bool IsAlignNearlyComplete(int iru) const;
  void SetAttitudeBlank(bool blank) { attitudeBlank_ = blank; }
  // "<label> ... a b c" in the debug page's 24 characters.
  static void FormatDebugTriple(char* line, const char* label, double a, double b, double c);

  const IRS& Model(int iru) const { return *iru_[static_cast<size_t>(iru)]; }
  double TrueToMagnetic(double angle);

 private:
  static bool ValidUnit(int iru) { return iru >= 0 && iru < kUnits; }
  void UpdatePower(double dt, bool alternate);
  void ReadTrueState();
  void ApplyModeSelector();
  void UpdateModelInputs(double dt);
  void UpdateBusState(int side);
  void UpdateLights(int side);
  void UpdateStatusText();
  void UpdateSelfTestLight(double dt);
  void UpdateAlignmentStatus();
  void ShowDebugPage();
  bool LightsPower(int side) const;
  bool OnGround() const;
  bool WriteSignal(int32_t signal, double value, int side);
  void ReportBusFailure(const char* source);

  bool attitudeBlank_ = false;
  IrsInputs inputs_;
  bool alternateTick_ = false;
  bool constructing_ = true;
  int statusRotation_ = 0;
  double selfTestLightTimer_ = 0.0;
  double groundSpeed_ = 0.0;
  std::array<std::unique_ptr<IRS>, kUnits> iru_;
  OVP0001_02_ArincBus bus_;
  std::array<int, kUnits> modeState_{};
  std::array<double, kUnits> offDelay_{};
  std::array<OVP0001_02_ElectricalInterface, kUnits> power_;
  std::array<OV_Remember, kUnits> statusDetector_;
  OV_Remember positionEntry_;
  std::array<bool, kUnits> positionValid_{};
  double latitudeOffset_ = 0.0, longitudeOffset_ = 0.0, timeSinceEntry_ = 0.0;
  double modelLongitude_ = 0.0, modelLatitude_ = 0.0;
  struct OutputCache {
    double longitude = 0.0, latitude = 0.0, magneticHeading = 0.0, magneticTrack = 0.0, groundSpeed = 0.0;
  };
  std::array<OutputCache, kUnits> cache_{};
  struct Headings {
    double trueHeading = 0.0, trueTrack = 0.0, magneticHeading = 0.0, magneticTrack = 0.0;
  };
  std::array<Headings, kUnits> headings_{};
  double angleOfAttack_ = 0.0, angleOfAttackRate_ = 0.0, flightPathAngle_ = 0.0, auxiliaryValue_ = 0.0;
  OV_P_0001_02_genericSim* record_;
  std::unique_ptr<OVP0001_02_InitMessage> reporter_;
};
