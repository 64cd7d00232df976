// The approach speeds of the PERF APPR page: VLS of the CONF3 and FULL landing
// configurations from the landing weight and the stall speeds of the flight
// control computer, VAPP with its wind addition, and the target speeds of the
// destination and the ILS deceleration waypoint.
#include <algorithm>
#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr double kIlsDecelCas = 108.034;     // m/s, 210 kt
constexpr double kMinWindAddition = 2.5722;  // m/s, 5 kt
constexpr double kMaxWindAddition = 7.7167;  // m/s, 15 kt
constexpr double kVlsFactor = 1.23;
// Flap angles of the stall-speed tables for CONF3 and FULL.
constexpr double kWideConf3Flaps = 26.0;
constexpr double kWideFullFlaps = 32.0;
constexpr double kNarrowConf3Flaps = 20.0;
constexpr double kNarrowFullFlaps = 40.0;

}  // namespace

void CPerformanceManager::UpdateApproachPerformance() {
  if (route_ == nullptr || route_->GetFirstStarSlot() < 2) return;
  SetApproachWaypointSpeeds();
  ApproachHook();
  CalculateApproachSpeeds();
}

void CPerformanceManager::SetApproachWaypointSpeeds() {
  if (route_ == nullptr) return;
  CWayPoint* destination = route_->GetDestinationWayPoint();
  CWayPoint* intercept = route_->GetIlsInterceptWayPoint();
  if (destination != nullptr && intercept != nullptr) destination->SetTgtCas(intercept->GetTgtCas());
  if (CWayPoint* decel = route_->FindWayPointOfType(ILS_DECEL_WAYPOINT); decel != nullptr) {
    decel->SetTgtCas(kIlsDecelCas);
  }
}

double CPerformanceManager::ApproachWindAddition(double windDirection, double windSpeed, double reference) {
  // The wind blows toward the reciprocal of its direction; its component
  // along the approach course is negative for a headwind.
  const double toward = (windDirection + 180.0) * units::kRadiansPerDegree;
  const double along = windSpeed * std::cos(toward - reference * units::kRadiansPerDegree);
  return std::clamp(-along * 0.333, kMinWindAddition, kMaxWindAddition);
}

void CPerformanceManager::CalculateApproachSpeeds() {
  if (data_ == nullptr) return;
  const double weight = GetLandingWeight();
  if (weight < 1.0) {
    data_->VAP_APP = -1.0;
    data_->VLS_APP = -1.0;
    return;
  }
  CWayPoint* intercept = route_ != nullptr ? route_->GetIlsInterceptWayPoint() : nullptr;
  const double reference =
      intercept != nullptr ? intercept->GetCourse() : static_cast<double>(data_->AircraftDirection);
  const double wind = ApproachWindAddition(data_->LND_WND_D, data_->LND_WND_S, reference);

  double stallConf3 = 0.0;
  double stallFull = 0.0;
  if (narrowBody_) {
    stallConf3 = narrowFcc_.GetStallSpeed(kNarrowConf3Flaps, weight);
    stallFull = narrowFcc_.GetStallSpeed(kNarrowFullFlaps, weight);
  } else {
    stallConf3 = wideFcc_.GetStallSpeed(kWideConf3Flaps, weight);
    stallFull = wideFcc_.GetStallSpeed(kWideFullFlaps, weight);
  }
  const double vlsConf3 = kVlsFactor * stallConf3;
  const double vlsFull = kVlsFactor * stallFull;
  data_->VappConf3 = vlsConf3 + wind;
  data_->VappFull = vlsFull + wind;
  data_->VLS_APP = data_->CONFIG_3 ? vlsConf3 : vlsFull;
  if (!data_->VappEntered) data_->VAP_APP = data_->CONFIG_3 ? data_->VappConf3 : data_->VappFull;
}

void CPerformanceManager::SetVapp(double speed) {
  if (data_ == nullptr) return;
  data_->VAP_APP = speed;
  data_->VappEntered = true;
}

void CPerformanceManager::ClearVapp() {
  if (data_ == nullptr) return;
  data_->VappEntered = false;
  CalculateApproachSpeeds();
}
