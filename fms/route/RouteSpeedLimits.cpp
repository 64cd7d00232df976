// The speed-limit pseudo waypoints "(LIM)": where the climb passes above the
// climb speed-limit altitude and where the descent passes below the descent
// speed-limit altitude; their removal once the aircraft is past them.
#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"

namespace {

constexpr double kMinCrossingDistance = 500.0;     // m from the high end of the leg
constexpr double kMinClimbLimitSpeed = 113.17803934480203;  // 220 kt
constexpr double kMaxClimbLimitSpeed = 154.33369001563915;  // 300 kt
constexpr double kPassedMargin = 100.0;            // m beyond the limit altitude

// The waypoint on one side of the limit altitude, as the scans note it.
struct LimitSide {
  int slot = -1;
  double estimatedAltitude = 0.0;
  double targetAltitude = 0.0;
  double targetSpeed = 0.0;
  double legDistance = 0.0;
  CWayPoint* wayPoint = nullptr;
};

LimitSide Note(int slot, CWayPoint* w, double legDistance) {
  return LimitSide{slot, w->GetEstAlt(), w->GetTgtAlt(), w->GetTgtVtasOrDefault(), legDistance, w};
}

}  // namespace

double CRouteManager::ComputeAltitudeCrossingDistance(double highAltitude, double lowAltitude, double legLength,
                                                      double limitAltitude) {
  if (limitAltitude < lowAltitude || highAltitude < lowAltitude) return 0.0;
  return Limit(kMinCrossingDistance, (highAltitude - limitAltitude) / (highAltitude - lowAltitude + 1e-10) * legLength,
               legLength);
}

void CRouteManager::InsertClbSpdLim() {
  if (data_ == nullptr) return;
  const double limit = data_->ClimbSpeedLimitAltitude;
  LimitSide low;
  LimitSide high;
  for (int i = 0; i < kSlots; ++i) {
    CWayPoint* w = GetWayPoint(i);
    if (w == nullptr) break;
    high = Note(i, w, w->GetDistFromPrev());
    if (high.estimatedAltitude > limit) break;
    low = high;
  }
  if (low.wayPoint == nullptr) {
    log_.WriteLine("CRouteManager::InsertClbSpdLim->Null waypoint for Prev");
    return;
  }
  if (high.estimatedAltitude - limit < 0.0) {
    log_.Printf("CRouteManager::InsertClbSpdLim->Bad Spd Lim position for %s at %f", low.wayPoint->GetName(),
                high.estimatedAltitude);
    return;
  }
  const double d =
      ComputeAltitudeCrossingDistance(high.estimatedAltitude, low.estimatedAltitude, high.legDistance, limit);
  const double forward = low.wayPoint->ClampLegDistance(high.legDistance - d);
  if (!ComputeGeogPositionFwd(low.slot, forward)) {
    log_.Printf("CRouteManager::InsertClbSpdLim->Position invalid for %s from %f", low.wayPoint->GetName(), d);
    return;
  }
  DeleteClbSpdLim();
  // Placed with its own true airspeed, so that the legs after it are timed
  // at that speed as soon as it is in.
  const PseudoPositionRecord position{low.slot + 1, computed_.latitude, computed_.longitude, limit, 0.0,
                                      Limit(kMinClimbLimitSpeed, high.targetSpeed, kMaxClimbLimitSpeed)};
  climbLimitId_ = InsertPesudoWaypint("(LIM)", SPEED_LIMIT_WAYPOINT, position);
  CWayPoint* point = AcquireWayPoint(climbLimitId_);
  if (point == nullptr) return;
  point->SetType(CLB_ACCELL_WAYPOINT);
  point->SetTgtAlt(high.targetAltitude);
  point->SetEstAltOfSpeedLimitPoint(limit);
  point->SetTgtVtas(Limit(kMinClimbLimitSpeed, high.targetSpeed, kMaxClimbLimitSpeed));
  point->SetAirway("(SPD)");
}

