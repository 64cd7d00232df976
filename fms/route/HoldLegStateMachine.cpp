// The hold flown frame by frame: the lateral steering asks for the hold course
// once per frame; each call runs the current leg's handler, turns the
// commanded course a fixed step toward the leg's course, decides from
// distances, headings, wind and timers when the leg is done, and forces a
// stuck leg on after three leg times.
#include <cmath>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"

namespace {
constexpr double kCloseToTurnPoint = 4500.0;  // m
constexpr double kAtTurnPoint = 500.0;        // m
constexpr double kAwayTime = 5.0;             // s

const char* const kLegStateLogNames[] = {"DOWN_FLIGHT_PLAN_LEG", "TURN_ONTO_UP_LEG", "UP_FLIGHT_PLAN_LEG",
                                         "TURN_ONTO_DN_LEG",     "EMEDIATE_EXIT",    "EXIT_NEXT_CICUIT",
                                         "TEAR DROP",            "PARALELLE",        "NOT IN HOLD",
                                         "UP WIND LEG",          "DOWM WIND LEG"};

char TrueFalse(bool value) { return value ? 'T' : 'F'; }
}  // namespace

double CRouteManager::GetHoldCourse(double dt) {
  if (data_ == nullptr || data_->HoldSteering.InHold == 0) return -1.0;
  HoldSteeringData& s = data_->HoldSteering;
  const int32_t current = s.LegState;
  const int32_t previous = hold_.previousLegState;
  const double side = s.TurnLeft != 0 ? 1.0 : -1.0;
  int32_t next = current;
  switch (current) {
    case DN_LEG:
      hold_.inboundLeg = true;
      if (DownFltPlanLeg(previous, dt)) {
        if (performance_ != nullptr) performance_->CalculateHoldExitTime();
        hold_.entryPattern = false;
        next = UP_WIND;
      }
      CheckHoldExit(dt);
      break;
    case TO_UP_LEG:
      hold_.inboundLeg = false;
      if (TurningOntoUpLeg(previous, dt)) next = UP_LEG;
      if (s.ExitRequested != 0 && IsToWaypointHold()) GetWayPoint(1)->SetHoldLegTime(25.0);
      break;
    case UP_LEG:
      hold_.inboundLeg = false;
      if (UpFltPlanLeg(previous, dt)) next = TO_DN_LEG;
      break;
    case TO_DN_LEG:
      hold_.inboundLeg = false;
      if (TurningOntoDnLeg(previous, dt)) next = DN_LEG;
      break;
    case EXIT_NOW:
      s.ExitNow = 1;
      break;
    case TEAR_DROP: {
      hold_.inboundLeg = false;
      hold_.tearDrop = true;
      const double v = GetHoldTurnSpeed();
      const double t = v <= 100.0 ? 40.0 : Limit(40.0, hold_.tearDropDistance / v, 300.0);
      hold_.entryTimer += dt;
      if (hold_.entryTimer >= t) {
        next = TO_DN_LEG;
      } else {
        s.HoldCourse = WrapAngle360(hold_.tearDropCourse);
      }
      hold_.holdCourseOut = s.HoldCourse;
      break;
    }
    case PARALELLE: {
      hold_.inboundLeg = false;
      const double tas = data_->Input.Vtas;
      const double t = tas <= 100.0 ? 30.0 : Limit(30.0, 3000.0 / tas, 45.0);
      hold_.entryTimer += dt;
      if (hold_.entryTimer < t) {
        s.HoldCourse = WrapAngle360(s.InboundCourse + side * 135.0);
      } else if (hold_.entryTimer < 4.0 * t) {
        TurnHoldCourseToward(s.OutboundCourse, -0.15);  // against the pattern's direction
      } else if (IsAngleWithin(WrapAngle180(s.InboundCourse), WrapAngle180(data_->AircraftTrack), 45.0)) {
        s.HoldCourse = s.InboundCourse;
        next = DN_LEG;
      } else {
        TurnHoldCourseToward(s.InboundCourse, -0.25);
      }
      hold_.holdCourseOut = s.HoldCourse;
      break;
    }
    case UP_WIND:
      hold_.inboundLeg = false;
      if (TurningOntoUpLeg1(previous, dt)) next = TO_UP_LEG;
      break;
    case DN_WIND:
      next = TO_DN_LEG;
      break;
    default:  // EXIT_NEXT, NOT_IN_HOLD: the last course stands
      break;
  }
  if (previous != current) LogHoldStateChange(current);
  hold_.previousLegState = current;
  s.LegState = next;
  if (hold_.previousLegState != s.LegState) hold_.stateTimer = 0.0;

  hold_.stateTimer += dt;
  hold_.legTimer += dt;
  if (hold_.stateTimer > hold_.safetyLimit) {
    s.LegState = GetSafetyHoldState(s.LegState);
    if (s.LegState != hold_.previousLegState) {
      log_.Printf("CRouteManager::GetHoldCourse->++++ Envoked saftety hold state exit +++ at %f sec Change to %d from %d",
                  hold_.stateTimer, s.LegState, hold_.previousLegState);
      hold_.stateTimer = 0.0;
    }
  }
  return hold_.holdCourseOut;
}

