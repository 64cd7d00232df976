// The oil model: temperature, pressure and quantity from the running and
// stopped times, through two lag filters.
#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"

namespace {
constexpr double kOilTemperatureLag = 120.0;  // s
constexpr double kOilPressureLag = 4.0;       // s
constexpr double kStartOilQuantity = 17.0;
constexpr double kStartOilTemperature = 15.0;  // deg C
constexpr double kWarmUpTime = 500.0;          // s to the full heating rise
constexpr double kCoolDownTime = 1000.0;       // s back to OAT
}  // namespace

void BasicEngine::InitialiseOilSystem() {
  oilTemperatureFilter_ = std::make_unique<EngineeringFilter>(
      EngineeringFilterDefinition{EngineeringFilter::kLag, kOilTemperatureLag, 0.0, 0.1});
  oilTemperatureFilter_->Reset(kStartOilTemperature);
  oilPressureFilter_ = std::make_unique<EngineeringFilter>(
      EngineeringFilterDefinition{EngineeringFilter::kLag, kOilPressureLag, 0.0, 0.1});
  oilPressureFilter_->Reset(0.0);
  ResetOilQuantity(kStartOilQuantity);
  maxOilPressure_ = 13.5;
  oilQuantityLimit_ = 32.0;
  oilTemperatureLimit_ = 303.0;
  runningOilPressure_ = 5.0;
}

void BasicEngine::ResetOilQuantity(double baseQuantity) {
  initialOilQuantity_ = 500.0 * wearFactor_ + baseQuantity;
  oilQuantityBase_ = initialOilQuantity_;
  oilPressure_ = 0.0;
  oilTemperature_ = kStartOilTemperature;
  oilQuantity_ = 17.576;
  runningTime_ = 0.0;
  stoppedTime_ = kCoolDownTime;
  temperatureAtStop_ = kStartOilTemperature;
}

void BasicEngine::UpdateOil() {
  if (!oilTemperatureFilter_ || !oilPressureFilter_) return;
  const double oat = inputs_.outsideAirTemp;
  const double basePressure = outputs_.n1 > 2.0 ? runningOilPressure_ : 0.0;
  double target = 0.0;
  double pressureScale = 0.0;
  if (engineState_ == RUNNING) {
    runningTime_ += dt_;
    stoppedTime_ = stoppedTime_ > 0.0 ? stoppedTime_ - dt_ : 0.0;
    target = FractionOf(runningTime_, kWarmUpTime) * oilHeatingFactor_ + oat;
    temperatureAtStop_ = target;
    oilQuantityBase_ = initialOilQuantity_ - 300.0 * wearFactor_;
    pressureScale = FractionOf(outputs_.n1, 100.0) + 1.8 + random_[1].PeriodicFraction(150, 0.5);
  } else {
    stoppedTime_ += dt_;
    runningTime_ = runningTime_ > 0.0 ? runningTime_ - dt_ : 0.0;
    // From the temperature at stop (which already holds the OAT) down to OAT.
    target = RemainingFractionOf(stoppedTime_, kCoolDownTime) * (temperatureAtStop_ - oat) + oat;
    oilQuantityBase_ = initialOilQuantity_;
    pressureScale = FractionOf(runningTime_, 100.0) + 1.5;
  }
  target += 2.0 * oilPressure_;
  oilTemperature_ = oilTemperatureFilter_->Filter(target, dt_);
  const double pressure =
      0.03 * outputs_.n1 * pressureScale + basePressure + OilPressureCorrection();
  oilPressure_ = oilPressureFilter_->Filter(pressure, dt_);
  UpdateOilQuantityLoss();

  outputs_.oilTemperature = Limit(oat, oilTemperature_, oilTemperatureLimit_);
  oilQuantity_ = oilQuantityBase_ - oilQuantityLoss_ - 0.005 * outputs_.oilTemperature;
  outputs_.oilPressure = Limit(0.0, oilPressure_, maxOilPressure_);
  outputs_.oilQuantity = Limit(0.0, oilQuantity_, oilQuantityLimit_);
}