void CRouteManager::InsertDescentSpdLim() {
  if (data_ == nullptr) return;
  const double limit = data_->DescentSpeedLimitAltitude;
  LimitSide low;
  LimitSide high;
  bool endedOnEmptySlot = false;
  bool metHigh = false;
  for (int i = GetWayPointIndex() - 1; i >= 1; --i) {
    CWayPoint* w = GetWayPoint(i);
    if (w == nullptr) {
      endedOnEmptySlot = true;
      break;
    }
    high = Note(i, w, w->GetDistToNext());
    metHigh = high.estimatedAltitude > limit;
    if (metHigh) break;
    low = high;
  }
  if (low.wayPoint != nullptr && limit - low.estimatedAltitude < 1.0) {
    log_.Printf("CRouteManager::InsertDescentSpdLim->Bad Spd Lim position for %s at %f", low.wayPoint->GetName(),
                low.estimatedAltitude);
    return;
  }
  // A plan that never descends through the limit (no descent predicted yet)
  // has no crossing: a point made up from slot 1 would sit before the climb.
  if (endedOnEmptySlot || !metHigh || low.wayPoint == nullptr || high.wayPoint == nullptr) {
    log_.WriteLine("CRouteManager::InsertDescentSpdLim-> No valid waypoint to use ");
    return;
  }
  const double d = high.wayPoint->ClampLegDistance(
      ComputeAltitudeCrossingDistance(high.estimatedAltitude, low.estimatedAltitude, high.legDistance, limit));
  if (!ComputeGeogPosition(low.slot, high.legDistance - d)) {
    log_.Printf("CRouteManager::InsertDescentSpdLim->Position invalid for %s from %f", low.wayPoint->GetName(), d);
    return;
  }
  DeleteDescentSpdLim();
  const PseudoPositionRecord position{low.slot, computed_.latitude, computed_.longitude, limit, 0.0,
                                      atmosphere_.CasToTas(data_->DescentSpeedLimit, limit)};
  descentLimitId_ = InsertPesudoWaypint("(LIM)", SPEED_LIMIT_WAYPOINT, position);
  CWayPoint* point = AcquireWayPoint(descentLimitId_);
  if (point == nullptr) return;
  point->SetType(DES_DECCEL_WAYPOINT);
  point->SetTgtAlt(high.targetAltitude);
  point->SetEstAltOfSpeedLimitPoint(limit);
  point->SetTgtVtas(atmosphere_.CasToTas(data_->DescentSpeedLimit, limit));
  point->SetAirway("(SPD)");
  point->SetPhase(POF_DESCENT);
}

// The performance manager deletes and re-places these points on every
// recalculation and pseudo-waypoint update: the deletion raises no route
// change of its own, or each recalculation would ask for the next one. A
// change raised before stays raised.
void CRouteManager::DeleteSpeedLimitPoint(int32_t type) {
  int slot = -1;
  FindWayPointOfTypeSlot(type, &slot);
  if (slot <= 0) return;  // never the FROM waypoint
  const bool raised = routeChange_;
  DeleteWayPoint(slot);
  routeChange_ = raised;
}

void CRouteManager::DeleteClbSpdLim() { DeleteSpeedLimitPoint(CLB_ACCELL_WAYPOINT); }

void CRouteManager::DeleteDescentSpdLim() { DeleteSpeedLimitPoint(DES_DECCEL_WAYPOINT); }

void CRouteManager::CheckSpeedLimitPassed() {
  if (data_ == nullptr) return;
  const int32_t phase = FmgsPhase();
  const double altitude = data_->Input.Altitude;
  if (phase >= FMS_POF_UNDETERMINED && phase <= FMS_POF_CLIMB) {
    if (altitude > data_->ClimbSpeedLimitAltitude + kPassedMargin) DeleteClbSpdLim();
  } else if (phase >= FMS_POF_CRUISE && phase <= FMS_POF_DONE) {
    if (altitude < data_->DescentSpeedLimitAltitude - kPassedMargin) DeleteDescentSpdLim();
  }
}
