// Geometry over the plan: the waypoint before an along-track distance,
// positions on a leg, latitude and longitude crossing points, and the lateral
// offset of the plan.
#include <cmath>
#include <cstdio>

#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

// The crossing search walks a leg in steps of 2 NM. The match window reaches about 2 NM to either
// side of the wanted value, so a step cannot jump over it. With at most 200 steps, the walk covers
// the first 400 NM of a leg.
constexpr double kXingStep = 2.0 * units::kMetresPerNauticalMile;
constexpr int kXingMaxSteps = 200;
constexpr int kXingMaxPoints = 20;
constexpr double kOffsetClear = 0.9;  // |offset| below this clears, above it sets
constexpr double kOffsetFrom = 1.0;   // above this the FROM waypoint loses its offset
constexpr int kMaxCollectedDiscontinuities = 28;

// GeoPosition takes longitude first and latitude second; swapping them here would shift each
// position and course built from a waypoint.
GeoPosition PositionOf(const CWayPoint* w) { return GeoPosition{w->GetLongitude(), w->GetLatitude(), 0.0}; }

}  // namespace

void CRouteManager::GetComputedPosition(GeoPoint* out) const {
  if (out != nullptr) *out = computed_;
}

// computed_ is the shared result of the position methods. It is written on success alone, so after
// a failure it still holds what was there before; callers that need a blank result clear it first,
// as PositionSource does.
bool CRouteManager::ProjectFrom(const CWayPoint* wayPoint, double course, double distance) {
  GeoPosition result;
  if (!ProjectPosition(PositionOf(wayPoint), course, distance, result)) return false;
  computed_ = GeoPoint{result.longitude, result.latitude};
  return true;
}

// Walks back from the last waypoint and returns the first one that still has more than
// distanceFromEnd to go. With cumulative distances 0, 40, 70, 100 and 35 asked, the waypoint at 70
// has 30 left and is passed over, and the one at 40 has 60 left and is returned. The walk stops at
// index 1, so the FROM waypoint is not a possible answer.
int CRouteManager::FindWaypoint(double distanceFromEnd) {
  const double total = GetDistanceToDestination();
  if (distanceFromEnd < 0.0 || total < 0.0) return -1;
  for (int i = GetWayPointIndex() - 1; i >= 1; --i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && distanceFromEnd < total - w->GetCumDistance()) return w->GetSlot();
  }
  log_.Printf("RouteManager::FindWaypoint->Could not find waypoint before %f from end", distanceFromEnd);
  return -1;
}

// Looks for the first waypoint strictly beyond the distance and returns the slot before it. With
// cumulative distances 0, 40, 70 and 50 asked, the waypoint at 70 matches and the answer is slot
// 1. A waypoint exactly at the distance counts as already passed: asking 40 gives slot 1 as well.
int CRouteManager::FindWaypointFromStart(double distanceFromStart) {
  if (distanceFromStart < 0.0 || GetDistanceToDestination() < 0.0) return -1;
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w == nullptr || w->GetCumDistance() - distanceFromStart <= 0.0) continue;
    // Uses the slot number stored in the waypoint, not the loop index, so the route must have been
    // updated since the last insertion for the two to agree.
    const int slot = w->GetSlot() - 1;
    if (slot == 0)
      log_.Printf("RouteManager::FindWaypointFromStart->Slot id the FROM waypoint for %f from start", distanceFromStart);
    if (slot == 1)
      log_.Printf("RouteManager::FindWaypointFromStart->Slot id the TO waypoint for %f from start", distanceFromStart);
    return slot;
  }
  log_.Printf("RouteManager::FindWaypointFromStart->Could not find waypoint before %f from start", distanceFromStart);
  return -1;
}

// Common start of the ComputeGeogPosition family. It clears computed_ before checking the slot, so
// a refused request leaves a default position and not the result of an earlier call.
CWayPoint* CRouteManager::PositionSource(int slot) {
  computed_ = GeoPoint{};
  if (slot < 0 || slot >= GetWayPointIndex()) {
    log_.Printf("CRouteManager::ComputeGeogPosition->Slot information incorrect this = %d ", slot);
    return nullptr;
  }
  CWayPoint* w = GetWayPoint(slot);
  if (w == nullptr) log_.Printf("CRouteManager::ComputeGeogPosition->No Waypoint Data this slot = %d", slot);
  return w;
}

