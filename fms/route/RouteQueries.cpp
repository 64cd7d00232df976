// Queries of the flight plan by slot, unique id, name and type; the start and
// end waypoints; distances; the lateral-steering questions; the F-PLN top
// slot. Each query has its own "none" value; only the look-ups by slot and by
// unique id log.
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

constexpr double kMinCourseLeg = 1.0;  // m between FROM and TO for a course of their own

bool IsDestinationType(int32_t type) { return type == END_WAYPOINT || type == END_RWY_WAYPOINT; }

// The range test comes before the cast: without it an id of 65537 would be cut to 1 and match
// waypoint 1, and the "none" value -1 would become 65535. A null waypoint matches nothing, so
// callers may pass an empty slot.
bool MatchesId(const CWayPoint* w, int32_t id) {
  return w != nullptr && id >= 0 && id <= 0xFFFF && w->GetUniqueId() == static_cast<uint16_t>(id);
}

}  // namespace

// Besides the slot checks this look-up also hides the whole plan once the phase is FMS_POF_DONE.
// Scans built on it then find nothing, while the methods that read slots_ directly still see the
// waypoints. Choose between the two with that in mind.
CWayPoint* CRouteManager::GetWayPoint(int slot) {
  // An empty plan is a normal state, so it returns before any of the log lines below.
  if (GetWayPointIndex() == 0) return nullptr;
  if (FmgsPhase() == FMS_POF_DONE) return nullptr;  // the plan is hidden after the flight
  if (slot < 0) {
    log_.PrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d", slot);
    return nullptr;
  }
  // Capacity is tested before the plan length, so a slot beyond the array is reported as such and
  // not as one merely past the end of the plan.
  if (slot >= kSlots) {
    log_.PrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d where max waypoints is %d", slot, kSlots);
    return nullptr;
  }
  if (slot >= GetWayPointIndex()) {
    log_.PrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d where WayPointIndex is %d", slot,
                    wayPointIndex_);
    return nullptr;
  }
  return slots_[static_cast<size_t>(slot)];
}

// The quiet range test for direct reads of slots_: no log and no look at the flight phase. A slot
// that passes may still hold null, so callers test the pointer as well.
bool CRouteManager::IsValidPlanSlot(int slot) const {
  return slot >= 0 && slot < kSlots && slot < GetWayPointIndex();
}

// False covers a null target, a slot outside the plan, an empty slot and a waypoint that does not
// deliver its record.
bool CRouteManager::GetWayPointData(int slot, waypoint* out) {
  if (out == nullptr || !IsValidPlanSlot(slot)) return false;
  const CWayPoint* w = slots_[static_cast<size_t>(slot)];
  return w != nullptr && w->GetWayPointData(out);
}

// The -1 for "none" can be handed on to the look-ups by unique id, since MatchesId refuses
// negative ids.
int32_t CRouteManager::GetWayPointUniqueId(int slot) {
  if (!IsValidPlanSlot(slot)) return -1;
  const CWayPoint* w = slots_[static_cast<size_t>(slot)];
  return w != nullptr ? w->GetUniqueId() : -1;
}

// Goes through a full copy of the waypoint record, so whatever makes GetWayPointData fail gives -1
// here.
int32_t CRouteManager::GetDataBaseIndex(int slot) {
  waypoint record{};
  return GetWayPointData(slot, &record) ? record.DataBaseIndex : -1;
}

// ---- By unique id -------------------------------------------------------------

CWayPoint* CRouteManager::AcquireWayPoint(int32_t id) {
  const int count = GetWayPointIndex();
  // The first match from the front wins. The slots are read directly, so this works after the
  // flight too.
  for (int i = 0; i < count; ++i) {
    CWayPoint* w = slots_[static_cast<size_t>(i)];
    if (MatchesId(w, id)) return w;
  }
  // The same missing id asked for again and again is logged once. Another missing id takes its
  // place in lastMissingId_, so asking for 5, 6 and 5 in turn logs three times; a successful
  // look-up does not reset it.
  if (id != lastMissingId_) {
    lastMissingId_ = id;
    log_.Printf("CRouteManager::AcquireWayPoint->No such waypoint with Unique Id %d", id);
  }
  return nullptr;
}

