// The aircraft model's transitions and laws, one step at a time, with the
// FMS targets written by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "tests/app/AircraftModelFixture.h"

namespace {

// Degrees of latitude per metre on the navigation sphere (radius 6378137 m).
constexpr double kDegreesPerMetre = 180.0 / (3.14159265358979323846 * 6378137.0);

struct ThresholdCase {
  const char* name;
  aircraft_model_state state;
  void (*setUp)(OV_P_0001_02_genericSim&, AircraftModelState&, ScriptedFms&);
  aircraft_model_state next;
};

// An aircraft at 51 N 0 E with the destination that far north of it.
void AtDistance(OV_P_0001_02_genericSim& r, ScriptedFms& fms, double metres) {
  r.AircraftPosition.Latitude = 51.0;
  r.AircraftPosition.Longitude = 0.0;
  fms.hasDestination = true;
  fms.destinationLatitude = 51.0 + metres * kDegreesPerMetre;
  fms.destinationLongitude = 0.0;
}

class ThresholdTest : public AircraftModelTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, OneStepLeavesOrKeepsTheState) {
  const ThresholdCase& c = GetParam();
  S().state = c.state;
  S().previousState = c.state;
  R().FieldElevation = 0.0F;
  c.setUp(R(), S(), fms_);
  model_.RunStateMachine();
  EXPECT_EQ(S().state, c.next);
}

const ThresholdCase kThresholds[] = {
    {"N1_40_0_Stays", ALIGNING_ON_RNWY, [](auto& r, auto&, auto&) { r.EngineBlocks[0].N1 = 40.0; }, ALIGNING_ON_RNWY},
    {"N1_40_1_Rolls", ALIGNING_ON_RNWY, [](auto& r, auto&, auto&) { r.EngineBlocks[0].N1 = 40.1; }, TAKE_OFF_ROLL},
    {"Speed70_0_KeepsRolling", TAKE_OFF_ROLL, [](auto& r, auto&, auto&) { r.AircraftSpeed = 70.0; }, TAKE_OFF_ROLL},
    {"Speed70_1_ClimbsOut", TAKE_OFF_ROLL, [](auto& r, auto&, auto&) { r.AircraftSpeed = 70.01; }, CLIMB_OUT},
    {"FieldPlus300_Stays", CLIMB_OUT,
     [](auto& r, auto& s, auto&) {
       s.fieldReference = 100.0;
       r.AircraftAltitude = s.altitude = 400.0;
     },
     CLIMB_OUT},
    {"AboveFieldPlus300_FliesRoute", CLIMB_OUT,
     [](auto& r, auto& s, auto&) {
       s.fieldReference = 100.0;
       r.AircraftAltitude = s.altitude = 400.1;
     },
     FLYING_ROUTE},
    {"Approach760mWithin30km_Lands", FLYING_ROUTE,
     [](auto& r, auto&, auto& fms) {
       r.AircraftAltitude = 759.9;
       AtDistance(r, fms, 29900.0);
     },
     LANDING},
    {"Approach761m_Stays", FLYING_ROUTE,
     [](auto& r, auto&, auto& fms) {
       r.AircraftAltitude = 760.1;
       AtDistance(r, fms, 20000.0);
     },
     FLYING_ROUTE},
    {"Approach30_1km_Stays", FLYING_ROUTE,
     [](auto& r, auto&, auto& fms) {
       r.AircraftAltitude = 700.0;
       AtDistance(r, fms, 30100.0);
     },
     FLYING_ROUTE},
    {"NoDestination_Stays", FLYING_ROUTE, [](auto& r, auto&, auto&) { r.AircraftAltitude = 100.0; }, FLYING_ROUTE},
    {"IlsIntercept_Tracks", LANDING, [](auto&, auto&, auto& fms) { fms.ilsIntercept = true; }, ILS_TRACKING},
    {"NoIlsIntercept_Stays", LANDING, [](auto&, auto&, auto&) {}, LANDING},
    {"RunwayEnd_RollsOut", ILS_TRACKING, [](auto&, auto&, auto& fms) { fms.endOfRunway = true; }, ROLL_OUT},
    {"NoRunwayEnd_Stays", ILS_TRACKING, [](auto&, auto&, auto&) {}, ILS_TRACKING},
    {"Speed2_0_KeepsRolling", ROLL_OUT,
     [](auto& r, auto& s, auto&) {
       s.touchedDown = true;
       r.AircraftSpeed = 2.0;
     },
     ROLL_OUT},
    {"Speed1_9_Disembarks", ROLL_OUT,
     [](auto& r, auto& s, auto&) {
       s.touchedDown = true;
       r.AircraftSpeed = 1.99;
     },
     DISEMBARKING},
};

