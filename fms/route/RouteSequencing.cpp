// The per-tick route step: present position, navigation source, origin and
// destination changes, one slot of the leg pass, the arrival test with its
// capture distances and wrong-way detector, the sequencing of the TO waypoint
// with its record and history, and the performance-update request that
// follows a sequencing.
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFormats.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {

// These capture distances are chosen in AtNextWaypoint; outside a hold the turn distance of the
// FROM waypoint is used, with kMinCapture as the floor.
constexpr double kHoldCapture = 2000.0;       // m, a hold-type TO waypoint
constexpr double kHoldExitCapture = 2200.0;   // m, the first waypoint after a hold
constexpr double kMinCapture = 1100.0;        // m
constexpr double kCloseBand = 5000.0;         // m around the capture distance
constexpr double kWrongWayPeriod = 3.0;       // s
// Counted in calls of CheckSequencePerfUpdate since the last arming, not in seconds.
constexpr uint32_t kPerfUpdateTicks = 200;
constexpr double kPerfUpdateDistance = 10000.0;  // m
constexpr int kLastHistoryEntry = kSequenceHistoryEntries - 1;

// These types share the fixed hold capture distance. Just HOLD_WAYPOINT itself starts a pattern in
// AtNextWaypoint.
bool IsHoldType(int32_t type) {
  return type == DECCEL_WAYPOINT || type == HOLD_WAYPOINT || type == HOLD_FIX_WAYPOINT;
}

// The same five types that CheckForTemporaryWaypoints looks for; a new temporary type has to be
// added in both places.
bool IsTemporaryType(int32_t type) {
  return type == TEMPORAY_WAYPOINT || type == TEMP_SID_WAYPOINT || type == TEMP_STAR_WAYPOINT ||
         type == TEMP_HOLD_WAYPOINT || type == TEMP_DECCEL_WAYPOINT;
}

// Waypoints whose passage gives the predictions nothing new to refresh.
bool BlocksPerfUpdate(int32_t type) {
  return type == TOD_WAYPOINT || type == TOC_WAYPOINT || type == CLB_ACCELL_WAYPOINT ||
         type == DES_DECCEL_WAYPOINT || type == TEMPORAY_WAYPOINT || type == STEP_CLIMB_WAYPOINT ||
         type == STEP_DESCENT_WAYPOINT;
}

// Clears the whole field and copies at most size - 1 characters, so the text is ended even when
// the name is too long. A null name leaves an empty text. The size must be at least 1.
void CopyName(char* out, size_t size, const char* name) {
  std::memset(out, 0, size);
  if (name != nullptr) std::strncpy(out, name, size - 1);
}

}  // namespace

