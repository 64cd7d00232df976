// Wind predictions: every waypoint gets the wind of its phase's table at its
// predicted altitude. The pilot enters up to five levels per phase (climb,
// cruise, descent) in ascending altitude order; the first four are used.
// Outside the entered levels the end values hold; between two levels speed
// and direction are interpolated, the direction along the shorter arc.
#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/NavGeo.h"
#include "lib/Units.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr int kClimbWinds = 0;
constexpr int kCruiseWinds = 1;
constexpr int kDescentWinds = 2;
constexpr int kUsedLevels = 4;

int WindTableOf(int32_t phase) {
  switch (phase) {
    case POF_CRUISE:
      return kCruiseWinds;
    case POF_DESCENT:
    case POF_APPROACH:
    case POF_D_LEVEL:
      return kDescentWinds;
    default:  // T/O, RNWY, CLIMB, C LEVEL and any other value
      return kClimbWinds;
  }
}

// 0 <= d < 360: a direction of exactly 360 (or a rounding just below 0) reads as 0.
double NormaliseDirection(double d) {
  double r = std::fmod(d, 360.0);
  if (r < 0.0) r += 360.0;
  return r >= 360.0 ? 0.0 : r;
}

bool IsInsertedPseudoWaypoint(int32_t type) {
  switch (type) {
    case TOC_WAYPOINT:
    case TOD_WAYPOINT:
    case CLB_ACCELL_WAYPOINT:
    case DES_DECCEL_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
      return true;
    default:
      return false;
  }
}

}  // namespace

CPerformanceManager::WindValue CPerformanceManager::InterpolateWind(const WindLevel* levels, double altitude) {
  int count = 0;
  while (count < kUsedLevels && levels[count].Entered) ++count;
  if (count == 0) return WindValue{};
  const WindLevel* chosen = nullptr;
  if (altitude < levels[0].Level) chosen = &levels[0];
  if (altitude >= levels[count - 1].Level) chosen = &levels[count - 1];
  if (chosen != nullptr) return WindValue{chosen->Speed, NormaliseDirection(chosen->Direction), true};
  for (int j = 0; j + 1 < count; ++j) {
    const WindLevel& a = levels[j];
    const WindLevel& b = levels[j + 1];
    if (altitude >= a.Level && altitude < b.Level) {
      const double f = (altitude - a.Level) / (b.Level - a.Level);
      // The shorter arc: 350 and 10 meet at 0, not at 180.
      const double direction = a.Direction + WrapAngle180(b.Direction - a.Direction) * f;
      return WindValue{a.Speed + (b.Speed - a.Speed) * f, NormaliseDirection(direction), true};
    }
  }
  // Levels out of order: the rule relies on ascending entries; keep the last.
  return WindValue{levels[count - 1].Speed, NormaliseDirection(levels[count - 1].Direction), true};
}

void CPerformanceManager::UpdateAllWindValues() {
  if (route_ == nullptr) return;
  const int count = route_->GetNumberOfWayPoints();
  for (int slot = 0; slot < count; ++slot) CalculateWindValues(route_->GetWayPoint(slot));
}

void CPerformanceManager::UpdateWindValues(CWayPoint* wayPoint) { CalculateWindValues(wayPoint); }

// The T/C, T/D, speed-limit and step points are inserted after the wind pass
// that precedes a recalculation (or between recalculations): without this
// they would fly their legs without wind until the next one.
void CPerformanceManager::UpdatePseudoWaypointWinds() {
  if (route_ == nullptr) return;
  const int count = route_->GetNumberOfWayPoints();
  for (int slot = 0; slot < count; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w != nullptr && IsInsertedPseudoWaypoint(w->GetType())) CalculateWindValues(w);
  }
}

void CPerformanceManager::CalculateWindValues(CWayPoint* wayPoint) {
  if (wayPoint == nullptr || data_ == nullptr) return;
  const WindLevel* levels = data_->PhaseWinds[WindTableOf(wayPoint->GetPhase())];
  const double altitude = wayPoint->GetEstAlt();
  const WindValue wind = InterpolateWind(levels, altitude);
  if (!wind.Valid) return;  // entry 1 not entered: the waypoint keeps its wind
  wayPoint->SetWind(wind.Speed, wind.Direction);
  log_.Printf("CPerformanceManager::CalculateWindValues :: %10s %03d %5.0f kts %9.1f", wayPoint->GetName(),
              static_cast<int>(wind.Direction), wind.Speed * units::kKnotsPerMetrePerSecond,
              altitude * units::kFeetPerMetre);
}
