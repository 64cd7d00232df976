/*
 * Drives CPhaseOfFlight through a simulated aircraft record and checks the three phases it keeps
 * there: general, FMGS and ECAM. A test sets sensor fields such as ground contact, engines, thrust
 * and height, calls Update with a time step in seconds, and reads the phases back from the same
 * record. Phases depend on the previous phase and on timers as well as on current inputs, so tests
 * often force a phase first and count updates exactly. Forced values must be set after any warm-up
 * updates, since each Update may move them on.
 */
#include "fms/perf/CPhaseOfFlight.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "lib/OV_P_0001_02_genericSim.h"

namespace {

using Record = OV_P_0001_02_genericSim;

// An all-zero record gives every test the same start: in the air by its ground flags, engines off,
// no requests raised and the FMS unpowered until a test sets FmsPowered.
std::unique_ptr<Record> ZeroRecord() {
  auto record = std::make_unique<Record>();
  std::memset(record.get(), 0, sizeof *record);
  return record;
}

// Sets the three ground contacts together, so tests never leave a mixed state such as one leg
// touching.
void OnGround(Record& r, bool on) { r.OnGround[0] = r.OnGround[1] = r.OnGround[2] = on ? 1 : 0; }

// Running and N1 are changed together so that an engine never reads as running with no rotation,
// or stopped while still turning.
void Engines(Record& r, bool running) {
  for (EngineBlock& e : r.EngineBlocks) {
    e.Running = running ? 1 : 0;
    e.N1 = running ? 30.0 : 0.0;
  }
}

void Slats(Record& r, double degrees) { r.SlatLeft = r.SlatRight = degrees; }
void Flaps(Record& r, double degrees) { r.FlapLeft = r.FlapRight = degrees; }
void Thrust(Record& r, double percent) { r.ThrustLever[0] = r.ThrustLever[1] = percent; }

// Altitude and terrain height are in metres and separate, because some tests move one without the
// other: 457.2 m is the 1500 ft limit used below.
void Air(Record& r, double altitude, double height, double verticalSpeed) {
  r.AircraftAltitude = altitude;
  r.HeightAboveTerrain = height;
  r.VerticalSpeed = verticalSpeed;
}

// Gathers the three phases so one assertion compares them all, and the stream operator below makes
// a mismatch readable.
struct Phases {
  int32_t general, fmgs, ecam;
  bool operator==(const Phases&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Phases& p) {
  return os << "(general " << p.general << ", FMGS " << p.fmgs << ", ECAM " << p.ecam << ")";
}

class PhaseOfFlight : public testing::Test {
 protected:
  // record_ must be declared before pof_, since members are built in declaration order and pof_
  // takes the record's address. The FMS is powered here because an unpowered one would turn FMGS
  // DONE into PREFLIGHT.
  PhaseOfFlight() : record_(ZeroRecord()), pof_(record_.get()) { record_->FmsPowered = 1; }

  // With the default step each update is one second, so the count can be read as elapsed time in
  // the timer tests.
  void Run(int updates, double dt = 1.0) {
    for (int i = 0; i < updates; ++i) pof_.Update(dt);
  }
  Phases Now() const { return {record_->GeneralPhase, record_->FmgsPhase, record_->EcamPhase}; }

