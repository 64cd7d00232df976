// Per-slot route update: the leg that ends at a slot's waypoint (course,
// length, distance to go, cumulative distance, leg time and ETA, FROM/TO
// marks, the turn anticipation at the waypoint); along-track distances to a
// slot; the DIR TO ABEAM move; the 17-step background-task cycle.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

constexpr double kMinTurnCourseChange = 1.1;  // degrees
constexpr double kMinTurnDistance = 800.0;    // m
constexpr double kFlyOverCourseChange = 135.0;  // degrees beyond which a turn starts over the waypoint
constexpr double kMinTurnSpeed = 60.0;        // m/s of a navigation source
constexpr double kNoTurnCentre = -99.0;
constexpr int32_t kBackgroundSteps = 17;

GeoPosition PositionOf(const CWayPoint* w) { return GeoPosition{w->GetLongitude(), w->GetLatitude(), 0.0}; }

}  // namespace

double CRouteManager::GetDistance(const GeoPosition& a, const GeoPosition& b) { return GreatCircleDistance(a, b); }

// CourseBetween gives the course a leg arrives on; the start course of a leg
// is the reverse of the arrival course of the leg flown back.
double CRouteManager::LegStartCourse(const GeoPosition& from, const GeoPosition& to) {
  constexpr double kTwoPi = 6.283185307179586;
  const double course = CourseBetween(to, from) + kTwoPi / 2.0;
  return course >= kTwoPi ? course - kTwoPi : course;
}

void CRouteManager::EndCumulativePass() {
  if (cumulativePasses_ > 0 && --cumulativePasses_ == 0) cumulativeFrom_ = kSlots;
}

bool CRouteManager::IsMarker(const CWayPoint* w) {
  return w != nullptr && (w->GetType() == DISC_WAYPOINT || w->GetType() == END_OF_ROUTE_WAYPOINT);
}

CWayPoint* CRouteManager::WayPointAcrossGap(int32_t slot) const {
  for (int32_t s = slot + 1; IsValidPlanSlot(s); ++s) {
    CWayPoint* w = slots_[static_cast<size_t>(s)];
    if (w == nullptr || !w->IsDataSet() || w->GetType() == END_OF_ROUTE_WAYPOINT) return nullptr;
    if (w->GetType() != DISC_WAYPOINT) return w;
  }
  return nullptr;
}

double CRouteManager::LegGroundSpeed(CWayPoint* start, CWayPoint* end) {
  if (start == nullptr) return 0.0;
  if (end != nullptr && start->GetPhase() == POF_RUNWAY && end->GetTgtVtas() >= 1.0) return end->GetGroundSpeed();
  return start->GetGroundSpeed();
}

