#pragma once
// One narrow-body (A320-type) flight control computer: an elevator/aileron
// computer (numbers 1 and 2) or a spoiler/elevator computer (3 to 5). Adds to
// the sensor inputs of BaseFcc its control laws, the ground/flight/flare
// modes with their blended pitch laws, the law reconfiguration, the
// stabiliser trim, its own monitoring and the alpha speeds.
//
// The stall-speed tables exist from construction to destruction, so
// GetStallSpeed works on a computer nothing else has touched. Every other
// operation is for an owner that binds the computer (Initialise,
// SetFlightControls) and ticks it: ReadArincInputs, ReadFlightGuidance,
// UpdateHydraulics, UpdateModes, UpdateReconfiguration, UpdateAlphaSpeeds,
// ComputePitchCommand, UpdateStabiliser.
#include <array>
#include <cstdint>

#include "systems/A320_AileronNormal.h"
#include "systems/A320_PitchAlternate.h"
#include "systems/A320_PitchDirect.h"
#include "systems/A320_PitchNormal.h"
#include "systems/A320_RollAlternate.h"
#include "systems/BaseFcc.h"
#include "systems/FccAlphaSpeeds.h"
#include "systems/StabCLaw.h"

// Ground, flare and flight weights of one law's blend and the transitions in progress.
struct FccModeWeights {
  double ground = 1.0;
  double flare = 0.0;
  double flight = 0.0;
  double fourth = 0.0;
  bool toFlight = false;
  bool toFlare = false;
  bool flareToFlight = false;
  bool flareToGround = false;
};

struct FccFaultRecord {
  bool toFlight = false;
  bool toFlare = false;
  bool flareToFlight = false;
  bool flareToGround = false;
  double ground = 0.0;
  double flare = 0.0;
  double flight = 0.0;
  double fourth = 0.0;
  bool below50Ft = false;
  double airborneTime = 0.0;
  double groundTime = 0.0;
  double pitch = 0.0;
  double radioHeight = 0.0;
};

struct FccMonitorBlock {
  std::array<bool, 5> flags{};  // never set, weight drift, sum high, sum low, surface disagreement
  bool latched = false;
  double finalOutput = 0.0;
  double disagreementTimer = 0.0;
  double faultTimer = 0.0;
};

class CElacSec : public BaseFcc {
 public:
  enum ModeState : int32_t { kGround = 0, kLiftOff, kFlight, kFlareEntry, kFlare, kTouchdown, kExternal };
  static constexpr int32_t kNoComputer = 99;
  static constexpr int kFaultRecords = 5;

  CElacSec();
  ~CElacSec() override;

  // Mode weights back to the ground or flight set; clears the transitions and the monitor latch.
  void Reset() override;

  // Stall speed, m/s, at (flap angle in degrees, weight in kg).
  double GetStallSpeed(double flapAngle, double weightKg);
  void SetComputerNumber(int32_t number) { computerNumber_ = number; }
  int32_t GetComputerNumber() const { return computerNumber_; }
  void SetAircraftFit(int32_t fit);
  void SetStickThresholds(double neutral, double second);
  bool IsAlphaProtectionActive() const;
  bool IsLowSpeed() const;
  void SetStatusA(int32_t index, bool flag1, bool flag2);
  void SetStatusB(int32_t index, bool flag1, bool flag2);
  int32_t GetStatusA(int32_t index) const { return statusA_[index & 1]; }
  int32_t GetStatusB(int32_t index) const { return statusB_[index & 1]; }
  int32_t GetActiveLaw() const { return pitchLaw_; }
  int32_t GetModeState() const { return modeState_; }
  bool IsFlareEngaged() const { return flarePitchNormal_.IsFlareEngaged(); }
  static void ReportRevision();
  // Placeholders of the interface; their arguments are ignored.
  void SetPlaceholderA(double) {}
  void SetPlaceholderB(double) {}

  // Alpha speeds.
  void InitialiseAlphaSpeeds();
  void DeleteAlphaSpeedTables();
  void UpdateAlphaSpeeds();
  double GetReferenceSpeed() const { return referenceSpeed_; }
  double ComputeNormalLawAlphaSpeeds();
  double ComputeAlternateLawAlphaSpeeds();
  double ComputeVlsFactor();
  double GetSpeedBrakeIncrement() const;
  double GetMachCorrection(double mach);
  void GetAlphaSpeeds(FccAlphaSpeeds& out) const { alphaSpeeds_.GetAlphaSpeeds(out); }
  double GetVlsFactor() const { return alphaSpeeds_.GetVlsFactor(); }
  double ComputeAlphaProtectionCommand();
  void ClearAlphaProtection() { alphaProtectionIntegrator_ = 0.0; }
  double GetAlphaProtectionIntegrator() const { return alphaProtectionIntegrator_; }
  double GetMaximumFlapAngle() const { return alphaSpeeds_.Parameters().maxFlapAngle; }
  double GetReferenceWeight() const { return alphaSpeeds_.Parameters().defaultWeight; }