  std::unique_ptr<Record> record_;
  CPhaseOfFlight pof_;
};

TEST_F(PhaseOfFlight, ConstructionParksTheAircraft) {
  // Holds before any Update: binding the record is enough to write the starting phases into it.
  EXPECT_EQ(Now(), (Phases{GENERAL_POF_PARKED, FMS_POF_UNDETERMINED, ECAM_POF_PARKED}));
  EXPECT_TRUE(pof_.IsOnGround());
}

// One flight from the gate back to the gate, each row the record's state held
// for a number of one-second updates and the phases it ends in.
struct FlightStep {
  const char* name;
  std::function<void(Record&)> set;
  int updates;
  Phases expected;
};

TEST_F(PhaseOfFlight, WholeFlightFromGateToDone) {
  // Some counts are chosen to cross a timer. Touchdown, RollOut and TaxiIn make 1 + 1 + 30 = 32
  // updates on the ground, the number the 30 s ground timer needs, so FMGS reaches DONE. From
  // Touchdown to the end of SixMinutesAfterTouchdown there are 1 + 1 + 30 + 1 + 329 = 362 s, just
  // past 360. Rows of one update check that a change acts at once; the row after LiftOff checks
  // that INIT_CLIMB does not last.
  const FlightStep steps[] = {
      {"AtGate", [](Record& r) { OnGround(r, true); r.ParkingBrake = 1; r.LegState1 = r.LegState2 = r.LegState3 = 1; }, 1,
       {GENERAL_POF_PARKED, FMS_POF_DONE, ECAM_POF_PARKED}},
      {"DoneExitAfter30s", [](Record&) {}, 31, {GENERAL_POF_PARKED, FMS_POF_DONE, ECAM_POF_PARKED}},
      {"DoneExitPulse", [](Record& r) { r.DoneExit = 1; }, 1,
       {GENERAL_POF_PARKED, FMS_POF_PREFLIGHT, ECAM_POF_PARKED}},
      {"EnginesStarted", [](Record& r) { r.DoneExit = 0; Engines(r, true); }, 11,
       {GENERAL_POF_PARKED, FMS_POF_PREFLIGHT, ECAM_POF_TAXI}},
      {"Taxi", [](Record& r) { r.ParkingBrake = 0; r.GroundSpeed = 8.0; }, 5,
       {GENERAL_POF_TAXI, FMS_POF_PREFLIGHT, ECAM_POF_TAXI}},
      {"TakeOffThrust", [](Record& r) { Thrust(r, 90.0); r.PitchMode = 9; r.GroundSpeed = 30.0; Slats(r, 20); Flaps(r, 10); }, 1,
       {GENERAL_POF_TAKEOFF, FMS_POF_TAKEOFF, ECAM_POF_TAKEOFF}},
      {"EightyKnots", [](Record& r) { r.GroundSpeed = 45.0; }, 1,
       {GENERAL_POF_TAKEOFF, FMS_POF_TAKEOFF, ECAM_POF_80_KNOTS}},
      {"LiftOff", [](Record& r) { OnGround(r, false); Air(r, 120, 40, 8); r.PitchMode = 1; r.GroundSpeed = 80; }, 1,
       {GENERAL_POF_INIT_CLIMB, FMS_POF_CLIMB, ECAM_POF_LIFT_OFF}},
      {"InitClimbLastsOneUpdate", [](Record&) {}, 1, {GENERAL_POF_CLIMB, FMS_POF_CLIMB, ECAM_POF_LIFT_OFF}},
      {"Above1500Ft", [](Record& r) { Air(r, 700, 620, 10); }, 1,
       {GENERAL_POF_CLIMB, FMS_POF_CLIMB, ECAM_POF_AIRBORNE}},
      {"CleanAbove5000m", [](Record& r) { Slats(r, 0); Flaps(r, 0); Air(r, 6000, 5900, 10); Thrust(r, 85); }, 5,
       {GENERAL_POF_CLIMB, FMS_POF_CLIMB, ECAM_POF_AIRBORNE}},
      {"AtCruiseLevel", [](Record& r) { Air(r, 11000, 10900, 0.2); r.AtCruiseLevel = 1; }, 1,
       {GENERAL_POF_CRUISE, FMS_POF_CRUISE, ECAM_POF_AIRBORNE}},
      {"Cruise", [](Record& r) { r.AtCruiseLevel = 0; }, 20, {GENERAL_POF_CRUISE, FMS_POF_CRUISE, ECAM_POF_AIRBORNE}},
      {"TopOfDescent", [](Record& r) { r.TopOfDescentSequenced = 1; Air(r, 10900, 10800, -10); }, 1,
       {GENERAL_POF_DESCENT, FMS_POF_DESCENT, ECAM_POF_AIRBORNE}},
      {"Descent", [](Record& r) { r.TopOfDescentSequenced = 0; Air(r, 6000, 5900, -12); }, 20,
       {GENERAL_POF_DESCENT, FMS_POF_DESCENT, ECAM_POF_AIRBORNE}},
      {"SlatsOutLow", [](Record& r) { Slats(r, 20); Air(r, 1500, 1400, -5); }, 1,
       {GENERAL_POF_APPROACH, FMS_POF_APPROACH, ECAM_POF_AIRBORNE}},
      {"ApproachFallsToClimb", [](Record&) {}, 1, {GENERAL_POF_CLIMB, FMS_POF_APPROACH, ECAM_POF_AIRBORNE}},
      {"Final", [](Record& r) { Flaps(r, 25); Air(r, 300, 200, -4); r.LegState2 = 0; }, 1,
       {GENERAL_POF_LANDING, FMS_POF_APPROACH, ECAM_POF_LANDING}},
      {"Touchdown", [](Record& r) { OnGround(r, true); Air(r, 80, 0, 0); r.GroundSpeed = 60; Thrust(r, 10); }, 1,
       {GENERAL_POF_ROLL_OUT, FMS_POF_APPROACH, ECAM_POF_TOUCHDOWN}},
      {"RollOut", [](Record& r) { r.GroundSpeed = 30; }, 1,
       {GENERAL_POF_ROLL_OUT, FMS_POF_APPROACH, ECAM_POF_FLT_END}},
      {"TaxiIn", [](Record& r) { r.GroundSpeed = 8; Slats(r, 0); Flaps(r, 0); }, 30,
       {GENERAL_POF_TAXI, FMS_POF_DONE, ECAM_POF_FLT_END}},
      {"Shutdown", [](Record& r) { Engines(r, false); r.ParkingBrake = 1; r.GroundSpeed = 0; }, 1,
       {GENERAL_POF_PARKED, FMS_POF_DONE, ECAM_POF_SHUT_DOWN}},
      {"SixMinutesAfterTouchdown", [](Record&) {}, 329, {GENERAL_POF_PARKED, FMS_POF_DONE, ECAM_POF_AT_GATE}},
      {"GroundPower", [](Record& r) { r.ElectricalBuses[0].Powered = 1; }, 1,
       {GENERAL_POF_PARKED, FMS_POF_DONE, ECAM_POF_PARKED}},
  };
  for (const FlightStep& step : steps) {
    step.set(*record_);
    Run(step.updates);
    // A non-fatal check, so later rows still run. As they build on this state, the first row named
    // in a failure is the one to look at.
    EXPECT_EQ(Now(), step.expected) << step.name;
  }
}

// Pairs a reposition kind with the phases it should lead to.
struct InitialCase {
  int32_t kind;
  Phases expected;
};
void PrintTo(const InitialCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class InitialConditions : public testing::TestWithParam<InitialCase> {};

TEST_P(InitialConditions, KindSetsThePhases) {
  auto record = ZeroRecord();
  record->FmsPowered = 1;
  CPhaseOfFlight pof(record.get());
  // The aircraft as the reposition leaves it: airborne kinds in the air, the
  // taxi kind with its engines running.
  const bool airborne = GetParam().expected.ecam == ECAM_POF_AIRBORNE;
  OnGround(*record, !airborne);
  Engines(*record, GetParam().kind == 0);
  Air(*record, airborne ? 9000 : 0, airborne ? 9000 : 0, 0.0);
  // Eleven seconds in the new state come first, so the engine and ground inputs are settled when
  // the request is raised.
  for (int i = 0; i < 11; ++i) pof.Update(1.0);
  record->ReinitialiseRequest = 1;
  record->InitialConditionKind = GetParam().kind;
  // The request must take effect within this single update.
  pof.Update(1.0);
  const Phases now{record->GeneralPhase, record->FmgsPhase, record->EcamPhase};
  EXPECT_EQ(now.fmgs, GetParam().expected.fmgs);
  EXPECT_EQ(now.ecam, GetParam().expected.ecam);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InitialConditions,
    testing::Values(InitialCase{0, {GENERAL_POF_TAXI, FMS_POF_PREFLIGHT, ECAM_POF_TAXI}},
                    InitialCase{1, {GENERAL_POF_PARKED, FMS_POF_PREFLIGHT, ECAM_POF_PARKED}},
                    InitialCase{2, {GENERAL_POF_CLIMB, FMS_POF_CLIMB, ECAM_POF_AIRBORNE}},
                    InitialCase{4, {GENERAL_POF_CRUISE, FMS_POF_CRUISE, ECAM_POF_AIRBORNE}},
                    InitialCase{5, {GENERAL_POF_DESCENT, FMS_POF_DESCENT, ECAM_POF_AIRBORNE}},
                    InitialCase{6, {GENERAL_POF_APPROACH, FMS_POF_APPROACH, ECAM_POF_AIRBORNE}}));

TEST_F(PhaseOfFlight, CruiseInitialConditionGives6_4_6) {
  OnGround(*record_, false);
  Air(*record_, 11000, 10900, 0.0);
  record_->ReinitialiseRequest = 1;
  record_->InitialConditionKind = 4;
  // One step of 0.03 s is enough, so applying the request waits for no timer.
  Run(1, 0.03);
  EXPECT_EQ(Now(), (Phases{GENERAL_POF_CRUISE, FMS_POF_CRUISE, ECAM_POF_AIRBORNE}));
}

// The request acts on its rising edge. If it acted on its level, an aircraft would be thrown back
// to the initial condition on each update for as long as the flag stayed up.
TEST_F(PhaseOfFlight, RequestHeldForSeveralUpdatesAppliesOnce) {
  OnGround(*record_, false);
  Air(*record_, 11000, 10900, 0.0);
  record_->ReinitialiseRequest = 1;
  record_->InitialConditionKind = 5;
  Run(1);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_DESCENT);
  // Moving away from DESCENT makes a second application visible: were the held request applied
  // again, the five updates below would bring DESCENT back.
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_CRUISE);
  pof_.SetGeneralPhaseOfFlight(GENERAL_POF_CRUISE);
  Run(5);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_CRUISE);
  EXPECT_EQ(record_->GeneralPhase, GENERAL_POF_CRUISE);
  // Released and raised again: applied again.
  record_->ReinitialiseRequest = 0;
  // One update has to see the flag low; lowering and raising it between two updates would go
  // unnoticed.
  Run(1);
  record_->ReinitialiseRequest = 1;
  Run(1);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_DESCENT);
}