void CRouteManager::UpdateRoute(int32_t slot) {
  if (slot >= kSlots) return;
  if (slot == 0) runningCumDistance_ = 0.0;
  // The two records must be readable (as GetWayPointData would find them);
  // tested in place, without copying them.
  CWayPoint* end = IsValidPlanSlot(slot) ? slots_[static_cast<size_t>(slot)] : nullptr;
  if (end == nullptr || !end->IsDataSet()) return;
  CWayPoint* start = IsValidPlanSlot(slot - 1) ? slots_[static_cast<size_t>(slot - 1)] : nullptr;
  if (start == nullptr || !start->IsDataSet()) {
    end->SetEta(GetStartTime());
    return;
  }

  const GeoPosition endPosition = PositionOf(end);
  const GeoPosition startPosition = PositionOf(start);
  // A discontinuity or the end-of-route marker stands at no place: a leg to
  // or from one has no length and no course of its own. The TO leg is
  // measured from the aircraft, the others between waypoints.
  const bool marker = IsMarker(start) || IsMarker(end);
  double distance = marker      ? 0.0
                    : slot == 1 ? GetDistanceFromAircraft(endPosition)
                                : GetDistance(endPosition, startPosition);
  // The flight goes on past a discontinuity: the leg into it carries the
  // direct distance to the waypoint after it, so that the times, fuel and
  // distances beyond the gap count it. The leg out of it stays empty.
  CWayPoint* across = end->GetType() == DISC_WAYPOINT && !IsMarker(start) ? WayPointAcrossGap(slot) : nullptr;
  if (across != nullptr) {
    const GeoPosition acrossPosition = PositionOf(across);
    distance = slot == 1 ? GetDistanceFromAircraft(acrossPosition) : GetDistance(acrossPosition, startPosition);
  }

  runningCumDistance_ += distance;
  end->SetDistToGo(runningCumDistance_);

  if (!marker) {
    start->SetCourse(LegStartCourse(startPosition, endPosition));
  } else if (!IsMarker(start) && IsValidPlanSlot(slot - 2) && slots_[static_cast<size_t>(slot - 2)] != nullptr) {
    // Into a gap the aircraft holds the track it arrived on.
    start->SetCourse(slots_[static_cast<size_t>(slot - 2)]->GetCourse() * units::kRadiansPerDegree);
  }
  const int32_t startEta = start->GetEta();
  start->SetDistToNext(distance);
  start->UpdateLegLength();
  start->ClearFromToFlags();
  if (slot - 1 == 0) start->SetFromFlag(true);
  if (slot - 1 == 1) start->SetToFlag(true);
  const double groundSpeed = LegGroundSpeed(start, across != nullptr ? across : end);

  end->SetDistFromPrev(distance);
  if (FmgsPhase() == FMS_POF_PREFLIGHT) {
    end->SetCumDistance(runningCumDistance_);
  } else if (end->GetCumDistance() <= 1.0 || slot >= cumulativeFrom_ || IsMarker(end)) {
    // Frozen once airborne, but made anew from an edit on (and for a newly
    // inserted waypoint), between the waypoints whatever the aircraft does.
    const double leg = across != nullptr ? GetDistance(PositionOf(across), startPosition)
                       : marker           ? 0.0
                                          : GetDistance(endPosition, startPosition);
    end->SetCumDistance(start->GetCumDistance() + leg);
  }
  end->SetEtaFromLeg(distance, startEta, groundSpeed);
  if (routePerf_ != nullptr && routePerf_->PredictionsState < 0) end->ClearTgtEntered();

  bool turnAllowed = true;
  if (slot + 1 < GetWayPointIndex()) {
    const CWayPoint* next = slots_[static_cast<size_t>(slot + 1)];
    if (next != nullptr && (next->IsEndOrDiscontinuity() || next->IsAlternate())) turnAllowed = false;
  }
  ComputeTurnData(end, start, turnAllowed);
  end->SetSlot(static_cast<uint16_t>(slot));
  end->SetInboundLegRange(start->GetLegMinDistance(), start->GetLegMaxDistance());
  if (start->TestAndClearRecompute()) AdjustForOffset(start);
}

// The ETAs run on the clock's seconds; the take-off time is a time of day,
// so it is placed on the clock's day before the two are compared.
int32_t CRouteManager::GetStartTime() {
  const int32_t clock = data_ != nullptr ? static_cast<int32_t>(data_->Input.TimeWord) : 0;
  if (FmgsPhase() != FMS_POF_PREFLIGHT) return clock;
  constexpr int32_t kDay = 86400;
  const int32_t takeOff = clock - clock % kDay + data_->TakeOffTime;
  if (takeOff > clock) {
    takeOffClockLatch_ = true;
    return takeOff;
  }
  if (takeOffClockLatch_) {
    SetRouteMessage("CLK IS TAKEOFF TIME");
    takeOffClockLatch_ = false;
  }
  return clock;
}

void CRouteManager::ClearTurnData(CWayPoint* wayPoint, CWayPoint* previous) {
  if (wayPoint == nullptr || previous == nullptr) return;
  const GeoPosition at = PositionOf(wayPoint);
  previous->SetTurnStart(at);
  previous->SetTurnEnd(at);
  previous->SetTurnCentre(GeoPosition{kNoTurnCentre, kNoTurnCentre, 0.0});
  previous->SetTurnDistance(0.0);
  previous->SetTurnRadius(0.0, false);
  wayPoint->SetLegMinDistance(0.0);
}

