#include "systems/FccAlphaSpeeds.h"

#include <algorithm>
#include <cstddef>

#include "lib/CAtmosphere.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Table.h"
#include "lib/Units.h"

namespace {
// The Mach correction is the same for both computers: a fraction added to 1.
constexpr double kMachAxis[] = {0.0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr double kMachCorrection[] = {0.13, 0.10, 0.09, 0.08, 0.07, 0.05, 0.03, 0.02, 0.01, 0.005};
constexpr LfiAxis kMachLfiAxis{kMachAxis, 10};

constexpr double kVlsFactorPerDegree = 0.175;
constexpr double kLowestMach = 0.001;
constexpr double kStallWarningRatio = 1.04;

// The aircraft's Mach number is the mach field of the air data the
// real-time atmosphere writes into the record.
constexpr size_t kMachIndex = offsetof(AtmosphereData, mach) / sizeof(double);
static_assert(offsetof(AtmosphereData, mach) == 80);
static_assert(offsetof(OV_P_0001_02_genericSim, AircraftAirData) + kMachIndex * sizeof(double) == 25928);
}  // namespace

FccAlphaSpeedModel::FccAlphaSpeedModel(const FccStallSpeedGrid& grid, const FccAlphaSpeedParameters& parameters)
    : grid_(grid), parameters_(parameters) {}

FccAlphaSpeedModel::~FccAlphaSpeedModel() = default;

void FccAlphaSpeedModel::InitialiseAlphaSpeeds() {
  speeds_.Spare1 = speeds_.Spare2 = speeds_.Spare3 = speeds_.Spare4 = speeds_.Spare5 = -1.0;
  if (parameters_.initialiseAllSpeeds) {
    speeds_.Vls = speeds_.VlsAlternate = speeds_.AlphaFloorSpeed = speeds_.Vs1g = speeds_.StallWarningSpeed = -1.0;
  }
  stallTable_ = std::make_unique<Table>(grid_.flapAxis, grid_.weightAxis, grid_.knots);
  machTable_ = std::make_unique<Table>(kMachLfiAxis, kMachCorrection);
}

void FccAlphaSpeedModel::DeleteAlphaSpeedTables() {
  stallTable_.reset();
  machTable_.reset();
}

double FccAlphaSpeedModel::GetStallSpeed(double flapAngle, double weightKg) {
  if (!stallTable_) return -1.0;
  return stallTable_->Interpolate2D(flapAngle, weightKg / 1000.0) * units::kMetresPerSecondPerKnot;
}

double FccAlphaSpeedModel::GetMachCorrection(double mach) {
  return machTable_ ? machTable_->Interpolate1D(mach) : 0.0;
}

double FccAlphaSpeedModel::ComputeVlsFactor(const FccAlphaSpeedInputs& in) {
  const double halfSlat = std::max(in.slatAngle * 0.5, 0.0);
  speeds_.Valid = true;
  double effectiveFlap = 0.0;
  switch (in.flapConfiguration) {
    case 2:
      effectiveFlap = Limit(halfSlat, std::max(in.flapAngle, halfSlat), parameters_.maxFlapAngle);
      break;
    case 3:
    case 4:
    case 5:
      effectiveFlap = Limit(halfSlat, in.flapAngle, parameters_.maxFlapAngle);
      break;
    default:
      break;  // clean, or a configuration that does not exist
  }
  vlsFactor_ = Limit(parameters_.vlsFactorLower, effectiveFlap * kVlsFactorPerDegree, parameters_.vlsFactorUpper);
  return effectiveFlap;
}

double FccAlphaSpeedModel::WeightFor(const OV_P_0001_02_genericSim* record) const {
  if (record != nullptr && record->SdData.GrossWeight.State == 0) return record->SdData.GrossWeight.Value;
  return parameters_.defaultWeight;
}

double FccAlphaSpeedModel::MachFor(const OV_P_0001_02_genericSim* record) {
  const double mach = record != nullptr ? record->AircraftAirData[kMachIndex] : 0.0;
  return Limit(kLowestMach, mach, 1.0);
}

double FccAlphaSpeedModel::GetSpeedBrakeIncrement(const OV_P_0001_02_genericSim* record) {
  if (record == nullptr || record->SpeedBrake[0] == 0.0 || record->SpeedBrake[1] == 0.0) return 0.0;
  return (record->SpeedBrake[0] + record->SpeedBrake[1]) * 0.1;
}

double FccAlphaSpeedModel::ComputeNormalLawAlphaSpeeds(const FccAlphaSpeedInputs& in) {
  const double effectiveFlap = ComputeVlsFactor(in);
  speeds_.Spare1 = speeds_.Spare3 = speeds_.Spare4 = 0.0;
  const double weight = WeightFor(in.record);
  const double correction = GetMachCorrection(MachFor(in.record));
  const double vs = GetStallSpeed(effectiveFlap, weight);
  const double increment = GetSpeedBrakeIncrement(in.record);
  const double vs1g = (1.0 + correction) * (increment + vs);
  speeds_.Vs1g = vs1g;
  speeds_.AlphaFloorSpeed = vs1g * parameters_.alphaFloorRatio;
  speeds_.Vls = vs1g * vlsFactor_;
  return vs1g;
}

double FccAlphaSpeedModel::ComputeAlternateLawAlphaSpeeds(const FccAlphaSpeedInputs& in) {
  const double effectiveFlap = ComputeVlsFactor(in);
  const double weight = WeightFor(in.record);
  // A zero divisor (a reference weight never set) would give no number; the
  // ratio then counts as 1.
  const double ratio = parameters_.defaultWeight != 0.0 ? weight / parameters_.defaultWeight : 1.0;
  const double vs = GetStallSpeed(effectiveFlap, weight);
  const double v = GetSpeedBrakeIncrement(in.record) + (0.75 * vs + 0.25 * vs * ratio);
  speeds_.Spare2 = 0.0;
  speeds_.StallWarningSpeed = kStallWarningRatio * v;
  speeds_.VlsAlternate = speeds_.StallWarningSpeed * vlsFactor_;
  speeds_.AlphaFloorSpeed = speeds_.StallWarningSpeed * parameters_.alphaFloorRatio;
  return v;
}
