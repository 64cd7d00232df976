#pragma once
// One flight control computer of the wide-body aircraft: pitch, roll and yaw
// laws, the law mode (normal, alternate, direct, unpowered, invalid), the
// alpha-floor and overspeed protections, the stabiliser auto-trim, its ARINC
// inputs and outputs and the alpha speeds.
//
// Two uses. Default-constructed it has no record and no buses and serves only
// its stall-speed and alpha-speed tables (InitialiseAlphaSpeeds, any number
// of GetStallSpeed, DeleteAlphaSpeedTables). Constructed for a side (0..2,
// source unit 7..9) on the shared record it runs a tick with Update.
#include <cstdint>
#include <memory>

#include "systems/FccAlphaSpeeds.h"
#include "systems/FccLawInputs.h"
#include "systems/PitchCLaw.h"
#include "systems/RollCLaw.h"
#include "systems/YawCLaw.h"

class EngineeringFilter;
class OVP0001_02_ArincBus;
class OVP0001_02_InitMessage;
struct OV_P_0001_02_genericSim;

// The owner's per-tick inputs.
struct FccInputs {
  double sidestickPitch = 0.0;
  double sidestickRoll = 0.0;
  double rudderPedal = 0.0;
  double autopilotPitch = 0.0;
  double autopilotRoll = 0.0;
  double autopilotYaw = 0.0;
  double autopilotUpperPitch = 0.0;
  double autopilotLowerPitch = 0.0;
  uint8_t powered = 0;
  uint8_t statusInput = 0;
  uint8_t spare = 0;  // stored, not used
  uint8_t autopilotEngaged = 0;
  int32_t requestedLaw = 2;  // 0 direct, 1 alternate, 4 invalid, other values normal
};

class OVP0001_02_FlightControlComputer {
 public:
  enum LawMode : int32_t { kDirect = 0, kAlternate = 1, kNormal = 2, kUnpowered = 3, kInvalid = 4 };
  static constexpr int32_t kInitMessageSlot = 2;
  static constexpr int32_t kSides = 3;
  static constexpr int32_t kFirstLri = 7;

  OVP0001_02_FlightControlComputer();
  OVP0001_02_FlightControlComputer(OV_P_0001_02_genericSim* record, int32_t side);
  ~OVP0001_02_FlightControlComputer();
  OVP0001_02_FlightControlComputer(const OVP0001_02_FlightControlComputer&) = delete;
  OVP0001_02_FlightControlComputer& operator=(const OVP0001_02_FlightControlComputer&) = delete;

  // Alpha speeds.
  void InitialiseAlphaSpeeds();
  void DeleteAlphaSpeedTables();
  // m/s at (flap angle in degrees, gross weight in kg); -1.0 without tables.
  double GetStallSpeed(double flapAngle, double grossWeightKg);
  double ComputeNormalLawAlphaSpeeds();
  double ComputeAlternateLawAlphaSpeeds();
  double ComputeVlsFactor();
  double GetSpeedBrakeIncrement() const;
  double GetMachCorrection(double mach);
  void GetAlphaSpeeds(FccAlphaSpeeds& out) const { alphaSpeeds_.GetAlphaSpeeds(out); }
  double GetVlsFactor() const { return alphaSpeeds_.GetVlsFactor(); }

  static void RegisterRevisionStrings();
  bool IsPitchLimited() const { return pitchLaw_.IsPitchLimited(); }
  bool IsComputing() const { return computing_; }
  void ResetLaws();

  // Per-tick run; does nothing unless the per-side construction completed.
  void Update(double dt, const FccInputs& inputs);
  int32_t ChooseMode() const;
  void RunMode(int32_t mode);
  void ReadBusInputs();
  void SetUpSignalSources();
  void SetArincBusOutputs();
  void OutputOnBus();
  void WriteSideRecord();
  void Fail();
  void ClearFailure() { failed_ = false; }
  void SetActive(bool active);
  void ResetAlphaFloorIntegrator() { alphaFloorIntegrator_ = 0.0; }
  void ResetOverspeedIntegrator() { overspeedIntegrator_ = 0.0; }

