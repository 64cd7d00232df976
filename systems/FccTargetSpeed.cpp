#include "systems/FccTargetSpeed.h"

#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"

namespace {
constexpr double kDefaultTargetSpeed = 320.0 * units::kMetresPerSecondPerKnot;
}  // namespace

double SelectFccTargetSpeed(const OV_P_0001_02_genericSim& record) {
  if (record.FirstSpeedTargetFlag == 0) return record.FirstSpeedTarget;
  if (record.SecondSpeedTargetFlag == 0) return record.SecondSpeedTarget;
  return kDefaultTargetSpeed;
}
