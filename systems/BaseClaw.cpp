/*
 * Supplies the building blocks that control laws chain together on one stored aircraft state:
 * limit gains, pitch and roll references with integrators, and alpha-floor protection. A law calls
 * SetState first, because the blocks read the stored state. Some blocks also leave flags for later
 * ones: ComputeAlphaFloorCommand decides whether LimitByAlphaFloor may act, and the outcome of
 * that and of SelectMax steers UpdatePitchIntegrator.
 */
#include "systems/BaseClaw.h"

#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"

namespace {
constexpr double kFadeBand = 0.2;  // full authority up to 5 degrees from a limit
constexpr double kLowSpeed = 190.0 * units::kMetresPerSecondPerKnot;
constexpr double kHighSpeed = 300.0 * units::kMetresPerSecondPerKnot;
}  // namespace

BaseClaw::BaseClaw() { ResetAlphaFloor(); }

BaseClaw::~BaseClaw() = default;

std::unique_ptr<EngineeringFilter> BaseClaw::MakeRollFilter() {
  auto filter = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 0.1, 0.1);
  filter->SetTimeStep(0.1);
  filter->Reset(0.0);
  return filter;
}

void BaseClaw::InitialisePitchFilters() {
  washout_ = FilterRecord{};
  washout_.timeConstant1 = 0.1;
  washout_.timeConstant2 = 0.1;
  washout_.dt = 0.1;
  lag_ = FilterRecord{};
  lag_.timeConstant1 = 0.3;
  lag_.dt = 0.1;
  attitudeGain_ = 4.0;
  turnGain_ = 0.25;
}

void BaseClaw::SetState(double airspeed, double pitch, double pitchRate, double bank, double yawRate,
                        double rollRate) {
  airspeed_ = airspeed;
  pitch_ = pitch;
  pitchRate_ = pitchRate;
  bank_ = bank;
  yawRate_ = yawRate;
  rollRate_ = rollRate;
}

void BaseClaw::SetStickThresholds(double neutral, double /*second*/) { stickNeutral_ = neutral; }

double BaseClaw::GetPitchLimitGain(bool useLimit, double command) const {
  return GetPitchLimitGainFor(pitchUpper_, SelectLowerLimit(useLimit, pitchLower_), command);
}

// Fades a command that pushes the attitude further from level toward its limit; one that leads
// back keeps full gain. With upper 30 and pitch 28, a positive command gets (30 - 28) * 0.2 = 0.4,
// and beyond 30 it gets 0.
double BaseClaw::GetPitchLimitGainFor(double upper, double lower, double command) const {
  double gain = 1.0;
  if (pitch_ > 0.0 && command > 0.0) gain = (upper - pitch_) * kFadeBand;
  if (pitch_ <= 0.0 && command < 0.0) gain = (pitch_ - lower) * kFadeBand;
  return Limit(0.0, gain, 1.0);
}

// Stays 1 until the rate comes within 1 of the limit: with a limit of 12, a rate of 11.4 in either
// direction gives 0.6.
double BaseClaw::GetPitchRateMargin() const { return Limit(0.0, pitchRateLimit_ - std::fabs(pitchRate_), 1.0); }

double BaseClaw::SelectMax(double a, double b) {
  // A tie counts as active. UpdatePitchIntegrator reads this flag later, so the order of the calls
  // matters.
  protectionActive_ = a <= b;
  return protectionActive_ ? b : a;
}

double BaseClaw::GetSpeedGain() const { return Limit(0.1, 1.1 - 0.003 * airspeed_, 0.8); }

double BaseClaw::GetRollSpeedGain() const { return Limit(0.1, 1.0 - 0.005 * airspeed_, 1.0); }

double BaseClaw::GetEulerPitchRate() const {
  const double q = pitchRate_ * units::kRadiansPerDegree;
  const double r = yawRate_ * units::kRadiansPerDegree;
  const double phi = bank_ * units::kRadiansPerDegree;
  // At 60 degrees of bank, a pitch rate of 4 and a yaw rate of 2 give 4 * 0.5 - 2 * 0.866, about
  // 0.27.
  return (q * std::cos(phi) - r * std::sin(phi)) * units::kDegreesPerRadian;
}

double BaseClaw::LimitByAlphaFloor(double command, double alphaFloorCommand) {
  if (!alphaFloorActive_) {
    alphaFloorLimiting_ = false;
    return command;
  }
  // The alpha-floor command can lower the command but not raise it.
  alphaFloorLimiting_ = alphaFloorCommand <= command;
  return alphaFloorLimiting_ ? alphaFloorCommand : command;
}

void BaseClaw::UpdatePitchReference(bool track) {
  pitchTracking_ = false;
  // The flare reference wins over tracking. While tracking, both references follow the attitude,
  // so a later hold starts from the last tracked pitch, clamped to the limits below.
  if (flareEngaged_) {
    pitchReference_ = heldPitchReference_ = flarePitchReference_;
  } else if (track) {
    pitchReference_ = heldPitchReference_ = pitch_;
    pitchTracking_ = true;
  } else {
    pitchReference_ = heldPitchReference_;
  }
  pitchReference_ = Limit(pitchLower_, pitchReference_, pitchUpper_);
  heldPitchReference_ = Limit(pitchLower_, heldPitchReference_, pitchUpper_);
}

