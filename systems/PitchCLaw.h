#pragma once
// Pitch control law of the wide-body computer: a load-factor demand from the
// sidestick with attitude, alpha-floor and overspeed protections and an
// attitude hold (normal law), a plain stick-to-elevator law (direct and
// alternate), the stabiliser auto-trim and the ground pitch bias.
#include <array>
#include <cstdint>

#include "lib/EngineeringSteps.h"
#include "systems/FccLawInputs.h"

struct PitchLawRequest {
  double stick = 0.0;
  double dt = 0.0;
  double alphaFloorTerm = 0.0;
  double overspeedTerm = 0.0;
  double airspeed = 0.0;
  double pitch = 0.0;
  double pitchRate = 0.0;
  double roll = 0.0;
  double yawRate = 0.0;
};

class PitchCLaw {
 public:
  static constexpr int kSharedDataSize = 14;

  PitchCLaw();

  // Elevator command, degrees (nose-down positive).
  double ComputeNormal(const PitchLawRequest& request);
  double ComputeDirect(double input, double dt, const FccLawInputs& in, bool autopilotEngaged);
  void SetAutopilotLimits(double upper, double lower);
  void SetProtectionsActive(bool active) { protectionsActive_ = active; }
  void Synchronise(double pitch);
  double AutopilotSync() const;
  double AutoTrim(bool clean, double elevatorCommand, double dt, double roll);
  bool IsTrimAvailable() const { return true; }
  void ResetTrimTimer() { trimTimer_ = 0.0; }
  void Reset();
  void Initialise();
  void UpdateGroundBias(bool below10Ft, double dt);

  double GetGroundBias() const { return groundBias_; }
  bool IsPitchLimited() const { return attitudeLimiting_; }
  bool IsDemandLimited() const { return demandLimited_; }
  bool AreProtectionsActive() const { return protectionsActive_; }
  double GetTrimCounter() const { return trimCounter_; }
  int32_t GetTrimState() const { return trimState_; }
  double GetAttitudeTarget() const { return target_; }
  double GetIntegrator() const { return integrator_; }
  const std::array<double, kSharedDataSize>& SharedData() const { return shared_; }

  static void RegisterRevisionStrings();

 private:
  double SpeedGain(double airspeed) const;
  double AttitudeFactor(double pitch, double demand, double upper, double lower) const;
  double WashPitchRate(double pitchRate, double dt);
  void UpdateAttitudeHold(double demand, double pitch, double dt);

  // Gains and limits.
  double stickGain_ = 0.0;
  double dampingGain_ = 0.0;
  double errorGain_ = 0.0;
  double holdGain_ = 0.0;
  double integratorRate_ = 0.0;
  double upperLimit_ = 0.0;
  double lowerLimit_ = 0.0;
  double autopilotStickGain_ = 0.0;
  double directStickGain_ = 0.0;
  double autopilotUpper_ = 0.0;
  double autopilotLower_ = 0.0;
  FilterRecord washout_{};

  // Ground bias.
  double groundBias_ = 0.0;
  double groundTimer_ = 0.0;

  // Auto-trim.
  double trimCounter_ = 0.0;
  double trimRate_ = 0.0;
  double trimOutput_ = 0.0;
  double trimTimer_ = 0.0;
  int32_t trimState_ = 1;
  bool trimRunning_ = false;

  // Attitude hold.
  double target_ = 0.0;
  double storedTarget_ = 0.0;
  double integrator_ = 0.0;
  double holdTerm_ = 0.0;

  bool protectionsActive_ = false;
  bool demandLimited_ = false;
  bool attitudeLimiting_ = false;
  double dt_ = 0.0;
  double lastSum_ = 0.0;        // command before the speed gain, for the autopilot sync
  double lastSpeedGain_ = 1.0;
  std::array<double, kSharedDataSize> shared_{};
};
