// The required time of arrival: while the RTA waypoint is ahead and its
// predicted time misses the required one, each update nudges the climb,
// cruise and descent speeds by one step toward it, says "SETTING RTA" when it
// starts and "TIME ERR AT WPT %s" once the speeds reach their limits.
#include <cmath>
#include <cstdio>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr double kRtaMachStep = 0.01;  // Mach per unit of the RTA step
constexpr double kDescentMachMargin = 0.02;  // below the maximum Mach

// Steps of each speed for a time error on a waypoint of the phase: the climb
// CAS in m/s, the cruise and descent Mach in hundredths.
constexpr double kClimbStepInClimb = 1.0;
constexpr double kClimbStepInCruise = 0.2;
constexpr double kCruiseStepInCruise = 0.8;
constexpr double kClimbStepInDescent = 0.1;
constexpr double kCruiseStepInDescent = 0.5;
constexpr double kDescentStepInDescent = 0.4;

}  // namespace

void CPerformanceManager::ClearRtaDefinition() {
  rtaDefinition_ = RtaDefinition{};
  rtaDefinition_.WaypointId = -1;
}

void CPerformanceManager::SetRta(const RtaDefinition& definition) {
  if (route_ == nullptr || route_->AcquireWayPoint(definition.WaypointId) == nullptr) {
    ClearRtaDefinition();
    return;
  }
  rtaDefinition_ = definition;
  ResetRtaAdjustments();
}

void CPerformanceManager::CancelRta() {
  ClearRtaDefinition();
  ResetRtaAdjustments();
}

// Back to the managed speeds; the next RTA update is a first one again.
void CPerformanceManager::ResetRtaAdjustments() {
  rtaActiveWatcher_.SetBool(false);
  rtaActiveWatcher_.Acknowledge();
  AdjustClimbSpeedForRta(0.0, 0.0);
  AdjustCruiseMachForRta(0.0, 0.0);
  AdjustDescentMachForRta(0.0, 0.0);
}

void CPerformanceManager::UpdateRta() {
  if (route_ == nullptr || rtaDefinition_.WaypointSet == 0 || rtaDefinition_.TimeSet == 0) return;
  CWayPoint* w = route_->AcquireWayPoint(rtaDefinition_.WaypointId);
  if (w == nullptr || !w->HasRta() || w->IsRtaAchieved() || w->IsToWayPoint()) return;
  rtaActiveWatcher_.SetBool(true);
  ComputeRtaSpeed(w);
}

void CPerformanceManager::ComputeRtaSpeed(CWayPoint* w) {
  if (w == nullptr) return;
  const double error = static_cast<double>(w->GetEta()) - static_cast<double>(w->GetRta());  // > 0 late
  const int32_t phase = GetFmgsPhase();
  bool limit = false;
  switch (w->GetPhase()) {
    case POF_TAKE_OFF:
    case POF_RUNWAY:
    case POF_CLIMB:
    case POF_C_LEVEL:
      limit = AdjustClimbSpeedForRta(error, kClimbStepInClimb);
      break;
    case POF_CRUISE: {
      const bool climb = AdjustClimbSpeedForRta(error, kClimbStepInCruise);
      limit = AdjustCruiseMachForRta(error, kCruiseStepInCruise);
      // Still climbing, the climb speed can do more before the cruise limit counts.
      if (!climb && phase == FMS_POF_CLIMB) limit = false;
      break;
    }
    case POF_DESCENT:
    case POF_D_LEVEL: {
      const bool climb = AdjustClimbSpeedForRta(error, kClimbStepInDescent);
      const bool cruise = AdjustCruiseMachForRta(error, kCruiseStepInDescent);
      limit = AdjustDescentMachForRta(error, kDescentStepInDescent);
      if ((!climb && phase == FMS_POF_CLIMB) || (!cruise && phase == FMS_POF_CRUISE)) limit = false;
      break;
    }
    default:
      break;
  }
  rtaLimitWatcher_.SetBool(limit);
  if (rtaLimitWatcher_.HasBecomeTrue()) {
    char text[kMessageLength + 1];
    std::snprintf(text, sizeof(text), "TIME ERR AT WPT %s", w->GetName());
    SetMcduMessage(text, 0);
  }
  // One message is pending at a time: the first update of an RTA says so
  // even over a limit found in the same update.
  if (rtaActiveWatcher_.HasBecomeTrue()) {
    SetMcduMessage("SETTING RTA", 0);
    rtaActiveWatcher_.SetBool(true);
  }
}

bool CPerformanceManager::StepRtaMachAdjustment(double mach, double slowest, double fastest, double direction,
                                                double step, double& adjustment) {
  if (direction <= 0.0) {
    if (mach <= slowest) return true;
    adjustment -= step * kRtaMachStep;
  } else {
    if (mach >= fastest) return true;
    adjustment += step * kRtaMachStep;
  }
  return false;
}

bool CPerformanceManager::AdjustDescentMachForRta(double direction, double step) {
  if (route_ == nullptr || data_ == nullptr) return false;
  if (std::fabs(direction) < 0.01 || descentMach_ < 0.1) {
    descentMachAdjustment_ = 0.0;
    return false;
  }
  const bool limit = StepRtaMachAdjustment(descentMach_, managedSpeed_.Mach, maxMach_ - kDescentMachMargin, direction,
                                           step, descentMachAdjustment_);
  ComputeDescentSpeed();
  const int last = GetLastPredictedSlot();
  bool pastRta = false;
  for (int slot = route_->GetTopOfDescentSlot() + 1; slot < last; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w == nullptr || w->GetPhase() != POF_DESCENT) continue;
    // Up to the RTA waypoint the adjusted speed; beyond it ECON again.
    w->SetTgtVtas(pastRta ? econDescentTas_ : descentTas_);
    if (w->HasRta()) pastRta = true;
  }
  return limit;
}