TEST_F(PhaseOfFlight, UnknownInitialConditionKindChangesNothing) {
  record_->ReinitialiseRequest = 1;
  record_->InitialConditionKind = 7;
  // PREFLIGHT differs from the UNDETERMINED set at construction, so the check can tell a kept
  // phase from a reset one.
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_PREFLIGHT);
  Run(1);
  EXPECT_EQ(Now(), (Phases{GENERAL_POF_PARKED, FMS_POF_PREFLIGHT, ECAM_POF_PARKED}));
}

// Starts each test in ECAM TAKEOFF with engines running and thrust at 90. The phase is forced
// after the eleven warm-up updates, because those updates would otherwise be free to change it.
class EcamTakeOff : public PhaseOfFlight {
 protected:
  void SetUp() override {
    OnGround(*record_, true);
    Engines(*record_, true);
    Thrust(*record_, 90.0);
    Run(11);
    pof_.SetPhaseOfFlightForEcam(ECAM_POF_TAKEOFF);
  }
};

TEST_F(EcamTakeOff, EightyKnotsStrictlyAbove41_1557) {
  // 41.1557 m/s is 80 kt. Standing exactly on the limit keeps TAKEOFF; 41.16 passes it.
  record_->GroundSpeed = 41.1557;
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_TAKEOFF);
  record_->GroundSpeed = 41.16;
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_80_KNOTS);
}

