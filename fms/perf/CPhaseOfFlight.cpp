/*
 * Works out three parallel flight phases (general, FMGS and ECAM) from a shared simulation record
 * and writes them back into it. One Update advances the ground, air and engine timers, samples the
 * ground state, applies a requested starting condition, then derives the general phase. The FMGS
 * step reads that new general phase, and the ECAM step reads the conditions refreshed while
 * deriving it, so the order of the calls matters. The phases themselves live in the record, so a
 * value set from outside becomes the starting point of the next update. Without a record, Update
 * and the setters do nothing.
 */
#include "fms/perf/CPhaseOfFlight.h"

#include "lib/ConfigControl.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"

namespace {

constexpr const char* kSourceIdent = "%Z% CPhaseOfFlight OV6102:01 CPhaseOfFlight $Revision: 1.0 $ ";
constexpr const char* kHeaderIdent = "%Z% CPhaseOfFlight OV6102:02 CPhaseOfFlight $Revision: 1.0 $ ";
bool gRegistered = false;

constexpr double kLatchTime = 30.0;           // s on the ground or in the air
constexpr double kEngineRunTime = 10.0;       // s
constexpr double kEngineRunningSpeed = 18.0;  // engine speed value
constexpr double kTakeOffThrust = 80.0;       // thrust-lever percent
constexpr double kTaxiSpeed = 25.722;         // m/s, 50 kt
constexpr double kSetThreshold = 1.0;         // slat and flap positions
constexpr double kFlyingHeight = 20.0;        // m
constexpr double kLevelRate = 1.0;            // m/s
constexpr double kInitClimbAltitude = 2000.0;
constexpr double kClimbAltitude = 5000.0;
constexpr double kCruiseAltitude = 5000.0;
constexpr double kDescentRate = -2.0;         // m/s
constexpr double kLandingHeight = 500.0;
constexpr double kRollOutSpeed = 10.0;
constexpr double kLowAfterTakeOffHeight = 300.0;
constexpr int32_t kTakeOffPitchMode = 9;
constexpr double kEightyKnots = 41.1557;      // m/s
constexpr double kLiftOffTime = 120.0;        // s
// 1500 × 0.3048 = 457.2 and 800 × 0.3048 = 243.84, so the record's HeightAboveTerrain must be in
// metres. The gap between the two heights stops the ECAM phase flickering between AIRBORNE and
// LANDING.
constexpr double kHeight1500Ft = 457.2;       // m
constexpr double kHeight800Ft = 243.84;       // m
constexpr double kAtGateTime = 360.0;         // s

// Indexed directly by the phase value, so the entries must stay in the numeric order of the FMGS
// phases, starting at 0.
constexpr std::array<const char*, 9> kFmgsNames{" UNDETERMINED ", " PREFLIGHT    ", " TAKEOFF      ",
                                                " CLIMB        ", " CRUISE       ", " DESCENT      ",
                                                " APPROACH     ", " GO_ARROUND   ", " DONE         "};
// The general and ECAM phases count from 1, so the lookups subtract 1: general phase 3 reads entry
// 2, " TAKEOFF    ".
constexpr std::array<const char*, 10> kGeneralNames{" PARKED     ", " TAXI       ", " TAKEOFF    ", " INIT_CLIMB ",
                                                    " CLIMB      ", " CRUISE     ", " DESCENT    ", " APPROACH   ",
                                                    " LANDING    ", " ROLL_OUT   "};
constexpr std::array<const char*, 11> kEcamNames{" PARKED   ", " TAXI     ", " TAKEOFF  ", " 80 KNOTS ",
                                                 " LIFT OFF ", " AIRBORNE ", " LANDING  ", " TOUCHDOWN",
                                                 " FLT END  ", " SHUT DOWN", " AT GATE  "};

struct InitialPhases {
  int32_t general, fmgs, ecam;
};
// The row number is the record's InitialConditionKind, so rows must not be reordered. Kind 4, for
// example, loads CRUISE, CRUISE and AIRBORNE; kinds 1 and 3 load the same parked state.
constexpr std::array<InitialPhases, 7> kInitialConditions{{
    {GENERAL_POF_TAXI, FMS_POF_PREFLIGHT, ECAM_POF_TAXI},
    {GENERAL_POF_PARKED, FMS_POF_PREFLIGHT, ECAM_POF_PARKED},
    {GENERAL_POF_CLIMB, FMS_POF_CLIMB, ECAM_POF_AIRBORNE},
    {GENERAL_POF_PARKED, FMS_POF_PREFLIGHT, ECAM_POF_PARKED},
    {GENERAL_POF_CRUISE, FMS_POF_CRUISE, ECAM_POF_AIRBORNE},
    {GENERAL_POF_DESCENT, FMS_POF_DESCENT, ECAM_POF_AIRBORNE},
    {GENERAL_POF_APPROACH, FMS_POF_APPROACH, ECAM_POF_AIRBORNE},
}};

// Both the running flag and a speed above 18 are required, so an engine still spooling up does not
// count yet.
bool EngineRunning(const EngineBlock& engine) { return engine.Running != 0 && engine.N1 > kEngineRunningSpeed; }

char TrueFalse(bool value) { return value ? 'T' : 'F'; }

}  // namespace

