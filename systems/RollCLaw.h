#pragma once
// Roll control law of the wide-body computer: roll-rate demand with bank
// protection and a bank-attitude hold (normal law), and a roll-attitude
// demand (direct and alternate).
#include <array>
#include <memory>

#include "lib/EngineeringFilter.h"
#include "systems/FccLawInputs.h"

class RollCLaw {
 public:
  static constexpr int kSharedDataSize = 6;

  RollCLaw();

  // Aileron command, degrees.
  double ComputeNormal(double stick, double dt, const FccLawInputs& in);
  double ComputeDirect(double input, double dt, const FccLawInputs& in);
  void SetProtectionsActive(bool active) { protectionsActive_ = active; }
  void Synchronise(double roll);
  double AutopilotSync() const { return processedStick_; }
  void Reset();
  void Initialise();

  // The gain-schedule input; nothing in the aircraft sets it, so the roll
  // gain stays 0.
  void SetGainSchedule(double g) { gainSchedule_ = g; }
  double GetRollGain() const;
  double GetRollTarget() const { return target_; }
  const std::array<double, kSharedDataSize>& SharedData() const { return shared_; }

  static void RegisterRevisionStrings();

 private:
  double rateGain_ = 0.0;
  double holdGain_ = 0.0;
  double integratorGain_ = 0.0;
  double upperBank_ = 30.0;
  double lowerBank_ = -30.0;
  EngineeringFilter rateWashout_;
  EngineeringFilter protectionLag_;
  double target_ = 0.0;
  double targetCopy_ = 0.0;
  double integrator_ = 0.0;
  double processedStick_ = 0.0;
  double gainSchedule_ = 0.0;
  bool protectionsActive_ = false;
  std::array<double, kSharedDataSize> shared_{};
};
