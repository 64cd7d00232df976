// Holds over a fix of the plan: the temporary deceleration point and HOLD
// waypoint the HOLD page asks for, the steering data set up when the aircraft
// enters the hold (turn side, courses, turn points, wind, entry pattern and
// its points), the exit request and the read-outs of the hold block.
#include <cmath>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {
constexpr double kHighHoldAltitude = 4267.2;  // 14000 ft: longer legs above it
// Shortest distance, in metres, at which the deceleration point is asked for before the fix.
constexpr double kMinDecelDistance = 3000.0;
constexpr double kEntryRadiusMin = 2000.0;
constexpr double kEntryRadiusMax = 4500.0;

// Gives the leg time in seconds for an altitude in metres. Exactly 14000 ft still gets 60 s.
double HoldLegTimeForAltitude(double altitude) { return altitude > kHighHoldAltitude ? 90.0 : 60.0; }

// The cleared buffer and the copy of one character less than its size keep the name terminated,
// even when it is cut. A null name leaves the field cleared.
void SetRecordName(waypoint& record, const char* name) {
  std::memset(record.Name, 0, sizeof(record.Name));
  std::strncpy(record.Name, name != nullptr ? name : "", sizeof(record.Name) - 1);
}

// Fills what the deceleration point and the HOLD waypoint have in common. The place in the plan is
// not part of it; that is given to InsertWayPoint.
waypoint HoldInsertionRecord(const char* name, int32_t type, double latitude, double longitude, double speed,
                             double altitude) {
  waypoint record{};
  SetRecordName(record, name);
  std::strncpy(record.Airway, " ", sizeof(record.Airway) - 1);
  record.Slot = static_cast<uint16_t>(-1);
  record.AltConstraint = NO_CSTR;
  record.Type = type;
  record.Phase = POF_UNKNOWN;
  record.Latitude = latitude;
  record.Longitude = longitude;
  record.TgtVtas = speed;
  record.TgtAlt = altitude;
  record.DataBaseIndex = CRouteManager::kPseudoIndex;
  return record;
}

// Narrows to float, the type of the entry point fields. Further projections should start from the
// GeoPosition, which keeps full precision.
HoldEntryPoint EntryPointOf(const GeoPosition& p) {
  return HoldEntryPoint{static_cast<float>(p.longitude), static_cast<float>(p.latitude)};
}

// Indexed directly by hold_leg_state, so the order must follow the enum from DN_LEG at 0 to
// DN_WIND at 10.
const char* const kLegStateNames[] = {"DN_LEG",    "TO_UP_LEG", "UP_LEG",      "TO_DN_LEG", "EXIT_NOW", "EXIT_NEXT",
                                      "TEAR DROP", "PARALELLE", "NOT IN HOLD", "UP WIND",   "DN WIND"};
// What both entry patterns start from: the entry turn radius, the side of
// the turns (+1 to the left) and the hold fix.
struct EntryFrame {
  double radius;
  double side;
  GeoPosition fix;
};

// Keeps the turn radius between 2000 and 4500 m: 1500 becomes 2000 and 5200 becomes 4500. Callers
// unpack the result by position, so the order of the three fields matters.
EntryFrame EntryFrameOf(const CWayPoint& hold, const HoldSteeringData& s) {
  return {Limit(kEntryRadiusMin, hold.GetHoldTurnRadius(), kEntryRadiusMax), s.TurnLeft != 0 ? 1.0 : -1.0,
          GeoPosition{hold.GetLongitude(), hold.GetLatitude(), 0.0}};
}

}  // namespace

// ---- Insertion ---------------------------------------------------------------------

