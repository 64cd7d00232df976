// Climb predictions: the altitude reached at every climb waypoint, their
// target speeds and ceilings, the climb phase, and the top of climb on the
// leg where the cruise altitude is reached; around them the climb speed
// schedule (ECON from weight and cost index, moved by the RTA) and the climb
// rate, path angle and distance.
#include <cmath>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/NavGeo.h"
#include "lib/Units.h"
#include "navdb/CWayPoint.h"

namespace {

constexpr double kDefaultTocDistance = 150000.0;  // m
constexpr double kMinTocDistance = 50000.0;
constexpr double kMaxTocDistance = 150000.0;
constexpr double kDefaultLegTas = 50.0;        // m/s, a waypoint without a target
constexpr double kSpeedLimitPenalty = 700.0;   // m, once per pass
constexpr double kAboveSpeedLimit = 2.0;       // m
constexpr double kV2Height = 152.4;            // m, 500 ft
constexpr double kEconCiSpread = 15.0;         // m/s between CI 1000 and CI 0
constexpr double kMinClimbMach = 0.4;
constexpr double kFirstRateWeight = 0.55;      // start rate against end rate
constexpr double kTiny = 1e-10;
constexpr double kGradient = 16.0;             // 1 in 16

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

bool IsCeilingType(int32_t type) {
  return IsOneOf(type, {SID_WAYPOINT, FIRST_WAYPOINT, STANDARD_WAYPOINT, STEP_CLIMB_WAYPOINT, CLB_ACCELL_WAYPOINT,
                        SPEED_LIMIT_WAYPOINT, V2_WAYPOINT, COMPUTED_WAYPOINT});
}

// Waypoints whose speed the climb schedule never sets; the (LIM) keeps the
// speed it was placed with, or each recalculation and each re-placing would
// give its leg another.
bool KeepsItsSpeed(const CWayPoint* w) {
  return IsOneOf(w->GetType(), {HOLD_WAYPOINT, STAR_WAYPOINT, FIRST_WAYPOINT, DISC_WAYPOINT, END_WAYPOINT,
                                END_OF_ROUTE_WAYPOINT, RUNWAY_WAYPOINT, TEMPORAY_WAYPOINT, END_RWY_WAYPOINT,
                                TEMP_SID_WAYPOINT, TEMP_STAR_WAYPOINT, TOD_WAYPOINT, TOC_WAYPOINT,
                                ILS_INCPT_WAYPOINT, TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT, ILS_DECEL_WAYPOINT,
                                CLB_ACCELL_WAYPOINT}) ||
         IsOneOf(w->GetPhase(), {POF_C_LEVEL, POF_APPROACH});
}

double LegTas(const CWayPoint* w) {
  const double tas = w->GetTgtVtas();
  return tas < 0.1 ? kDefaultLegTas : tas;
}

}  // namespace

void CPerformanceManager::InitialiseClimbState() {
  estimatedTocDistance_ = kDefaultTocDistance;
  climbLegTable_.fill(ClimbLegEntry{});
  lastLegEndAltitude_ = 0.0;
  speedLimitPenaltyApplied_ = false;
  topOfClimbInserted_ = false;
  climbCasIncrement_ = 0.0;
}

double CPerformanceManager::GetPredictedClimbAltitude(int slot) const {
  return slot >= 0 && slot < kFlightPlanSlots ? climbLegTable_[static_cast<size_t>(slot)].PredictedAltitude : -1.0;
}

double CPerformanceManager::GetClimbCeilingAltitude(int slot) const {
  return slot >= 0 && slot < kFlightPlanSlots ? climbLegTable_[static_cast<size_t>(slot)].CeilingAltitude : -1.0;
}

double CPerformanceManager::ClimbStartWeight() const {
  return GetFmgsPhase() == FMS_POF_PREFLIGHT ? takeOffWeight_ : fuelOnBoard_ + zeroFuelWeight_;
}

void CPerformanceManager::DoClimbPredictions() {
  log_.WriteLine("<---------- START ------------ CPerformanceManager::DoClimbPredictions ----------------->");
  log_.WriteLine("CPerformanceManager::DoClimbPredictions --> Re-doing Perf Calcs CLIMB");
  RunClimbPass(false);
  RunClimbPass(true);
  log_.WriteLine("<----------- FINISH ---------- CPerformanceManager::DoClimbPredictions ----------------->");
}

