// Cruise predictions: the managed cruise speed (ECON Mach from the cost
// index with the RTA adjustment), the cruise phase, speed and altitude of the
// waypoints between the top of climb and the top of descent, the pilot's
// constant-Mach segment and the restoring of constraints marked unable.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr double kEconMachSpread = 0.025;  // Mach between CI 1000 and CI 0
constexpr double kMinCruiseMach = 0.4;
constexpr double kMaxCruiseMach = 0.86;
constexpr double kMinCruiseCas = 108.034;  // m/s, 210 kt
constexpr double kMaxCruiseCas = 169.767;  // m/s, 330 kt

bool IsStepPseudoWaypoint(const CWayPoint* w) {
  return w->GetType() == STEP_CLIMB_WAYPOINT || w->GetType() == STEP_DESCENT_WAYPOINT;
}

}  // namespace

void CPerformanceManager::ComputeCruiseSpeed() {
  if (data_ == nullptr) return;
  const double h = data_->CRZ_ALT;
  const double tableMach = wideTables_.Lookup(PerfTableRole::CruiseMach, grossWeight_, h * units::kFeetPerMetre);
  const double k = Limit(0.0, data_->COST_IDX.Integer / 1000.0, 1.0);
  econMach_ = tableMach - (1.0 - k) * kEconMachSpread;
  // An RTA speeds the cruise up to the ceiling Mach, never past it.
  const double ceiling =
      cruiseMachCeiling_ > 0.0 ? std::min(kMaxCruiseMach, std::max(cruiseMachCeiling_, econMach_)) : kMaxCruiseMach;
  const double mach = Limit(kMinCruiseMach, econMach_ + machAdjustment_, ceiling);
  cruiseTas_ = atmosphere_.MachToTas(mach, h);
  cruiseCas_ = Limit(kMinCruiseCas, atmosphere_.TasToCas(cruiseTas_, h), kMaxCruiseCas);
  cruiseMach_ = mach;
  if (!data_->PredictionsInhibited) {
    data_->ManagedCruiseMach = cruiseMach_;
    data_->ManagedCruiseCas = cruiseCas_;
    data_->CruiseTas = cruiseTas_;
  }
  econTas_ = atmosphere_.MachToTas(econMach_, h);
}

// In CRUISE the cruise waypoints start after the TO waypoint, which keeps
// the values it is being flown to; otherwise after the T/C.
void CPerformanceManager::CruiseRange(int* first, int* end) {
  *first = GetFmgsPhase() == FMS_POF_CRUISE ? 2 : route_->GetTopOfClimbSlot() + 1;
  *end = route_->GetTopOfDescentSlot();
}

void CPerformanceManager::DoCruisePredictions() {
  if (route_ == nullptr || data_ == nullptr) return;
  if (!((topOfClimbPlaced_ || GetFmgsPhase() == FMS_POF_CRUISE) && topOfDescentPlaced_)) {
    log_.WriteLine("CPerformanceManager::DoCruisePredictions -->TOC or TOD not set");
    return;
  }
  log_.WriteLine("CPerformanceManager::DoCruisePredictions --> Re-doing Perf Calcs CRZ");
  ComputeCruiseSpeed();
  int first = 0;
  int end = 0;
  CruiseRange(&first, &end);
  bool previousHadNoStep = false;
  for (int slot = first; slot < end; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w == nullptr) continue;
    w->SetPhase(POF_CRUISE);
    w->SetTgtVtas(cruiseTas_);
    if (!w->HasStep()) {
      SetWayPointTargetAltitude(w, cruiseAltitudeInUse_);
      w->SetEstAlt(cruiseAltitudeInUse_);
      previousHadNoStep = true;
      continue;
    }
    const double step = w->GetStepAlt();
    SetWayPointTargetAltitude(w, step);
    if (!previousHadNoStep) {
      w->SetEstAlt(step);
    } else if (IsStepPseudoWaypoint(w)) {
      // The step starts at this point: it is reached at the cruise altitude.
      w->SetEstAlt(cruiseAltitudeInUse_);
      SetWayPointTargetAltitude(w, cruiseAltitudeInUse_);
    }
    previousHadNoStep = false;
  }
  ComputeCruiseSpeed();
  SetCruiseSpeedTargets(first, end);
}