// Returns true when this tick did no leg work: no data block, fuel planning busy, or the pause
// between two passes.
bool CRouteManager::UpdateRouteManagement(double elapsed) {
  if (data_ == nullptr) return true;
  // Stored first, because the closure rate and the wrong-way timer further down measure with it.
  tickSeconds_ = elapsed;
  // Runs before the distance to TO is measured, so the present position carries the distance of
  // the previous tick.
  UpdatePpos();
  UpdateNavSource();
  routeUpdateIdle_ = false;

  // An origin or destination the airport table does not hold is ignored; the
  // watcher still takes it, so it is not retried until it changes again.
  originWatcher_.SetInt(data_->OriginIndex);
  // The index is tested for being negative before the table is asked, so clearing the origin
  // leaves the start waypoint as it stands.
  if (originWatcher_.HasChanged()) {
    AirportRecord airport{};
    if (data_->OriginIndex >= 0 && airports_.CopyAirportRecord(data_->OriginIndex, &airport)) {
      waypoint record{};
      CopyName(record.Name, sizeof(record.Name), airport.icao);
      record.Type = FIRST_WAYPOINT;
      record.DataBaseIndex = data_->OriginIndex;
      record.Latitude = airport.latitude;
      record.Longitude = airport.longitude;
      SetStartWayPoint(&record);
      data_->TransitionAltitude = airport.transitionAltitude;
      SetReferenceWaypoint(airport.icao, 0);
    }
  }
  destinationWatcher_.SetInt(data_->DestinationIndex);
  if (destinationWatcher_.HasChanged()) {
    AirportRecord airport{};
    if (data_->DestinationIndex >= 0 && airports_.CopyAirportRecord(data_->DestinationIndex, &airport)) {
      waypoint record{};
      CopyName(record.Name, sizeof(record.Name), airport.icao);
      record.Type = END_WAYPOINT;
      record.DataBaseIndex = data_->DestinationIndex;
      record.Latitude = airport.latitude;
      record.Longitude = airport.longitude;
      record.TgtAlt = data_->DestinationElevation;
      SetEndWayPoint(&record);
      data_->TransitionLevel = airport.transitionAltitude;
      SetReferenceWaypoint(airport.icao, 1);
    }
  }

  // Origin and destination changes are taken even while fuel planning runs; the leg pass, the
  // arrival test and the published distances wait.
  if (data_->FuelPlanningBusy) return true;

  // The leg pass handles one slot a tick to spread the work. With 10 waypoints, counters 0 to 9
  // update the slots, 10 closes the pass, and -7 to -1 are idle: 18 ticks a round.
  ++slotCounter_;
  const int count = GetWayPointIndex();
  if (slotCounter_ < 0) {
    // Until a first waypoint has been sequenced, the reference altitude follows the cruise
    // altitude; after that ConsumeWaypoint sets it.
    if (data_->HistoryCount < 1) data_->OverheadReport.ReferenceAltitude = data_->CRZ_ALT;
    routeUpdateIdle_ = true;
  } else if (slotCounter_ < count) {
    const CWayPoint* w = GetWayPoint(slotCounter_);
    // An alternate's slot still uses up its tick, but its leg is not updated.
    if (w != nullptr && !w->IsAlternate()) UpdateRoute(slotCounter_);
  } else {
    // Copied when the pass is complete, so readers of the route length do not see a half-built
    // sum.
    routeLength_ = runningCumDistance_;
    EndCumulativePass();
    if (routePerf_ != nullptr && data_->V2.Entered)
      routePerf_->V2 = data_->V2.Integer * units::kMetresPerSecondPerKnot;
    // The increment comes before the test, so -8 gives seven idle ticks, not eight.
    slotCounter_ = -8;
    ++passCount_;
    // Once the change has been taken and predicted: the new waypoints then
    // have the speeds the ETP is found with.
    if (!data_->PredictionsInhibited && !routeChange_ && (etpDue_ || !data_->Etp.EtpSet)) {
      UpdateEtp();
      etpDue_ = false;
    }
  }

  // A discontinuity as the TO stands at no place: the distance to it is the
  // one across its gap, to the waypoint after it.
  const CWayPoint* toPlace = to_ != nullptr && to_->GetType() == DISC_WAYPOINT ? WayPointAcrossGap(1) : to_;
  // With no waypoint behind the gap, the discontinuity itself is measured after all.
  if (toPlace == nullptr) toPlace = to_;
  distanceToTo_ = toPlace != nullptr
                      ? GetDistanceFromAircraft(GeoPosition{toPlace->GetLongitude(), toPlace->GetLatitude(), 0.0})
                      : kNoToDistance;
  // The call is more than a test: it runs the countdown and may sequence TO. It is skipped for a
  // discontinuity, so a gap is not consumed by flying near it.
  if (to_ != nullptr) data_->AtNextWaypoint = to_->GetType() == DISC_WAYPOINT ? false : AtNextWaypoint();
  // Slot 2 is the waypoint after TO. It is read after the arrival test, so it already reflects a
  // sequencing made in this tick.
  const CWayPoint* third = GetWayPoint(2);
  data_->DiscontinuityAhead = third != nullptr && third->GetType() == DISC_WAYPOINT;
  data_->RouteLength = routeLength_;
  data_->DistanceToDestination = GetDistanceToDestination();
  // At 1 m/s or less the last time is kept, which also avoids a division by zero. The distance is
  // the one measured before the arrival test, even if TO has just changed.
  if (data_->Input.GroundSpeed > 1.0f) data_->TimeToNextWaypoint = distanceToTo_ / data_->Input.GroundSpeed;
  CheckSequencePerfUpdate(distanceToTo_);
  RunBackgroundTasks();
  CountDownRouteChange();
  return routeUpdateIdle_;
}

void CRouteManager::UpdatePpos() {
  if (data_ == nullptr) return;
  ppos_.SetCourse(data_->AircraftCourse * units::kRadiansPerDegree);
  ppos_.SetLatitude(data_->Input.Latitude);
  ppos_.SetLongitude(data_->Input.Longitude);
  ppos_.SetDistToNext(distanceToTo_);
}

void CRouteManager::UpdateNavSource() {
  if (data_ == nullptr) return;
  // The first unit with a valid track wins, so the order of the array is the priority. With none
  // valid the previous selection is kept.
  for (const FmsIruRecord& iru : data_->Input.Iru) {
    if (iru.TrackValid == 0) continue;
    data_->SelectedTrack = iru.Track;
    data_->SelectedDisplayTrack = Angle180To360(iru.DisplayTrack);
    break;
  }
  data_->SelectedTrack360 = Angle180To360(data_->SelectedTrack);
}

