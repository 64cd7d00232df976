// The per-tick route step as far as this layer carries it today: the
// per-slot pass with its idle ticks, one background-task step and the
// delayed route change. Present position, origin and destination changes,
// the arrival test and sequencing join it in this function.
#include "fms/route/CRouteManager.h"

#include "lib/Units.h"

bool CRouteManager::UpdateRouteManagement() {
  routeUpdateIdle_ = false;
  ++slotCounter_;
  const int count = GetWayPointIndex();
  if (slotCounter_ < 0) {
    routeUpdateIdle_ = true;
  } else if (slotCounter_ < count) {
    const CWayPoint* w = GetWayPoint(slotCounter_);
    if (w != nullptr && !w->IsAlternate()) UpdateRoute(slotCounter_);
  } else {
    routeLength_ = runningCumDistance_;
    if (data_ != nullptr && routePerf_ != nullptr && data_->V2.Entered)
      routePerf_->V2 = data_->V2.Integer * units::kMetresPerSecondPerKnot;
    slotCounter_ = -8;
    ++passCount_;
  }
  RunBackgroundTasks();
  CountDownRouteChange();
  return routeUpdateIdle_;
}
