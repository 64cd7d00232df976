/*
 * Keeps the cached degrees and trigonometric values in step with the radians. The operators and
 * reductions work out new radians and pass them to SetRadians, which stores them and calls
 * Recompute. Assignment instead copies the cached values as they stand.
 */
#include "lib/Angle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/ConfigControl.h"
#include "lib/Units.h"
#include "lib/NavGeo.h"

namespace {
constexpr const char* kSourceIdent = "%Z% Angle OV2121:01 Angle $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent = "%Z% Angle OV2121:02 Angle $Revision: 1.2 $ ";

constexpr double kTwoPi = 2.0 * std::numbers::pi;

void ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "Angle Class ", {kHeaderIdent, kSourceIdent});
}
}  // namespace

Angle::Angle() {
  ReportRevision();
  Recompute();
}

Angle::~Angle() = default;

void Angle::Recompute() {
  degrees_ = radians_ * units::kDegreesPerRadian;
  sine_ = std::sin(radians_);
  cosine_ = std::cos(radians_);
  // The small term keeps the divisor from being zero at a right angle, where the tangent comes out
  // near 1e10.
  tangent_ = sine_ / (cosine_ + 1e-10);
}

double Angle::SetRadians(double radians) {
  radians_ = radians;
  Recompute();
  return radians_;
}

double Angle::operator++() { return SetRadians(radians_ + units::kRadiansPerDegree); }

double Angle::operator++(int) {
  const double old = radians_;
  SetRadians(radians_ + units::kRadiansPerDegree);
  return old;
}

double Angle::operator--() { return SetRadians(radians_ - units::kRadiansPerDegree); }

double Angle::operator--(int) {
  const double old = radians_;
  SetRadians(radians_ - units::kRadiansPerDegree);
  return old;
}

Angle& Angle::operator+=(double radians) {
  SetRadians(radians_ + radians);
  return *this;
}

Angle& Angle::operator+=(const Angle& other) { return *this += other.radians_; }

Angle& Angle::operator-=(double radians) {
  SetRadians(radians_ - radians);
  return *this;
}

Angle& Angle::operator-=(const Angle& other) { return *this -= other.radians_; }

Angle& Angle::operator*=(double factor) {
  SetRadians(radians_ * factor);
  return *this;
}

double Angle::operator=(const Angle& other) {
  radians_ = other.radians_;
  degrees_ = other.degrees_;
  sine_ = other.sine_;
  cosine_ = other.cosine_;
  tangent_ = other.tangent_;
  return radians_;
}

// 7.0 radians give 1 turn and about 0.717; -1.0 gives 0 turns and about 5.283.
double Angle::Normalise() {
  const double turns = std::trunc(radians_ / kTwoPi);
  // The clamp keeps the cast within int32_t; the subtraction below still uses the full count.
  turns_ = static_cast<int32_t>(std::clamp(turns, -2147483647.0, 2147483647.0));
  double radians = radians_ - turns * kTwoPi;
  if (radians_ <= 0.0) radians += kTwoPi;
  return SetRadians(radians);
}

double Angle::WrapDegrees180() { return SetRadians(WrapAngle180(degrees_) * units::kRadiansPerDegree); }

double Angle::FoldDegrees90() { return SetRadians(FoldAngle90(degrees_) * units::kRadiansPerDegree); }

// The arcsine lies between -90 and 90 degrees, so 150 degrees, whose sine is 0.5, becomes 30.
double Angle::SetFromSine() { return SetRadians(std::asin(sine_)); }

// The arccosine alone cannot tell the two half circles apart, so the sine gives the sign: 270
// degrees becomes -90.
double Angle::SetFromCosine() {
  const double radians = std::acos(cosine_);
  return SetRadians(sine_ < 0.0 ? -radians : radians);
}