// Positive means the distance is shrinking: from 5000 m to 4900 m in 0.5 s is 200 m/s. A reset
// makes both distances equal and so gives 0. The previous distance is replaced on each call, so a
// second call in the same tick also gives 0.
void CRouteManager::ComputeClosureRate(bool reset) {
  if (reset) previousDistance_ = distanceToTo_;
  // A tick without flight time (a paused model) measures no closure.
  closureRate_ = tickSeconds_ > 0.0 ? (previousDistance_ - distanceToTo_) / tickSeconds_ : 0.0;
  previousDistance_ = distanceToTo_;
}

// Decides whether TO is reached and, outside the countdown, sequences it before returning true.
// Call it once a tick, since each call moves the countdown and the timers.
bool CRouteManager::AtNextWaypoint() {
  --sequenceCountdown_;
  // A countdown of 3 gives false, false, then true without consuming a waypoint; from -1 on the
  // normal test below applies.
  if (sequenceCountdown_ > 0) return false;
  if (sequenceCountdown_ == 0) return true;  // a jump-to or DIR TO has settled
  if (data_ == nullptr) return false;
  if (data_->SequencingInhibit != 0) {
    data_->CloseToWaypoint = false;
    // The reset keeps the previous distance current, so no false closure appears when the inhibit
    // ends.
    ComputeClosureRate(true);
    return false;
  }
  if (GetWayPointIndex() == 0) return false;

  HoldSteeringData& hold = data_->HoldSteering;
  if (hold.InHold != 0) {
    // While the pattern is flown nothing below runs; the distance to the fix grows and shrinks
    // there and would trigger the arrival test.
    if (hold.ExitNow == 0) {
      data_->CloseToWaypoint = false;
      return false;
    }
    // Stays set after the hold waypoint is consumed, so the next waypoint gets the wider exit
    // capture; it is cleared when that one is sequenced.
    exitingHold_ = true;
    hold.InHold = 0;
    hold.ExitRequested = 0;
    log_.WriteLine("++++++++++++++++++++++++++++++++++++++++++++++++++++");
    log_.WriteLine("++++++++   Exit Hold at next crossing     ++++++++++");
    log_.WriteLine("++++++++++++++++++++++++++++++++++++++++++++++++++++");
    log_.WriteLine("CRouteManager::AtNextWaypoint->Cosumming Hold ");
    // Leaving the hold consumes its waypoint without a distance test.
    ConsumeWaypoint();
    return true;
  }
  if (from_ == nullptr || to_ == nullptr) return false;

  const bool holdTo = IsHoldType(to_->GetType());
  // A hold type comes first, then the exit from a hold, then the turn distance of FROM. A turn
  // distance of 600 m is raised to 1100 m by the next line.
  double capture = holdTo ? kHoldCapture : exitingHold_ ? kHoldExitCapture : from_->GetTurnDistance();
  if (capture < kMinCapture) capture = kMinCapture;
  // With a capture of 2000 m, TO is close below 7000 m. With a turn distance of 9000 m the band
  // runs from 4000 m to 14000 m.
  const bool close = std::fabs(distanceToTo_ - capture) < kCloseBand;
  data_->CloseToWaypoint = close;
  // A TO waypoint not measured before has no previous distance of its own:
  // the first closure is taken as none rather than as a growing distance, so
  // a waypoint near the aircraft is not sequenced as soon as the plan exists.
  ComputeClosureRate(to_->GetUniqueId() != closureToId_);
  closureToId_ = to_->GetUniqueId();
  bool wrongWay = false;
  if (close) {
    // A growing distance near the waypoint means it was passed outside the capture circle. It must
    // last 3 s, so a brief jump in position does not sequence the waypoint.
    wrongWay = OnDelayTimer(closureRate_ < 0.0, kWrongWayPeriod, wrongWayTimer_, tickSeconds_);
  } else {
    // Outside the band the wrong-way test starts afresh: a time gathered earlier must not count at
    // the next approach.
    ComputeClosureRate(true);
    wrongWayTimer_ = 0.0;
  }
  if (!(distanceToTo_ < capture || wrongWay)) return false;

  if (wrongWay && holdTo) {
    log_.WriteLine("===========================================================");
    log_.WriteLine("== Waypoint sequenced with Going the Wrong Way flag set ===");
    log_.WriteLine("===========================================================");
  }
  if (to_->GetType() == HOLD_WAYPOINT && hold.ExitNow == 0) {
    // Set before the pattern is built, so the check further down keeps TO in place in this tick in
    // either case.
    hold.InHold = 1;
    log_.WriteLine("++++++++++++++++++++++++++++++++++++++++++++++++++++");
    log_.WriteLine("++++++++      Entering a Holding Patern   ++++++++++");
    log_.WriteLine("++++++++++++++++++++++++++++++++++++++++++++++++++++");
    // If the pattern cannot be entered, the exit is requested at once and the next normal call
    // leaves the hold through the branch near the top.
    if (!EnterHoldPatern(to_)) hold.ExitNow = 1;
    to_->SetHoldEntered();
  }
  if (hold.InHold != 0) return false;  // the hold waypoint stays TO while the pattern is flown

  log_.Printf("CRouteManager::AtNextWaypoint->We are now at NextWaypoint %s", to_->GetName());
  ConsumeWaypoint();
  if (exitingHold_) log_.WriteLine("CRouteManager::AtNextWaypoint-> IsExitingHold is True");
  // Cleared after the waypoint behind the hold has been consumed, so the wide capture applies to
  // that one alone.
  exitingHold_ = false;
  return true;
}