bool CRouteManager::ComputeTurnAngle(double courseOut, double courseIn, double* interiorAngle, bool* rightTurn) {
  double change = WrapAngle180(courseOut) - WrapAngle180(courseIn);
  if (change > -kMinTurnCourseChange && change < kMinTurnCourseChange) return false;
  if (change > 180.0) change -= 360.0;
  if (change < -180.0) change += 360.0;
  const double interior = 180.0 - std::fabs(change);
  if (interior == 0.0) return false;  // a reversal
  if (interiorAngle != nullptr) *interiorAngle = interior;
  if (rightTurn != nullptr) *rightTurn = change >= 0.0;
  return true;
}

double CRouteManager::ComputeTurnRadius(double interiorAngle, double speed) {
  if (speed < 1.0) return 0.0;
  const double bank = std::fabs(Limit(-30.0, 3.0 * interiorAngle, 30.0));
  if (bank < 0.1) return 0.0;
  const double lateral = std::fabs(std::sin(bank * units::kRadiansPerDegree) * 1.15 * units::kGravityModel);
  return Limit(0.0, speed * speed / (lateral + 1e-10) + 250.0, 75000.0);
}

double CRouteManager::GetToTurnSpeed(double targetTas) const {
  if (data_ == nullptr) return targetTas;
  for (const FmsIruRecord& iru : data_->Input.Iru) {
    if (iru.TrackValid == 0) continue;
    return iru.GroundSpeed < kMinTurnSpeed ? targetTas : iru.GroundSpeed;
  }
  return targetTas;
}

void CRouteManager::ComputeTurnData(CWayPoint* wayPoint, CWayPoint* previous, bool turnAllowed) {
  if (wayPoint == nullptr || previous == nullptr) return;
  if (!turnAllowed || wayPoint->IsEndOrDiscontinuity()) return ClearTurnData(wayPoint, previous);
  const double courseIn = previous->GetCourse();
  double courseOut = wayPoint->GetCourse();
  double interior = 0.0;
  bool right = false;
  if (!ComputeTurnAngle(courseOut, courseIn, &interior, &right)) return ClearTurnData(wayPoint, previous);

  double speed = wayPoint->IsToWayPoint() ? GetToTurnSpeed(previous->GetTgtVtasOrDefault())
                                          : previous->GetTgtVtasOrDefault();
  if (FmgsPhase() == FMS_POF_DESCENT) speed += kDescentTurnSpeedIncrement;
  const double radius = ComputeTurnRadius(interior, speed);
  if (radius == 0.0) return ClearTurnData(wayPoint, previous);
  double d = std::tan((90.0 - interior / 2.0) * units::kRadiansPerDegree) * radius;
  if (d < kMinTurnDistance) return ClearTurnData(wayPoint, previous);
  // The turn cannot start before the inbound leg does nor end after the
  // outbound leg: the anticipation, which is also where the waypoint is
  // sequenced, stays within the shorter of the two.
  const double inbound = GetDistance(PositionOf(previous), PositionOf(wayPoint));
  const double outbound = wayPoint->GetDistToNext();
  d = std::min(d, inbound);
  if (outbound > 0.0) d = std::min(d, outbound);

  double backBearing = courseIn - 180.0;
  if (backBearing < 0.0) backBearing += 360.0;
  GeoPosition centre = PositionOf(wayPoint);
  // Near a reversal the anticipation would reach far back along the
  // inbound leg: such a waypoint is flown over.
  const bool flyOver = wayPoint->IsFlyOver() || 180.0 - interior > kFlyOverCourseChange;
  if (flyOver) {
    // The turn starts over the waypoint: the geometry is moved d beyond it.
    GeoPosition beyond;
    if (ProjectPosition(centre, backBearing, -d, beyond)) centre = beyond;
    const CWayPoint* next = GetWayPoint(wayPoint->GetSlot() + 1);
    if (next != nullptr) courseOut = LegStartCourse(centre, PositionOf(next)) * units::kDegreesPerRadian;
  }
  GeoPosition turnStart = centre;
  GeoPosition turnEnd = centre;
  ProjectPosition(centre, backBearing, d, turnStart);
  ProjectPosition(centre, courseOut, d, turnEnd);
  double side = right ? courseIn + 90.0 : courseIn - 90.0;
  if (side < 0.0) side += 360.0;
  if (side > 360.0) side -= 360.0;
  GeoPosition turnCentre = turnStart;
  ProjectPosition(turnStart, side, radius, turnCentre);

  previous->SetTurnStart(turnStart);
  previous->SetTurnCentre(turnCentre);
  previous->SetTurnEnd(turnEnd);
  previous->SetTurnDistance(flyOver ? 0.0 : d);
  previous->SetTurnRadius(radius, right);
  wayPoint->SetLegMinDistance(d);
}