// The asked distance goes to the log by itself because the projected distance may have been
// negated by the caller.
bool CRouteManager::ProjectPositionFrom(const CWayPoint* wayPoint, double course, double distance, double asked) {
  if (!ProjectFrom(wayPoint, course, distance)) {
    log_.Printf("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", asked);
    return false;
  }
  return true;
}

// Finds the point distanceBack metres before the waypoint, on the leg that leads into it. For a 50
// km leg and 10 km asked, it projects -10 km from the leg's end along the arrival course. The
// point is left in computed_ for the caller to read.
bool CRouteManager::ComputeGeogPosition(int slot, double distanceBack) {
  CWayPoint* w = PositionSource(slot);
  if (w == nullptr) return false;
  if (w->GetDistFromPrev() < distanceBack) {
    log_.Printf("CRouteManager::ComputeGeogPosition->Leg distance too short %f for %f from %s", w->GetDistFromPrev(),
                distanceBack, w->GetName());
    return false;
  }
  // A negative distance back would land beyond the waypoint, off the leg.
  if (!(distanceBack >= 0.0)) {
    // The negated comparison also catches a NaN, which gets past the leg length test above because
    // a comparison with NaN is false.
    log_.Printf("CRouteManager::ComputeGeogPosition->Distance is negative %f for slot = %d", distanceBack, slot);
    return false;
  }
  // Slot 0 has no leg leading into it, so it ends in the refusal below.
  const CWayPoint* previous = slot >= 1 ? GetWayPoint(slot - 1) : nullptr;
  if (previous == nullptr) {
    log_.Printf("CRouteManager::ComputeGeogPosition->No Waypoint Data last slot = %d", slot - 1);
    return false;
  }
  // Back from the leg's end along the course the leg arrives on (the leg
  // course is the one it starts on). A discontinuity stands at no place:
  // the leg into it ends, across its gap, at the waypoint after it.
  const CWayPoint* end = w->GetType() == DISC_WAYPOINT ? WayPointAcrossGap(slot) : w;
  if (end == nullptr) return false;
  const double arrival = WrapAngle360(CourseBetween(PositionOf(previous), PositionOf(end)) * units::kDegreesPerRadian);
  return ProjectPositionFrom(end, arrival, -distanceBack, distanceBack);
}

// Differs from ComputeGeogPosition in projecting from the waypoint's own position along its stored
// course, without looking across a gap. The caller must pass a distance that is not negative;
// FindDeccelPoint uses it with a fixed 3000 m.
bool CRouteManager::ComputeGeogPositionOld(int slot, double distanceBack) {
  log_.WriteLine("++++++++++++++++++Using Old ComputeGeogPosition function ++++++++++++++++++++++++++");
  CWayPoint* w = PositionSource(slot);
  if (w == nullptr) return false;
  if (w->GetDistFromPrev() < distanceBack) {
    log_.Printf("CRouteManager::ComputeGeogPosition->Leg distance too short %f to %f", w->GetDistFromPrev(),
                distanceBack);
    return false;
  }
  if (slot < 1 || GetWayPoint(slot - 1) == nullptr) {
    log_.Printf("CRouteManager::ComputeGeogPosition->No Waypoint Data last slot = %d", slot - 1);
    return false;
  }
  return ProjectPositionFrom(w, w->GetCourse(), -distanceBack, distanceBack);
}