void CRouteManager::InsertHoldWayPoint(int32_t fixId) {
  CWayPoint* fix = AcquireWayPoint(fixId);
  if (fix == nullptr) {
    log_.Printf("CRouteManager::InsertHoldWayPoint->No such waypoint with Unique Id %d ", fixId);
    return;
  }
  fix->SetTurnCentre(GeoPosition{-99.0, -99.0, 0.0});
  const double holdSpeed = GetDefaultHoldSpeed();
  // On success the deceleration point is in computed_, and the record below reads it before
  // another position method can replace it. If no point is found, nothing has been inserted yet.
  if (!FindDeccelPoint(fix->GetTgtVtasOrDefault(), holdSpeed, fixId)) return;

  waypoint decel = HoldInsertionRecord(fix->GetName(), TEMP_DECCEL_WAYPOINT, computed_.latitude, computed_.longitude,
                                       holdSpeed, fix->GetTgtAlt());
  // The slot numbers stored in the waypoints follow only at the next update,
  // so the fix's slot is taken once: deceleration point, HOLD, then the fix.
  const int slot = GetWayPointSlot(fixId);
  if (InsertWayPoint(&decel, slot) < 0) return;
  if (CWayPoint* d = GetWayPoint(slot)) {
    d->SetTgtVtas(holdSpeed);
    d->ClearTurnStart();
  }

  waypoint holdRecord = HoldInsertionRecord("HOLD", TEMP_HOLD_WAYPOINT, fix->GetLatitude(), fix->GetLongitude(),
                                            holdSpeed, fix->GetTgtAlt());
  if (InsertWayPoint(&holdRecord, slot + 1) < 0) return;
  CWayPoint* hold = GetWayPoint(slot + 1);
  if (hold == nullptr) return;
  // The default pattern: inbound along the fix's own course, at the default hold speed, with the
  // leg time chosen by the fix's target altitude. A target of 5000 m gives 90 s.
  hold_record pattern{};
  pattern.InboundCourse = fix->GetCourse();
  pattern.LegTime = HoldLegTimeForAltitude(fix->GetTgtAlt());
  pattern.Speed = holdSpeed;
  pattern.Latitude = fix->GetLatitude();
  pattern.Longitude = fix->GetLongitude();
  SafeStrCopy(pattern.Name, fix->GetName(), static_cast<int>(sizeof(pattern.Name)));
  hold->SetHoldPattern(pattern);
  hold->SetTgtVtas(holdSpeed);

  // The link is made by unique id, since slots move when waypoints are inserted or deleted.
  fix->SetAssociatedHoldId(hold->GetUniqueId());
  log_.Printf("CRouteManager::InsertHoldWayPoint->Associated Hold Id is %d ", hold->GetUniqueId());
  log_.Printf("WaypointIndex now at %d", GetWayPointIndex());
}

// Places the point where slowing down for the hold should begin and leaves it in computed_. It
// returns false when the leg into the fix is too short for the distance, and InsertHoldWayPoint
// then stops before inserting anything.
bool CRouteManager::FindDeccelPoint(double fixSpeed, double holdSpeed, int32_t fixId) {
  const int slot = GetWayPointSlot(fixId);
  if (AcquireWayPoint(fixId) == nullptr || slot < 0) {
    log_.Printf("CRouteManager::FindDeccelPoint->No such waypoint with Unique Id %d ", fixId);
    return false;
  }
  // With less than 1 m/s to lose, the formula below would give next to no distance, so the minimum
  // is used.
  if (fixSpeed - 1.0 < holdSpeed) return ComputeGeogPositionOld(slot, kMinDecelDistance);
  // Metres flown while losing one knot per second.
  const double distance = (fixSpeed - holdSpeed) / units::kMetresPerSecondPerKnot * fixSpeed;
  // Held to 0.8 of the distance between the two waypoints before the fix;
  // a fix with fewer than two waypoints before it has no such bound.
  const CWayPoint* a = slot >= 2 ? GetWayPoint(slot - 2) : nullptr;
  const CWayPoint* b = slot >= 2 ? GetWayPoint(slot - 1) : nullptr;
  const double bound = (a != nullptr && b != nullptr)
                           ? 0.8 * GetDistance(GeoPosition{a->GetLongitude(), a->GetLatitude(), 0.0},
                                               GeoPosition{b->GetLongitude(), b->GetLatitude(), 0.0})
                           : distance;
  return ComputeGeogPosition(slot, Limit(kMinDecelDistance, distance, bound));
}

// The temporary types become the final ones first, because ClearOffsetsFromHold looks for
// HOLD_WAYPOINT and would not recognise a temporary hold.
void CRouteManager::InsertTemporaryHold() {
  InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, HOLD_WAYPOINT);
  InsertTemporaryWaypoints(TEMP_DECCEL_WAYPOINT, DECCEL_WAYPOINT);
  ClearOffsetsFromHold();
}