double CRouteManager::ComputeDistanceToSlot(int slot, bool /*flag*/) {
  if (slot < 1 || slot > GetWayPointIndex()) return -1.0;
  double total = distanceToTo_;
  for (int i = 2; i <= slot && i < kSlots; ++i) {
    const CWayPoint* w = i < GetWayPointIndex() ? slots_[static_cast<size_t>(i)] : nullptr;
    if (w != nullptr) total += w->GetDistFromPrev();
  }
  return total;
}

bool CRouteManager::MakeAbeamWaypoint(const GeoPoint& legStart, const GeoPoint& legEnd, int slot) {
  CWayPoint* w = GetWayPoint(slot);
  if (w == nullptr) return false;
  const int32_t type = w->GetType();
  if (type == HOLD_WAYPOINT || type == DISC_WAYPOINT || type == END_WAYPOINT ||
      (type >= END_OF_ROUTE_WAYPOINT && type <= CLB_ACCELL_WAYPOINT) || type == ILS_DECEL_WAYPOINT)
    return false;

  AbeamData abeam;
  abeam.legStart = legStart;
  abeam.legEnd = legEnd;
  abeam.point = GeoPoint{w->GetLongitude(), w->GetLatitude()};
  AbeamPoint(abeam);
  if (abeam.result.longitude == kNoAbeamPoint && abeam.result.latitude == kNoAbeamPoint) return false;

  GeoPoint chosen = abeam.result;
  CWayPoint* previous = slot > 1 ? GetWayPoint(slot - 1) : nullptr;
  if (previous != nullptr) {
    const GeoPoint previousPosition{previous->GetLongitude(), previous->GetLatitude()};
    // The abeam points keep their order along the new leg.
    if (PointDistance(legStart, abeam.result) < PointDistance(legStart, previousPosition)) {
      previous->SetLatitude(abeam.result.latitude);
      previous->SetLongitude(abeam.result.longitude);
      chosen = previousPosition;
    }
  }
  char name[10] = "AB";
  const char* former = w->GetName();
  std::strncat(name, former, 3);
  w->SetName(name);
  w->SetLatitude(chosen.latitude);
  w->SetLongitude(chosen.longitude);
  w->SetAirway(" ");
  return true;
}

double CRouteManager::TargetSpeedToTas(double targetSpeed, double altitude) {
  if (targetSpeed >= 1.0) return atmosphere_.CasToTas(targetSpeed, altitude);
  if (targetSpeed >= 0.2) return atmosphere_.MachToTas(targetSpeed, altitude);
  return 0.0;
}

void CRouteManager::InitialiseBackgroundTasks() {
  for (CBkgAbeam& task : abeam_) task.Initialise(data_, this);
  for (CBkgRadial& task : radial_) task.Initialise(data_, this);
}

void CRouteManager::RunBackgroundTasks() {
  ++backgroundStep_;
  if (backgroundStep_ >= kBackgroundSteps) backgroundStep_ = 0;
  const int32_t step = backgroundStep_;
  if (step <= 1) {
    abeam_[static_cast<size_t>(step)].Run(step);
  } else if (step <= 7) {
    const int32_t index = step - 2;  // side 0 radials 0..2, then side 1
    radial_[static_cast<size_t>(index)].Run(index / 3, index % 3);
  } else if (step == 8) {
    CheckForTemporaryWaypoints();
  }
}

void CRouteManager::UpdateWholeRoute() {
  const int count = GetWayPointIndex();
  if (count <= 1) return;
  for (int slot = 0; slot < count; ++slot) UpdateRoute(slot);
  // Every slot done at once: the marked recomputation is complete.
  cumulativeFrom_ = kSlots;
  cumulativePasses_ = 0;
  log_.Printf("WaypointIndex now at %d", wayPointIndex_);
}