TEST_F(EcamTakeOff, ThrustBackOnTheGroundReturnsToTaxi) {
  // Both thrust and speed are low here, as in a take-off given up before 80 kt.
  Thrust(*record_, 20.0);
  record_->GroundSpeed = 20.0;
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_TAXI);
}

TEST_F(PhaseOfFlight, LiftOffBecomesAirborneAfter120sInTheAir) {
  OnGround(*record_, false);
  Engines(*record_, true);
  Air(*record_, 100, 100, 5);
  pof_.SetPhaseOfFlightForEcam(ECAM_POF_LIFT_OFF);
  // After 121 updates the air timer reads exactly 120, which is not yet above the limit; the next
  // update takes it to 121 and the phase changes. The height stays at 100 m so that the 1500 ft
  // rule cannot cause the change instead.
  Run(121);  // the first update still counts ground time
  EXPECT_DOUBLE_EQ(pof_.GetAirTimer(), 120.0);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_LIFT_OFF);
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_AIRBORNE);
}

TEST_F(PhaseOfFlight, LiftOffBecomesAirborneAbove1500Ft) {
  OnGround(*record_, false);
  Engines(*record_, true);
  Air(*record_, 457.2, 457.2, 5);
  pof_.SetPhaseOfFlightForEcam(ECAM_POF_LIFT_OFF);
  // Exactly 1500 ft is not above it, so LIFT_OFF holds. The test spans six seconds in total, far
  // short of the 120 s that would also end the phase.
  Run(5);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_LIFT_OFF);
  record_->HeightAboveTerrain = 457.3;
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_AIRBORNE);
}