void CRouteManager::GetHoldTurnPoint(double* latitude, double* longitude) const {
  if (data_ == nullptr || latitude == nullptr || longitude == nullptr) return;
  const HoldSteeringData& s = data_->HoldSteering;
  const FmsPoint* point = nullptr;
  if (s.LegState == DN_LEG || s.LegState == TO_DN_LEG) point = &s.TurnPointA;
  if (s.LegState == TO_UP_LEG || s.LegState == UP_LEG || s.LegState == UP_WIND) point = &s.TurnPointB;
  if (point == nullptr) return;
  *latitude = point->Latitude;
  *longitude = point->Longitude;
}

// ---- Leg handlers -------------------------------------------------------------------

bool CRouteManager::DownFltPlanLeg(int32_t previous, double /*dt*/) {
  HoldSteeringData& s = data_->HoldSteering;
  hold_.holdCourseOut = TurnHoldCourseToward(s.InboundCourse, 0.25);
  if (previous != DN_LEG) {
    log_.Printf("---------------------------- HOLD::DownFltPlanLeg toward Hold fix Time in Last Hold state %f Track",
                s.InboundCourse);
    UpdateHoldPatern();
    hold_.stateTimer = hold_.legTimer = hold_.awayTimer = 0.0;
  }
  // A zero time step leaves the five-second rule out on this leg.
  if (!CheckHoldLeg(s.TurnPointA, 0.0)) return false;
  log_.Printf("CRouteManager::GetHoldCourse->Turning onto down leg Exit Req = %c", TrueFalse(s.ExitRequested != 0));
  return true;
}

void CRouteManager::CheckHoldExit(double dt) {
  HoldSteeringData& s = data_->HoldSteering;
  if (s.ExitRequested == 0) return;
  const double heading = data_->Input.Heading;
  const bool aligned = IsAngleWithin(heading, s.InboundCourse, 15.0);
  const double deviation = std::fabs(FoldAngleDifference90(s.InboundCourse, heading));
  if (deviation < 30.0 && aligned) {
    log_.Printf("CRouteManager::GetHoldCourse->Exit Now Set ,Trk %f, CrsDev %f", data_->AircraftTrack, deviation);
    s.ExitNow = 1;
  }
  if (CheckHoldLeg(s.TurnPointA, dt)) {
    log_.WriteLine("CRouteManager::GetHoldCourse->Exit Set due to Closeness");
    s.ExitNow = 1;
  }
}

bool CRouteManager::TurningOntoUpLeg1(int32_t previous, double dt) {
  HoldSteeringData& s = data_->HoldSteering;
  if (previous != UP_WIND) {
    log_.Printf("----------------------------HOLD::TurningOntoUpLeg1,Circuit %d", s.Circuits);
    s.Circuits += 1;
    UpdateHoldPatern();
    hold_.abeamTimer = hold_.legTimer = hold_.previousFixDistance = 0.0;
  }
  const double side = s.TurnLeft != 0 ? 1.0 : -1.0;
  const double target = WrapAngle360(s.OutboundCourse + side * 90.0);  // the abeam course
  hold_.holdCourseOut = TurnHoldCourseToward(target, 0.25);
  const double d = GetDistanceFromAircraft(GeoPosition{hold_.fixLongitude, hold_.fixLatitude, 0.0});
  const bool away = hold_.previousFixDistance < d;
  hold_.previousFixDistance = d;
  if (!IsAngleWithin(target, WrapAngle180(data_->Input.Heading), 15.0)) return false;
  hold_.abeamTimer += dt;
  const double t = Limit(0.0, 0.9 * std::fabs(hold_.crossWind), 28.0);
  if (hold_.abeamTimer > t && away && d > GetHoldTurnSpeed() * 40.0) {
    log_.WriteLine("CRouteManager::TurningOntoUpLeg1->heading toward Up Leg");
    return true;
  }
  return false;
}

bool CRouteManager::TurningOntoUpLeg(int32_t previous, double /*dt*/) {
  HoldSteeringData& s = data_->HoldSteering;
  if (previous != TO_UP_LEG) {
    log_.Printf("----------------------------HOLD::TurningOntoUpLeg, top bend over the Hold Fix Hold No. %d",
                s.Circuits);
    hold_.legTimer = 0.0;
  }
  hold_.holdCourseOut = TurnHoldCourseToward(s.OutboundCourse, 0.25);
  if (!IsAngleWithin(WrapAngle180(s.OutboundCourse), WrapAngle180(data_->Input.Heading), 15.0)) return false;
  log_.Printf("CRouteManager::TurningOntoUpLeg->heading toward Hold Fix Exit Req = %c",
              TrueFalse(s.ExitRequested != 0));
  return true;
}

