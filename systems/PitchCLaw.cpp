#include "systems/PitchCLaw.h"

#include <algorithm>
#include <cmath>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7010 PitchCLaw.cpp $Revision: 1.4 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7010 PitchCLaw.h $Revision: 1.2 $ ";

constexpr double kStickNeutral = 0.001;
constexpr double kHoldLimit = 30.0;
constexpr double kIntegratorLimit = 4.0;
constexpr double kCommandLimit = 30.0;
constexpr double kFadeBand = 0.2;  // authority fades over the last 5 degrees before a limit
constexpr double kLowSpeed = 190.0 * units::kMetresPerSecondPerKnot;
constexpr double kGroundBiasLowest = -8.0;
constexpr double kGroundBiasDescent = 20.0;  // s of nose-down bias before it recovers
constexpr double kTrimCounterLimit = 10.0;
constexpr double kTrimRate = 2.0;
constexpr double kTrimCommand = 0.1;
constexpr double kTrimTimeout = 10.0;
}  // namespace

void PitchCLaw::RegisterRevisionStrings() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kSourceIdent, kHeaderIdent});
}

PitchCLaw::PitchCLaw() { Initialise(); }

void PitchCLaw::Initialise() {
  stickGain_ = 0.2;
  dampingGain_ = 0.25;
  errorGain_ = 2.0;
  holdGain_ = 4.0;
  integratorRate_ = 1.0;
  upperLimit_ = 30.0;
  lowerLimit_ = -15.0;
  autopilotStickGain_ = 0.22;
  directStickGain_ = 1.0;
  autopilotUpper_ = 30.0;
  autopilotLower_ = -15.0;
  washout_ = FilterRecord{};
  washout_.timeConstant1 = 0.1;  // unit gain: 0.1 s / 0.1 s
  washout_.timeConstant2 = 0.1;
  groundBias_ = 0.0;
  groundTimer_ = 0.0;
  trimCounter_ = trimRate_ = trimOutput_ = 0.0;
  trimState_ = 1;
  trimRunning_ = false;
  target_ = storedTarget_ = integrator_ = holdTerm_ = 0.0;
  protectionsActive_ = demandLimited_ = attitudeLimiting_ = false;
  lastSum_ = 0.0;
  lastSpeedGain_ = 1.0;
  shared_.fill(0.0);
}

void PitchCLaw::Reset() {
  Initialise();
  trimTimer_ = 0.0;
}

void PitchCLaw::SetAutopilotLimits(double upper, double lower) {
  autopilotUpper_ = upper;
  autopilotLower_ = lower;
}

void PitchCLaw::Synchronise(double pitch) {
  target_ = storedTarget_ = pitch;
  integrator_ = 0.0;
}

double PitchCLaw::AutopilotSync() const {
  return (lastSpeedGain_ * lastSum_) / lastSpeedGain_ / errorGain_ / stickGain_;
}

double PitchCLaw::SpeedGain(double airspeed) const { return Limit(0.1, 1.3 - 0.003 * airspeed, 1.0); }

double PitchCLaw::AttitudeFactor(double pitch, double demand, double upper, double lower) const {
  double factor = 1.0;
  if (pitch <= 0.0 && demand < 0.0) {
    factor = (pitch - lower) * kFadeBand;
  } else if (pitch > 0.0 && demand > 0.0) {
    factor = (upper - pitch) * kFadeBand;
  }
  return Limit(0.0, factor, 1.0);
}

double PitchCLaw::WashPitchRate(double pitchRate, double dt) {
  washout_.dt = dt;
  return WashoutFilterStep(pitchRate, washout_);
}

void PitchCLaw::UpdateAttitudeHold(double demand, double pitch, double dt) {
  const bool neutral = !(std::fabs(demand) > kStickNeutral) && !demandLimited_;
  if (!neutral) {
    target_ = storedTarget_ = pitch;
    // The integrator bleeds away while the pilot flies the aircraft.
    const double step = integratorRate_ * dt;
    integrator_ = integrator_ > 0.0 ? std::max(0.0, integrator_ - step) : std::min(0.0, integrator_ + step);
  } else {
    integrator_ = Limit(-kIntegratorLimit, integrator_ + (target_ - pitch) * integratorRate_ * dt, kIntegratorLimit);
  }
  target_ = Limit(lowerLimit_, target_, upperLimit_);
  storedTarget_ = Limit(lowerLimit_, storedTarget_, upperLimit_);
  holdTerm_ = neutral ? Limit(-kHoldLimit, target_ - pitch, kHoldLimit) : 0.0;
}