void CRouteManager::DeleteTemporaryHold() {
  DeleteEachWayPointOfType(TEMP_HOLD_WAYPOINT);
  DeleteEachWayPointOfType(TEMP_DECCEL_WAYPOINT);
}

// Once a hold or hold fix is met, the flag stays set, so that waypoint and those after it to the
// end of the plan lose their offset.
void CRouteManager::ClearOffsetsFromHold() {
  bool fromHold = false;
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    CWayPoint* w = GetWayPoint(i);
    if (w == nullptr) continue;
    fromHold = fromHold || w->GetType() == HOLD_WAYPOINT || w->GetType() == HOLD_FIX_WAYPOINT;
    if (fromHold) w->ClearOffset();
  }
}

// ---- Steering data --------------------------------------------------------------------

void CRouteManager::ComputeHoldWindComponents() {
  if (data_ == nullptr) return;
  // WindComponents measures the vector against the reference; the hold wants
  // the inbound course against the wind direction, so the two change places.
  VectorComponents wind;
  wind.magnitude = data_->Input.WindSpeed;
  wind.referenceDirection = data_->Input.WindDirection;
  wind.vectorDirection = data_->HoldSteering.InboundCourse;
  WindComponents(wind);
  hold_.alongWind = wind.along;
  hold_.minusAlongWind = -wind.along;
  // The cross wind is signed by the turn side, so that one sign has the same meaning for left and
  // right patterns. An across value of 5 is stored as 5 for left turns and as -5 for right turns.
  if (data_->HoldSteering.TurnLeft != 0) {
    hold_.crossWind = wind.across;
    hold_.minusCrossWind = -wind.across;
  } else {
    hold_.minusCrossWind = wind.across;
    hold_.crossWind = -wind.across;
  }
}

// Adds the size of the cross wind whichever side it comes from: 110 m/s with a cross wind of -8
// gives 118. The cross wind is the one left by the last ComputeHoldWindComponents call.
double CRouteManager::GetHoldTurnSpeed() const {
  const double tas = data_ != nullptr ? data_->Input.Vtas : 0.0;
  return tas + std::fabs(hold_.crossWind);
}

double CRouteManager::GetHoldLegTime() {
  const CWayPoint* to = GetWayPoint(1);
  return to != nullptr ? to->GetHoldLegTime() : -1.0;
}

// Copies the hold's geometry into the shared steering block. It needs a hold status other than
// zero and a readable waypoint record; on failure the turn side, courses and turn points stay as
// they were.
bool CRouteManager::InitialiseHoldPatern(CWayPoint* hold) {
  if (hold == nullptr) {
    log_.WriteLine("CRouteManager::InitialiseHoldPatern->NULL waypoint given");
    return false;
  }
  if (hold->GetHoldStatus() == 0 || data_ == nullptr) return false;
  const double speed = GetHoldTurnSpeed();
  log_.Printf("CRouteManager::InitialiseHoldPatern->For VTAS %f", speed * units::kKnotsPerMetrePerSecond);
  hold->SetHoldSpeed(speed);
  waypoint record{};
  if (!hold->GetWayPointData(&record)) {
    log_.WriteLine("CRouteManager::InitialiseHoldPatern->Unable to get Hold waypoint Info");
    return false;
  }
  HoldSteeringData& s = data_->HoldSteering;
  s.TurnLeft = hold->IsHoldTurnLeft() ? 1 : 0;
  const HoldGeometry& g = record.Block.Hold;
  const int a = s.TurnLeft != 0 ? 4 : 0;   // pair 2 or pair 0: the fix
  const int b = s.TurnLeft != 0 ? 10 : 6;  // pair 5 or pair 3: two radii abeam the inbound-leg start
  // Within a pair the second slot is read first: left turns take slots 5 and 4 for A and 11 and 10
  // for B, right turns 1 and 0, then 7 and 6.
  s.TurnPointA = FmsPoint{g.GetSlot(a + 1), g.GetSlot(a)};
  s.TurnPointB = FmsPoint{g.GetSlot(b + 1), g.GetSlot(b)};
  s.InboundCourse = g.GetSlot(12);
  // The reverse of the inbound course, brought back into range: 250 gives 70, while 90 gives -90
  // and then 270.
  s.OutboundCourse = s.InboundCourse - 180.0;
  if (s.OutboundCourse < 0.0) s.OutboundCourse += 360.0;
  // The leg time is read from the waypoint in slot 1 and not from the argument, so the hold passed
  // in should be the TO waypoint. The safety limit is three times as long, 180 s for a 60 s leg.
  hold_.legTime = GetHoldLegTime();
  hold_.safetyLimit = 3.0 * hold_.legTime;
  log_.WriteLine("CRouteManager::InitialiseHoldPatern->Initialised Hold Waypoint steering Data");
  return true;
}

