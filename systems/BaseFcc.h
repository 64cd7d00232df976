#pragma once
// Base of the narrow-body flight control computer: the sensor inputs read
// from ARINC buses 1 and 3 and from the shared record, the owner's input
// block and flight-controls record, the tick length and the chosen laws.
#include <cstdint>
#include <memory>

#include "systems/A320FlightControls.h"

class EngineeringFilter;
class OVP0001_02_ArincBus;
struct OV_P_0001_02_genericSim;

// Values read from bus 1 and the record each tick.
struct FccSensorInputs {
  double pressureAltitude = 0.0;
  double radioHeight = 0.0;  // m
  double pitchRate = 0.0;
  double yawRate = 0.0;
  double rollRate = 0.0;
  double airspeed = 0.0;     // calibrated, m/s
  double pitch = 0.0;
  double bank = 0.0;
  double mach = 0.0;
  double signal13 = 0.0;     // kept for the owner
  double aircraftAngle = 0.0;  // degrees; kept for the owner
  bool irValid = false;
  bool adrValid = false;
  bool radioAltimeterValid = false;
  bool fourthValid = false;
};

class BaseFcc {
 public:
  BaseFcc();
  virtual ~BaseFcc();
  BaseFcc(const BaseFcc&) = delete;
  BaseFcc& operator=(const BaseFcc&) = delete;

  virtual bool GetStatusFlag() const { return statusFlag_; }
  virtual bool IsInputFlagClear() const { return inputBlock_.InputBlockFlag == 0; }
  virtual void Reset() {}

  void Initialise(int32_t unit, OV_P_0001_02_genericSim* record, A320FlightControls* controls);
  void Initialise(int32_t unit, OV_P_0001_02_genericSim* record);
  void SetFlightControls(A320FlightControls* controls);
  void SetInputBlock(const FccInputBlock& block) { inputBlock_ = block; }
  // The owner's tick length; every integrator and timer of the library uses it.
  void SetTimeStep(double dt) { dt_ = dt; }
  double GetTimeStep() const { return dt_; }
  void SetState(int32_t state) { computerState_ = state; }
  int32_t GetState() const { return computerState_; }
  bool IsInStateFour() const { return computerState_ == 4; }
  bool GetFlagA() const { return flagA_; }
  int32_t GetPitchLaw() const { return pitchLaw_; }
  int32_t GetRollLaw() const { return rollLaw_; }
  int32_t GetYawLaw() const { return yawLaw_; }
  int32_t GetFlapConfiguration() const { return flapConfiguration_; }
  static double NormaliseDeflection(double positiveScale, double negativeScale, double value);
  static void ReportRevision();

  // Inputs.
  void SetUpArincBus();
  void DeleteArincBus();
  void ReadArincInputs();
  void ReadLandingGear();
  void ReadFlapPosition();
  void ReadSlatPosition();
  void ReadLriStatus();
  void ReadFlightGuidance();
  void UpdateHydraulics();
  bool AreBothInputGroupsSet() const;
  // True once SetFlightControls made the buses and a record is bound.
  bool IsBound() const { return busesReady_ && record_ != nullptr; }

  // Read-back.
  int32_t GetUnit() const { return unit_; }
  const FccSensorInputs& Sensors() const { return sensors_; }
  double GetAirspeedRate() const { return airspeedRate_; }
  double GetTargetSpeed() const { return targetSpeed_; }
  double GetFlapAngle() const { return flapAngle_; }
  double GetSlatAngle() const { return slatAngle_; }
  bool IsClean() const { return clean_; }
  bool IsBelow50Ft() const { return below50Ft_; }
  bool IsOnGround() const { return onGround_; }
  bool GetGearDiscrete() const { return gearDiscrete_; }
  bool AreSlatsExtended() const { return slatsExtended_; }
  bool AreFlapsExtended() const { return flapsExtended_; }
  bool HasGreen() const { return green_; }
  bool HasBlue() const { return blue_; }
  bool HasYellow() const { return yellow_; }
  bool IsExternalCommandEngaged() const { return externalEngaged_; }
  double GetExternalPitchCommand() const { return externalCommands_[0]; }
  double GetExternalUpperLimit() const { return externalLimits_[0]; }
  double GetExternalLowerLimit() const { return externalLimits_[1]; }
  bool IsIrActive(int i) const { return irActive_[i]; }
  bool IsAdrActive(int i) const { return adrActive_[i]; }
  const char* GetHydraulicLetters() const { return hydraulicLetters_; }

 protected:
  FccSensorInputs sensors_;
  bool busesReady_ = false;
  int32_t unit_ = 0;
  bool flagA_ = false;
  OV_P_0001_02_genericSim* record_ = nullptr;
  A320FlightControls* controls_ = nullptr;
  FccInputBlock inputBlock_{};
  bool statusFlag_ = false;
  int32_t computerState_ = 1;
  double stabiliserTrimInputA_ = 0.0;
  double stabiliserSpare_[2] = {0.0, 0.0};
  double dt_ = 0.0;
  char hydraulicLetters_[3] = {'g', 'y', 'b'};  // green, yellow, blue
  std::unique_ptr<OVP0001_02_ArincBus> bus1_;
  std::unique_ptr<OVP0001_02_ArincBus> bus3_;
  double airspeedRate_ = 0.0;
  std::unique_ptr<EngineeringFilter> airspeedRateFilter_;
  double targetSpeed_ = 0.0;
  int32_t flapConfiguration_ = 1;
  bool clean_ = true;
  int32_t pitchLaw_ = 5;
  int32_t rollLaw_ = 5;
  int32_t yawLaw_ = 5;
  double flapAngle_ = 0.0;
  double slatAngle_ = 0.0;
  bool below50Ft_ = false;
  bool onGround_ = false;
  bool gearDiscrete_ = false;
  bool green_ = false, blue_ = false, yellow_ = false;
  bool externalEngaged_ = false;
  // The guidance block's commands in record order; the first is the external pitch command.
  double externalCommands_[3] = {0.0, 0.0, 0.0};
  double externalLimits_[2] = {0.0, 0.0};  // upper, lower
  bool slatsExtended_ = false, flapsExtended_ = false;
  bool irActive_[3] = {false, false, false};
  bool adrActive_[3] = {false, false, false};
  bool setFlags_[4] = {false, false, false, false};
  bool lri58Active_ = false, lri59Active_ = false;
};