CPhaseOfFlight::CPhaseOfFlight() {
  ConfigControlRegisterModule(gRegistered, "CPhaseOfFlight", {kSourceIdent, kHeaderIdent});
  ResetState();
}

CPhaseOfFlight::CPhaseOfFlight(OV_P_0001_02_genericSim* record) : CPhaseOfFlight() { SetSharedRecord(record); }

CPhaseOfFlight::~CPhaseOfFlight() = default;

void CPhaseOfFlight::ResetState() {
  conditions_ = PhaseConditions{};
  groundFor30s_ = airFor30s_ = airborne_ = false;
  groundTimer_ = airTimer_ = oneEngineTimer_ = twoEngineTimer_ = 0.0;
  oneEngineRunning10s_ = initialConditionLatch_ = ecam1500FtLatch_ = twoEnginesRunning10s_ = false;
  // UpdateTimers runs before the ground state is sampled, so this start value makes the first
  // update count as ground time.
  onGround_ = true;
}

// The pointer is kept and used by later calls, so the record must stay valid until it is replaced.
// Timers and latches restart, and the general and ECAM phases start at PARKED, while FmgsPhase
// keeps whatever the record already holds. Null is accepted and leaves the object idle.
void CPhaseOfFlight::SetSharedRecord(OV_P_0001_02_genericSim* record) {
  record_ = record;
  ResetState();
  if (record_ == nullptr) return;
  record_->GeneralPhase = GENERAL_POF_PARKED;
  record_->EcamPhase = ECAM_POF_PARKED;
}

void CPhaseOfFlight::Update(double dt) {
  if (record_ == nullptr) return;
  UpdateTimers(dt);
  // Both flags must be set; contact on only one of them counts as being in the air.
  onGround_ = record_->OnGround[1] != 0 && record_->OnGround[2] != 0;
  UpdateEngines(dt);
  ApplyInitialConditions();
  DetermineGeneralPhase();
  DeterminePhaseOfFlightForFmgs();
  DeterminePhaseOfFlightForEcam();
  WriteDebugPage();
  // The two 30 s flags cannot both be true, because one of the timers is zero after each update.
  // Between them airborne_ keeps its value, so a short bounce does not flip it.
  if (groundFor30s_) airborne_ = false;
  if (airFor30s_) airborne_ = true;
}

// Uses the on-ground state of the previous update.
void CPhaseOfFlight::UpdateTimers(double dt) {
  // The update in which the aircraft touches down still adds to the air timer; the following one
  // clears it and starts the ground timer.
  if (onGround_) {
    groundTimer_ += dt;
    airTimer_ = 0.0;
  } else {
    airTimer_ += dt;
    groundTimer_ = 0.0;
  }
  // The comparison is strict: with dt = 0.5, 60 updates give exactly 30.0 and the flag stays false
  // until the 61st.
  groundFor30s_ = groundTimer_ > kLatchTime;
  airFor30s_ = airTimer_ > kLatchTime;
}