// Records the passage first, then shifts the plan, then acts on the type of the passed waypoint.
// The record reads slot 1, so it has to be made before the shift.
void CRouteManager::ConsumeWaypoint() {
  if (data_ == nullptr || to_ == nullptr) return;
  // Kept because to_ stands for the next waypoint after the shift, while the code below still
  // needs the one just passed.
  CWayPoint* sequenced = to_;
  const std::string rule(96, '=');
  log_.WriteLine(rule.c_str());
  log_.Printf("CRouteManager::ConsumeWaypoint->Sequencing %s, ID=%d of type %s", sequenced->GetName(),
              sequenced->GetUniqueId(), sequenced->GetTypeText());
  log_.Printf("Estimated Alt % 8.1f Actual Alt % 8.1f", sequenced->GetEstAlt() * units::kFeetPerMetre,
              data_->Input.Altitude * units::kFeetPerMetre);
  log_.WriteLine(rule.c_str());

  LastSequencedBlock& report = data_->OverheadReport;
  // The count rises when the record was really copied, so it stays in step with the report.
  if (GetWayPointData(1, &report.Record)) ++report.SequencedCount;
  report.Altitude = data_->Input.Altitude;
  report.Temperature = data_->StaticAirTemperature;
  report.WindDirection = data_->Input.WindDirection;
  report.WindSpeed = data_->Input.WindSpeed;
  report.FuelOnBoard = data_->FUEL_NOW;
  report.Distance = data_->PerformanceDistance;
  const std::time_t now = static_cast<std::time_t>(data_->Input.TimeWord);
  FormatUtcHhMm(report.TimeText, &now);
  // In cruise the waypoint's own target altitude is the reference, which follows step climbs; in
  // other phases it is the cruise altitude.
  report.ReferenceAltitude = sequenced->GetPhase() == POF_CRUISE ? sequenced->GetTgtAlt() : data_->CRZ_ALT;

  // The index is held within the array. Once the history is full, each new passage overwrites the
  // last entry and the earlier ones stay.
  const int entry = data_->HistoryCount < 0 ? 0 : data_->HistoryCount > kLastHistoryEntry ? kLastHistoryEntry
                                                                                            : data_->HistoryCount;
  SequenceHistoryEntry& h = data_->History[entry];
  CopyName(h.Name, sizeof(h.Name), sequenced->GetName());
  std::memcpy(h.Time, report.TimeText, sizeof(h.Time));
  h.Cas = atmosphere_.TasToCas(data_->Input.Vtas, data_->Input.Altitude);
  h.Altitude = data_->Input.Altitude;
  h.Fuel = data_->FUEL_NOW;
  h.WindComponent = sequenced->GetWindComponent();
  h.Tas = data_->Input.Vtas;
  h.Temperature = data_->StaticAirTemperature;
  h.Course = sequenced->GetCourse();
  h.Distance = data_->PerformanceDistance;
  if (data_->HistoryCount < kLastHistoryEntry) ++data_->HistoryCount;

  if (GetWayPointIndex() > 0) {
    // The old FROM in slot 0 is dropped and the others move down by one. The passed waypoint was
    // in slot 1, so it is not the one deleted and can still be used below.
    DeleteSlotWayPoint(0);
    slots_[0] = nullptr;
    ShiftSlotsDown(1, 1);
  }
  // The name is a second way to recognise the localizer waypoint, besides the ILS_INCPT_WAYPOINT
  // type below; both set the same flag.
  if (std::strstr(sequenced->GetName(), "(LOC)") != nullptr) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing LOC waypoint");
    data_->LocSequenced = true;
  }
  // The rest needs a new TO. Without one the handling by type, the clearing of the RTA and the
  // arming of the update request are not done.
  if (to_ == nullptr) return;
  if (to_->IsHold()) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Next Waypoint is a Hold");
    to_->SetHoldStatus(1);
  }
  const int32_t type = sequenced->GetType();
  if (type == HOLD_WAYPOINT) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing HOLD WAYPOINT");
    SetHoldExit(false);
  } else if (IsTemporaryType(type)) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing  A temporary Waypoint");
    // Once passed it serves as an ordinary waypoint, so CheckForTemporaryWaypoints no longer
    // counts it. The branches test the type read before this change.
    sequenced->SetType(STANDARD_WAYPOINT);
  } else if (type == END_RWY_WAYPOINT) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing END_RWY_WAYPOINT");
    data_->EndRunwaySequenced = true;
  } else if (type == TOD_WAYPOINT) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing TOD WAYPOINT");
    data_->TodSequenced = true;
  } else if (type == ILS_INCPT_WAYPOINT) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing ILS_INCPT_WAYPOINT");
    data_->LocSequenced = true;
  } else if (type == STEP_CLIMB_WAYPOINT || type == STEP_DESCENT_WAYPOINT) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing a STEP ALT");
    CheckSequencedStep(sequenced);
  } else if (type == ETP_WAYPOINT) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing ETP WAYPOINT");
    ResetEtpReferences();
  } else if (type == ILS_DECEL_WAYPOINT) {
    log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing  ILS DECEL WAYPOINT");
    data_->IlsDecelSequenced = true;
  }
  // Done for all types: the time constraint has no use after the passage, and the new leg starts
  // its own wait for a performance update.
  sequenced->ClearRta();
  FreezeReferenceEta(sequenced->GetUniqueId());
  ArmPerfUpdateRequest();
}