void CPerformanceManager::SetCruiseSpeedTargets(int first, int end) {
  for (int slot = first; slot < end; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w == nullptr) continue;
    if (w->GetPhase() != POF_CRUISE) {
      w->ClearTgtMach();
      continue;
    }
    w->SetTgtVtas(cruiseTas_);
    if (w->IsTgtMach()) w->SetTgtMach(data_->ConstMachSegment.Mach);
  }
}

void CPerformanceManager::ApplyVerticalRevisionSpeed() {
  if (route_ == nullptr || data_ == nullptr) return;
  const ConstMachSegmentEntry& entry = data_->ConstMachSegment;
  if (!(entry.MachSet && entry.StartSet && entry.EndSet)) return;
  ComputeCruiseSpeed();
  int first = 0;
  int end = 0;
  CruiseRange(&first, &end);
  for (int slot = first; slot < end; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w == nullptr || w->GetPhase() != POF_CRUISE) continue;
    w->SetTgtVtas(cruiseTas_);
    w->ClearTgtMach();
  }
  std::array<char, sizeof(entry.StartWpt) + 1> from{};
  std::array<char, sizeof(entry.EndWpt) + 1> to{};
  SafeStrCopy(from.data(), entry.StartWpt, static_cast<int>(from.size()));
  SafeStrCopy(to.data(), entry.EndWpt, static_cast<int>(to.size()));
  const int a = route_->GetWayPointSlotByName(from.data());
  const int b = route_->GetWayPointSlotByName(to.data());
  const int low = std::max(std::min(a, b), 0);
  const int high = std::max(a, b);
  for (int slot = low; slot <= high; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w != nullptr && w->GetPhase() == POF_CRUISE) w->SetTgtMach(entry.Mach);
  }
}

bool CPerformanceManager::AdjustCruiseMachForRta(double direction, double step) {
  if (route_ == nullptr || data_ == nullptr) return false;
  if (std::fabs(direction) < 0.01 || cruiseMach_ < 0.1) {
    machAdjustment_ = 0.0;
    return false;
  }
  const bool limit = StepRtaMachAdjustment(cruiseMach_, managedSpeed_.Mach, cruiseMachCeiling_, direction, step,
                                           machAdjustment_);
  ComputeCruiseSpeed();
  int first = 0;
  int end = 0;
  CruiseRange(&first, &end);
  bool pastRta = false;
  for (int slot = first; slot < end; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w == nullptr || w->GetPhase() != POF_CRUISE) continue;
    // Up to the RTA waypoint the adjusted speed; beyond it ECON again.
    w->SetTgtVtas(pastRta ? econTas_ : cruiseTas_);
    if (w->HasRta()) pastRta = true;
  }
  return limit;
}

void CPerformanceManager::SetDescentStartAltitude() {
  if (data_ == nullptr) return;
  // The descent starts from the level of the last step the plan holds (each
  // waypoint after a step carries its altitude up to the next one), else
  // from the cruise level. The plan, not the level the STEP ALTS page last
  // showed, so that a step placed by any path moves the T/D.
  descentStartAltitude_ = cruiseAltitudeInUse_;
  if (route_ == nullptr) return;
  const int end = std::min(route_->GetDestinationSlot(), route_->GetNumberOfWayPoints());
  for (int slot = 1; slot < end; ++slot) {
    const CWayPoint* w = route_->GetWayPoint(slot);
    if (w != nullptr && w->HasStep()) descentStartAltitude_ = w->GetStepAlt();
  }
}

void CPerformanceManager::CheckCruiseConstraint(int slot) {
  if (route_ == nullptr || GetFmgsPhase() != FMS_POF_CRUISE) return;
  CWayPoint* w = route_->GetWayPoint(slot);
  if (w == nullptr) return;
  if (w->GetAltConstraint() == CSTR_UNABLE) w->RestoreAltConstraint();
  ++slotIndex_;
}