// Copies the waypoint into the caller's object, so later changes to the plan's own slot pointers
// do not affect which object the caller holds. A null target or negative id fails without a log
// line; an unknown id is logged at every call, unlike in the pointer version.
bool CRouteManager::AcquireWayPoint(CWayPoint* out, int32_t id) {
  if (out == nullptr || id < 0) return false;
  const int slot = GetWayPointSlot(id);
  CWayPoint* w = IsValidPlanSlot(slot) ? slots_[static_cast<size_t>(slot)] : nullptr;
  // GetWayPointSlot answers 0 for an unknown id, so the id in that slot has to be compared again.
  // Without this test a missing id would deliver the waypoint in slot 0.
  if (!MatchesId(w, id)) {
    log_.Printf("CRouteManager::AcquireWayPoint()->No such waypoint with Unique Id %d", id);
    return false;
  }
  *out = *w;
  return true;
}

// As the version above, but it fills the plain record. It can still return false after the id is
// found, when the waypoint does not deliver its data.
bool CRouteManager::AcquireWayPoint(waypoint* out, int32_t id) {
  if (out == nullptr || id < 0) return false;
  const int slot = GetWayPointSlot(id);
  if (!MatchesId(IsValidPlanSlot(slot) ? slots_[static_cast<size_t>(slot)] : nullptr, id)) {
    log_.Printf("CRouteManager::AcquireWayPoint(struct waypoint)->No such waypoint with Unique Id %d", id);
    return false;
  }
  return GetWayPointData(slot, out);
}

// The result 0 means either slot 0 or "not found". A caller that must tell them apart compares the
// id held in the returned slot, as the two copying look-ups do.
int CRouteManager::GetWayPointSlot(int32_t id) {
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    if (MatchesId(slots_[static_cast<size_t>(i)], id)) return i;
  }
  return 0;
}

// An unknown id gives 0.0, which looks like a real altitude of zero; the look-up logs the miss.
double CRouteManager::GetEstimatedAltitude(int32_t id) {
  const CWayPoint* w = AcquireWayPoint(id);
  return w != nullptr ? w->GetEstAlt() : 0.0;
}

// The cast drops any fraction instead of rounding, so 12.9 becomes 12. An unknown id reads as no
// wind.
int32_t CRouteManager::GetWindSpeedOfWayPoint(int32_t id) {
  const CWayPoint* w = AcquireWayPoint(id);
  return w != nullptr ? static_cast<int32_t>(w->GetWindSpeed()) : 0;
}

int32_t CRouteManager::GetWindDirectionOfWayPoint(int32_t id) {
  const CWayPoint* w = AcquireWayPoint(id);
  return w != nullptr ? static_cast<int32_t>(w->GetWindDirection()) : 0;
}

// When the same database item stands in the plan more than once, the id of the one nearest the
// front is returned.
int32_t CRouteManager::GetUniqueIdByDataBaseIndex(int32_t index) {
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    const CWayPoint* w = slots_[static_cast<size_t>(i)];
    if (w != nullptr && w->GetIndex() == index) return w->GetUniqueId();
  }
  return -1;
}

// ---- By name --------------------------------------------------------------------

int CRouteManager::GetWayPointSlotByName(const char* name) {
  if (name == nullptr) return -1;
  const int count = GetWayPointIndex();
  // Names need not be unique in a plan: the lowest slot wins. EqualIgnoringBlanks takes care of
  // padded names.
  for (int i = 0; i < count; ++i) {
    CWayPoint* w = slots_[static_cast<size_t>(i)];
    if (w != nullptr && EqualIgnoringBlanks(name, w->GetName())) return i;
  }
  return -1;
}