void CPerformanceManager::RunClimbPass(bool apply) {
  if (route_ == nullptr || data_ == nullptr) return;
  speedLimitPenaltyApplied_ = false;
  // The (LIM) stays: the pseudo-waypoint update re-places it from these
  // predictions, and a plan without it between updates times its first
  // leg differently from one with it.
  const int n = std::min(GetLastPredictedSlot(), kFlightPlanSlots);
  climbLegTable_.fill(ClimbLegEntry{});
  estimatedTocDistance_ = EstimateTopOfClimbDistance();
  // Each slot's ceiling is the first stop at or after it: one sweep back
  // from the end gives every slot's, as FindClimbCeiling does for one.
  double ceiling = cruiseAltitudeInUse_;
  for (int slot = n - 1; slot >= 0; --slot) {
    const CWayPoint* w = route_->GetWayPoint(slot);
    if (w == nullptr) {
      ceiling = cruiseAltitudeInUse_;
    } else if (IsClimbStop(w)) {
      ceiling = w->GetTgtAlt();
    }
    climbLegTable_[static_cast<size_t>(slot)].CeilingAltitude = ceiling;
  }
  ComputeClimbSpeeds();
  PublishClimbSpeeds();
  if (route_->GetWayPoint(0) == nullptr) return;
  ClimbPassState pass;
  PredictClimbLegs(n, pass);
  if (apply) ApplyClimbPredictions(n, pass);
}

void CPerformanceManager::PredictClimbLegs(int n, ClimbPassState& pass) {
  const CWayPoint* first = route_->GetWayPoint(0);
  const bool preflight = GetFmgsPhase() == FMS_POF_PREFLIGHT;
  ClimbLegRecord leg{n, 0, LegTas(first), ClimbStartWeight(),
                     preflight ? data_->OriginElevation : static_cast<double>(data_->Input.Altitude), nullptr};
  for (int i = 1; i < n; ++i) {
    CWayPoint* w = route_->GetWayPoint(i);
    if (w == nullptr || IsOneOf(w->GetType(), {END_WAYPOINT, END_OF_ROUTE_WAYPOINT})) break;
    leg.Slot = i;
    leg.WayPoint = w;
    ClimbLegEntry& entry = climbLegTable_[static_cast<size_t>(i)];
    entry.PredictedAltitude = PredictClimbLegAltitude(leg);
    // A leg held below the cruise altitude by a stop ahead ends at the stop:
    // the cruise altitude cannot be reached on it, however fast the climb.
    const bool heldBelowCruise = entry.CeilingAltitude < cruiseAltitudeInUse_;
    if (lastLegEndAltitude_ <= cruiseAltitudeInUse_ || heldBelowCruise) {
      // The next leg is flown at this pass's speed at the waypoint.
      SetClimbWaypointSpeed(i, entry.PredictedAltitude);
      leg.Tas = LegTas(w);
      leg.Weight = w->GetFob() + zeroFuelWeight_;
      leg.StartAltitude = entry.PredictedAltitude;
      pass.LastClimbSlot = i;
      continue;
    }
    // The cruise altitude is reached on this leg.
    entry.PredictedAltitude = -1.0;
    entry.CeilingAltitude = -1.0;
    pass.TopOfClimbSlot = i;
    const double gradient = (lastLegEndAltitude_ - leg.StartAltitude) / (w->GetDistFromPrev() + kTiny);
    pass.DistanceToTopOfClimb = (cruiseAltitudeInUse_ - leg.StartAltitude) / (gradient + kTiny);
    break;
  }
}

void CPerformanceManager::ApplyClimbPredictions(int n, const ClimbPassState& pass) {
  RestoreReachedConstraints(n);
  for (int i = 1; i < pass.TopOfClimbSlot; ++i) {
    CWayPoint* w = route_->GetWayPoint(i);
    if (w == nullptr) continue;
    const ClimbLegEntry& entry = climbLegTable_[static_cast<size_t>(i)];
    SetWayPointTargetAltitude(w, entry.CeilingAltitude);
    if (entry.PredictedAltitude > 0.0) {
      w->SetEstAlt(entry.PredictedAltitude);
      MarkClimbPhase(w);
    }
  }
  if (pass.TopOfClimbSlot > 0) {
    for (int i = pass.TopOfClimbSlot; i < n; ++i) {
      CWayPoint* w = route_->GetWayPoint(i);
      if (w != nullptr && IsOneOf(w->GetPhase(), {POF_TAKE_OFF, POF_CLIMB, POF_C_LEVEL})) w->SetPhase(POF_CRUISE);
    }
  }
  if (pass.TopOfClimbSlot >= 1) InsertClimbTopOfClimb(pass);
}