// Restarts the wait from zero and withdraws a request not yet taken, so two quick sequencings lead
// to one request, counted from the later.
void CRouteManager::ArmPerfUpdateRequest() {
  if (data_ == nullptr) return;
  data_->PerfUpdateRequest.Armed = 1;
  data_->PerfUpdateRequest.FrameCounter = 0;
  data_->PerfUpdateRequest.Request = 0;
}

// Raises the request once the new leg has settled: from the 201st tick after arming, with TO more
// than 10 km away and no arrival in this tick.
void CRouteManager::CheckSequencePerfUpdate(double distanceToTo) {
  if (data_ == nullptr) return;
  PerfUpdateRequestBlock& request = data_->PerfUpdateRequest;
  if (request.Armed != 0) ++request.FrameCounter;
  // This return leaves the request as it is, so one already raised stays up when TO comes within
  // 10 km.
  if (request.FrameCounter <= kPerfUpdateTicks || distanceToTo <= kPerfUpdateDistance || data_->AtNextWaypoint)
    return;
  if (to_ == nullptr) {
    log_.WriteLine("CRouteManager::CheckSequencePerfUpdate->Null To waypoint Pointer");
    request.Request = 0;
    return;
  }
  if (from_ == nullptr) {
    log_.WriteLine("CRouteManager::CheckSequencePerfUpdate->Null From waypoint Pointer");
    request.Request = 0;
    return;
  }
  // Both ends of the leg are checked: the waypoint just passed is now FROM, and a profile point as
  // TO blocks the request as well.
  request.Request = BlocksPerfUpdate(to_->GetType()) || BlocksPerfUpdate(from_->GetType()) ? 0 : 1;
}

bool CRouteManager::GetPerfUpdateRequest() const { return data_ != nullptr && data_->PerfUpdateRequest.Request != 0; }

// The counter must be cleared along with the request: it alone is tested against the tick limit,
// so a count left at 201 would raise the request again at the next tick.
void CRouteManager::ClearPerfUpdateRequest() {
  if (data_ == nullptr) return;
  data_->PerfUpdateRequest.Armed = 0;
  data_->PerfUpdateRequest.FrameCounter = 0;
  data_->PerfUpdateRequest.Request = 0;
}

bool CRouteManager::IsEndRunwaySequenced() const { return data_ != nullptr && data_->EndRunwaySequenced; }

bool CRouteManager::IsLocSequenced() const { return data_ != nullptr && data_->LocSequenced; }