int32_t CRouteManager::GetWayPointIdByName(const char* name) {
  const int slot = GetWayPointSlotByName(name);
  return slot < 0 ? -1 : GetWayPointUniqueId(slot);
}

// Name and phase must fit on the same waypoint. The scan therefore goes on past a waypoint of that
// name in another phase, where GetWayPointSlotByName would have stopped.
bool CRouteManager::IsCruiseWayPoint(const char* name) {
  if (name == nullptr) return false;
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    CWayPoint* w = slots_[static_cast<size_t>(i)];
    if (w != nullptr && EqualIgnoringBlanks(name, w->GetName()) && w->GetPhase() == POF_CRUISE) return true;
  }
  return false;
}

// ---- Scans by type -----------------------------------------------------------------

int CRouteManager::GetDestinationWaypointPlace() {
  const int count = GetWayPointIndex();
  // Runs from the front, so of several destination-type waypoints the nearest is taken; the two
  // searches below run from the back and take the last.
  for (int i = 0; i < count; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && IsDestinationType(w->GetType())) {
      if (data_ != nullptr && data_->RouteDebug != 0)
        log_.Printf(">>CRouteManager::GetDestinationWaypointPlace EndRunway is at slot %d of %d", i, count);
      return i;
    }
  }
  if (data_ != nullptr && data_->RouteDebug != 0)
    log_.WriteLine(">>CRouteManager::GetDestinationWaypointPlace Did not find End Runway");
  // Slot 0 is examined too, so 0 is returned both for a destination there and for none at all.
  return 0;
}

// Slot 0 is left out of the scan, so here 0 can stand for "none" without doubt.
int CRouteManager::FindDestinationSlot() {
  for (int i = GetWayPointIndex() - 1; i > 0; --i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && IsDestinationType(w->GetType())) return i;
  }
  return 0;
}

// The same backward search as FindDestinationSlot, but "none" is -1. Callers of the two must not
// mix up the tests.
int CRouteManager::GetDestinationSlot() {
  for (int i = GetWayPointIndex() - 1; i >= 1; --i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && IsDestinationType(w->GetType())) return i;
  }
  return -1;
}

// Returns the first waypoint of either type; a search for a single type passes it twice. slotOut
// is optional and keeps its old value when nothing is found.
CWayPoint* CRouteManager::ScanForward(int32_t typeA, int32_t typeB, int* slotOut) {
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && (w->GetType() == typeA || w->GetType() == typeB)) {
      if (slotOut != nullptr) *slotOut = i;
      return w;
    }
  }
  return nullptr;
}

// The order of the two types gives no preference: whichever waypoint stands nearer the front is
// returned.
CWayPoint* CRouteManager::GetDestinationWayPoint() { return ScanForward(END_RWY_WAYPOINT, END_WAYPOINT, nullptr); }

CWayPoint* CRouteManager::GetIlsInterceptWayPoint() {
  return ScanForward(ILS_INCPT_WAYPOINT, ILS_INCPT_WAYPOINT, nullptr);
}

CWayPoint* CRouteManager::FindWayPointOfType(int32_t type) { return ScanForward(type, type, nullptr); }

int32_t CRouteManager::GetFirstIdOfType(int32_t type) {
  const CWayPoint* w = ScanForward(type, type, nullptr);
  return w != nullptr ? w->GetUniqueId() : -1;
}

namespace {
// Highest slot in 1..count-1 whose type is one of the two; none when 0 is returned.
template <typename Get>
int LastSlotOfType(int count, Get get, int32_t typeA, int32_t typeB) {
  // Slot 0 is not examined, which keeps 0 free as the "none" value. With a count of 0 or 1 the
  // loop does not run at all.
  for (int i = count - 1; i >= 1; --i) {
    const CWayPoint* w = get(i);
    if (w != nullptr && (w->GetType() == typeA || w->GetType() == typeB)) return i;
  }
  return 0;
}
}  // namespace