void CPhaseOfFlight::UpdateEngines(double dt) {
  const bool first = EngineRunning(record_->EngineBlocks[0]);
  const bool second = EngineRunning(record_->EngineBlocks[1]);
  // Either engine keeps this timer going, so a handover from one to the other does not restart it
  // as long as one is running. When none runs, the timer drops to zero and the flag clears at
  // once; only switching on is delayed.
  oneEngineTimer_ = (first || second) ? oneEngineTimer_ + dt : 0.0;
  twoEngineTimer_ = (first && second) ? twoEngineTimer_ + dt : 0.0;
  oneEngineRunning10s_ = oneEngineTimer_ > kEngineRunTime;
  twoEnginesRunning10s_ = twoEngineTimer_ > kEngineRunTime;
}

// A request held over several updates applies once.
void CPhaseOfFlight::ApplyInitialConditions() {
  if (record_->ReinitialiseRequest == 0) {
    initialConditionLatch_ = false;
    return;
  }
  if (initialConditionLatch_) return;
  const int32_t kind = record_->InitialConditionKind;
  // A kind outside the table leaves the phases alone, but the latch is still set, so the request
  // counts as handled until it returns to zero. The loaded phases are only a starting point: the
  // rules that run next in the same update may already change them.
  if (kind >= 0 && kind < static_cast<int32_t>(kInitialConditions.size())) {
    const InitialPhases& phases = kInitialConditions[kind];
    record_->GeneralPhase = phases.general;
    record_->FmgsPhase = phases.fmgs;
    record_->EcamPhase = phases.ecam;
  }
  initialConditionLatch_ = true;
}

// Copies the inputs and derives the flags for this update. The four latches in the same struct are
// deliberately untouched, since they carry the previous update's result into the rules.
void CPhaseOfFlight::RefreshConditions() {
  PhaseConditions& c = conditions_;
  c.onGround = onGround_;
  c.enginesOn = oneEngineRunning10s_;
  c.parkingBrakeOn = record_->ParkingBrake != 0;
  c.heightAboveGround = record_->HeightAboveTerrain;
  c.altitude = record_->AircraftAltitude;
  c.groundSpeed = record_->GroundSpeed;
  c.verticalSpeed = record_->VerticalSpeed;
  c.taxi = c.onGround && c.enginesOn && !c.parkingBrakeOn && c.groundSpeed < kTaxiSpeed;
  // Both levers must be above 80. The parking brake is not tested here, unlike for taxi.
  c.takeOff = c.onGround && c.enginesOn && record_->ThrustLever[0] > kTakeOffThrust &&
              record_->ThrustLever[1] > kTakeOffThrust;
  // Off the ground, either of two cases is enough: engines on with the brake released at any
  // height, or more than 20 m above terrain whatever the engines and brake do.
  c.flying = (!c.onGround && c.enginesOn && !c.parkingBrakeOn) ||
             (!c.onGround && c.heightAboveGround > kFlyingHeight);
  c.level = c.flying && c.verticalSpeed > -kLevelRate && c.verticalSpeed < kLevelRate;
  c.pairASet = record_->SlatLeft > kSetThreshold && record_->SlatRight > kSetThreshold;
  c.flapsSet = record_->FlapLeft > kSetThreshold && record_->FlapRight > kSetThreshold;
  // True as soon as one of the three states is zero; it does not need all of them.
  c.legCondition = record_->LegState1 == 0 || record_->LegState2 == 0 || record_->LegState3 == 0;
}