  // Modes, reconfiguration and the pitch run.
  void UpdateModes();
  void UpdateModeWeights(bool normalSet, bool toFlight, bool toFlare, bool toGround);
  void SetFlightMode();
  void SetGroundMode();
  void UpdateNormalModeState(bool flareArm, bool above50Ft);
  void UpdateAlternateModeState();
  int32_t UpdateReconfiguration();
  double ComputePitchCommand();
  void UpdateStabiliser(double dt);
  void Monitor();
  void LogFault();
  void ResetLaws();
  void Freeze();
  void Unfreeze() { freeze_ = false; }
  bool IsFrozen() const { return freeze_; }
  void GetModeTimers(double (&out)[5]) const;
  void GetMonitorBlock(FccMonitorBlock& out) const { out = monitor_; }
  void GetPitchWeights(double (&out)[4]) const;
  void GetPitchOutputs(double (&out)[4]) const;
  void GetModeWeights(bool normalSet, double (&out)[4]) const;
  void GetNormalLawOutputs(PitchNormalOutputs& out) const { flightPitchNormal_.GetOutputs(out); }
  // Copies flags 0 .. lastIndex; the index is held to 0..4.
  void GetReconfigurationFlags(bool* out, int32_t lastIndex) const;
  const FccModeWeights& ModeWeights(bool normalSet) const { return normalSet ? normalWeights_ : alternateWeights_; }
  const FccFaultRecord& GetFaultRecord(int i) const { return faultLog_[static_cast<size_t>(i)]; }
  int32_t GetFaultIndex() const { return faultIndex_; }
  double GetAirborneTime() const { return airborneTime_; }
  double GetGroundTime() const { return groundTime_; }
  double GetFlareEntryPitch() const { return flareEntryPitch_; }
  double GetFinalPitchOutput() const { return monitor_.finalOutput; }
  void SetPartnerState(int32_t state) { partnerState_ = state; }
  bool IsMonitorLatchedAtReconfiguration() const { return monitorLatchedAtReconfiguration_; }

  // The law objects, for an owner that runs the roll laws or inspects a law.
  const A320_PitchNormal& FlightPitchNormal() const { return flightPitchNormal_; }
  const A320_PitchNormal& FlarePitchNormal() const { return flarePitchNormal_; }
  const A320_PitchAlternate& PitchAlternate() const { return pitchAlternate_; }
  const A320_PitchDirect& PitchDirect() const { return pitchDirect_; }
  const StabCLaw& Stabiliser() const { return stabiliser_; }
  A320_AileronNormal& AileronNormal() { return aileronNormal_; }
  A320_RollAlternate& RollAlternate() { return rollAlternate_; }

 private:
  FccAlphaSpeedInputs AlphaInputs() const;
  FccModeWeights& Weights(bool normalSet) { return normalSet ? normalWeights_ : alternateWeights_; }
  bool ComputerAvailable(int32_t number) const;
  double RecordAirspeed() const;
  PitchLawInput BuildPitchLawInput();
  void UpdateMonitorDisagreement(double dt);

  A320_PitchNormal flightPitchNormal_;
  A320_PitchAlternate pitchAlternate_;
  A320_PitchDirect pitchDirect_;
  A320_PitchNormal flarePitchNormal_;
  A320_PitchDirect externalPitchDirect_;
  StabCLaw stabiliser_;
  A320_AileronNormal aileronNormal_;
  A320_RollAlternate rollAlternate_;

  int32_t activeLaw_ = 5;
  std::array<int32_t, 2> statusA_{};
  std::array<int32_t, 2> statusB_{};
  int32_t modeState_ = kGround;
  double referenceSpeed_ = 0.0;
  double airborneTime_ = 0.0;
  double groundTime_ = 0.0;
  double flareEntryPitch_ = 0.0;
  int32_t partnerState_ = 0;
  std::array<double, 3> lastWeights_{1.0, 0.0, 0.0};
  double lastFader_ = 0.0;
  std::array<double, 4> pitchOutputs_{};  // ground, flare, flight, external command
  FccModeWeights normalWeights_;
  FccModeWeights alternateWeights_;
  std::array<double, 3> blendWeights_{1.0, 0.0, 0.0};
  double externalFader_ = 0.0;
  std::array<FccFaultRecord, kFaultRecords> faultLog_{};
  int32_t faultIndex_ = 0;
  std::array<int32_t, 2> trimOutputIndex_{0, 0};
  bool monitorLatchedAtReconfiguration_ = false;
  bool freeze_ = false;
  double externalOutput_ = 0.0;
  // Mode timers: touchdown, ground-confirm, flight, gear, ground.
  double touchdownTimer_ = 0.0;
  double groundConfirmTimer_ = 0.0;
  double flightTimer_ = 0.0;
  double gearTimer_ = 0.0;
  double groundTimer_ = 0.0;
  FccMonitorBlock monitor_;
  std::array<bool, 5> latchedMonitorFlags_{};
  int32_t computerNumber_ = kNoComputer;
  std::array<bool, 5> reconfigurationFlags_{};
  FccAlphaSpeedModel alphaSpeeds_;
  double alphaProtectionSpeedGain_ = -1.0;
  double alphaProtectionRateGain_ = -8.0;
  double alphaProtectionIntegratorGain_ = 0.5;
  double alphaProtectionIntegrator_ = 0.0;
};