// With more than one top of climb in the plan the last one counts; 0 means there is none.
int CRouteManager::GetTopOfClimbSlot() {
  return LastSlotOfType(GetWayPointIndex(), [this](int i) { return GetWayPoint(i); }, TOC_WAYPOINT, TOC_WAYPOINT);
}

int CRouteManager::GetTopOfDescentSlot() {
  return LastSlotOfType(GetWayPointIndex(), [this](int i) { return GetWayPoint(i); }, TOD_WAYPOINT, TOD_WAYPOINT);
}

// Takes the first top of descent from slot 0 on, whereas GetTopOfDescentSlot takes the last one
// from slot 1 on. They agree as long as the plan has one such waypoint beyond slot 0.
bool CRouteManager::GetTopOfDescentData(waypoint* out) {
  const CWayPoint* w = ScanForward(TOD_WAYPOINT, TOD_WAYPOINT, nullptr);
  return w != nullptr && out != nullptr && w->GetWayPointData(out);
}

// Counts STAR_WAYPOINT alone; GetLastStarSlot accepts temporary STAR waypoints as well. Both use 0
// for "none".
int CRouteManager::GetFirstStarSlot() {
  const int count = GetWayPointIndex();
  for (int i = 1; i < count; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && w->GetType() == STAR_WAYPOINT) return i;
  }
  return 0;
}

int CRouteManager::GetLastStarSlot() {
  return LastSlotOfType(GetWayPointIndex(), [this](int i) { return GetWayPoint(i); }, STAR_WAYPOINT,
                        TEMP_STAR_WAYPOINT);
}

// Slot 0 is skipped here as well, yet "none" is -1 and not 0.
int CRouteManager::GetEndOfRouteSlot() {
  const int count = GetWayPointIndex();
  for (int i = 1; i < count; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && w->GetType() == END_OF_ROUTE_WAYPOINT) return i;
  }
  return -1;
}

bool CRouteManager::IsDiscontinuityInPlan() { return ScanForward(DISC_WAYPOINT, DISC_WAYPOINT, nullptr) != nullptr; }

int CRouteManager::CountStandardWaypoints() {
  int n = 0;
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && w->GetType() == STANDARD_WAYPOINT) ++n;
  }
  return n;
}

bool CRouteManager::IsToWaypointTod() { return to_ != nullptr && to_->GetType() == TOD_WAYPOINT; }

// Step climb and step descent waypoints are not among these four types and count as ordinary ones
// here.
bool CRouteManager::IsPseudoWaypoint(const CWayPoint* w) const {
  if (w == nullptr) return false;
  const int32_t t = w->GetType();
  return t == TOD_WAYPOINT || t == TOC_WAYPOINT || t == DES_DECCEL_WAYPOINT || t == CLB_ACCELL_WAYPOINT;
}

// The answer is stored in temporaryWaypoints_ and not returned. It is written on each call, so the
// flag drops again once the last temporary waypoint has gone or been turned into a standard one.
void CRouteManager::CheckForTemporaryWaypoints() {
  bool found = false;
  const int count = GetWayPointIndex();
  for (int i = 0; i < count && !found; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w == nullptr) continue;
    const int32_t t = w->GetType();
    found = t == TEMPORAY_WAYPOINT || t == TEMP_SID_WAYPOINT || t == TEMP_STAR_WAYPOINT ||
            t == TEMP_HOLD_WAYPOINT || t == TEMP_DECCEL_WAYPOINT;
  }
  temporaryWaypoints_ = found;
}

// ---- Start and end waypoints -----------------------------------------------------

bool CRouteManager::GetEndWayPoint(waypoint* out) { return out != nullptr && end_.GetWayPointData(out); }

// The text lives in nameBuffer_, which GetEndWayPointName and GetCmsEndWayPointName also write.
// Copy it before calling any of them, or the earlier name is overwritten. A start waypoint without
// data gives an empty text.
const char* CRouteManager::GetStartWayPointName() {
  SafeStrCopy(nameBuffer_.data(), start_.IsDataSet() ? start_.GetName() : "", static_cast<int>(nameBuffer_.size()));
  return nameBuffer_.data();
}

