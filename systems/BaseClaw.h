#pragma once
// Base of the narrow-body control laws: the aircraft state a law works on,
// its filter records, the pitch-attitude limits, pitch and roll references
// with their integrators, the alpha-floor protection and the small building
// blocks the laws are made of.
#include <memory>

#include "lib/EngineeringFilter.h"
#include "lib/EngineeringSteps.h"
#include "systems/FccAlphaSpeeds.h"

class BaseClaw {
 public:
  BaseClaw();
  virtual ~BaseClaw();
  BaseClaw(const BaseClaw&) = delete;
  BaseClaw& operator=(const BaseClaw&) = delete;

  virtual void Initialise() {}
  virtual double GetOutput() const { return 0.0; }

  void SetStickThresholds(double neutral, double second);
  double GetPitchLimitGain(bool useLimit, double command) const;
  double GetPitchLimitGainFor(double upper, double lower, double command) const;
  double GetPitchRateMargin() const;
  static double SelectLowerLimit(bool useLimit, double value) { return useLimit ? value : -4.0; }
  bool IsProtectionActive() const { return protectionActive_; }
  double SelectMax(double a, double b);
  double GetSpeedGain() const;
  double GetRollSpeedGain() const;
  double GetEulerPitchRate() const;
  double LimitByAlphaFloor(double command, double alphaFloorCommand);
  void UpdatePitchReference(bool track);
  double UpdatePitchIntegrator(double command, double dt);
  double WashPitchRate(double pitchRate);
  double UpdateAttitudeHold(double command);
  void SetPitchReference(double pitch);
  double GetDirectLawSpeedGain() const;
  void ResetRollFilter();
  void SetRollReference(double bank);
  double GetRollCommand() const { return rollCommand_; }
  double GetRollLimitGain(double command);
  double UpdateRollIntegrator(double dt);
  double GetRollHoldTerm() const;
  void ResetAlphaFloor();
  double ComputeAlphaFloorCommand(double dt, const FccAlphaSpeeds& speeds);
  double GetSpeedErrorTerm() const;
  double GetRateTerm() const;
  void SetAirspeedRate(double rate) { airspeedRate_ = rate; }

  // Read-back for owners and tests.
  double GetPitchReference() const { return pitchReference_; }
  double GetHeldPitchReference() const { return heldPitchReference_; }
  double GetPitchIntegrator() const { return pitchIntegrator_; }
  double GetRollReference() const { return rollReference_; }
  double GetRollIntegrator() const { return rollIntegrator_; }
  double GetAlphaFloorIntegrator() const { return alphaFloorIntegrator_; }
  bool IsAlphaFloorActive() const { return alphaFloorActive_; }
  bool IsAlphaFloorLimiting() const { return alphaFloorLimiting_; }
  bool IsTrackingPitch() const { return pitchTracking_; }
  double GetStickNeutralThreshold() const { return stickNeutral_; }

  // The aircraft state a law runs on.
  void SetState(double airspeed, double pitch, double pitchRate, double bank, double yawRate, double rollRate);

 protected:
  // The roll laws' washout of the roll rate: gain 0.1 s over 0.1 s, dt 0.1, at rest.
  static std::unique_ptr<EngineeringFilter> MakeRollFilter();
  // The narrow-body pitch laws' pitch-rate washout (0.1 s over 0.1 s) and
  // command lag (0.3 s), both at rest with dt 0.1, and their attitude and
  // turn gains.
  void InitialisePitchFilters();

  double pitchRate_ = 0.0;
  double yawRate_ = 0.0;
  double rollRate_ = 0.0;
  double airspeed_ = 0.0;
  double pitch_ = 0.0;
  double bank_ = 0.0;
  FilterRecord washout_{};
  FilterRecord lag_{};
  double pitchUpper_ = 30.0;
  double pitchLower_ = -15.0;
  bool alphaFloorLimiting_ = false;
  double externalCommandGain_ = 0.2;
  double directCommandGain_ = 1.0;
  double pitchReference_ = 0.0;
  double heldPitchReference_ = 0.0;
  double pitchIntegrator_ = 0.0;
  double attitudeHold_ = 0.0;
  double integratorGain_ = 1.0;
  double outputGain_ = 0.0;
  double attitudeGain_ = 4.0;
  double commandGain_ = 0.2;
  double turnGain_ = 0.25;
  double pitchRateLimit_ = 12.0;
  bool protectionActive_ = false;
  bool flareEngaged_ = false;
  double flarePitchReference_ = 0.0;
  double stickNeutral_ = 0.001;
  std::unique_ptr<EngineeringFilter> rollFilter_;
  double bankUpper_ = 33.0;
  double bankLower_ = -33.0;
  double rollAlternateGain_ = 0.0;
  double rollCommand_ = 0.0;
  double filteredRollRate_ = 0.0;
  double rollReference_ = 0.0;
  double rollIntegrator_ = 0.0;
  double rollIntegratorGain_ = 0.0;
  double rollHoldGain_ = 0.0;
  double rollDampingGain_ = 0.0;
  double secondRollReference_ = 0.0;
  double alphaFloorIntegrator_ = 0.0;
  FccAlphaSpeeds alphaSpeeds_;
  double airspeedRate_ = 0.0;
  double alphaFloorSpeedErrorGain_ = -1.0;
  double alphaFloorRateGain_ = -8.0;
  double alphaFloorIntegratorGain_ = 0.75;
  bool alphaFloorActive_ = false;
  bool pitchTracking_ = false;
};