// Each rule that holds overwrites the phase; none holding keeps it.
void CPhaseOfFlight::DetermineGeneralPhase() {
  RefreshConditions();
  const PhaseConditions& c = conditions_;
  // Starting from the stored phase is what carries it through gaps between rules. Climbing through
  // 7000 at 8 m/s with slats in, no rule holds, so CLIMB stays until the vertical speed falls
  // within 1 m/s of level.
  int32_t phase = record_->GeneralPhase;
  if (c.onGround && !oneEngineRunning10s_ && c.parkingBrakeOn) phase = GENERAL_POF_PARKED;
  if (c.taxi && !c.takeOff) phase = GENERAL_POF_TAXI;
  if (c.takeOff) phase = GENERAL_POF_TAKEOFF;
  // INIT_CLIMB wins over CLIMB, whose rule also holds whenever it does; it
  // clears its own latch, so it lasts one update.
  if (c.flying && c.pairASet && c.altitude < kInitClimbAltitude && c.lowAfterTakeOff) {
    phase = GENERAL_POF_INIT_CLIMB;
  } else if (c.flying && c.pairASet && c.altitude < kClimbAltitude) {
    phase = GENERAL_POF_CLIMB;
  }
  if (c.level && c.altitude > kCruiseAltitude) phase = GENERAL_POF_CRUISE;
  if (c.flying && c.verticalSpeed < kDescentRate && !c.pairASet && !c.flapsSet && c.cruiseSeen) {
    phase = GENERAL_POF_DESCENT;
  }
  // Later rules win, so their order is a priority. In flight at altitude 600 and height 400 with
  // slats and flaps set and legCondition true, CLIMB is assigned above and then replaced by
  // LANDING below.
  if (c.flying && c.pairASet && c.descentSeen) phase = GENERAL_POF_APPROACH;
  if (c.flying && c.pairASet && c.flapsSet && c.heightAboveGround < kLandingHeight && c.legCondition) {
    phase = GENERAL_POF_LANDING;
  }
  // Needs LANDING as the previous phase. Touching down at 60 m/s with the levers low gives
  // ROLL_OUT; the latch then clears, and the phase holds until the speed drops below 25.722 and
  // the taxi rule takes over.
  if (c.onGround && c.enginesOn && c.groundSpeed > kRollOutSpeed && c.landingSeen) phase = GENERAL_POF_ROLL_OUT;
  FollowLatches(phase);
  record_->GeneralPhase = phase;
}

// Clears all four latches and sets at most one from the phase just chosen. Each latch therefore
// speaks of the preceding update only: cruiseSeen means that it ended in CRUISE, not that cruise
// happened at some point in the flight.
void CPhaseOfFlight::FollowLatches(int32_t phase) {
  PhaseConditions& c = conditions_;
  const bool lowAfterTakeOff = c.heightAboveGround < kLowAfterTakeOffHeight;
  ClearLatches();
  switch (phase) {
    case GENERAL_POF_TAKEOFF:
      c.lowAfterTakeOff = lowAfterTakeOff;
      break;
    case GENERAL_POF_CRUISE:
      c.cruiseSeen = true;
      break;
    case GENERAL_POF_DESCENT:
      c.descentSeen = true;
      break;
    case GENERAL_POF_LANDING:
      c.landingSeen = true;
      break;
    default:
      break;
  }
}

void CPhaseOfFlight::ClearLatches() {
  conditions_.cruiseSeen = conditions_.lowAfterTakeOff = conditions_.descentSeen = conditions_.landingSeen = false;
}

