// A geometric descent model beside the integrated one: fixed flight-path
// angles by weight from the performance tables, the distance a descent
// needs and the altitude it reaches at a distance (split at the speed-limit
// altitude), constraints applied to that altitude, a single-point leg
// estimate, a descent target speed and an intercept point at the leg's end.
#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr double kSteepestAngle = -8.0;   // degrees
constexpr double kShallowestAngle = -0.1;
constexpr double kLowestAltitude = 304.8;  // m, 1000 ft
constexpr double kUnableMargin = 20.0;     // m
constexpr double kMachAltitude = 7620.0;   // m

bool IsAtOrBelowKind(int32_t kind) {
  return kind == AT_ALT || kind == SPD_AT_ALT || kind == BELOW_ALT || kind == SPD_MINUS_ALT;
}

bool IsAboveKind(int32_t kind) { return kind == ABOVE_ALT || kind == SPD_PLUS_ALT; }

}  // namespace

double CPerformanceManager::GetDescentPathAngle(double weight, double speed) {
  return Limit(kSteepestAngle, wideTables_.Lookup(PerfTableRole::NegativeValue, weight, speed), kShallowestAngle);
}

double CPerformanceManager::GetGeometricDescentDistance(double from, double to, double weight, double speed) {
  const double limitAltitude = data_ != nullptr ? data_->DescentSpeedLimitAltitude : 0.0;
  const double limitSpeed = data_ != nullptr ? data_->DescentSpeedLimit : speed;
  const double high = std::max(from, to);
  const double low = std::min(from, to);
  const double tanAbove = std::tan(GetDescentPathAngle(weight, speed) * units::kRadiansPerDegree);
  const double tanBelow = std::tan(GetDescentPathAngle(weight, limitSpeed) * units::kRadiansPerDegree);
  if (low >= limitAltitude) return std::fabs((high - low) / tanAbove);
  if (high <= limitAltitude) return std::fabs((high - low) / tanBelow);
  return std::fabs((high - limitAltitude) / tanAbove) + std::fabs((limitAltitude - low) / tanBelow);
}

double CPerformanceManager::GetGeometricDescentAltitude(double start, double distance, double weight, double speed) {
  const double limitAltitude = data_ != nullptr ? data_->DescentSpeedLimitAltitude : 0.0;
  const double limitSpeed = data_ != nullptr ? data_->DescentSpeedLimit : speed;
  const double tanAbove = std::tan(GetDescentPathAngle(weight, speed) * units::kRadiansPerDegree);
  const double tanBelow = std::tan(GetDescentPathAngle(weight, limitSpeed) * units::kRadiansPerDegree);
  double altitude = start;
  double left = std::fabs(distance);
  if (altitude > limitAltitude) {
    // Down to the speed-limit altitude at the speed's angle, on at the limit speed's.
    const double toLimit = (altitude - limitAltitude) / -tanAbove;
    if (left <= toLimit) return Limit(kLowestAltitude, altitude + left * tanAbove, start);
    altitude = limitAltitude;
    left -= toLimit;
  }
  return Limit(kLowestAltitude, altitude + left * tanBelow, start);
}

double CPerformanceManager::EstimateGeometricDescentAltitude(int slot, double start, double distance) {
  CWayPoint* w = route_ != nullptr ? route_->GetWayPoint(slot) : nullptr;
  if (w == nullptr) return start;
  const double weight = w->GetFob() + zeroFuelWeight_;
  double altitude = GetGeometricDescentAltitude(start, distance, weight, GetDescentTas(start, w));
  const int32_t kind = w->GetAltConstraint();
  const double constraint = w->GetCstrAlt();
  if (IsAtOrBelowKind(kind)) {
    if (constraint <= altitude - kUnableMargin) {
      w->SetAltConstraint(CSTR_UNABLE);
    } else if (kind == AT_ALT || kind == SPD_AT_ALT || constraint < altitude) {
      altitude = constraint;
    }
  } else if (IsAboveKind(kind) && constraint > altitude) {
    altitude = constraint;
  }
  return altitude;
}

double CPerformanceManager::GetSinglePointDescentAltitude(int slot, double start) {
  const CWayPoint* w = route_ != nullptr ? route_->GetWayPoint(slot) : nullptr;
  if (w == nullptr) return start;
  const double rate = RateTables().GetDescentRate(
      PerfTableRequest{start, w->GetTgtVtasOrDefault(), w->GetFob() + zeroFuelWeight_, 1.0});
  const double climbedBack = std::fabs(rate) * w->GetLegTime();
  return std::isfinite(climbedBack) ? start + climbedBack : start;
}

void CPerformanceManager::SetGeometricDescentSpeed(int slot, double altitude) {
  CWayPoint* w = route_ != nullptr ? route_->GetWayPoint(slot) : nullptr;
  if (w == nullptr || data_ == nullptr || HasSpeedConstraint(w)) return;
  if (altitude < data_->DescentSpeedLimitAltitude) {
    w->SetTgtVtas(atmosphere_.CasToTas(data_->DescentSpeedLimit, altitude));
  } else if (altitude < kMachAltitude) {
    const double cas = atmosphere_.TasToCas(atmosphere_.MachToTas(descentMach_, kMachAltitude), kMachAltitude);
    w->SetTgtVtas(atmosphere_.CasToTas(cas, altitude));
  } else {
    w->SetTgtVtas(atmosphere_.MachToTas(descentMach_, altitude));
  }
}

void CPerformanceManager::PlaceInterceptAtLegEnd() {
  const CWayPoint* to = route_ != nullptr ? route_->GetWayPoint(1) : nullptr;
  if (to == nullptr || data_ == nullptr) return;
  data_->DescentInterceptLatitude = static_cast<float>(to->GetLatitude());
  data_->DescentInterceptLongitude = static_cast<float>(to->GetLongitude());
}
