/*
 * Holds one route waypoint: the record passed to and from callers, plus performance, step,
 * constraint and arrival-time values kept beside it. SetWayPointData() and SetRunwayData() fill
 * the record, CopyFrom() takes over another waypoint's data, and the getters turn stored values
 * into display or calculation form. The record's type decides whether the racetrack in hold_
 * counts; the hold getters test it first. Text getters return pointers into a member buffer, so
 * their results are short-lived.
 */
#include "navdb/CWayPoint.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFormats.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

const char* const kWayPointIdent = "%Z% WayPoint OV2311:01 WayPoint $Revision: 1.0 $ ";
const char* const kWayPointHeaderIdent = "%Z% WayPoint OV2311:02 WayPoint $Revision: 1.0 $ ";
const char* const kWayPointGetIdent = "%Z% WayPoint OV2311:03 WayPointget $Revision: 1.0 $ ";
const char* const kWayPointInfoIdent = "%Z% WayPoint OV2311:04 WayPointInfo $Revision: 1.0 $ ";
const char* const kWayPointCalcsIdent = "%Z% WayPoint OV2311:05 WayPointCalcs $Revision: 1.0 $ ";
const char* const kWayPointSetIdent = "%Z% WayPoint OV2311:06 WayPointSet $Revision: 1.0 $ ";
const char* const kInheritIdent = "%Z% WayPoint OV2311:07 Inherit $Revision: 1.0 $ ";
const char* const kWayPointDebugIdent = "%Z% WayPoint OV2311:08 WayPointDebug $Revision: 1.0 $ ";
const char* const kWayPointStoreIdent = "%Z% WayPoint OV2311:09 WayPointStore $Revision: 1.0 $ ";

bool gWayPointRegistered = false;

constexpr double kMinGroundSpeed = 50.0;
constexpr double kMaxGroundSpeed = 1000.0;
constexpr double kDefaultSpeed = 50.0;

}  // namespace

// Initialise() does not touch hold_, so the hold is reset separately here. A later call of
// Initialise() alone leaves the old racetrack in place.
CWayPoint::CWayPoint() {
  Initialise();
  hold_.Reset();
  record_.SecondIndex = -1;
}

CWayPoint::~CWayPoint() = default;

void CWayPoint::ReportRevision() {
  ConfigControlRegisterModule(gWayPointRegistered, nullptr,
                              {kWayPointIdent, kWayPointHeaderIdent, kWayPointGetIdent,
                               kWayPointInfoIdent, kWayPointCalcsIdent, kWayPointSetIdent,
                               kInheritIdent, kWayPointDebugIdent, kWayPointStoreIdent});
  CHoldPatern::ReportRevision();
}

void CWayPoint::Initialise() {
  // Has to come first: it zeroes the whole record, and the lines below then set the fields whose
  // empty value is not zero, such as SecondIndex.
  record_ = waypoint{};
  estimatedAltitude_ = unableAltitude_ = 0.0;
  legMinDistance_ = legMaxDistance_ = 0.0;
  inboundRangeStart_ = inboundRangeEnd_ = 0.0;
  speedConstraint_ = 0.0;
  speedConstraintIsMach_ = false;
  groundSpeed_ = windSpeed_ = windDirection_ = windComponent_ = 0.0;
  fuelOnBoard_ = legFuel_ = verticalSpeed_ = legLength_ = 0.0;
  distanceToGo_ = stepStartAltitude_ = 0.0;
  constraintAltitude_ = kNoConstraintAltitudeNew;
  record_.SecondIndex = -1;
  dataSet_ = from_ = to_ = false;
  targetIsMach_ = recompute_ = rtaSet_ = false;
  record_.Phase = POF_UNKNOWN;
  record_.AltConstraint = NO_CSTR;
  SetAltConstraint(NO_CSTR);
  previousConstraint_ = NO_CSTR;
  // Step number 0 is a usable one, so "no step" has to be -1. Together with the altitude of -1
  // this makes HasStep() false.
  stepId_ = stepIdCopy_ = -1;
  stepAltitude_ = -1.0;
  associatedHoldId_ = -1;
  magneticVariation_ = 0.0;
  textBuffer_.fill('\0');
  rtaTime_ = 0;
  rtaKind_ = kNoRtaKind;
}