// Moves the FMGS phase by one switch case per update. Within a case, later tests overwrite earlier
// ones, so their order is their priority.
void CPhaseOfFlight::DeterminePhaseOfFlightForFmgs() {
  const OV_P_0001_02_genericSim& r = *record_;
  const int32_t g = r.GeneralPhase;
  const bool atCruiseLevel = r.AtCruiseLevel != 0 || r.AtCruiseLevel2 != 0;
  const bool atTopOfDescent = r.TopOfDescentSequenced != 0 || r.EarlyDescent != 0;
  const bool approachReached = g == GENERAL_POF_APPROACH || g == GENERAL_POF_LANDING || r.IlsDecelSequenced != 0;
  // One lever in position 4 or 5 is enough, whereas the general take-off rule needs both levers.
  const bool toga = r.ThrustLeverPosition[0] == 4 || r.ThrustLeverPosition[0] == 5 ||
                    r.ThrustLeverPosition[1] == 4 || r.ThrustLeverPosition[1] == 5;
  int32_t phase = r.FmgsPhase;
  // Done before the switch, so the APPROACH rules already apply in the same update.
  if (phase != FMS_POF_APPROACH && r.ActivateApproach != 0) phase = FMS_POF_APPROACH;

  switch (phase) {
    case FMS_POF_UNDETERMINED:
      if (g == GENERAL_POF_PARKED || g == GENERAL_POF_TAXI) phase = FMS_POF_DONE;
      if (g == GENERAL_POF_INIT_CLIMB || g == GENERAL_POF_CLIMB) phase = FMS_POF_CLIMB;
      if (g == GENERAL_POF_CRUISE) phase = FMS_POF_CRUISE;
      if (g == GENERAL_POF_DESCENT) phase = FMS_POF_DESCENT;
      if (g == GENERAL_POF_APPROACH || g == GENERAL_POF_LANDING) phase = FMS_POF_APPROACH;
      break;
    case FMS_POF_PREFLIGHT:
      if (g == GENERAL_POF_TAKEOFF) phase = FMS_POF_TAKEOFF;
      if (g == GENERAL_POF_CLIMB) phase = FMS_POF_CLIMB;
      break;
    case FMS_POF_TAKEOFF:
      if (r.PitchMode != kTakeOffPitchMode) {
        phase = FMS_POF_CLIMB;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs New Pitch mode");
      }
      // Tested after the pitch mode, so a return to taxi wins and gives PREFLIGHT even when the
      // mode has also changed.
      if (g == GENERAL_POF_TAXI) {
        phase = FMS_POF_PREFLIGHT;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs RTO, back to Taxi");
      }
      break;
    case FMS_POF_CLIMB:
      if (atCruiseLevel) {
        phase = FMS_POF_CRUISE;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs At Crz FLVL");
      }
      // Runs last so that a reset to the ground overrides a cruise-level transition made just
      // above.
      phase = FmgsSpecialCases(phase, g);
      break;
    case FMS_POF_CRUISE:
      if (atTopOfDescent) {
        phase = FMS_POF_DESCENT;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs At TOD ");
      }
      phase = FmgsSpecialCases(phase, g);
      break;
    case FMS_POF_DESCENT:
      if (approachReached) {
        phase = FMS_POF_APPROACH;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs At Approach");
      }
      phase = FmgsSpecialCases(phase, g);
      break;
    case FMS_POF_APPROACH:
      if (toga) {
        phase = FMS_POF_GO_ARROUND;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs TOGA pressed ");
      }
      // Thirty seconds on the ground beat a go-around, and a new cruise altitude beats both: if
      // all three hold, the result is CLIMB.
      if (groundFor30s_) phase = FMS_POF_DONE;
      if (r.NewCruiseAltitude != 0) {
        phase = FMS_POF_CLIMB;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs New Crz Alt in Approach ");
      }
      break;
    case FMS_POF_GO_ARROUND:
      if (r.NewDestination != 0) {
        phase = FMS_POF_CLIMB;
        log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs New destination in GA");
      }
      phase = FmgsSpecialCases(phase, g);
      break;
    case FMS_POF_DONE:
      if (groundFor30s_ && r.DoneExit != 0) phase = FMS_POF_PREFLIGHT;
      if (r.FmsPowered == 0) phase = FMS_POF_PREFLIGHT;
      break;
    default:
      log_.WriteLine("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs FMGS POV is defaulted");
      break;
  }

  record_->FmgsPhase = phase;
  // Logs changes only, compared with the phase at the end of the last run, so a phase set from
  // outside that persists is reported here too.
  if (phase != previousFmgsPhase_) {
    log_.Printf("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs FMGS POV Isnow %s", GetFmgsPhaseName(phase));
    previousFmgsPhase_ = phase;
  }
}