double PitchCLaw::ComputeNormal(const PitchLawRequest& r) {
  dt_ = r.dt;
  double stick = r.stick;
  if (protectionsActive_) stick *= AttitudeFactor(r.pitch, stick, upperLimit_, lowerLimit_);
  const double demand = stick * stickGain_;
  demandLimited_ = r.alphaFloorTerm <= demand;
  const double limited = std::min(demand, r.alphaFloorTerm);
  const double protectedDemand = std::max(limited, r.overspeedTerm);
  const double rollRad = r.roll * units::kRadiansPerDegree;
  const double attitudeRate = r.pitchRate * std::cos(rollRad) - r.yawRate * std::sin(rollRad);
  const double error = protectedDemand - dampingGain_ * attitudeRate;
  UpdateAttitudeHold(demand, r.pitch, r.dt);
  const double washed = WashPitchRate(r.pitchRate, r.dt);
  const double sum = errorGain_ * error - washed + holdGain_ * holdTerm_ + integrator_;
  const double feedForward = 0.0;
  const double withFeedForward = sum + feedForward;
  lastSum_ = withFeedForward;
  lastSpeedGain_ = SpeedGain(r.airspeed);
  const double command = lastSpeedGain_ * withFeedForward;
  shared_ = {stick,    demand, r.alphaFloorTerm, r.overspeedTerm, protectedDemand, attitudeRate, target_,
             protectedDemand - attitudeRate, error, sum, withFeedForward, command, washed, std::cos(rollRad)};
  return -Limit(-kCommandLimit, command, kCommandLimit);
}

double PitchCLaw::ComputeDirect(double input, double dt, const FccLawInputs& in, bool autopilotEngaged) {
  dt_ = dt;
  double demand = input * directStickGain_ + groundBias_;
  double factor = 1.0;
  if (autopilotEngaged) {
    const double lowSpeed = in.airspeed < kLowSpeed ? Limit(1.0, 1.0 + (kLowSpeed - in.airspeed) / 22.0, 3.0) : 1.0;
    demand = input * autopilotStickGain_ * lowSpeed + groundBias_;
    factor = AttitudeFactor(in.pitch, demand, autopilotUpper_, autopilotLower_);
  }
  const double x = std::min(demand * factor, 1000.0);
  const double washed = WashPitchRate(in.pitchRate, dt);
  const double command = SpeedGain(in.airspeed) * (x - washed);
  attitudeLimiting_ = factor < 1.0;
  return -Limit(-kCommandLimit, command, kCommandLimit);
}

void PitchCLaw::UpdateGroundBias(bool below10Ft, double dt) {
  if (!below10Ft) {
    groundBias_ = 0.0;
    groundTimer_ = 0.0;
    return;
  }
  groundTimer_ += dt;
  groundBias_ += groundTimer_ <= kGroundBiasDescent ? -dt : dt;
  groundBias_ = Limit(kGroundBiasLowest, groundBias_, 0.0);
}

double PitchCLaw::AutoTrim(bool clean, double elevatorCommand, double dt, double roll) {
  const double start = clean ? 1.0 : 1.4;
  const double stop = clean ? 0.8 : 1.1;
  const double bankLimit = clean ? 10.0 : 15.0;
  const double magnitude = std::fabs(elevatorCommand);
  if (trimState_ == 1) {
    if (magnitude > start) {
      trimRate_ = elevatorCommand <= 0.0 ? -kTrimRate : kTrimRate;
      trimRunning_ = true;
    }
    trimTimer_ = 0.0;
  } else {
    if (magnitude < stop || trimTimer_ > kTrimTimeout) {
      trimRate_ = 0.0;
      trimRunning_ = false;
    }
    trimTimer_ += dt;
  }
  if (!trimRunning_) {
    trimCounter_ = trimOutput_ = trimTimer_ = 0.0;
    trimState_ = 1;
  } else if (trimState_ == 1) {
    trimCounter_ += trimRate_ * dt;
  }
  const bool banked = std::fabs(roll) > bankLimit;
  if (trimCounter_ > kTrimCounterLimit) {
    trimOutput_ = banked ? 0.0 : -kTrimCommand;
    trimState_ = 0;
  } else if (trimCounter_ < -kTrimCounterLimit) {
    trimOutput_ = banked ? 0.0 : kTrimCommand;
    trimState_ = 2;
  }
  return trimOutput_;
}