bool CWayPoint::CopyFrom(const CWayPoint* source) {
  if (source == nullptr) return false;
  // The whole record is overwritten next, so this waypoint's own identifier is saved and put back.
  // Without that, two waypoints would share one UniqueId.
  const uint16_t ownId = record_.UniqueId;
  record_ = source->record_;
  record_.UniqueId = ownId;
  legMinDistance_ = source->legMinDistance_;
  legMaxDistance_ = source->legMaxDistance_;
  inboundRangeStart_ = source->inboundRangeStart_;
  inboundRangeEnd_ = source->inboundRangeEnd_;
  stepAltitude_ = source->stepAltitude_;
  stepIdCopy_ = source->stepIdCopy_;
  stepStartAltitude_ = source->stepStartAltitude_;
  speedConstraint_ = source->speedConstraint_;
  speedConstraintIsMach_ = source->speedConstraintIsMach_;
  estimatedAltitude_ = source->estimatedAltitude_;
  unableAltitude_ = source->unableAltitude_;
  constraintAltitude_ = source->constraintAltitude_;
  stepId_ = source->stepId_;
  targetIsMach_ = source->targetIsMach_;
  fuelOnBoard_ = source->fuelOnBoard_;
  groundSpeed_ = source->groundSpeed_;
  windSpeed_ = source->windSpeed_;
  windDirection_ = source->windDirection_;
  windComponent_ = source->windComponent_;
  legFuel_ = source->legFuel_;
  verticalSpeed_ = source->verticalSpeed_;
  legLength_ = source->legLength_;
  recompute_ = source->recompute_;
  magneticVariation_ = source->magneticVariation_;
  // IsHold() already sees the copied type, so the source decides whether the racetrack is taken
  // over. For other types hold_ keeps its former contents. The required arrival time and the
  // from/to flags are not copied at all.
  if (IsHold()) hold_.CopyFrom(&source->hold_);
  return true;
}

// Unlike CopyFrom(), this takes the UniqueId from the given record too. A null record changes
// nothing.
void CWayPoint::SetWayPointData(const waypoint* record) {
  if (record == nullptr) return;
  record_ = *record;
  dataSet_ = true;
  if (record_.Type == SID_WAYPOINT || record_.Type == V2_WAYPOINT) record_.Phase = POF_CLIMB;
  // Computed results in the incoming record are dropped. Until a new target speed is stored,
  // GetTgtVtasOrDefault() answers 50 and GetLegTime() 0.
  record_.TgtVtas = 0.0;
  record_.TurnDistance = 0.0;
  // A standard waypoint starts without altitude or speed constraints, whatever the record carried.
  if (record_.Type == STANDARD_WAYPOINT) {
    SetAltConstraint(NO_CSTR);
    record_.SpeedEntered = 0;
  }
  // Keeps the name and position as entered, so that GetEnteredLatitude(true) and its longitude
  // partner still return them if the working position changes later.
  SafeStrCopy(enteredName_.data(), record_.Name, static_cast<int>(enteredName_.size()));
  record_.EnteredLatitude = record_.Latitude;
  record_.EnteredLongitude = record_.Longitude;
}

// On false, out is left untouched, so the caller must not read it.
bool CWayPoint::GetWayPointData(waypoint* out) const {
  if (!dataSet_ || out == nullptr) return false;
  *out = record_;
  return true;
}

// Takes over just the name, position, course and block; the other record fields keep their values.
// An arrival runway ends the route part and gets END_RWY_WAYPOINT, a departure runway
// RUNWAY_WAYPOINT.
void CWayPoint::SetRunwayData(bool arrival, const waypoint* runway) {
  if (runway == nullptr) return;
  record_.Type = arrival ? END_RWY_WAYPOINT : RUNWAY_WAYPOINT;
  std::memcpy(record_.Name, runway->Name, sizeof(record_.Name));
  // The copied field might be filled to its last byte. The terminator has to be set before the
  // name is read as a string below.
  record_.Name[sizeof(record_.Name) - 1] = '\0';
  record_.Latitude = record_.EnteredLatitude = runway->Latitude;
  record_.Longitude = record_.EnteredLongitude = runway->Longitude;
  record_.Course = runway->Course;
  record_.Block = runway->Block;
  record_.Phase = POF_RUNWAY;
  SafeStrCopy(enteredName_.data(), record_.Name, static_cast<int>(enteredName_.size()));
}