// After 30 s on the ground an aircraft put back to the gate or the taxiway
// leaves the airborne phases.
int32_t CPhaseOfFlight::FmgsSpecialCases(int32_t phase, int32_t general) {
  // A brief ground contact must not end the flight. Past the 30 s, general phases other than
  // PARKED and TAXI, such as ROLL_OUT, still return the phase passed in.
  if (!groundFor30s_) return phase;
  if (general == GENERAL_POF_PARKED) {
    log_.WriteLine("<POF>FmgsSpecialCases Aircraft reset back to Parked, POF = FMS_POF_DONE");
    return FMS_POF_DONE;
  }
  if (general == GENERAL_POF_TAXI) {
    log_.WriteLine("<POF>FmgsSpecialCases Aircraft reset back to ground, POF = FMS_POF_PREFLIGHT");
    return FMS_POF_PREFLIGHT;
  }
  return phase;
}

// A chain of states in which each update takes at most one step, so a jump in the inputs needs
// several updates to work through. When two tests in a case hold, the later one decides.
void CPhaseOfFlight::DeterminePhaseOfFlightForEcam() {
  const PhaseConditions& c = conditions_;
  const double height = c.heightAboveGround;
  int32_t phase = record_->EcamPhase;
  switch (phase) {
    case ECAM_POF_PARKED:
      ecam1500FtLatch_ = false;
      if (twoEnginesRunning10s_) phase = ECAM_POF_TAXI;
      break;
    case ECAM_POF_TAXI:
      if (c.takeOff || c.flying) phase = ECAM_POF_TAKEOFF;
      // Placed second so that losing one of the two engines returns to PARKED even if take-off
      // conditions hold.
      if (!twoEnginesRunning10s_) phase = ECAM_POF_PARKED;
      break;
    case ECAM_POF_TAKEOFF:
      if (c.groundSpeed > kEightyKnots) phase = ECAM_POF_80_KNOTS;
      if (!c.takeOff && c.onGround) phase = ECAM_POF_TAXI;
      break;
    case ECAM_POF_80_KNOTS:
      if (!c.onGround) phase = ECAM_POF_LIFT_OFF;
      break;
    case ECAM_POF_LIFT_OFF:
      if (airTimer_ > kLiftOffTime || height > kHeight1500Ft) phase = ECAM_POF_AIRBORNE;
      break;
    case ECAM_POF_AIRBORNE:
      if (height > kHeight1500Ft) ecam1500FtLatch_ = true;
      // The latch demands a pass above 457.2 m first. An aircraft that became AIRBORNE through the
      // 120 s timer at 400 m does not switch to LANDING when it sinks to 200 m.
      if (height < kHeight800Ft && ecam1500FtLatch_) phase = ECAM_POF_LANDING;
      break;
    case ECAM_POF_LANDING:
      if (height > kHeight1500Ft) phase = ECAM_POF_AIRBORNE;
      if (c.onGround) phase = ECAM_POF_TOUCHDOWN;
      break;
    case ECAM_POF_TOUCHDOWN:
      if (height > kHeight1500Ft) phase = ECAM_POF_AIRBORNE;
      if (c.groundSpeed < kEightyKnots) phase = ECAM_POF_FLT_END;
      break;
    case ECAM_POF_FLT_END:
      // Cleared here and in PARKED so that the next flight has to climb above 457.2 m again before
      // LANDING can be reached.
      ecam1500FtLatch_ = false;
      if (!c.enginesOn) phase = ECAM_POF_SHUT_DOWN;
      if (height > kHeight1500Ft) phase = ECAM_POF_AIRBORNE;
      break;
    case ECAM_POF_SHUT_DOWN:
      // groundTimer_ counts from touchdown, not from engine shutdown. After seven minutes on the
      // ground with an engine running, AT_GATE follows on the update after SHUT_DOWN.
      if (groundTimer_ > kAtGateTime) phase = ECAM_POF_AT_GATE;
      break;
    case ECAM_POF_AT_GATE:
      if (record_->ElectricalBuses[0].Powered != 0) phase = ECAM_POF_PARKED;
      break;
    default:
      phase = ECAM_POF_PARKED;
      break;
  }
  record_->EcamPhase = phase;
}