bool CRouteManager::UpFltPlanLeg(int32_t previous, double dt) {
  HoldSteeringData& s = data_->HoldSteering;
  hold_.holdCourseOut = TurnHoldCourseToward(s.OutboundCourse, 0.25);
  if (previous != UP_LEG) {
    log_.WriteLine("----------------------------HOLD::UpFltPlanLeg flying away from hold fix reciprocal of Inbound crs");
    UpdateHoldPatern();
    hold_.legTimer = hold_.outboundTimer = 0.0;
    hold_.outboundMinimum = hold_.tearDrop ? 10.0 : 0.0;
    hold_.tearDrop = false;
  }
  if (!CheckHoldLeg(s.TurnPointB, dt)) return false;
  hold_.outboundTimer += dt;
  if (hold_.outboundTimer <= hold_.outboundMinimum) return false;
  log_.Printf("CRouteManager::GetHoldCourse->exiting hold down leg, %f sec Exit Req = %c", hold_.legTimer,
              TrueFalse(s.ExitRequested != 0));
  return true;
}

bool CRouteManager::TurningOntoDnLeg(int32_t previous, double /*dt*/) {
  HoldSteeringData& s = data_->HoldSteering;
  if (previous != TO_DN_LEG) {
    log_.WriteLine("----------------------------HOLD::TurningOntoDnLeg bottom bend now turning toward Hold Fix");
    UpdateHoldPatern();
    hold_.abeamTimer = hold_.legTimer = 0.0;
  }
  const double side = s.TurnLeft != 0 ? 1.0 : -1.0;
  const double target = WrapAngle360(s.InboundCourse + side * 90.0);
  hold_.holdCourseOut = TurnHoldCourseToward(target, 0.1);
  const double heading = WrapAngle180(data_->Input.Heading);
  if (!IsAngleWithin(heading, WrapAngle180(target), 15.0)) return false;
  const CWayPoint* to = GetWayPoint(1);
  hold_.fixBearingDeviation =
      to != nullptr ? FoldAngleDifference90(s.InboundCourse,
                                            GetCourseFromAircraft(GeoPosition{to->GetLongitude(), to->GetLatitude(), 0.0}) *
                                                units::kDegreesPerRadian)
                    : 0.0;
  const double limit = Limit(5.0, hold_.minusCrossWind / 5.0 + 20.0, 40.0);
  if (std::fabs(hold_.fixBearingDeviation) >= limit) return false;
  log_.Printf("CRouteManager::TurningOntoDnLeg->Exiting this  state :: Hdg %f Crs %f Exit Armed = %c", heading,
              hold_.holdCourseOut, TrueFalse(s.ExitRequested != 0));
  return true;
}

// ---- Supporting operations ------------------------------------------------------------

bool CRouteManager::CheckHoldLeg(const FmsPoint& turnPoint, double dt) {
  const GeoPosition aircraft{data_->Input.Longitude, data_->Input.Latitude, 0.0};
  const double d = GreatCircleDistance(aircraft, GeoPosition{turnPoint.Longitude, turnPoint.Latitude, 0.0});
  hold_.turnPointDistance = d;
  const bool close = d < kCloseToTurnPoint;
  const bool at = d < kAtTurnPoint;
  const bool away = hold_.previousTurnPointDistance < d;
  hold_.previousTurnPointDistance = d;
  hold_.awayTimer = away ? hold_.awayTimer + dt : 0.0;
  if (at) {
    log_.WriteLine("++++++ CRouteManager::CheckHoldLeg-> At Turn Point");
  } else if (away && close) {
    log_.WriteLine("++++++ CRouteManager::CheckHoldLeg-> Close to Turn and flying away");
  } else if (hold_.awayTimer > kAwayTime) {
    log_.WriteLine("++++++ CRouteManager::CheckHoldLeg-> Flying away for more than 5 seconds");
  } else {
    return false;
  }
  return true;
}

double CRouteManager::TurnHoldCourseToward(double target, double step) {
  if (data_ == nullptr) return 0.0;
  HoldSteeringData& s = data_->HoldSteering;
  double course = s.HoldCourse + (s.TurnLeft != 0 ? -step : step);
  if (course < 0.0) course += 360.0;
  if (course > 360.0) course -= 360.0;
  if (IsAngleWithin(course, target, 20.0)) course = target;
  s.HoldCourse = course;
  return course;
}

bool CRouteManager::IsAngleWithin(double a, double b, double tolerance) {
  return std::fabs(WrapAngle180(std::fabs(a - b))) < tolerance;
}

int32_t CRouteManager::GetSafetyHoldState(int32_t state) { return state == UP_LEG ? TO_DN_LEG : state; }

void CRouteManager::LogHoldStateChange(int32_t state) {
  char text[100];
  const char* name = state >= DN_LEG && state <= DN_WIND ? kLegStateLogNames[state] : "UNKNOWN";
  SafeSnprintf(text, static_cast<int>(sizeof(text)), "Hold State Changed to :%s", name);
  log_.Printf("----------------------------HOLD:: %s", text);
}
