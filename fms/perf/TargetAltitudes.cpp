// Target altitudes offered to callers outside the update cycle: the altitude
// the climb reaches at each waypoint, walking the slots in order with the
// running altitude kept here, the constraint each waypoint is climbing to,
// and the constraint tests on those altitudes.
#include <algorithm>
#include <cstdio>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr double kLookAheadDistance = 277740.6202575;  // m, 150 NM
constexpr double kUnableMargin = 10.0;                 // m below the target
constexpr double kWaypointUnableMargin = 5.0;          // m below the target
constexpr double kNoConstraintAltitude = 304.8;        // m, 1000 ft

// Kinds that hold an altitude the climb must reach or respect.
bool IsAltitudeKind(int32_t kind) {
  switch (kind) {
    case ABOVE_ALT:
    case AT_ALT:
    case BELOW_ALT:
    case SPD_PLUS_ALT:
    case SPD_AT_ALT:
    case SPD_MINUS_ALT:
      return true;
    default:
      return false;
  }
}

// The altitude kinds and a constraint already found unable.
bool IsGoalKind(int32_t kind) { return IsAltitudeKind(kind) || kind == CSTR_UNABLE; }

// Kinds that ask to be at or above their altitude.
bool IsFloorKind(int32_t kind) {
  return kind == ABOVE_ALT || kind == AT_ALT || kind == SPD_PLUS_ALT || kind == SPD_AT_ALT;
}

}  // namespace

double CPerformanceManager::ClimbAltitudeAfterLeg(double start, double distance, double tas, double weight) {
  const double altitude = start + GetClimbRate(start, weight, tas) * distance / (tas + 1e-10);
  return altitude < 0.0 ? start : altitude;
}

double CPerformanceManager::ClimbAltitudeAfterWaypoint(double start, const CWayPoint* wayPoint, double weight) {
  if (wayPoint == nullptr) return start;
  return ClimbAltitudeAfterLeg(start, wayPoint->GetDistFromPrev(), wayPoint->GetTgtVtas(), weight);
}

double CPerformanceManager::ClimbAltitudeAfterDistance(double start, double distance, const CWayPoint* wayPoint,
                                                       double weight) {
  if (wayPoint == nullptr) return start;
  return ClimbAltitudeAfterLeg(start, distance, wayPoint->GetTgtVtas(), weight);
}

TargetAltitudes CPerformanceManager::ComputeTargetAltitudes(int slot, int count) {
  CWayPoint* w = route_ != nullptr ? route_->GetWayPoint(slot) : nullptr;
  if (w == nullptr || data_ == nullptr) return TargetAltitudes{0.0, 0.0};
  if (slot == 0) {
    targetRunningAltitude_ =
        GetFmgsPhase() == FMS_POF_PREFLIGHT ? w->GetTgtAlt() : static_cast<double>(data_->Input.Altitude);
    char line[80];
    std::snprintf(line, sizeof(line), ":>:Starting Alt Calcs at alt of %f ", targetRunningAltitude_);
    WriteTrace(line);
    return TargetAltitudes{targetRunningAltitude_, targetRunningAltitude_};
  }
  const double weight = w->GetFob() + zeroFuelWeight_;
  if (IsAltitudeKind(w->GetAltConstraint())) {
    targetRunningAltitude_ =
        std::min(ClimbAltitudeAfterWaypoint(targetRunningAltitude_, w, weight), w->GetTgtAlt());
    return TargetAltitudes{targetRunningAltitude_, w->GetTgtAlt()};
  }
  // No altitude of its own: climb toward the next constraint within 150 NM,
  // else toward the cruise altitude.
  double goal = data_->CRZ_ALT;
  bool found = false;
  const double from = w->GetCumDistance();
  for (int i = slot + 1; i < count; ++i) {
    const CWayPoint* next = route_->GetWayPoint(i);
    if (next == nullptr || next->GetCumDistance() - from > kLookAheadDistance) break;
    if (IsGoalKind(next->GetAltConstraint())) {
      goal = next->GetTgtAlt();
      found = true;
      break;
    }
  }
  double running = 0.0;
  if (found) {
    running = std::min(ClimbAltitudeAfterWaypoint(targetRunningAltitude_, w, weight), goal);
  } else if (slot == 1) {
    running = ClimbAltitudeAfterDistance(targetRunningAltitude_, route_->GetDistanceToNextWaypoint(), w, weight);
  } else {
    running = ClimbAltitudeAfterWaypoint(targetRunningAltitude_, w, weight);
  }
  targetRunningAltitude_ = std::min(running, data_->CRZ_ALT);
  const double target = w->GetAltConstraint() == CSTR_UNABLE ? w->GetTgtAlt() : goal;
  return TargetAltitudes{targetRunningAltitude_, target};
}

void CPerformanceManager::CheckTargetAltitudeConstraint(int slot) {
  CWayPoint* w = slot >= 1 && route_ != nullptr ? route_->GetWayPoint(slot) : nullptr;
  if (w == nullptr) return;
  if (w->GetEstAlt() <= w->GetTgtAlt() - kUnableMargin) {
    if (IsFloorKind(w->GetAltConstraint())) w->SetAltConstraint(CSTR_UNABLE);
  } else if (w->GetAltConstraint() == CSTR_UNABLE) {
    w->RestoreAltConstraint();
  }
}

void CPerformanceManager::CheckWaypointConstraintAt(CWayPoint* w, double altitude) {
  if (w == nullptr) return;
  const int32_t kind = w->GetAltConstraint() == CSTR_UNABLE ? w->GetPrevAltConstraint() : w->GetAltConstraint();
  if (!IsFloorKind(kind)) return;  // BELOW kinds and no constraint are left alone
  if (altitude <= w->GetTgtAlt() - kWaypointUnableMargin) {
    w->SetAltConstraint(CSTR_UNABLE);
  } else if (w->GetAltConstraint() == CSTR_UNABLE) {
    w->RestoreAltConstraint();
  }
}

double CPerformanceManager::FindNextConstraintAltitude(int slot, int count) {
  if (route_ == nullptr) return kNoConstraintAltitude;
  for (int i = std::max(slot, 0); i < count; ++i) {
    const CWayPoint* w = route_->GetWayPoint(i);
    if (w == nullptr) break;
    if (IsGoalKind(w->GetAltConstraint())) return w->GetTgtAlt();
  }
  return kNoConstraintAltitude;
}
