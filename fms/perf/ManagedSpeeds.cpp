// The managed speed of the current FMGS phase and the placement of the climb
// and descent speed-limit pseudo waypoints.
#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/Units.h"

namespace {

constexpr double kApproachCas = 108.034;  // m/s, 210 kt
constexpr double kGasConstant = 287.05;   // J/(kg K)
constexpr double kSpeedLimitMargin = 100.0;  // m

}  // namespace

void CPerformanceManager::UpdateSpeeds() {
  if (data_ == nullptr || data_->PredictionsInhibited) return;
  const double altitude = data_->Input.Altitude;
  if (narrowBody_) {
    const double temperature = static_cast<double>(data_->Input.OutsideAirTemperature) + units::kKelvinAtZeroCelsius;
    const double density = atmosphere_.GetPressure(altitude) / (kGasConstant * temperature);
    const double weight = data_->Input.GrossWeight;
    managedSpeed_.Tas = density > 0.0 && weight > 0.0 ? 0.4714 * std::sqrt(weight / density) : 0.0;
    managedSpeed_.Cas = atmosphere_.TasToCas(managedSpeed_.Tas, altitude);
    managedSpeed_.Mach = atmosphere_.TasToMach(managedSpeed_.Tas, altitude);
  } else {
    const double weight = data_->GW_NOW;
    double cas = 0.0;
    double at = altitude;
    switch (GetFmgsPhase()) {
      case FMS_POF_CRUISE:
        cas = wideTables_.GetSpeedByWeight2(weight) * units::kMetresPerSecondPerKnot;
        at = data_->CRZ_ALT;
        break;
      case FMS_POF_DESCENT:
        cas = wideTables_.GetSpeedByWeight3(weight) * units::kMetresPerSecondPerKnot;
        break;
      case FMS_POF_APPROACH:
        cas = kApproachCas;
        at = data_->ReferenceAltitude;
        break;
      default:
        cas = wideTables_.GetSpeedByWeight1(weight) * units::kMetresPerSecondPerKnot;
        break;
    }
    managedSpeed_.Cas = cas;
    managedSpeed_.Tas = atmosphere_.CasToTas(cas, at);
    managedSpeed_.Mach = atmosphere_.TasToMach(managedSpeed_.Tas, at);
  }
  data_->ManagedCas = managedSpeed_.Cas;
  data_->ManagedTas = managedSpeed_.Tas;
  data_->ManagedMach = managedSpeed_.Mach;
}

void CPerformanceManager::UpdateSpeedLimitPseudoWaypoints() {
  if (route_ == nullptr || !route_->IsRouteUpdateIdle()) return;
  UpdateClimbSpeedLimitPoint();
  UpdateDescentSpeedLimitPoint();
  UpdatePseudoWaypointWinds();
}

void CPerformanceManager::UpdateClimbSpeedLimitPoint() {
  if (route_ == nullptr || data_ == nullptr) return;
  route_->DeleteClbSpdLim();
  const int32_t phase = GetFmgsPhase();
  const bool beforeCruiseEnd = phase == FMS_POF_PREFLIGHT || phase == FMS_POF_TAKEOFF || phase == FMS_POF_CLIMB ||
                               phase == FMS_POF_CRUISE;
  const bool belowLimit = static_cast<double>(data_->Input.Altitude) - kSpeedLimitMargin <= data_->ClimbSpeedLimitAltitude;
  if (beforeCruiseEnd && belowLimit) route_->InsertClbSpdLim();
}

void CPerformanceManager::UpdateDescentSpeedLimitPoint() {
  if (route_ == nullptr || data_ == nullptr) return;
  route_->DeleteDescentSpdLim();
  const bool aboveLimit =
      static_cast<double>(data_->Input.Altitude) + kSpeedLimitMargin >= data_->DescentSpeedLimitAltitude;
  switch (GetFmgsPhase()) {
    case FMS_POF_PREFLIGHT:
    case FMS_POF_TAKEOFF:
    case FMS_POF_CLIMB:
      route_->InsertDescentSpdLim();
      break;
    case FMS_POF_CRUISE:
    case FMS_POF_DESCENT:
    case FMS_POF_APPROACH:
    case FMS_POF_GO_ARROUND:
      if (aboveLimit) route_->InsertDescentSpdLim();
      break;
    default:
      break;
  }
}
