#include "displays/SdPressureBlock.h"

#include <cmath>

namespace {
namespace gs = generic_sim;
constexpr int32_t kPhaseLanding = 7;
constexpr double kAltitudeLatchSet = 2682.24;     // m: 8800 ft
constexpr double kAltitudeLatchClear = 2621.28;   // m: 8600 ft
constexpr double kAltitudeWarning = 2910.84;      // m: 9550 ft
// The narrow-body panels' altitude limit is kept as published, although it is
// ten times 9900 ft (3017.52 m) and so never reached.
constexpr double kNarrowBodyAltitudeWarning = 30175.2;
constexpr double kClimbLatchSet = 9.144;          // m/s: 1800 ft/min
constexpr double kClimbLatchClear = 8.128;        // m/s: 1600 ft/min
constexpr double kVerticalSpeedCaution = 9.1441111923921;
constexpr double kNarrowBodyVerticalSpeedCaution = 10.16;   // m/s: 2000 ft/min
constexpr double kPressureLatchSet = 10341.977748387722;    // Pa: 1.5 psi
constexpr double kPressureLatchClear = 6963.598350581066;   // Pa: 1.01 psi
constexpr double kPressureCaution = 61017.66871548756;      // Pa: 8.85 psi
constexpr double kNarrowBodyPressureCaution = 58604.54057419709;  // Pa: 8.5 psi
constexpr double kNegativePressureCaution = -2757.860732903393;   // Pa: -0.4 psi
}  // namespace

SdCabinPressureBlock SdPressureBlock::Compute() {
  SdCabinPressureBlock block{};
  block.Base = static_cast<float>(gs::ValueAt<double>(*record_, gs::kSdCabinBaseValue));
  const double altitude = gs::ValueAt<double>(*record_, gs::kSdCabinAltitude);
  block.Altitude = {static_cast<float>(altitude), AltitudeState(altitude)};
  const double pressure = gs::ValueAt<double>(*record_, gs::kSdDifferentialPressure);
  block.DifferentialPressure = {static_cast<float>(pressure), PressureState(pressure)};
  const double verticalSpeed = gs::ValueAt<double>(*record_, gs::kSdCabinVerticalSpeed);
  block.VerticalSpeed = {static_cast<float>(verticalSpeed), VerticalSpeedState(verticalSpeed)};
  return block;
}

int32_t SdPressureBlock::Advisory() const { return record_->AdvisoryFlag != 0 ? 4 : 0; }

// Each latch is set first, then cleared if its clearing test holds too; the
// state is read from the latch after that.
int32_t SdPressureBlock::AltitudeState(double altitude) {
  if (altitude > kAltitudeLatchSet) altitudeLatch_ = true;
  if (altitude < kAltitudeLatchClear) altitudeLatch_ = false;
  const double warning = narrowBodyPanels_ ? kNarrowBodyAltitudeWarning : kAltitudeWarning;
  if (altitude > warning) return 3;
  return altitudeLatch_ ? Advisory() : 0;
}

// Only in the landing phase does a remaining differential pressure latch
// the advisory; in any other phase the same pressure releases it.
int32_t SdPressureBlock::PressureState(double pressure) {
  if (pressure > kPressureLatchSet) pressureLatch_ = record_->EcamPhase == kPhaseLanding;
  if (pressure < kPressureLatchClear) pressureLatch_ = false;
  const double caution = narrowBodyPanels_ ? kNarrowBodyPressureCaution : kPressureCaution;
  if (pressure > caution || pressure < kNegativePressureCaution) return 2;
  return pressureLatch_ ? Advisory() : 0;
}

// A fast climb latches the advisory; the caution looks at the rate either way.
int32_t SdPressureBlock::VerticalSpeedState(double verticalSpeed) {
  if (verticalSpeed > kClimbLatchSet) verticalSpeedLatch_ = true;
  if (verticalSpeed < kClimbLatchClear) verticalSpeedLatch_ = false;
  const double caution = narrowBodyPanels_ ? kNarrowBodyVerticalSpeedCaution : kVerticalSpeedCaution;
  if (std::fabs(verticalSpeed) > caution) return 2;
  return verticalSpeedLatch_ ? Advisory() : 0;
}