// Turns a distance ahead of this waypoint into a distance back from the next one, so that both
// directions share one calculation. On a 30 km leg, 12 km forward becomes 18 km back from slot +
// 1. A negative distanceForward gives a value longer than the leg, which the length test in
// ComputeGeogPosition refuses.
bool CRouteManager::ComputeGeogPositionFwd(int slot, double distanceForward) {
  const CWayPoint* w = GetWayPoint(slot);
  if (w == nullptr) {
    log_.Printf("CRouteManager::ComputeGeogPositionFwd->No Waypoint Data this slot = %d", slot);
    return false;
  }
  const double back = w->GetDistToNext() - distanceForward;
  // The point would lie past the end of the leg. This return and the one above leave computed_ as
  // it was, since PositionSource has not run yet.
  if (back < 0.0) {
    log_.Printf("CRouteManager::ComputeGeogPositionFwd->Distance is negative %f for slot = %d", back, slot);
    return false;
  }
  return ComputeGeogPosition(slot + 1, back);
}

// Projects freely from the waypoint, with no check against the length of a leg. Mind the order:
// distance comes before course here, but after it in ProjectPositionFrom.
bool CRouteManager::ComputeGeogPosition(int slot, double distance, double course) {
  const CWayPoint* w = PositionSource(slot);
  return w != nullptr && ProjectPositionFrom(w, course, distance, distance);
}

// ---- Crossing points --------------------------------------------------------

void CRouteManager::InsertXingPoints(double value, double increment, int count, bool latitude, bool deleteExisting) {
  // Old crossing points go first, so that they are not walked as leg ends and do not stand beside
  // their replacements.
  if (deleteExisting) DeleteEachWayPointOfType(XING_WAYPOINT);
  if (count <= 0) return;
  const int n = count > kXingMaxPoints ? kXingMaxPoints : count;
  for (int i = 0; i < n; ++i) {
    // A successful search returns slot 2 or higher, hence the test for above zero. The route is
    // updated after each insertion, because the next search relies on current leg distances and
    // courses. Value 40 with increment 10 and count 3 searches for 40, 50 and 60.
    if (ComputeXingPoint(value + i * increment, latitude) > 0) UpdateWholeRoute();
  }
}

// The value must lie strictly between the two ends, so a waypoint standing exactly on it gives no
// crossing. Legs touching a discontinuity or leading to the end of the route are refused, as no
// track is flown there.
bool CRouteManager::LegCrossesValue(int slot, double value, bool latitude) {
  if (slot > GetWayPointIndex() - 1) return false;
  const CWayPoint* w = GetWayPoint(slot);
  const CWayPoint* next = GetWayPoint(slot + 1);
  if (w == nullptr || next == nullptr) return false;
  if (next->GetType() == END_OF_ROUTE_WAYPOINT || next->GetType() == DISC_WAYPOINT) return false;
  if (w->GetType() == DISC_WAYPOINT) return false;
  const double a = latitude ? w->GetLatitude() : w->GetLongitude();
  const double b = latitude ? next->GetLatitude() : next->GetLongitude();
  return (value > a && value < b) || (value > b && value < a);
}