// nameBuffer_ is shared with GetHoldTurnDirection(), so either call overwrites the text returned
// by the other.
const char* CWayPoint::GetName() {
  SafeStrCopy(nameBuffer_.data(), record_.Name, static_cast<int>(sizeof(record_.Name)));
  return nameBuffer_.data();
}

double CWayPoint::GetEnteredLatitude(bool entered) const {
  return entered ? record_.EnteredLatitude : record_.Latitude;
}

double CWayPoint::GetEnteredLongitude(bool entered) const {
  return entered ? record_.EnteredLongitude : record_.Longitude;
}

// For a hold the course comes in whole degrees, because GetInboundCourse() cuts off the fraction:
// 359.9 gives 359.
double CWayPoint::GetCourse() const {
  return IsHold() ? static_cast<double>(hold_.GetInboundCourse()) : record_.Course;
}

// The buffer needs six bytes. Seconds are cut off, not rounded, and whole days drop out: 93784 s
// is 26 h 3 min 4 s and gives "02:03". Zero and negative times count as unset.
char* CWayPoint::FormatTime(char* dst, int32_t seconds) {
  if (dst == nullptr) return dst;
  if (seconds < 1) {
    SafeStrCopy(dst, "--:--", 6);
    return dst;
  }
  // hh:mm of the UTC day, as gmtime gives it, without a calendar conversion
  // and a format on every ETA of every route update.
  const int32_t hours = (seconds / 3600) % 24;
  const int32_t minutes = (seconds / 60) % 60;
  dst[0] = static_cast<char>('0' + hours / 10);
  dst[1] = static_cast<char>('0' + hours % 10);
  dst[2] = ':';
  dst[3] = static_cast<char>('0' + minutes / 10);
  dst[4] = static_cast<char>('0' + minutes % 10);
  dst[5] = '\0';
  return dst;
}

// A stored speed below 0.1 counts as unset. A Mach number such as 0.82 passes through unchanged,
// so callers have to tell the two scales apart.
double CWayPoint::GetTgtVtasOrDefault() const {
  return record_.TgtVtas < 0.1 ? kDefaultSpeed : record_.TgtVtas;
}

// TgtVtas carries two scales: from 0.1 up to 1.0 it is read as Mach, from 1.0 as true airspeed. So
// 0.82 is first turned into true airspeed and then into calibrated, both at estimatedAltitude_,
// while 230 needs just the second step.
double CWayPoint::GetTgtCas() const {
  const double tas = record_.TgtVtas;
  if (tas < 0.1) return kDefaultSpeed;
  if (tas >= 1.0) return atmosphere_.TasToCas(tas, estimatedAltitude_);
  const double fromMach = atmosphere_.MachToTas(tas, estimatedAltitude_);
  return atmosphere_.TasToCas(fromMach, estimatedAltitude_);
}

int32_t CWayPoint::GetTgtAltFeet() {
  // Kept apart from the flight-level field (feet / 100) that SetFlightLevel
  // fills: a record reader never sees feet there.
  return static_cast<int32_t>(record_.TgtAlt * units::kFeetPerMetre + 0.5);
}

double CWayPoint::GetLegTime() const {
  // Below 1.0 the field is unset or a Mach number, and dividing by it would give a meaningless
  // time. A distance of 100000 at speed 250 gives 400.
  if (record_.TgtVtas < 1.0) return 0.0;
  return record_.DistToNext / record_.TgtVtas;
}

double CWayPoint::GetLegLength() const {
  // A leg length below 1 counts as not computed, so the record's distance to the next waypoint
  // stands in.
  return legLength_ < 1.0 ? record_.DistToNext : legLength_;
}

double CWayPoint::GetGroundSpeed() {
  // Refreshes groundSpeed_ before reading it, which is why this getter is not const. The limits
  // apply to the returned value, so a caller can divide by it without meeting zero.
  UpdateGroundSpeed();
  return Limit(kMinGroundSpeed, groundSpeed_, kMaxGroundSpeed);
}

void CWayPoint::GetTurnStart(double out[2]) const {
  out[0] = record_.TurnStart[0];
  out[1] = record_.TurnStart[1];
}

void CWayPoint::GetTurnCentre(double out[2]) const {
  out[0] = record_.TurnCentre[0];
  out[1] = record_.TurnCentre[1];
}

void CWayPoint::GetTurnEnd(double out[2]) const {
  out[0] = record_.TurnEnd[0];
  out[1] = record_.TurnEnd[1];
}

