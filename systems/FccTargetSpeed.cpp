#include "systems/FccTargetSpeed.h"

#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"

namespace {
constexpr double kDefaultTargetSpeed = 320.0 * units::kMetresPerSecondPerKnot;
}  // namespace

double SelectFccTargetSpeed(const OV_P_0001_02_genericSim& record) {
  if (record.PfdData0.MaximumSpeedInvalid == 0) return record.PfdData0.MaximumSpeed;
  if (record.PfdData1.MaximumSpeedInvalid == 0) return record.PfdData1.MaximumSpeed;
  return kDefaultTargetSpeed;
}