bool CRouteManager::IsToWaypointHold() {
  const CWayPoint* to = GetWayPoint(1);
  return to != nullptr && to->GetType() == HOLD_WAYPOINT;
}

// Refreshes the steering block from the TO waypoint and writes the hold's progress back to it. A
// failed refresh is logged, but the status fields are still written.
void CRouteManager::UpdateHoldPatern() {
  CWayPoint* to = GetWayPoint(1);
  if (to == nullptr) {
    log_.WriteLine("CRouteManager::UpdateHoldPatern->NULL waypoint for TO_WAYPOINT");
    return;
  }
  if (to->GetType() != HOLD_WAYPOINT) {
    log_.WriteLine("CRouteManager::UpdateHoldPatern->This is not a hold waypoint");
    return;
  }
  if (!InitialiseHoldPatern(to)) log_.WriteLine("CRouteManager::UpdateHoldPatern->Unable to update Hold");
  if (data_ == nullptr) return;
  // Status 3 means an exit has been requested and 2 that the hold goes on.
  to->SetHoldStatus(data_->HoldSteering.ExitRequested != 0 ? 3 : 2);
  // The circuit count is -1 right after entry, so it is limited to the range 0 to 255 before being
  // stored.
  to->SetHoldLegState(LimitInt(0, data_->HoldSteering.Circuits, 255));
  to->SetHoldDisplayFlag(hold_.entryPattern);
  // Comes after the refresh because the wind is resolved against the inbound course and turn side
  // that the refresh has just set.
  ComputeHoldWindComponents();
}

// The order matters: the courses and turn side must be in the steering block before the wind is
// resolved and the entry chosen, and the leg state must be known before the entry points are
// built. The result tells whether the first initialisation worked; with shared data present, the
// remaining steps run either way.
bool CRouteManager::EnterHoldPatern(CWayPoint* hold) {
  const bool initialised = InitialiseHoldPatern(hold);
  if (data_ == nullptr) return initialised;
  HoldSteeringData& s = data_->HoldSteering;
  s.HoldCourse = s.InboundCourse;
  hold_.legTimer = hold_.previousTurnPointDistance = hold_.stateTimer = hold_.awayTimer = 0.0;
  ComputeHoldWindComponents();
  s.LegState = SelectHoldEntry(s.HoldCourse);
  hold_.previousLegState = DN_LEG;
  s.Circuits = -1;
  hold_.inboundLeg = true;
  hold_.entryTimer = 0.0;
  UpdateHoldPatern();
  // Old points are blanked before new ones are built, so an entry that breaks off early leaves A,
  // B or C marked as absent and the radius at -1.
  const HoldEntryPoint none{-190.0f, -99.0f};
  hold_.entryPoints.A = hold_.entryPoints.B = hold_.entryPoints.C = none;
  hold_.entryPoints.Radius = -1.0f;
  if (s.LegState == TEAR_DROP) {
    MakeTearDropPoints(hold);
  } else if (s.LegState == PARALELLE) {
    MakeParallelPoints(hold);
  } else if (s.LegState == DN_LEG) {
    // A direct entry starts from the track the aircraft is on, replacing the inbound course set
    // above.
    s.HoldCourse = data_->AircraftTrack;
  }
  if (hold != nullptr) {
    // Kept for GetCourseToHoldFix, which does not look at the plan.
    hold_.fixLatitude = hold->GetLatitude();
    hold_.fixLongitude = hold->GetLongitude();
  }
  return initialised;
}

// Chooses the entry from the heading measured clockwise from the inbound course. Inbound 090 and
// heading 250 give 520, wrapped to 160: a tear drop for right turns, a parallel entry for left.
// Exactly 90 falls in the middle sector and exactly 270 is direct.
int32_t CRouteManager::SelectHoldEntry(double course) {
  const double heading = data_ != nullptr ? data_->Input.Heading : 0.0;
  const double angle = WrapAngle360(360.0 - course + heading);
  const bool left = data_ != nullptr && data_->HoldSteering.TurnLeft != 0;
  if (angle < 90.0 || angle >= 270.0) return DN_LEG;
  if (angle < 180.0) return left ? PARALELLE : TEAR_DROP;
  return left ? TEAR_DROP : PARALELLE;
}