// LANDING needs the aircraft to have been above 1500 ft first, or it would appear during the climb
// after take-off. Three updates at 200 m do nothing; after one update at 500 m, the descent to 243
// m gives LANDING.
TEST_F(PhaseOfFlight, EcamLandingNeedsThe1500FtLatch) {
  OnGround(*record_, false);
  Engines(*record_, true);
  pof_.SetPhaseOfFlightForEcam(ECAM_POF_AIRBORNE);
  Air(*record_, 200, 200, -3);
  Run(3);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_AIRBORNE);
  record_->HeightAboveTerrain = 500;
  Run(1);
  record_->HeightAboveTerrain = 243.0;
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_LANDING);
  // 460 m is back above the 457.2 m limit, which ends LANDING.
  record_->HeightAboveTerrain = 460;  // go-around
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_AIRBORNE);
}

// The two phases treat an unknown value differently: ECAM falls back to PARKED, while FMGS leaves
// it as it is.
TEST_F(PhaseOfFlight, UnknownEcamPhaseResetsToParkedAndFmgsKeepsItsValue) {
  pof_.SetPhaseOfFlightForEcam(42);
  pof_.SetPhaseOfFlightForFmgs(17);
  Run(1);
  EXPECT_EQ(record_->EcamPhase, ECAM_POF_PARKED);
  EXPECT_EQ(record_->FmgsPhase, 17);
}

TEST_F(PhaseOfFlight, RejectedTakeOffReturnsToPreflightEvenWithANewPitchMode) {
  OnGround(*record_, true);
  Engines(*record_, true);
  Run(11);
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_TAKEOFF);
  // Both exits from TAKEOFF are offered in one update: a changed pitch mode leads to CLIMB, a
  // return to taxi leads to PREFLIGHT. The rejected take-off must win, or an aircraft still on the
  // runway would be in CLIMB.
  record_->PitchMode = 3;  // changed in the same update
  record_->GroundSpeed = 10.0;  // thrust back: taxi
  Run(1);
  EXPECT_EQ(record_->GeneralPhase, GENERAL_POF_TAXI);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_PREFLIGHT);
  // Without the RTO the pitch-mode change alone gives CLIMB.
  Thrust(*record_, 90.0);
  // Higher speed and thrust keep the taxi condition of the first half from holding again.
  record_->GroundSpeed = 40.0;
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_TAKEOFF);
  Run(1);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_CLIMB);
}