const char* CRouteManager::GetEndWayPointName() {
  SafeStrCopy(nameBuffer_.data(), end_.IsDataSet() ? end_.GetName() : "", static_cast<int>(nameBuffer_.size()));
  return nameBuffer_.data();
}

// An unset waypoint gives -1, so its leftover index is not mistaken for a database entry.
int32_t CRouteManager::GetStartDataBaseIndex() const { return start_.IsDataSet() ? start_.GetIndex() : -1; }

int32_t CRouteManager::GetEndDataBaseIndex() const { return end_.IsDataSet() ? end_.GetIndex() : -1; }

bool CRouteManager::GetDataBaseItem(int32_t index, NavAidRecord* out) { return wayPoints_.GetWayPoint(index, out); }

// ---- Constant-Mach segment ---------------------------------------------------------

const char* CRouteManager::GetCmsStartWayPointName() {
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    CWayPoint* w = GetWayPoint(i);
    // The first waypoint with a target Mach begins the segment. Its own name is returned, not a
    // copy in nameBuffer_, and the result is null without a segment, so callers must test it.
    if (w != nullptr && w->IsTgtMach()) return w->GetName();
  }
  return nullptr;
}

const char* CRouteManager::GetCmsEndWayPointName() {
  // Cleared first, so a plan without a constant-Mach segment gives an empty text and not the name
  // left by an earlier call.
  nameBuffer_[0] = '\0';
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    CWayPoint* w = GetWayPoint(i);
    // There is no break: each later Mach waypoint overwrites the one before, so the last one
    // remains. The copy is limited to 10 characters of space.
    if (w != nullptr && w->IsTgtMach()) SafeStrCopy(nameBuffer_.data(), w->GetName(), 10);
  }
  return nameBuffer_.data();
}

// ---- Distances ---------------------------------------------------------------------

double CRouteManager::GetDistanceToDestination() {
  // A discontinuity counts the direct distance over its gap (the leg into
  // it carries it); -1 only without a destination.
  if (!routeUpdateIdle_) distanceToDestination_ = GetDistanceToSlot(GetDestinationSlot());
  // While routeUpdateIdle_ is set, between two leg passes, this is the value of the last tick that
  // computed it.
  return distanceToDestination_;
}

double CRouteManager::GetDistanceToTopOfDescent() { return ComputeDistanceToSlot(GetTopOfDescentSlot(), false); }

// Measures the straight part between two turns: from the end of the turn at b to the start of the
// turn at a, so b is the earlier waypoint. The turn points come as longitude, then latitude. A
// missing waypoint gives -1.
double CRouteManager::GetTurnToTurnDistance(CWayPoint* a, CWayPoint* b) {
  if (a == nullptr || b == nullptr) return -1.0;
  double start[2];
  double end[2];
  a->GetTurnStart(start);
  b->GetTurnEnd(end);
  return GetDistance(GeoPosition{end[0], end[1], 0.0}, GeoPosition{start[0], start[1], 0.0});
}

// ---- Lateral steering ----------------------------------------------------------------

bool CRouteManager::IsNavValid() {
  // Steering needs a leg, hence at least two waypoints, and a TO that is a place to fly to:
  // neither a gap nor the plain end waypoint.
  return to_ != nullptr && GetWayPointIndex() > 1 && to_->GetType() != DISC_WAYPOINT &&
         to_->GetType() != END_WAYPOINT;
}

