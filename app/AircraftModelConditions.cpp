// The aircraft model's set positions: the gate reset, the initial conditions
// of start-up and "Delete Flight Plan", and the trainee's placements.
#include <cmath>
#include <cstring>
#include <ctime>

#include "app/CAircraftModel.h"
#include "lib/CGeogPos.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"

namespace {

// Where the aircraft stands before the trainee chooses an airport.
constexpr double kInitialLatitude = 53.36;
constexpr double kInitialLongitude = -2.2733;
// The brightness bytes of the engine and warning display and the system
// display in the ECAM control block.
constexpr size_t kEwdBrightness = 7;
constexpr size_t kSdBrightness = 8;

double WrapRadians(double heading) {
  double h = std::fmod(heading, 2.0 * M_PI);
  if (h < 0.0) h += 2.0 * M_PI;
  return h;
}

}  // namespace

void CAircraftModel::ResetToGate() {
  SetGear(true);
  r_.GroundFlag = 1;
  SetEnginesRunning(false);
  SetThrustLevers(kIdleLever);
  configuration_.Reset();
  ResetPublishedState();
  r_.LegState1 = r_.LegState2 = r_.LegState3 = 0;
  r_.HeightAboveTerrain = 2.3;
  r_.AircraftSpeed = 0.0;
  r_.VerticalSpeed = 0.0;
  r_.NorthVelocity = 0.0;
  r_.EastVelocity = 0.0;
  r_.GroundSpeed = 0.0;
  r_.AircraftTrack = s_.heading * units::kDegreesPerRadian;
  r_.ParkingBrake = 1;
  r_.EfisDmc1[1] = 1;
  r_.EfisDmc1[2] = 1;
  // The other displays' brightness at power-up too: PFD 2, ND 2, the engine
  // and warning display and the system display.
  r_.EfisDmc2[1] = 1;
  r_.EfisDmc2[2] = 1;
  r_.EcamControl[kEwdBrightness] = 1;
  r_.EcamControl[kSdBrightness] = 1;
  r_.FuelOnBoard = static_cast<float>(kGateFuel);
  s_.state = WAITING_AT_GATE;
}

void CAircraftModel::SetPosition(double latitude, double longitude) {
  if (links_.position == nullptr) return;
  links_.position->SetPosition(longitude, latitude);
  WritePositionBlock(0.0, 0.0);
}

void CAircraftModel::SetAltitude(double altitude) {
  s_.lawAltitude = altitude;
  r_.AircraftAltitude = altitude;
  s_.altitude = altitude;
}

void CAircraftModel::Reposition(const AircraftRepositionRecord& where) {
  SetPosition(where.latitude, where.longitude);
  s_.lawAltitude = where.altitude;
  s_.altitude = where.altitude;
  s_.airspeed = where.speed;
  s_.heading = WrapRadians(where.heading);
  const double north = std::cos(s_.heading) * where.speed;
  const double east = std::sin(s_.heading) * where.speed;
  r_.AircraftTrack = s_.heading * units::kDegreesPerRadian;
  r_.NorthVelocity = north;
  r_.EastVelocity = east;
  r_.GroundSpeed = where.speed;
  r_.AircraftAltitude = where.altitude;
  r_.AircraftSpeed = where.speed;
  WritePositionBlock(north, east);
  SetPosition(where.latitude, where.longitude);
}

void CAircraftModel::SetInitialConditions() {
  r_.SeaLevelPressure = 101325.0;
  r_.SeaLevelTemperature = 288.15;
  r_.FmsPosition[0] = kInitialLatitude;
  r_.FmsPosition[1] = kInitialLongitude;
  SetPosition(kInitialLatitude, kInitialLongitude);
  r_.AircraftPosition.Latitude = kInitialLatitude;
  r_.AircraftPosition.Longitude = kInitialLongitude;

  // Stopped at the gate with Start Engines to press, even in flight.
  BeginNewFlight();
  s_.newLeg = true;
  s_.turnRate = 0.017453292519943295;
  s_.speedDemand = 128.61140834636595;  // 250 kt
  s_.heading = 0.0;
  s_.airspeed = 0.0;
  s_.lawAltitude = 0.0;
  s_.targetAltitude = 0.0;

  SetGear(true);
  r_.GroundFlag = 1;
  for (int bus = 0; bus < 4; ++bus) r_.ElectricalBuses[bus].Powered = 0;
  // Start values of the engine blocks' start bytes and the block after them.
  r_.EngineBlocks[0].InitialConditionFlag = 1;
  r_.EngineBlocks[1].InitialConditionFlag = 1;
  r_.InitialConditionValue = 18.456;

  const std::time_t now = std::time(nullptr);
  r_.SimulatedUtc = static_cast<int32_t>(now);
  initialTime_ = static_cast<double>(now);

  r_.BodyRates[0] = r_.BodyRates[1] = r_.BodyRates[2] = 0.0;
  r_.BodyRateDerivatives[0] = r_.BodyRateDerivatives[1] = r_.BodyRateDerivatives[2] = 0.0;
  r_.CgAcceleration[0] = r_.CgAcceleration[1] = r_.CgAcceleration[2] = 0.0;
  r_.GroundSpeed = 0.0;
  r_.IrsSpareState[0] = r_.IrsSpareState[1] = 0.0;
  r_.PitchAttitudeRadians = 0.0;
  r_.RollAttitudeRadians = 0.0;
  r_.NormalAcceleration = 0.0;
  r_.PitchDegrees = 0.0;
  r_.RollDegrees = 0.0;
  r_.AircraftTrack = 0.0;
  r_.VerticalSpeed = 0.0;
  r_.AircraftAltitude = 0.0;
  // These two stand until the first gate reset clears them.
  r_.NorthVelocity = 125.042345;
  r_.EastVelocity = 28.053456;

  r_.IrsModeSelector[0] = r_.IrsModeSelector[1] = r_.IrsModeSelector[2] = 0;
  r_.AdrPushButton[0] = r_.AdrPushButton[1] = r_.AdrPushButton[2] = 1;
  r_.FgpOutputs.CopiedLights[1] = r_.FgpOutputs.CopiedLights[2] = r_.FgpOutputs.CopiedLights[3] = 1;
  r_.FastAlignRequest = 0;
}