// ---- Entry points ---------------------------------------------------------------------

bool CRouteManager::ProjectEntryPoint(const GeoPosition& from, double course, double distance, GeoPosition& point,
                                      HoldEntryPoint& entry, const char* failure) {
  // One link in the chain of entry points. The full-precision point serves the next projection,
  // and the float copy goes into the entry record. A false result tells the caller to stop, since
  // later points build on this one.
  if (!ProjectPosition(from, course, distance, point)) {
    log_.WriteLine(failure);
    return false;
  }
  computed_ = GeoPoint{point.longitude, point.latitude};
  entry = EntryPointOf(point);
  return true;
}

void CRouteManager::MakeTearDropPoints(CWayPoint* hold) {
  if (hold == nullptr || data_ == nullptr) return;
  hold_.entryPattern = true;
  const HoldSteeringData& s = data_->HoldSteering;
  // Unpacked by position: entry turn radius, side of the turns, hold fix.
  const auto [r, side, fix] = EntryFrameOf(*hold, s);
  GeoPosition a, b, c, d;
  // With outbound course 270 and right turns the side is -1, so A lies 7000 m from the fix toward
  // 225, on the side where the pattern is flown.
  if (!ProjectEntryPoint(fix, WrapAngle360(s.OutboundCourse + side * 45.0), 7000.0, a, hold_.entryPoints.A,
                         "CRouteManager::MakeTearDropPoints->Could not compute Tear Drop Pt A")) {
    return;
  }
  const double tas = data_->Input.Vtas;
  // From A the path runs parallel to the outbound course for 0.6 of a leg: 60 s at 120 m/s gives
  // 4320 m.
  if (!ProjectEntryPoint(a, s.OutboundCourse, hold->GetHoldLegTime() * tas * 0.6, b, hold_.entryPoints.B,
                         "CRouteManager::MakeTearDropPoints->Could not compute Tear Drop Pt B")) {
    return;
  }
  // Course in degrees and distance of the straight line from the fix to B, which leaves A out.
  hold_.tearDropCourse = CourseBetween(fix, b) * units::kDegreesPerRadian;
  hold_.tearDropDistance = GreatCircleDistance(fix, b);
  if (!ProjectEntryPoint(b, WrapAngle360(s.OutboundCourse - side * 110.0), 2.0 * r, c, hold_.entryPoints.C,
                         "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt C")) {
    return;
  }
  // D lies one radius from B, square to the outbound course, so a circle of that radius around D
  // passes through B.
  if (!ProjectEntryPoint(b, WrapAngle360(s.OutboundCourse - side * 90.0), r, d, hold_.entryPoints.D,
                         "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt D")) {
    return;
  }
  // Set last: after the reset in EnterHoldPatern, a radius other than -1 shows that the four
  // points were computed.
  hold_.entryPoints.Radius = static_cast<float>(r);
}

// Same chain as the tear drop, but starting on the other side of the inbound track. With inbound
// 090 and right turns, A lies toward 315, B follows 12000 m along 270, and C and D lie from B
// toward 155 and 180, back across to the pattern.
void CRouteManager::MakeParallelPoints(CWayPoint* hold) {
  if (hold == nullptr || data_ == nullptr) return;
  hold_.entryPattern = true;
  const HoldSteeringData& s = data_->HoldSteering;
  const auto [r, side, fix] = EntryFrameOf(*hold, s);
  GeoPosition a, b, c, d;
  if (!ProjectEntryPoint(fix, WrapAngle360(s.InboundCourse + side * 135.0), 3000.0, a, hold_.entryPoints.A,
                         "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt A")) {
    return;
  }
  if (!ProjectEntryPoint(a, s.OutboundCourse, 12000.0, b, hold_.entryPoints.B,
                         "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt B")) {
    return;
  }
  if (!ProjectEntryPoint(b, WrapAngle360(s.InboundCourse - side * 65.0), 2.0 * r, c, hold_.entryPoints.C,
                         "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt C")) {
    return;
  }
  if (!ProjectEntryPoint(b, WrapAngle360(s.InboundCourse - side * 90.0), r, d, hold_.entryPoints.D,
                         "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt D")) {
    return;
  }
  hold_.entryPoints.Radius = static_cast<float>(r);
}