double CRouteManager::GetDesiredTrack() {
  if (from_ == nullptr) return 0.0;
  // When just one of the two waypoints is on the offset, the line between them is not the track to
  // fly, so the bearing from the aircraft to TO is used. That bearing is refreshed by
  // GetAngleToToWaypoint and is as old as its last call.
  if (to_ != nullptr && from_->IsOffset() != to_->IsOffset()) return bearingToTo_;
  // The course of the leg as FROM and TO stand now: a DIR TO moves the FROM
  // waypoint to the present position, and the leg pass stores the new
  // course only when it next reaches the TO slot. Into a gap, and for FROM
  // and TO in one place, the stored course holds.
  if (to_ != nullptr && !IsMarker(from_) && !IsMarker(to_)) {
    const GeoPosition from{from_->GetLongitude(), from_->GetLatitude(), 0.0};
    const GeoPosition to{to_->GetLongitude(), to_->GetLatitude(), 0.0};
    // Two points closer than a metre give no usable direction, so such a leg falls through to the
    // stored course.
    if (GetDistance(from, to) >= kMinCourseLeg) return LegStartCourse(from, to) * units::kDegreesPerRadian;
  }
  return from_->GetCourse();
}

// More than a query: it also stores the bearing in degrees that GetDesiredTrack uses for an offset
// change. Without a TO waypoint the stored bearing is left as it was.
double CRouteManager::GetAngleToToWaypoint(double course) {
  if (to_ == nullptr || GetWayPointIndex() == 0) return 0.0;
  bearingToTo_ = GetCourseFromAircraft(GeoPosition{to_->GetLongitude(), to_->GetLatitude(), 0.0}) *
                 units::kDegreesPerRadian;
  return FoldAngleDifference90(course, bearingToTo_);
}

// Either pointer may be null when just one coordinate is wanted. On false both outputs stay
// untouched.
bool CRouteManager::GetToPosition(double* latitude, double* longitude) {
  if (GetWayPointIndex() == 0 || to_ == nullptr || to_->IsEndOrDiscontinuity()) return false;
  if (latitude != nullptr) *latitude = to_->GetLatitude();
  if (longitude != nullptr) *longitude = to_->GetLongitude();
  return true;
}

double CRouteManager::GetDistanceFromAircraft(const GeoPosition& position) const {
  if (data_ == nullptr) return 0.0;
  return GetDistance(GeoPosition{data_->Input.Longitude, data_->Input.Latitude, 0.0}, position);
}

// The result is in radians, as the conversion in GetAngleToToWaypoint shows. Positions are built
// longitude first.
double CRouteManager::GetCourseFromAircraft(const GeoPosition& position) const {
  if (data_ == nullptr) return 0.0;
  return CourseBetween(GeoPosition{data_->Input.Longitude, data_->Input.Latitude, 0.0}, position);
}

// ---- F-PLN top slot ---------------------------------------------------------------------

void CRouteManager::SetPlanCentreSlot(int slot, int side) {
  if (side < 0 || side >= kFmsSides) return;
  // Limited before narrowing to 16 bits: 40000 becomes 32767, where a plain cast would wrap to
  // -25536. Whether the slot lies in the plan is checked when it is read.
  fplnTopSlot_[static_cast<size_t>(side)] = static_cast<int16_t>(slot < -32768 ? -32768 : slot > 32767 ? 32767 : slot);
}

int32_t CRouteManager::GetPlanCentreWayPointId(int side) {
  if (side < 0 || side >= kFmsSides) return 0;
  // A reference, because the step over a gap below is stored as the new top slot and not just used
  // for this answer.
  int16_t& top = fplnTopSlot_[static_cast<size_t>(side)];
  const int count = GetWayPointIndex();
  if (top < 0 || top >= count) return 0;
  const CWayPoint* w = slots_[static_cast<size_t>(top)];
  if (w == nullptr) return 0;
  // A discontinuity cannot be the centre, so the top moves on by one. In a plan of 12, a gap in
  // slot 4 moves it to 5. A gap in slot 11 would lead to 12, is limited to 11, and gives its own
  // id.
  if (w->GetType() == DISC_WAYPOINT) {
    const int next = top + 1;
    top = static_cast<int16_t>(next < 0 ? 0 : next > count - 1 ? count - 1 : next);
    const CWayPoint* n = slots_[static_cast<size_t>(top)];
    return n != nullptr ? n->GetUniqueId() : -1;
  }
  return w->GetUniqueId();
}