// Takes the first leg that crosses the value, walks along it until the position comes close
// enough, and inserts a waypoint behind the leg's start. Legs starting at slots 0 and 1 are not
// searched. Returns the slot of the leg's start, or -1 if nothing was inserted.
int CRouteManager::ComputeXingPoint(double value, bool latitude) {
  const int count = GetWayPointIndex();
  if (count < 3) return -1;
  for (int slot = 2; slot <= count - 2; ++slot) {
    CWayPoint* w = GetWayPoint(slot);
    if (w == nullptr) continue;
    // Two nautical miles expressed in degrees. In latitude that is 2/60, about 0.033. In longitude
    // it grows toward the poles: at 60 degrees north a degree is about 30 NM long, giving about
    // 0.067. Limit keeps the divisor away from zero near a pole.
    const double tolerance =
        latitude ? 2.0 / 60.0
                 : 2.0 / (Limit(1000.0, MetresPerDegreeLongitude(w->GetLatitude()), 10000000.0) *
                          units::kNauticalMilesPerMetre);
    if (!LegCrossesValue(slot, value, latitude)) continue;
    bool found = false;
    double d = kXingStep;
    // The first position tried is one step from the waypoint, so a leg of 2 NM or less has no
    // candidate.
    for (int step = 0; d < w->GetDistToNext() && step < kXingMaxSteps; ++step, d += kXingStep) {
      if (!ProjectFrom(w, w->GetCourse(), d)) {
        log_.Printf("CRouteManager::ComputeXingPoint->Could not compute Xing position for Slot %d and %f", slot, value);
        break;
      }
      const double reached = latitude ? computed_.latitude : computed_.longitude;
      if (std::fabs(reached - value) < tolerance) {
        found = true;
        break;
      }
    }
    // A leg that crosses the value but gives no match does not end the search; later legs are
    // still tried.
    if (!found) continue;
    char letter;
    if (latitude) {
      // The small margin lets a zero that rounding has pushed slightly negative still read as
      // north, or as east below.
      letter = value > -0.0001 ? 'N' : 'S';
    } else {
      letter = value > -0.0001 ? 'E' : 'W';
    }
    waypoint record{};
    char name[16];
    // The fraction is cut off, not rounded: 45.5 north gives N045 and -120 in longitude gives
    // W120.
    std::snprintf(name, sizeof(name), "%c%03d", letter, static_cast<int>(std::fabs(value)));
    SafeStrCopy(record.Name, name, 6);  // five characters at most
    record.Airway[0] = ' ';
    // Becomes 65535 in the unsigned field. The place in the plan comes from the slot passed to
    // InsertWayPoint.
    record.Slot = static_cast<uint16_t>(-1);
    record.AltConstraint = NO_CSTR;
    record.Type = XING_WAYPOINT;
    record.Phase = POF_UNKNOWN;
    record.Latitude = computed_.latitude;
    record.Longitude = computed_.longitude;
    // Target speed and altitude are taken from the waypoint the leg starts at.
    record.TgtIASSpd = w->GetTgtIASSpd();
    record.TgtAlt = w->GetTgtAlt();
    record.DataBaseIndex = kPseudoIndex;
    log_.Printf("CRouteManager::ComputeXingPoint->Found Xing Point for %f", value);
    // The new point goes between the leg's two ends. If insertion fails, the search stops here and
    // does not try another leg.
    if (InsertWayPoint(&record, slot + 1) < 0) return -1;
    InheritPreviousSlot(slot + 1);
    return slot;
  }
  log_.Printf("CRouteManager::ComputeXingPoint->No Xingpoint exists for %f in current flight plan", value);
  return -1;
}

namespace {
// First slot i whose leg to i + 1 has the value strictly between its ends.
template <typename Get>
int FindLegCrossing(int count, Get get, double value, bool latitude) {
  if (count < 3) return -1;
  // Starts at slot 0 and does not look at waypoint types, unlike LegCrossesValue, so each pair is
  // judged by its stored coordinates alone.
  for (int i = 0; i + 1 < count; ++i) {
    const CWayPoint* a = get(i);
    const CWayPoint* b = get(i + 1);
    if (a == nullptr || b == nullptr) continue;
    const double u = latitude ? a->GetLatitude() : a->GetLongitude();
    const double v = latitude ? b->GetLatitude() : b->GetLongitude();
    if ((value > u && value < v) || (value > v && value < u)) return i;
  }
  return -1;
}
}  // namespace

// Returns the slot where the crossing leg starts, or -1. It searches without changing the plan, in
// contrast to ComputeXingPoint.
int CRouteManager::FindLegCrossingLatitude(double value) {
  return FindLegCrossing(GetWayPointIndex(), [this](int i) { return GetWayPoint(i); }, value, true);
}

int CRouteManager::FindLegCrossingLongitude(double value) {
  return FindLegCrossing(GetWayPointIndex(), [this](int i) { return GetWayPoint(i); }, value, false);
}

bool CRouteManager::HasRtaAtSlot(int slot) {
  const CWayPoint* w = IsValidPlanSlot(slot) ? GetWayPoint(slot) : nullptr;
  return w != nullptr && w->HasRta();
}

// ---- Lateral offset -----------------------------------------------------------