// A CSTR UNABLE waypoint the prediction now reaches gets its constraint back.
void CPerformanceManager::RestoreReachedConstraints(int n) {
  for (int i = 1; i < n; ++i) {
    CWayPoint* w = route_->GetWayPoint(i);
    if (w == nullptr) break;
    if (w->GetAltConstraint() != CSTR_UNABLE) continue;
    ClimbLegEntry& entry = climbLegTable_[static_cast<size_t>(i)];
    const double target = w->GetTgtAlt();
    const int32_t saved = w->GetPrevAltConstraint();
    if (entry.PredictedAltitude < target) continue;
    if (saved == ABOVE_ALT || saved == SPD_PLUS_ALT) {
      w->RestoreAltConstraint();
      entry.PredictedAltitude = target;
    } else if (saved == AT_ALT || saved == SPD_AT_ALT) {
      w->RestoreAltConstraint();
    }
  }
}

void CPerformanceManager::InsertClimbTopOfClimb(const ClimbPassState& pass) {
  const CWayPoint* last = route_->GetWayPoint(pass.LastClimbSlot);
  if (last == nullptr) return;
  const GeoPosition from{last->GetLongitude(), last->GetLatitude(), 0.0};
  const double course = GetLegCourse(pass.LastClimbSlot);
  GeoPosition at{};
  if (!ProjectPosition(from, course, last->ClampLegDistance(pass.DistanceToTopOfClimb), at)) return;
  route_->InsertTopOfClimb(PseudoPositionRecord{pass.TopOfClimbSlot, at.latitude, at.longitude, cruiseAltitudeInUse_,
                                                course, GetClimbTas(cruiseAltitudeInUse_)});
  topOfClimbInserted_ = true;
  topOfClimbPlaced_ = true;
}

double CPerformanceManager::PredictClimbLegAltitude(const ClimbLegRecord& leg) {
  const CWayPoint* w = leg.WayPoint;
  if (w == nullptr || data_ == nullptr || route_ == nullptr) return 0.0;
  const int32_t phase = GetFmgsPhase();
  const bool beforeTakeOff =
      phase == FMS_POF_UNDETERMINED || phase == FMS_POF_PREFLIGHT || phase == FMS_POF_TAKEOFF;
  if (beforeTakeOff && leg.Slot == 1 && w->GetType() == V2_WAYPOINT) {
    if (data_->FuelDistribution != 0) v2ReferenceAltitude_ = data_->Input.Altitude;
    lastLegEndAltitude_ = v2ReferenceAltitude_ + kV2Height;
    return lastLegEndAltitude_;
  }
  const double length = leg.Slot == 1 ? route_->GetDistanceToNextWaypoint() : w->GetDistFromPrev();
  const double r1 = GetClimbRate(leg.StartAltitude, leg.Weight, leg.Tas);
  // A leg is flown at the speed of the waypoint it leaves, the speed its ETA
  // counts; the runway's own speed is the take-off speed, so the first leg
  // is flown at the climb speed of the field.
  const double legTas = leg.Slot == 1 ? GetClimbTas(leg.StartAltitude) : leg.Tas;
  const double time = legTas > 1.0 ? length / legTas : 0.0;
  const double h1 = leg.StartAltitude + time * r1;
  const double r2 = GetClimbRate(h1, leg.Weight, leg.Tas);
  const double rate = kFirstRateWeight * r1 + (1.0 - kFirstRateWeight) * r2;
  lastLegEndAltitude_ = leg.StartAltitude + time * rate;
  const double limitAltitude = data_->ClimbSpeedLimitAltitude;
  if (!speedLimitPenaltyApplied_ && lastLegEndAltitude_ > limitAltitude) {
    // Flying the speed limit below its altitude costs climb on the leg that crosses it.
    lastLegEndAltitude_ -= kSpeedLimitPenalty;
    if (lastLegEndAltitude_ < limitAltitude) lastLegEndAltitude_ = limitAltitude + kAboveSpeedLimit;
    speedLimitPenaltyApplied_ = true;
  }
  const double ceiling = leg.Slot >= 0 && leg.Slot < kFlightPlanSlots
                             ? climbLegTable_[static_cast<size_t>(leg.Slot)].CeilingAltitude
                             : cruiseAltitudeInUse_;
  return Limit(0.0, lastLegEndAltitude_, ceiling);
}