bool CWayPoint::IsHold() const {
  return record_.Type == HOLD_WAYPOINT || record_.Type == TEMP_HOLD_WAYPOINT;
}

bool CWayPoint::IsEndOrDiscontinuity() const {
  return record_.Type == DISC_WAYPOINT || record_.Type == END_WAYPOINT ||
         record_.Type == END_OF_ROUTE_WAYPOINT;
}

// SPD_ONLY falls to the default because it carries no altitude. CSTR_UNABLE still counts as
// active.
bool CWayPoint::HasActiveAltitudeConstraint() const {
  switch (record_.AltConstraint) {
    case ABOVE_ALT:
    case AT_ALT:
    case BELOW_ALT:
    case CSTR_UNABLE:
    case SPD_PLUS_ALT:
    case SPD_AT_ALT:
    case SPD_MINUS_ALT:
      return true;
    default:
      return false;
  }
}

bool CWayPoint::HasSpdConstraint() const {
  // Relies on the enum order: the values from SPD_PLUS_ALT to SPD_ONLY have to stay together, and
  // an enumerator inserted between them would count as a speed constraint. SPD_PLUS_ALT satisfies
  // this test and the altitude test above.
  return record_.AltConstraint >= SPD_PLUS_ALT && record_.AltConstraint <= SPD_ONLY;
}

bool CWayPoint::HasStep() const { return stepAltitude_ > 1.0 && stepIdCopy_ > -1; }

int32_t CWayPoint::GetRta() const { return rtaSet_ ? rtaTime_ : -1; }

int32_t CWayPoint::GetRtaKind() const { return rtaSet_ ? rtaKind_ : kNoRtaKind; }

// Positive means the estimate is earlier than the required time: 36000 required and 35940
// estimated gives 60. Zero can mean on time or no requirement, which GetRta() tells apart by
// returning -1.
int32_t CWayPoint::GetRtaDifference() const { return rtaSet_ ? rtaTime_ - record_.Eta : 0; }

bool CWayPoint::IsRtaAchieved() const {
  // Without a required time there is nothing to miss, so the answer is true.
  if (!rtaSet_) return true;
  const int32_t d = rtaTime_ - record_.Eta;
  double tolerance = 30.0;
  const double milesToGo = distanceToGo_ / units::kMetresPerNauticalMile;
  // The allowance grows in steps, by a minute for each full 1000 nautical miles once 2000 are
  // reached: 1999 miles leave 30 s, 2500 miles give 30 + 120 = 150 s. The comparison below is
  // strict, so a difference of exactly 30 s is outside a 30 s tolerance.
  if (milesToGo >= 2000.0) tolerance += 60.0 * std::floor(milesToGo / 1000.0);
  if (std::abs(static_cast<double>(d)) < tolerance) return true;
  // Kind 3 accepts an early arrival (RTA after the ETA), kind 4 a late one.
  if (rtaKind_ == 3 && d > 0) return true;
  if (rtaKind_ == 4 && d < 0) return true;
  return false;
}

// Course 0 is a valid one, so -1 marks a waypoint that is not a hold.
int32_t CWayPoint::GetHoldInboundCourse() const { return IsHold() ? hold_.GetInboundCourse() : -1; }

double CWayPoint::GetHoldLegTime() const { return IsHold() ? hold_.GetLegTime() : -1.0; }

double CWayPoint::GetHoldLegLength() const { return IsHold() ? hold_.GetLegLength() : -1.0; }

const char* CWayPoint::GetHoldTurnDirection() {
  // Callers have to expect a null pointer here for any waypoint that is not a hold.
  if (!IsHold()) return nullptr;
  SafeStrCopy(nameBuffer_.data(), hold_.IsTurnLeft() ? "L" : "R", static_cast<int>(nameBuffer_.size()));
  return nameBuffer_.data();
}

bool CWayPoint::IsHoldUpdatable() const { return IsHold() && hold_.IsUpdatable(); }

// A status counts just while the hold is updatable; otherwise a non-zero one is ignored but stays
// stored.
bool CWayPoint::HasHoldStatus() const {
  return IsHold() && hold_.IsUpdatable() && hold_.GetStatus() != 0;
}

// Reading consumes the request: a second call returns false until the flag is set again, so one
// caller should act on the answer.
bool CWayPoint::TestAndClearRecompute() {
  const bool was = recompute_;
  recompute_ = false;
  return was;
}