// Which of the two requests are raised during an approach, and the FMGS phase that should result.
struct ApproachCase {
  const char* name;
  bool toga, newCruiseAltitude;
  int32_t expected;
};
void PrintTo(const ApproachCase& c, std::ostream* os) { *os << c.name; }

class FmgsApproach : public testing::TestWithParam<ApproachCase> {};

// The conditions are not exclusive: a later one overrides the result of an earlier one. With both
// raised, TOGA alone would give GO_ARROUND, but the new cruise altitude is decided last and leaves
// CLIMB. Reordering those tests would change the last case.
TEST_P(FmgsApproach, LastTestThatHoldsWins) {
  auto record = ZeroRecord();
  record->FmsPowered = 1;
  CPhaseOfFlight pof(record.get());
  OnGround(*record, false);
  Air(*record, 800, 800, -4);
  pof.SetPhaseOfFlightForFmgs(FMS_POF_APPROACH);
  // One lever in the TOGA position is enough; the other stays at zero.
  if (GetParam().toga) record->ThrustLeverPosition[1] = 5;
  record->NewCruiseAltitude = GetParam().newCruiseAltitude ? 1 : 0;
  pof.Update(0.03);
  EXPECT_EQ(record->FmgsPhase, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FmgsApproach,
                         testing::Values(ApproachCase{"Nothing", false, false, FMS_POF_APPROACH},
                                         ApproachCase{"Toga", true, false, FMS_POF_GO_ARROUND},
                                         ApproachCase{"NewCruiseAltitude", false, true, FMS_POF_CLIMB},
                                         ApproachCase{"NewCruiseAltitudeWinsOverToga", true, true, FMS_POF_CLIMB}));

TEST_F(PhaseOfFlight, GoAroundAndApproachRequests) {
  OnGround(*record_, false);
  Air(*record_, 800, 800, 5);
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_GO_ARROUND);
  // Two updates without a request show that the go-around phase does not end by itself.
  Run(2);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_GO_ARROUND);
  record_->NewDestination = 1;
  Run(1);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_CLIMB);
  // Lowered before the second half, so the new destination cannot take part in the next
  // transition.
  record_->NewDestination = 0;
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_CRUISE);
  record_->ActivateApproach = 1;
  Run(1);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_APPROACH);
}

TEST_F(PhaseOfFlight, AirborneFmgsPhasesResetAfter30sOnTheGround) {
  OnGround(*record_, true);
  record_->ParkingBrake = 1;
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_CRUISE);
  // Thirty seconds on the ground are not enough, since the timer has to be above 30. This keeps a
  // bounce or a short contact from ending an airborne phase.
  Run(30);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_CRUISE);
  Run(2);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_DONE);
  // A taxiing aircraft in DESCENT goes to PREFLIGHT.
  Engines(*record_, true);
  record_->ParkingBrake = 0;
  record_->GroundSpeed = 5.0;
  Run(11);
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_DESCENT);
  // One update is enough this time: the aircraft has stayed on the ground since the start, so the
  // ground timer is already past 30 s.
  Run(1);
  EXPECT_EQ(record_->GeneralPhase, GENERAL_POF_TAXI);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_PREFLIGHT);
  // DONE with the FMS unpowered.
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_DONE);
  record_->FmsPowered = 0;
  Run(1);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_PREFLIGHT);
}