INSTANTIATE_TEST_SUITE_P(States, ThresholdTest, testing::ValuesIn(kThresholds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AircraftModelTest, LineUpCapsN1AndRollCapsItHigher) {
  S().state = ALIGNING_ON_RNWY;
  R().EngineBlocks[0].N1 = R().EngineBlocks[1].N1 = 70.0;
  model_.RunStateMachine();
  EXPECT_DOUBLE_EQ(R().EngineBlocks[0].N1, 55.9);
  EXPECT_DOUBLE_EQ(R().EngineBlocks[1].N1, 55.9);
  // The line-up sets the take-off lever and the start switches.
  EXPECT_DOUBLE_EQ(R().ThrustLever[0], 82.0);
  EXPECT_EQ(R().EngineRunSwitch, 1);
  R().EngineBlocks[0].N1 = 110.0;
  model_.RunStateMachine();  // now rolling
  model_.RunStateMachine();
  EXPECT_DOUBLE_EQ(R().EngineBlocks[0].N1, 104.9);
}

// ---- Bank law ----

struct BankCase {
  const char* name;
  double track, target, lastTarget, correction, integrator;
  bool newLeg;
  double bank, crossTerm, integratorAfter;
};

class BankLawTest : public AircraftModelTest, public testing::WithParamInterface<BankCase> {};

TEST_P(BankLawTest, CommandsTheBank) {
  const BankCase& c = GetParam();
  model_.UpdateStopped(0.03);  // sets dt; nothing else while not at the gate
  R().SteeringValid = 1;
  R().AircraftTrack = c.track;
  R().LateralTargetTrack = c.target;
  R().LateralCorrection = c.correction;
  S().lastTargetTrack = c.lastTarget;
  S().integrator = c.integrator;
  S().newLeg = c.newLeg;
  EXPECT_NEAR(model_.ComputeBankCommand(), c.bank, 1e-9);
  EXPECT_NEAR(S().crossTerm, c.crossTerm, 1e-9);
  EXPECT_NEAR(S().integrator, c.integratorAfter, 1e-12);
}

// Hand values: heading term 5 x error; ramp + 0.1 x 0.03 per step; cross
// term correction x ramp x 12; bank limited to 30.
const BankCase kBanks[] = {
    {"OppositeTrackTurnsLeft", 90.0, 270.0, 270.0, 0.0, 0.0, false, -30.0, 0.0, 0.003},
    {"OppositeFromTheOtherSideTurnsLeft", 270.0, 90.0, 90.0, 0.0, 0.0, false, -30.0, 0.0, 0.003},
    {"SameLegRampsTheCrossTerm", 100.0, 104.0, 104.0, 2.0, 0.5, false, 20.0 - 2.0 * 0.503 * 12.0, 2.0 * 0.503 * 12.0,
     0.503},
    {"NewLegWithin45RestartsTheRamp", 100.0, 104.0, 50.0, 2.0, 0.8, false, 20.0, 0.0, 0.0},
    {"NewLegBeyond45HoldsCrossAtZero", 100.0, 160.0, 100.0, 2.0, 0.8, false, 30.0, 0.0, 0.803},
    {"Beyond90NoCrossTerm", 100.0, 200.0, 200.0, 3.0, 1.0, false, 30.0, 0.0, 1.0},
    {"CorrectionLimitedToFour", 100.0, 101.0, 101.0, 10.0, 0.1, false, 5.0 - 4.0 * 0.103 * 12.0, 4.0 * 0.103 * 12.0,
     0.103},
};

INSTANTIATE_TEST_SUITE_P(Cases, BankLawTest, testing::ValuesIn(kBanks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AircraftModelTest, WithoutNavTheWingsStayLevel) {
  R().SteeringValid = 0;
  R().AircraftTrack = 0.0;
  R().LateralTargetTrack = 90.0;
  EXPECT_EQ(model_.ComputeBankCommand(), 0.0);
}

TEST_F(AircraftModelTest, BanksAboveThreeDegreesHoldTheSpeedFactor) {
  model_.UpdateStopped(0.03);
  R().SteeringValid = 1;
  S().speedDemand = 100.0;
  S().airspeed = 100.0;
  for (const auto& [error, cap] : {std::pair{0.6, 100.0}, {0.62, 1.0}, {-0.6, 100.0}, {-0.62, 1.0}}) {
    R().AircraftTrack = 10.0;
    R().LateralTargetTrack = S().lastTargetTrack = 10.0 + error;
    R().LateralCorrection = 0.0;
    model_.ComputeTurnRate();
    EXPECT_EQ(model_.SpeedUpCap(), cap) << error;
  }
  // Turn rate from the bank: g tan-free form sin(bank) x 11.277 / TAS.
  EXPECT_NEAR(S().turnRate, std::sin(-3.1 * M_PI / 180.0) * 11.277475 / 100.0, 1e-12);
}

// ---- Vertical laws ----

TEST_F(AircraftModelTest, AltitudeCaptureFollowsAOneSecondExponential) {
  SetTargets(0.0, 0.0, 150.0, 10000.0, 0.0);  // 3048 m
  S().state = FLYING_ROUTE;
  S().previousState = FLYING_ROUTE;
  S().airspeed = 150.0;
  model_.SetAltitude(3040.0);
  const double start = 3048.0 - 3040.0;
  for (const double t : {1.0, 2.0}) {
    Fly(1.0, 0.03);
    EXPECT_NEAR((3048.0 - R().AircraftAltitude) / start, std::exp(-t), 0.04 * std::exp(-t)) << t;
  }
}

TEST_F(AircraftModelTest, RouteDescentFollowsTheFmsRateAndStopsAboveTheField) {
  R().FieldElevation = 100.0F;
  SetTargets(0.0, 0.0, 150.0, 0.0, -3000.0);
  S().state = FLYING_ROUTE;
  S().previousState = FLYING_ROUTE;
  S().airspeed = 150.0;
  model_.SetAltitude(1500.0);
  Fly(40.0, 0.03);
  // After the 4-s lag the descent runs at 3000 ft/min, 15.24 m/s.
  EXPECT_NEAR(R().VerticalSpeed, -15.24, 0.2);
  EXPECT_DOUBLE_EQ(R().ThrustLever[0], 0.0);  // idle in a descent
  Fly(120.0, 0.03);
  EXPECT_NEAR(R().AircraftAltitude, 750.0, 1e-9);
  SetTargets(0.0, 0.0, 150.0, 20000.0, 0.0);
  Fly(1.0, 0.03);
  EXPECT_DOUBLE_EQ(R().ThrustLever[0], 78.0);  // climb thrust again
  EXPECT_GT(R().VerticalSpeed, 0.0);
}

// The climb from the runway: to the FMS's target while it is valid, to the
// FCU's altitude while it is not (a company route without procedures or
// PERF data), and never stuck below where the climb-out hands over to the
// route when a valid target lies under that.
struct ClimbCase {
  const char* name;
  bool targetValid;
  double targetFeet;
  double expectedFeet;
};

class ClimbTargetTest : public AircraftModelTest, public testing::WithParamInterface<ClimbCase> {};

TEST_P(ClimbTargetTest, ClimbsOutToTheTargetItHas) {
  const ClimbCase& c = GetParam();
  R().FieldElevation = 119.0F;  // the destination's, as the FMS publishes it
  SetTargets(90.0, 0.0, 80.0, c.targetFeet, 0.0);
  R().AltitudeCaseEnable = c.targetValid ? 1 : 0;
  R().FcuSelectedAltitude = 50.0;  // 5,000 ft
  S().state = CLIMB_OUT;
  S().previousState = CLIMB_OUT;
  S().fieldReference = 25.0;
  S().airspeed = 80.0;
  model_.SetAltitude(30.0);
  Fly(600.0, 0.48);
  EXPECT_EQ(S().state, FLYING_ROUTE);
  EXPECT_NEAR(R().AircraftAltitude / 0.3048, c.expectedFeet, 50.0);
}

const ClimbCase kClimbs[] = {
    {"ValidTarget", true, 7000.0, 7000.0},
    {"InvalidTargetClimbsToTheFcu", false, 400.0, 5000.0},
    // Below the field + 300 m the climb-out still hands over; the route
    // then holds what it has, above the target.
    {"ValidTargetBelowTheHandOver", true, 600.0, (25.0 + 320.0) / 0.3048},
};

INSTANTIATE_TEST_SUITE_P(Targets, ClimbTargetTest, testing::ValuesIn(kClimbs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AircraftModelTest, GlidePathIsThreeDegreesOfTheFieldFrom14km) {
  R().FieldElevation = 50.0F;
  S().state = ILS_TRACKING;
  S().previousState = ILS_TRACKING;
  std::map<double, double> flown;  // distance to the threshold -> altitude the model takes
  for (const auto& [distance, height] : {std::pair{7000.0, 325.0}, {14000.0, 650.0}, {20000.0, 650.0}}) {
    AtDistance(R(), fms_, distance);
    model_.SetPosition(R().AircraftPosition.Latitude, R().AircraftPosition.Longitude);
    model_.SetAltitude(50.0 + height + 3.0);  // a little above the path
    Fly(1.0, 0.03);
    EXPECT_NEAR(S().altitude, 50.0 + height, 1e-6) << distance;
    flown[distance] = S().altitude;
  }
  // Well above it the aircraft joins it at 1,500 ft/min, not in one step.
  AtDistance(R(), fms_, 7000.0);
  model_.SetPosition(R().AircraftPosition.Latitude, R().AircraftPosition.Longitude);
  model_.SetAltitude(50.0 + 325.0 + 100.0);
  Fly(2.0, 0.5);
  EXPECT_NEAR(S().altitude, 50.0 + 425.0 - 2.0 * 1500.0 / 60.0 / 3.280839895, 0.05);
  // The slope the model flies inside 14 km, from its own altitudes: the
  // law's 2.66 degrees (650 m over 14 km), a little under the 3-degree
  // glide slope of the real approach (733 m at 14 km).
  EXPECT_NEAR(std::atan((flown[14000.0] - flown[7000.0]) / 7000.0) * 180.0 / M_PI, 2.66, 0.01);
}

// ---- From the gate ----

TEST_F(AircraftModelTest, FromTheGateTheAircraftLinesUpOnTheDepartureRunway) {
  fms_.fromLatitude = 51.464952;
  fms_.fromLongitude = -0.434078;
  fms_.fromCourse = 269.67;
  fms_.blockFuel = 60000.0;
  fms_.zeroFuelWeight = 170000.0;
  model_.SetInitialConditions();
  EXPECT_EQ(S().state, WAITING_AT_GATE);
  EXPECT_TRUE(S().startEnginesPending);
  EXPECT_DOUBLE_EQ(R().AircraftPosition.Latitude, 53.36);

  model_.PressStartOrFly();  // "Start Engines": back to the gate
  EXPECT_TRUE(S().atGate);
  EXPECT_FALSE(S().startEnginesPending);
  // The engines start at the gate, at idle.
  EXPECT_EQ(R().EngineRunSwitch, 1);
  EXPECT_EQ(R().EngineMasterSwitch[0], 1);
  EXPECT_EQ(R().EngineMasterSwitch[1], 1);
  EXPECT_DOUBLE_EQ(R().ThrustLever[0], 0.0);
  model_.UpdateStopped(0.03);
  // The block fuel: the engines burn it, not the model.
  EXPECT_EQ(R().FuelOnBoard, 60000.0F);
  EXPECT_DOUBLE_EQ(R().GrossWeight, static_cast<double>(R().FuelOnBoard) + 170000.0);
  EXPECT_DOUBLE_EQ(R().FcuSelectedAltitude, 50.0);

  model_.PressStartOrFly();  // "Fly Route"
  EXPECT_TRUE(S().flying);
  EXPECT_FALSE(S().atGate);
  const aircraft_model_state expected[] = {BOARDING, ALIGNING_ON_RNWY, ALIGNING_ON_RNWY};
  for (aircraft_model_state next : expected) {
    model_.UpdateFlying(0.03);
    EXPECT_EQ(S().state, next);
    EXPECT_EQ(R().EngineRunSwitch, 1) << "boarding leaves the started engines running";
  }
  EXPECT_NEAR(R().AircraftPosition.Latitude, 51.464952, 1e-9);
  EXPECT_NEAR(R().AircraftPosition.Longitude, -0.434078, 1e-9);
  EXPECT_NEAR(R().AircraftTrack, 269.67, 1e-9);
  EXPECT_EQ(R().ParkingBrake, 0);
  EXPECT_EQ(R().EngineMasterSwitch[1], 1);
  EXPECT_EQ(R().PitchMode, 9);
  EXPECT_EQ(R().OnGround[2], 1);

  // Off in flight: the aircraft freezes where it is.
  S().state = FLYING_ROUTE;
  model_.PressStartOrFly();
  EXPECT_FALSE(S().flying);
  const double latitude = R().AircraftPosition.Latitude;
  model_.UpdateStopped(0.03);
  EXPECT_EQ(R().AircraftPosition.Latitude, latitude);
}

}  // namespace