void CRouteManager::ApplyOffsets(double offset) {
  // Sets or clears the offset from slot 1 onward. A size below 0.9 clears, above 0.9 sets, and
  // exactly 0.9 does neither.
  const int count = GetWayPointIndex();
  const double size = std::fabs(offset);
  for (int slot = 1; slot < count; ++slot) {
    CWayPoint* w = GetWayPoint(slot);
    if (w == nullptr) continue;
    // Clearing comes before the type tests, so waypoints that are passed over when setting, such
    // as SID ones, still lose their offset, and so does the waypoint that ends the loop.
    if (size < kOffsetClear) {
      log_.Printf("CRouteManager::ApplyOffsets->Clr Offset for %s", w->GetName());
      SetUserMessage("Clearing Offset");
      w->ClearOffset();
    }
    const int32_t type = w->GetType();
    // From the first of these types on, the plan keeps to its track, so the loop ends. The types
    // in the next test are merely skipped, and waypoints after them can still get an offset.
    if (type == HOLD_WAYPOINT || type == STAR_WAYPOINT || type == END_WAYPOINT || type == END_OF_ROUTE_WAYPOINT ||
        type == END_RWY_WAYPOINT || type == ILS_INCPT_WAYPOINT || type == HOLD_FIX_WAYPOINT)
      break;
    if (type == SID_WAYPOINT || type == FIRST_WAYPOINT || type == DISC_WAYPOINT || type == TEMP_SID_WAYPOINT ||
        type == TEMP_STAR_WAYPOINT || type == ALTN_ROUTE_WAYPOINT || type == V2_WAYPOINT)
      continue;
    // ComputeOffsetPosition leaves its result in computed_, which must be read before another
    // position method overwrites it.
    if (size > kOffsetClear && ComputeOffsetPosition(slot, offset)) {
      SetUserMessage("Inserting Offset");
      log_.Printf("CRouteManager::ApplyOffsets->Setting Offset of %f for %s", offset, w->GetName());
      w->SetOffsetPosition(GeoPosition{computed_.longitude, computed_.latitude, 0.0});
    }
  }
  // The loop above starts at slot 1, so the FROM waypoint is handled here.
  if (size > kOffsetFrom) {
    CWayPoint* from = GetWayPoint(0);
    if (from != nullptr) from->ClearOffset();
  }
}

bool CRouteManager::ComputeOffsetPosition(int slot, double offset) {
  computed_ = GeoPoint{};
  if (slot < 0 || slot >= GetWayPointIndex()) {
    log_.Printf("CRouteManager::ComputeGeogPosition->Slot information incorrect this = %d ", slot);
    return false;
  }
  CWayPoint* w = GetWayPoint(slot);
  if (w == nullptr) {
    log_.Printf("CRouteManager::ComputeGeogPosition->No Waypoint Data this slot = %d", slot);
    return false;
  }
  return ComputeOffset(w, offset);
}

bool CRouteManager::ComputeOffset(CWayPoint* wayPoint, double offset) {
  if (wayPoint == nullptr) {
    log_.WriteLine("CRouteManager::ComputeOffset->NULL Pointer passed in");
    return false;
  }
  // Measured from the waypoint's position on the track, so that a new offset
  // replaces an active one instead of adding to it.
  return ComputeOffsetFrom(wayPoint, offset, true);
}

// The sign of the offset chooses the side and its absolute value the distance. On course 030, an
// offset of 5000 is projected toward 300, and -5000 toward 120.
bool CRouteManager::ComputeOffsetFrom(CWayPoint* wayPoint, double offset, bool fromTrack) {
  computed_ = GeoPoint{};
  // Positive offsets lie to the left of the track.
  const double direction = WrapAngle360(wayPoint->GetCourse() + (offset >= 0.0 ? -90.0 : 90.0));
  // The same flag goes to both getters, so longitude and latitude come from one position and are
  // not mixed between track and offset.
  const GeoPosition base{wayPoint->GetEnteredLongitude(fromTrack), wayPoint->GetEnteredLatitude(fromTrack), 0.0};
  GeoPosition result;
  if (!ProjectPosition(base, direction, std::fabs(offset), result)) {
    log_.Printf("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", offset);
    return false;
  }
  computed_ = GeoPoint{result.longitude, result.latitude};
  return true;
}