// ---- Exit, resume, cancel -------------------------------------------------------------

void CRouteManager::SetHoldExit(bool request) {
  // The request is stored before UpdateHoldPatern runs, because that method derives the waypoint's
  // hold status from it. When the TO waypoint is not a hold, just the shared flags change.
  if (data_ == nullptr) return;
  data_->HoldSteering.ExitRequested = request ? 1 : 0;
  if (IsToWaypointHold()) {
    GetWayPoint(1)->SetHoldExitFlag(request);
    UpdateHoldPatern();
  }
  // Withdrawing the request also drops an immediate exit that may already be under way.
  if (!request) data_->HoldSteering.ExitNow = 0;
}

// Acts when an exit is pending and the TO waypoint is a hold. The leg time is reset from the
// present altitude before SetHoldExit, whose update copies it into the working values.
void CRouteManager::ResumeHold() {
  if (data_ == nullptr || data_->HoldSteering.ExitRequested == 0 || !IsToWaypointHold()) return;
  GetWayPoint(1)->SetHoldLegTime(HoldLegTimeForAltitude(data_->Input.Altitude));
  SetHoldExit(false);
}

bool CRouteManager::IsHoldExitArmed() {
  return data_ != nullptr && IsToWaypointHold() && data_->HoldSteering.ExitRequested != 0;
}

// The flags of this object are reset even when there is no shared data to write to.
void CRouteManager::CancelHold() {
  if (data_ != nullptr) {
    data_->HoldSteering.LegState = NOT_IN_HOLD;
    data_->HoldSteering.InHold = 0;
  }
  ResetHoldFlags();
}

// ---- Read-outs ------------------------------------------------------------------------

bool CRouteManager::IsInHold() const { return data_ != nullptr && data_->HoldSteering.InHold != 0; }

// Without shared data the answer is NOT_IN_HOLD, so callers need no separate check.
int32_t CRouteManager::GetHoldLegState() const { return data_ != nullptr ? data_->HoldSteering.LegState : NOT_IN_HOLD; }

void CRouteManager::SetHoldLegState(int32_t state) {
  if (data_ != nullptr) data_->HoldSteering.LegState = state;
}

void CRouteManager::GetHoldLegStateName(char* buffer, int size) const {
  if (buffer == nullptr || size < 1) return;
  const int32_t state = GetHoldLegState();
  // The range test guards the table lookup, because SetHoldLegState stores whatever value it is
  // given.
  const char* name = state >= DN_LEG && state <= DN_WIND ? kLegStateNames[state] : "UNKNOWN";
  SafeStrCopy(buffer, name, size);
}

// Without shared data the caller's structure is left untouched, so it should be initialised
// beforehand.
void CRouteManager::GetHoldSteeringData(HoldSteeringData* out) const {
  if (out != nullptr && data_ != nullptr) *out = data_->HoldSteering;
}

int32_t CRouteManager::GetHoldCircuitCount() const { return data_ != nullptr ? data_->HoldSteering.Circuits : -1; }

// Tests the aircraft's position against turn point A, which InitialiseHoldPatern sets to the fix.
// The caller supplies the course that defines abeam.
bool CRouteManager::IsAbeamHoldFix(double course) const {
  if (data_ == nullptr) return false;
  AbeamTest test;
  test.position1 = GeoPosition{data_->Input.Longitude, data_->Input.Latitude, 0.0};
  test.position2 = GeoPosition{data_->HoldSteering.TurnPointA.Longitude, data_->HoldSteering.TurnPointA.Latitude, 0.0};
  test.course = course;
  test.tolerance = 10.0;
  return IsAbeam(test);
}

// Uses the fix position saved by EnterHoldPatern, so a hold must have been entered for the result
// to mean anything. The bearing is converted from radians to degrees.
double CRouteManager::GetCourseToHoldFix() const {
  return std::fabs(GetCourseFromAircraft(GeoPosition{hold_.fixLongitude, hold_.fixLatitude, 0.0}) *
                   units::kDegreesPerRadian);
}