double CPerformanceManager::EstimateTopOfClimbDistance() {
  const CWayPoint* first = route_ != nullptr ? route_->GetWayPoint(0) : nullptr;
  if (first == nullptr || data_ == nullptr) return kDefaultTocDistance;
  const double tas = Limit(100.0, LegTas(first), 1000.0);
  const double rate = std::max(GetClimbRate(cruiseAltitudeInUse_, ClimbStartWeight(), tas), 1.0);
  const double climb = cruiseAltitudeInUse_ - data_->Input.Altitude;
  if (climb < 0.0) return kDefaultTocDistance;
  return Limit(kMinTocDistance, climb / rate * tas, kMaxTocDistance);
}

// The first stop ahead within the estimated T/C distance caps the climb; a
// SID's stop counts wherever it lies, since the departure clearance holds the
// aircraft to it however early the estimate puts the T/C.
double CPerformanceManager::FindClimbCeiling(int slot, int slotCount) {
  for (int s = slot; s < slotCount; ++s) {
    const CWayPoint* w = route_->GetWayPoint(s);
    if (w == nullptr) break;
    if (IsClimbStop(w)) return w->GetTgtAlt();
  }
  return cruiseAltitudeInUse_;
}

bool CPerformanceManager::IsClimbStop(const CWayPoint* w) const {
  if (w->GetCumDistance() > estimatedTocDistance_ && w->GetType() != SID_WAYPOINT) return false;
  return IsCeilingType(w->GetType()) && IsAtOrBelowConstraining(w);
}

void CPerformanceManager::ComputeClimbSpeeds() {
  const int32_t costIndex = data_ != nullptr ? data_->COST_IDX.Integer : 0;
  const double ci = Limit(0.0, costIndex / 1000.0, 1.0);
  econClimbCas_ = wideTables_.Lookup(PerfTableRole::ClimbSpeed, takeOffWeight_) * units::kMetresPerSecondPerKnot -
                  (1.0 - ci) * kEconCiSpread;
  climbCas_ = Limit(minCas_, econClimbCas_ + climbCasIncrement_, maxCas_);
  climbTasAtCrossover_ = atmosphere_.CasToTas(climbCas_, crossoverAltitude_);
  climbMach_ = Limit(kMinClimbMach, atmosphere_.TasToMach(climbTasAtCrossover_, crossoverAltitude_), maxMach_);
  econClimbTasAtCrossover_ = atmosphere_.CasToTas(econClimbCas_, crossoverAltitude_);
}

bool CPerformanceManager::PublishClimbSpeeds() {
  if (data_ == nullptr || data_->PredictionsInhibited) return false;
  data_->ManagedClimbMach = climbMach_;
  data_->ManagedClimbCas = climbCas_;
  data_->ClimbTasAtCrossover = climbTasAtCrossover_;
  return true;
}

double CPerformanceManager::GetClimbTas(double altitude) {
  if (data_ != nullptr && altitude < data_->ClimbSpeedLimitAltitude) {
    return atmosphere_.CasToTas(data_->ClimbSpeedLimit, altitude);
  }
  if (altitude >= crossoverAltitude_) return atmosphere_.MachToTas(climbMach_, altitude);
  return atmosphere_.CasToTas(climbCas_, altitude);
}

void CPerformanceManager::SetClimbWaypointSpeed(int slot, double altitude) {
  CWayPoint* w = route_ != nullptr ? route_->GetWayPoint(slot) : nullptr;
  if (w == nullptr || data_ == nullptr || KeepsItsSpeed(w) || HasSpeedConstraint(w)) return;
  if (w->GetEstAlt() >= data_->AccAltitude) {
    if (altitude < data_->CRZ_ALT) w->SetTgtVtas(GetClimbTas(altitude));
    return;
  }
  // Below the acceleration altitude the aircraft climbs at V2.
  const double v2 = data_->V2.Integer * units::kMetresPerSecondPerKnot;
  w->SetTgtVtas(v2 >= 1.0 ? atmosphere_.CasToTas(v2, w->GetEstAlt()) : GetClimbTas(w->GetEstAlt()));
}