// Leaving either state needs more than 30 s in the other, so short changes of the ground flags do
// not flip it. After 31 updates the timer reads 30, because the first one still counts for the old
// state; the 32nd takes it to 31.
TEST_F(PhaseOfFlight, AirborneStateFollowsThe30sTimers) {
  OnGround(*record_, false);
  Run(31);  // the first update still counts ground time
  EXPECT_FALSE(pof_.IsAirborne());
  Run(1);
  EXPECT_TRUE(pof_.IsAirborne());
  OnGround(*record_, true);
  Run(31);
  EXPECT_TRUE(pof_.IsAirborne());  // the ground timer is not above 30 s yet
  Run(1);
  EXPECT_FALSE(pof_.IsAirborne());
}

TEST_F(PhaseOfFlight, DebugPage31) {
  auto line = [&](int i) { return std::string(record_->DebugLines[i]); };
  std::strcpy(record_->DebugLines[4], "kept");
  Run(1);
  EXPECT_EQ(line(0), "");  // page not selected
  record_->DebugPage = CPhaseOfFlight::kDebugPage;
  OnGround(*record_, true);
  record_->ParkingBrake = 1;
  Run(1);
  EXPECT_EQ(line(0), "   PHASE OF FLIGHT ");
  // The padding after each name is part of the text and is compared too.
  EXPECT_EQ(line(1), "General ... PARKED     ");
  EXPECT_EQ(line(2), "FMGS ... DONE         ");
  EXPECT_EQ(line(3), "ECAM ... PARKED   ");
  EXPECT_EQ(line(4), "kept");
  // These flags print as T or F. The engines were never started, so theirs is F.
  EXPECT_EQ(line(5), "On Ground... T");
  EXPECT_EQ(line(6), "Engines On... F");
  EXPECT_EQ(line(7), "P Brake On... T");
  EXPECT_EQ(line(8), "Take Off ... F");
  EXPECT_EQ(line(9), "Taxi ... F");
  EXPECT_EQ(line(10), "Flying ... F");
}

TEST(PhaseOfFlightNames, KnownAndDefaultNames) {
  // The name lookups work on an object with no record bound.
  CPhaseOfFlight pof;
  EXPECT_STREQ(pof.GetFmgsPhaseName(FMS_POF_GO_ARROUND), " GO_ARROUND   ");
  EXPECT_STREQ(pof.GetFmgsPhaseName(9), " Default      ");
  // Values past either end, and 0 for the general phase, must give the default text and not an
  // index outside a table.
  EXPECT_STREQ(pof.GetFmgsPhaseName(-1), " Default      ");
  EXPECT_STREQ(pof.GetGeneralPhaseName(GENERAL_POF_ROLL_OUT), " ROLL_OUT   ");
  EXPECT_STREQ(pof.GetGeneralPhaseName(0), " UNKNOWN    ");
  EXPECT_STREQ(pof.GetEcamPhaseName(ECAM_POF_TOUCHDOWN), " TOUCHDOWN");
  EXPECT_STREQ(pof.GetEcamPhaseName(12), " UNKNOWN  ");
}

// Calls on an unbound object are dropped, not stored for later: TAXI was requested twice, yet
// binding a record still writes PARKED.
TEST(PhaseOfFlightUnbound, DoesNothingWithoutARecord) {
  CPhaseOfFlight pof;
  pof.Update(1.0);
  pof.SetPhaseOfFlightForFmgs(FMS_POF_CLIMB);
  pof.SetPhaseOfFlightForEcam(ECAM_POF_TAXI);
  pof.SetGeneralPhaseOfFlight(GENERAL_POF_TAXI);
  EXPECT_DOUBLE_EQ(pof.GetGroundTimer(), 0.0);
  auto record = ZeroRecord();
  pof.SetSharedRecord(record.get());
  EXPECT_EQ(record->GeneralPhase, GENERAL_POF_PARKED);
  EXPECT_EQ(record->EcamPhase, ECAM_POF_PARKED);
  pof.Update(2.0);
  // Exactly 2.0 shows that the Update before binding added nothing, and that the timer grows by
  // the step passed in and not by a count of calls.
  EXPECT_DOUBLE_EQ(pof.GetGroundTimer(), 2.0);
}

}  // namespace