double BaseClaw::UpdatePitchIntegrator(double command, double dt) {
  // Runs before the neutral test so that, outside the flare, the hold branch finds the reference
  // on the present attitude and has no old error to integrate.
  if (alphaFloorLimiting_ || protectionActive_) UpdatePitchReference(true);
  if (std::fabs(command) <= stickNeutral_) {
    UpdatePitchReference(false);
    pitchIntegrator_ = Limit(-4.0, pitchIntegrator_ + (pitchReference_ - pitch_) * integratorGain_ * dt, 4.0);
  } else {
    UpdatePitchReference(true);
    const double step = 0.1 * integratorGain_ * dt;
    // Off neutral the integrator walks back toward zero in small steps instead of jumping, and
    // then hovers within one step of it.
    pitchIntegrator_ += pitchIntegrator_ <= 0.0 ? step : -step;
  }
  return pitchIntegrator_;
}

double BaseClaw::WashPitchRate(double pitchRate) { return WashoutFilterStep(pitchRate, washout_); }

double BaseClaw::UpdateAttitudeHold(double command) {
  // Uses the reference left by UpdatePitchIntegrator, so that call belongs earlier in the tick.
  const bool hold = std::fabs(command) <= stickNeutral_ && !alphaFloorLimiting_;
  attitudeHold_ = hold ? Limit(-30.0, pitchReference_ - pitch_, 30.0) : 0.0;
  return attitudeHold_;
}

void BaseClaw::SetPitchReference(double pitch) {
  pitchReference_ = heldPitchReference_ = pitch;
  pitchIntegrator_ = 0.0;
}

double BaseClaw::GetDirectLawSpeedGain() const {
  double gain = 1.0;
  if (airspeed_ > kHighSpeed) {
    gain = 0.5;
  } else if (airspeed_ <= kLowSpeed) {
    // The gain grows by 1 for each 22 m/s below 190 knots: 2 at 22 m/s below, and the cap of 3
    // from 44 m/s below.
    gain = (kLowSpeed - airspeed_) / 22.0 + 1.0;
  }
  return Limit(0.5, gain, 3.0);
}

void BaseClaw::ResetRollFilter() {
  if (rollFilter_) rollFilter_->Reset(0.0);
}

void BaseClaw::SetRollReference(double bank) {
  rollReference_ = secondRollReference_ = bank;
  rollIntegrator_ = 0.0;
  ResetRollFilter();
}

double BaseClaw::GetRollLimitGain(double command) {
  // Looking ahead by three times the roll rate takes authority away before the bank arrives: bank
  // 20 with rate 4.2 predicts 32.6, and an upper limit of 33 leaves a gain of 0.4.
  const double predicted = bank_ + 3.0 * rollRate_;
  double gain = 1.0;
  if (bank_ <= 0.0 && command < 0.0) gain = predicted - bankLower_;
  if (bank_ > 0.0 && command > 0.0) gain = bankUpper_ - predicted;
  return FirstOrderLagStep(Limit(0.0, gain, 1.0), lag_);
}

double BaseClaw::UpdateRollIntegrator(double dt) {
  // Both gains start at 0 in the base, so the integrator does not move until a law sets them.
  rollIntegrator_ =
      Limit(-20.0, rollIntegrator_ + (rollReference_ - bank_) * rollHoldGain_ * rollIntegratorGain_ * dt, 20.0);
  return rollIntegrator_;
}

double BaseClaw::GetRollHoldTerm() const {
  return Limit(-33.0, (secondRollReference_ - bank_) * rollHoldGain_, 33.0);
}

void BaseClaw::ResetAlphaFloor() {
  alphaFloorIntegrator_ = 0.0;
  alphaFloorSpeedErrorGain_ = -1.0;
  alphaFloorRateGain_ = -8.0;
  alphaFloorIntegratorGain_ = 0.75;
  alphaFloorActive_ = false;
}

double BaseClaw::GetSpeedErrorTerm() const {
  return (alphaSpeeds_.AlphaFloorSpeed - airspeed_) * alphaFloorSpeedErrorGain_;
}

double BaseClaw::GetRateTerm() const { return airspeedRate_ * alphaFloorRateGain_; }

double BaseClaw::ComputeAlphaFloorCommand(double dt, const FccAlphaSpeeds& speeds) {
  alphaSpeeds_ = speeds;
  if (alphaSpeeds_.AlphaFloorSpeed < 0.0) {
    // A negative alpha-floor speed switches the protection off, and clearing the integrator lets
    // the next activation start from 0.
    alphaFloorActive_ = false;
    alphaFloorIntegrator_ = 0.0;
    return 0.0;
  }
  // Speed in hand raises d and deceleration lowers it: 65 against an alpha-floor speed of 60 gives
  // 5, and a rate of -0.5 takes off 4, leaving 1.
  const double d = GetSpeedErrorTerm() - GetRateTerm();
  alphaFloorIntegrator_ = Limit(-20.0, alphaFloorIntegrator_ + d * alphaFloorIntegratorGain_ * dt, 35.0);
  alphaFloorActive_ = true;
  return d + (alphaFloorIntegrator_ - pitch_);
}