void CPhaseOfFlight::WriteDebugPage() {
  if (record_->DebugPage != kDebugPage) return;
  // sizeof does not evaluate its operand, so the width is a compile-time constant although record_
  // is a run-time pointer, and it follows any change to the row size.
  constexpr int kWidth = static_cast<int>(sizeof record_->DebugLines[0]);
  auto& lines = record_->DebugLines;
  const PhaseConditions& c = conditions_;
  SafeSnprintf(lines[0], kWidth, "   PHASE OF FLIGHT ");
  // Each name is formatted into its row before the next lookup, which matters because the lookups
  // share one buffer.
  SafeSnprintf(lines[1], kWidth, "General ...%s", GetGeneralPhaseName(record_->GeneralPhase));
  SafeSnprintf(lines[2], kWidth, "FMGS ...%s", GetFmgsPhaseName(record_->FmgsPhase));
  SafeSnprintf(lines[3], kWidth, "ECAM ...%s", GetEcamPhaseName(record_->EcamPhase));
  SafeSnprintf(lines[5], kWidth, "On Ground... %c", TrueFalse(c.onGround));
  SafeSnprintf(lines[6], kWidth, "Engines On... %c", TrueFalse(c.enginesOn));
  SafeSnprintf(lines[7], kWidth, "P Brake On... %c", TrueFalse(c.parkingBrakeOn));
  SafeSnprintf(lines[8], kWidth, "Take Off ... %c", TrueFalse(c.takeOff));
  SafeSnprintf(lines[9], kWidth, "Taxi ... %c", TrueFalse(c.taxi));
  SafeSnprintf(lines[10], kWidth, "Flying ... %c", TrueFalse(c.flying));
}

void CPhaseOfFlight::SetPhaseOfFlightForFmgs(int32_t phase) {
  if (record_ == nullptr) return;
  record_->FmgsPhase = phase;
  log_.Printf("<POF>CPhaseOfFlight::SetPhaseOfFlightForFmgs set to %s ", GetFmgsPhaseName(phase));
}

void CPhaseOfFlight::SetPhaseOfFlightForEcam(int32_t phase) {
  if (record_ == nullptr) return;
  record_->EcamPhase = phase;
  log_.WriteLine("<POF>CPhaseOfFlight::SetPhaseOfFlightForEcam called");
}

// The latches are not touched here. After setting CRUISE, the next update sets cruiseSeen if the
// phase survives its rules, so DESCENT becomes possible one update later.
void CPhaseOfFlight::SetGeneralPhaseOfFlight(int32_t phase) {
  if (record_ == nullptr) return;
  record_->GeneralPhase = phase;
}

// The three phase-name lookups all store their text in name_, so a further lookup overwrites the
// earlier text. Use or copy a name before asking for another.
const char* CPhaseOfFlight::SetName(const char* name) {
  SafeStrCopy(name_.data(), "--", static_cast<int>(name_.size()));
  return SafeStrCopy(name_.data(), name, static_cast<int>(name_.size()));
}

const char* CPhaseOfFlight::GetFmgsPhaseName(int32_t phase) {
  // The range check comes before the table access, so a stray phase value from the record gives
  // the fallback text instead of reading outside the array.
  const bool known = phase >= 0 && phase < static_cast<int32_t>(kFmgsNames.size());
  return SetName(known ? kFmgsNames[phase] : " Default      ");
}

const char* CPhaseOfFlight::GetGeneralPhaseName(int32_t phase) {
  const bool known = phase >= 1 && phase <= static_cast<int32_t>(kGeneralNames.size());
  return SetName(known ? kGeneralNames[phase - 1] : " UNKNOWN    ");
}

const char* CPhaseOfFlight::GetEcamPhaseName(int32_t phase) {
  const bool known = phase >= 1 && phase <= static_cast<int32_t>(kEcamNames.size());
  return SetName(known ? kEcamNames[phase - 1] : " UNKNOWN  ");
}