// Brings a single waypoint into line with the offset already active. Its type decides whether it
// is left alone, moved back to the track, or given an offset position.
void CRouteManager::AdjustForOffset(CWayPoint* wayPoint) {
  if (data_ == nullptr || !data_->OffsetActive) return;
  if (wayPoint == nullptr) {
    log_.WriteLine("CRouteManager::AdjustForOffset->NULL Pointer passed in");
    return;
  }
  const double offset = data_->OffsetDistance;
  switch (wayPoint->GetType()) {
    case SID_WAYPOINT: case HOLD_WAYPOINT: case STAR_WAYPOINT: case FIRST_WAYPOINT: case DISC_WAYPOINT:
    case END_WAYPOINT: case END_OF_ROUTE_WAYPOINT: case END_RWY_WAYPOINT: case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT: case TOD_WAYPOINT: case TOC_WAYPOINT: case ILS_INCPT_WAYPOINT:
    case HOLD_FIX_WAYPOINT: case ALTN_ROUTE_WAYPOINT: case SPEED_LIMIT_WAYPOINT: case V2_WAYPOINT:
      return;
    // The negated offset undoes the sideways shift: with 5000 to the left active, the point moves
    // 5000 to the right, and the result becomes its entered position.
    case STEP_CLIMB_WAYPOINT: case STEP_DESCENT_WAYPOINT: case DECCEL_WAYPOINT: case XING_WAYPOINT:
    case ETP_WAYPOINT: case COMPUTED_WAYPOINT:
      // Computed on the offset track: keep the position on the track beside it.
      if (ComputeOffsetFrom(wayPoint, -offset, false))
        wayPoint->SetEnteredPosition(GeoPosition{computed_.longitude, computed_.latitude, 0.0});
      return;
    default:
      // Other waypoints keep their entered position and get the offset one in addition.
      if (ComputeOffset(wayPoint, offset))
        wayPoint->SetOffsetPosition(GeoPosition{computed_.longitude, computed_.latitude, 0.0});
      return;
  }
}

// Moves nothing itself; while an offset is active it marks the waypoint for recomputation.
void CRouteManager::AdjustForOffset(const waypoint* /*record*/, CWayPoint* wayPoint) {
  if (data_ == nullptr || !data_->OffsetActive) return;
  if (wayPoint == nullptr) {
    log_.WriteLine("CRouteManager::AdjustForOffset->NULL Pointer passed in");
    return;
  }
  wayPoint->SetRecompute(true);
}

void CRouteManager::SetToWaypointCruiseAltitude() {
  if (data_ == nullptr || FmgsPhase() != FMS_POF_CRUISE || to_ == nullptr) return;
  to_->SetTgtAlt(data_->CRZ_ALT);
}

// Works in two passes. Deleting shifts the slots behind a waypoint, so the unique ids are
// collected first and the deletions follow by id. One call handles at most 28 discontinuities.
void CRouteManager::DeleteDiscontinuitiesFrom(int slot) {
  const int32_t id = GetWayPointUniqueId(slot);
  std::array<int32_t, kMaxCollectedDiscontinuities> ids{};
  int collected = 0;
  bool reached = false;
  const int count = GetWayPointIndex();
  for (int i = 0; i < count && collected < kMaxCollectedDiscontinuities; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w == nullptr) continue;
    // From this waypoint on, discontinuities are collected, including the starting one if it is a
    // discontinuity itself.
    if (static_cast<int32_t>(w->GetUniqueId()) == id) reached = true;
    if (reached && w->GetType() == DISC_WAYPOINT) ids[static_cast<size_t>(collected++)] = w->GetUniqueId();
  }
  for (int k = 0; k < collected; ++k) {
    // Looked up again because an earlier deletion in this loop may have changed the plan.
    const CWayPoint* w = AcquireWayPoint(ids[static_cast<size_t>(k)]);
    if (w != nullptr && w->GetType() == DISC_WAYPOINT) DeleteThisWayPoint(ids[static_cast<size_t>(k)]);
  }
}