void CPerformanceManager::MarkClimbPhase(CWayPoint* w) {
  if (w == nullptr || IsOneOf(w->GetPhase(), {POF_TAKE_OFF, POF_RUNWAY, POF_APPROACH})) return;
  w->SetPhase(POF_CLIMB);
}

bool CPerformanceManager::AdjustClimbSpeedForRta(double timeError, double step) {
  if (std::fabs(timeError) <= 0.01 || climbMach_ < 0.1) {
    climbCasIncrement_ = 0.0;
    return false;
  }
  bool saturated = false;
  if (timeError <= 0.0) {
    saturated = climbCas_ <= minCas_;
    if (!saturated) climbCasIncrement_ -= step;
  } else {
    saturated = climbCas_ >= climbCasCeiling_;
    if (!saturated) climbCasIncrement_ += step;
  }
  ComputeClimbSpeeds();
  PublishClimbSpeeds();
  if (route_ == nullptr) return saturated;
  // Up to the RTA waypoint each climb waypoint flies the adjusted climb
  // speed at its own altitude (the crossover TAS would time the low legs
  // 100 kt fast), as the climb pass gives it: a (LIM) or a constrained
  // waypoint keeps its speed. Beyond it the climb pass's speeds stay.
  const int top = route_->GetTopOfClimbSlot();
  for (int slot = 1; slot <= top; ++slot) {
    CWayPoint* w = route_->GetWayPoint(slot);
    if (w == nullptr || w->GetPhase() != POF_CLIMB) continue;
    SetClimbWaypointSpeed(slot, w->GetEstAlt());
    if (w->HasRta()) break;
  }
  return saturated;
}

double CPerformanceManager::GetClimbRate(double altitude, double weight, double tas) {
  return RateTables().GetClimbRate(PerfTableRequest{altitude, tas, weight, 1.0});
}

double CPerformanceManager::GetClimbPathAngle(double altitude, double weight, double tas) {
  const double angle = std::atan(GetClimbRate(altitude, weight, tas) / tas) * units::kDegreesPerRadian;
  return Limit(0.1, angle, 22.0);
}

double CPerformanceManager::GetClimbDistance(double from, double to, double weight, double tas) {
  const double tangent = std::tan(GetClimbPathAngle(from, weight, tas) * units::kRadiansPerDegree);
  return tangent > 0.0 ? (to - from) / tangent : 1000000.0;
}

double CPerformanceManager::GetGradientClimbDistance(double base, double altitude) const {
  const double difference = altitude - std::max(base, state_.Altitude);
  return difference < 1.0 ? 0.0 : kGradient * difference;
}

// The second T/C placement: on the leg into the first waypoint predicted at
// the cruise altitude, where the altitude between its two ends reaches it.
bool CPerformanceManager::PlaceTopOfClimbByGradient() {
  if (route_ == nullptr) return false;
  TopOfClimbHook();
  const int n = GetLastPredictedSlot();
  for (int i = 1; i < n; ++i) {
    const CWayPoint* w = route_->GetWayPoint(i);
    const CWayPoint* previous = route_->GetWayPoint(i - 1);
    if (w == nullptr || previous == nullptr) return false;
    if (w->GetEstAlt() <= cruiseAltitudeInUse_ - 10.0) continue;
    const double rise = w->GetEstAlt() - previous->GetEstAlt();
    const double share = rise > kTiny ? Limit(0.0, (cruiseAltitudeInUse_ - previous->GetEstAlt()) / rise, 1.0) : 0.0;
    GeoPosition at{};
    const GeoPosition from{previous->GetLongitude(), previous->GetLatitude(), 0.0};
    const double course = GetLegCourse(i - 1);
    if (!ProjectPosition(from, course, previous->ClampLegDistance(share * w->GetDistFromPrev()), at)) return false;
    route_->InsertTopOfClimb(PseudoPositionRecord{i, at.latitude, at.longitude, cruiseAltitudeInUse_, course,
                                                  GetClimbTas(cruiseAltitudeInUse_)});
    return true;
  }
  return false;
}
