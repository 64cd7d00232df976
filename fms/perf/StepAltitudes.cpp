// The performance side of step altitudes: a row of the step-altitude table
// becomes an S/C or S/D in the plan at its distance from the reference
// waypoint, and the cruise waypoints after it take the step's altitude up to
// the next step. Steps are also given a new altitude, moved, cleared,
// deleted and re-numbered here.
#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr double kMinStepOffset = 3703.2082701;  // m, 2 NM
constexpr double kMinReferenceDistance = 10.0;   // m
constexpr int32_t kLastRow = 3;

bool IsStepWaypoint(const CWayPoint* w) {
  return w != nullptr && (w->GetType() == STEP_CLIMB_WAYPOINT || w->GetType() == STEP_DESCENT_WAYPOINT);
}

}  // namespace

bool CPerformanceManager::EnterGeographicStep(int32_t row) {
  if (row < 0 || row > kLastRow) {
    log_.Printf("CPerformanceManager::EnterGeographicStep -> Given Line >%d< invalid", row);
    return false;
  }
  if (route_ == nullptr || data_ == nullptr) return false;
  const StepEntry& entry = data_->StepAltTable[row];
  double offset = entry.Distance;
  // A step too close to its reference, before or after it, goes 2 NM after it.
  if (offset > -kMinStepOffset && offset < kMinStepOffset) offset = kMinStepOffset;
  CWayPoint* reference = route_->AcquireWayPoint(entry.ReferenceWaypointId);
  if (reference == nullptr) return false;
  const double cumulative = reference->GetCumDistance();
  if (cumulative < kMinReferenceDistance) {
    log_.Printf("CPerformanceManager::EnterGeographicStep ->No distance value for %s", reference->GetName());
    return false;
  }
  stepSlot_ = route_->FindWaypointFromStart(cumulative + offset);
  if (stepSlot_ < 1) {
    log_.Printf("CPerformanceManager::EnterGeographicStep -> No slot found for %f ", cumulative + offset);
    return false;
  }
  const CWayPoint* before = route_->GetWayPoint(stepSlot_);
  const double along = cumulative + offset - (before != nullptr ? before->GetCumDistance() : 0.0);
  return route_->InsertGeograqphicStep(row, !entry.Descent, stepSlot_, along, entry.Altitude);
}

bool CPerformanceManager::InsertStep(int32_t row) {
  if (!EnterGeographicStep(row)) return false;
  ApplyStepAltitude(stepSlot_, row);
  stepAltitudeLatch_ = true;
  return true;
}

void CPerformanceManager::ApplyStepAltitude(int slot, int32_t row) {
  if (route_ == nullptr || data_ == nullptr || row < 0 || row > kLastRow) return;
  const double altitude = data_->StepAltTable[row].Altitude;
  for (int i = slot + 1; i < route_->GetNumberOfWayPoints(); ++i) {
    CWayPoint* w = route_->GetWayPoint(i);
    if (w == nullptr) continue;
    if (IsStepWaypoint(w)) {
      if (i > slot + 1) break;
      continue;
    }
    w->SetStep(row, altitude);
  }
  SetDescentStartAltitude();
}

void CPerformanceManager::ChangeStepAltitude(int32_t row) {
  if (route_ == nullptr || data_ == nullptr || row < 0 || row > kLastRow) return;
  ApplyStepAltitude(route_->GetWayPointSlot(data_->StepAltTable[row].StepWaypointId), row);
  stepAltitudeLatch_ = true;
}

void CPerformanceManager::MoveStep(int32_t row) {
  if (route_ == nullptr || data_ == nullptr) return;
  const int32_t k = LimitInt(0, row, kLastRow);
  route_->DeleteThisWayPoint(data_->StepAltTable[k].StepWaypointId);
  if (!EnterGeographicStep(k)) return;
  const int s = route_->GetWayPointSlot(data_->StepAltTable[k].StepWaypointId);
  const double altitude = data_->StepAltTable[k].Altitude;
  for (int i = 0; i < route_->GetNumberOfWayPoints(); ++i) {
    CWayPoint* w = route_->GetWayPoint(i);
    if (w == nullptr || w->GetPhase() != POF_CRUISE) continue;
    if (i <= s) {
      if (w->GetStepId() == k) CancelStep(k, w);
      continue;
    }
    if (IsStepWaypoint(w)) {
      if (i > s + 1) break;
      continue;
    }
    w->SetStep(k, altitude);
  }
}

void CPerformanceManager::CancelStep(int32_t row, CWayPoint* wayPoint) {
  if (wayPoint == nullptr || data_ == nullptr) return;
  if (row <= 0) {
    wayPoint->ClearStep();
    log_.Printf("CPerformanceManager::CancelStep->Reseting Tgt Alt for %s to Crz FL %f", wayPoint->GetName(),
                data_->InitialCruiseAltitude);
    return;
  }
  const double altitude = data_->StepAltTable[LimitInt(1, row, kLastRow) - 1].Altitude;
  wayPoint->SetStep(row, altitude);
  log_.Printf("CPerformanceManager::CancelStep->Reseting Tgt Alt for %s to %f", wayPoint->GetName(), altitude);
}

void CPerformanceManager::ClearStep(int32_t row, double altitude, bool failed) {
  if (route_ == nullptr || data_ == nullptr) return;
  const int32_t k = LimitInt(0, row, kLastRow);
  log_.Printf("CPerformanceManager::ClearStep-> Clearing Step Alt %d", row);
  double reset = 0.0;
  if (k == 0) {
    reset = altitude >= 1.0 ? altitude : cruiseAltitudeInUse_;
  } else {
    reset = data_->StepAltTable[k - 1].Altitude;
  }
  for (int i = 0; i < route_->GetNumberOfWayPoints(); ++i) {
    CWayPoint* w = route_->GetWayPoint(i);
    if (w == nullptr || w->GetStepId() != k) continue;
    if (k == 0 && !failed) {
      w->ClearStep();
      log_.Printf("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to Crz FL %f", w->GetName(), reset);
    } else if (k == 0) {
      w->RemoveStep(0, reset);
      log_.Printf("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to Crz FL %f (failed Step)",
                  w->GetName(), reset);
    } else {
      w->SetStep(k, reset);
      log_.Printf("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to %f", w->GetName(), reset);
    }
  }
  if (!failed) route_->DeleteThisWayPoint(data_->StepAltTable[k].StepWaypointId);
  if (k < kLastRow) {
    if (CWayPoint* next = route_->AcquireWayPoint(data_->StepAltTable[k + 1].StepWaypointId)) {
      next->SetTgtAlt(reset, POF_CRUISE);
      next->SetFlightLevel(reset);
      next->SetEstAlt(reset);
    }
  }
}

void CPerformanceManager::DeleteStep(int32_t row) {
  if (data_ != nullptr) ClearStep(row, data_->InitialCruiseAltitude, false);
}

void CPerformanceManager::ReassignStep(int32_t to, int32_t from) {
  if (route_ == nullptr || data_ == nullptr) return;
  const int32_t n = LimitInt(0, to, kLastRow);
  const int32_t m = LimitInt(0, from, kLastRow);
  for (int i = 0; i < route_->GetNumberOfWayPoints(); ++i) {
    CWayPoint* w = route_->GetWayPoint(i);
    if (w != nullptr && w->GetStepId() == m) w->SetStep(n, data_->StepAltTable[n].Altitude);
  }
}
