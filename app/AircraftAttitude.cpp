#include "app/AircraftAttitude.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"

namespace {

// The lift coefficient at zero incidence of each configuration (clean, 1,
// 1+F, 2, 3, FULL): slats and flaps give the same lift at less incidence.
constexpr std::array<double, 6> kLiftAtZeroIncidence{0.1, 0.2, 0.45, 0.6, 0.75, 1.0};
constexpr double kLowestIncidence = -3.0;   // degrees
constexpr double kHighestIncidence = 16.0;  // degrees
constexpr double kPitchLimit = 25.0;        // degrees
constexpr double kSlowestFlight = 30.0;     // m/s: below it no lift is computed

}  // namespace

double AircraftAttitude::SteadyPitch(const AttitudeInputs& in) {
  const double v = std::max(in.trueAirspeed, kSlowestFlight);
  const double path = std::asin(Limit(-1.0, in.verticalSpeed / v, 1.0)) * units::kDegreesPerRadian;
  const double dynamicPressure = 0.5 * std::max(in.density, 0.01) * v * v;
  const double lift = in.grossWeight * kGravity / (dynamicPressure * kWingArea);
  const double zero = kLiftAtZeroIncidence[static_cast<size_t>(in.configuration)];
  const double incidence = Limit(kLowestIncidence, (lift - zero) / kLiftSlope, kHighestIncidence);
  return Limit(-kPitchLimit, path + incidence, kPitchLimit);
}

double AircraftAttitude::BankOfTurn(double turnRate, double trueAirspeed) {
  return std::atan(turnRate * trueAirspeed / kGravity) * units::kDegreesPerRadian;
}

void AircraftAttitude::Reset() {
  pitch_ = bank_ = 0.0;
  Publish();
}

void AircraftAttitude::Update(const AttitudeInputs& in, double dt) {
  double pitch = 0.0;
  if (!in.onGround) {
    pitch = SteadyPitch(in);
  } else if (in.rotating) {
    pitch = kRotationPitch;
  }
  const double bank = in.onGround ? 0.0 : BankOfTurn(in.turnRate, in.trueAirspeed);
  pitch_ = RateLimit(pitch, pitch_, RateLimits{kPitchRate, -kPitchRate, dt});
  bank_ = RateLimit(bank, bank_, RateLimits{kRollRate, -kRollRate, dt});
  Publish();
}

void AircraftAttitude::Publish() {
  if (record_ == nullptr) return;
  record_->PitchDegrees = record_->Pitch = pitch_;
  record_->RollDegrees = record_->Roll = bank_;
  record_->PitchAttitudeRadians = pitch_ * units::kRadiansPerDegree;
  record_->RollAttitudeRadians = bank_ * units::kRadiansPerDegree;
}