  // Accessors.
  int32_t GetLawMode() const { return lawMode_; }
  void GetSentCommands(double& pitch, double& roll, double& yaw) const;
  void GetBlendedCommands(double& pitch, double& roll, double& yaw) const;
  void GetLawCommands(double& pitch, double& roll, double& yaw) const;
  double GetGroundBias() const { return pitchLaw_.GetGroundBias(); }
  bool IsConstructed() const { return constructed_; }
  int32_t GetSide() const { return side_; }
  int32_t GetLri() const { return lri_; }
  int32_t GetFlapConfiguration() const { return flapConfiguration_; }
  double GetFlapAngle() const { return flapAngle_; }
  double GetSlatAngle() const { return slatAngle_; }
  double GetAirspeedRate() const { return airspeedRate_; }
  double GetTargetSpeed() const { return targetSpeed_; }
  double GetTrimCommand() const { return trimCommand_; }
  bool IsTrimAvailable() const { return trimAvailable_; }
  bool IsAdrValid() const { return adrValid_; }
  bool IsIrValid() const { return irValid_; }
  bool IsRadioAltimeterValid() const { return raValid_; }
  bool DoSurfacesAgree() const { return surfacesAgree_; }
  bool IsBelow50Ft() const { return below50Ft_; }
  double GetAlphaFloorTerm() const { return alphaFloorTerm_; }
  double GetOverspeedTerm() const { return overspeedTerm_; }
  const FccLawInputs& GetLawInputs() const { return lawInputs_; }
  const PitchCLaw& GetPitchLaw() const { return pitchLaw_; }
  // The error text the init-message reporter keeps (a construction failure
  // without a record cannot be written into the record's message table).
  const char* GetReporterErrorText() const;

 private:
  void InitialiseState();
  void SendInitMessage(const char* source, const char* message);
  FccAlphaSpeedInputs AlphaInputs() const;
  void NormalHandler();
  void DirectHandler();
  void FinishHandler();
  void ClearOutputs();
  void SurfaceMonitor();
  double ComputeAlphaFloorTerm();
  double ComputeOverspeedTerm();
  void ReadFlapsAndSlats();
  void ReadAirspeedRate();
  void ReadTargetSpeed();

  PitchCLaw pitchLaw_;
  RollCLaw rollLaw_;
  YawCLaw yawLaw_;

  bool failed_ = false;
  // Surface positions copied from the record before they are published.
  double elevator_ = 0.0, aileron_ = 0.0, rudder_ = 0.0;
  double flapLeft_ = 0.0, flapRight_ = 0.0, stabiliser_ = 0.0;
  bool powered_ = false, statusInput_ = false;
  bool adrValid_ = false, irValid_ = false, raValid_ = false, surfacesAgree_ = false;
  int32_t lawMode_ = kAlternate;
  double sentPitch_ = 0.0, sentRoll_ = 0.0, sentYaw_ = 0.0;
  FccInputs inputs_;
  // Validity as latched for the laws.
  bool latchedPowered_ = false, latchedIrValid_ = false, latchedAdrValid_ = false;
  bool latchedRaValid_ = false, latchedStatus_ = false;
  FccLawInputs lawInputs_;
  double lawPitch_ = 0.0, lawRoll_ = 0.0, lawYaw_ = 0.0;
  double blendedPitch_ = 0.0, blendedRoll_ = 0.0, blendedYaw_ = 0.0;
  double fadePitch_ = 0.0, fadeRoll_ = 0.0, fadeYaw_ = 0.0;
  double trimCommand_ = 0.0;
  bool trimAvailable_ = false;
  double timeSinceChange_ = 0.0;
  double autopilotPitchSync_ = 0.0, autopilotRollSync_ = 0.0;
  bool below50Ft_ = false, below10Ft_ = false;
  FccAlphaSpeedModel alphaSpeeds_;
  bool autopilotEngagedBefore_ = false;
  double dt_ = 0.0;
  int32_t side_ = -1;
  int32_t lri_ = -1;
  bool initialising_ = false;
  std::unique_ptr<OVP0001_02_InitMessage> initMessage_;
  OV_P_0001_02_genericSim* record_ = nullptr;
  std::unique_ptr<OVP0001_02_ArincBus> bus4_;
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  // Raw bus-1 values.
  double busPitchRate_ = 0.0, busYawRate_ = 0.0, busRollRate_ = 0.0, busAirspeed_ = 0.0;
  double busPitch_ = 0.0, busRoll_ = 0.0, busRadioHeight_ = 0.0, busAltitude_ = 0.0;
  double busMach_ = 0.0, busSignal13_ = 0.0;
  int32_t flapConfiguration_ = 1;
  bool computing_ = false;
  int32_t requestedLaw_ = kNormal;
  double surfaceTolerance_ = 1.5;
  bool constructed_ = false;
  double targetSpeed_ = 0.0;
  double alphaFloorIntegrator_ = 0.0, overspeedIntegrator_ = 0.0;
  double alphaFloorTerm_ = 0.0, overspeedTerm_ = 0.0;
  bool clean_ = true;
  double airspeedRate_ = 0.0;
  std::unique_ptr<EngineeringFilter> speedRateFilter_;
  double flapAngle_ = 0.0, slatAngle_ = 0.0;
};
