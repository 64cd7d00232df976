#pragma once
// The aircraft model's phases and the working values it keeps between steps.
#include <cstdint>

enum aircraft_model_state : int32_t {
  BOARDING = 0,
  ALIGNING_ON_RNWY = 1,
  TAKE_OFF_ROLL = 2,
  CLIMB_OUT = 3,
  FLYING_ROUTE = 4,
  LANDING = 5,
  ILS_TRACKING = 6,
  ROLL_OUT = 7,
  DISEMBARKING = 8,
  WAITING_AT_GATE = 9,
};

// Where the trainee's reposition controls put the aircraft.
struct AircraftRepositionRecord {
  double altitude = 0.0;   // m
  double speed = 0.0;      // m/s
  double heading = 0.0;    // radians
  double latitude = 0.0;   // degrees
  double longitude = 0.0;  // degrees
};

struct AircraftModelState {
  double turnRate = 0.0;     // rad/s, positive clockwise
  double speedDemand = 0.0;  // m/s
  bool atGate = false;       // a return to the gate has been asked for
  bool flying = false;       // the state machine runs
  double targetTrack = 0.0;        // degrees
  double lateralCorrection = 0.0;  // limited to [-4, 4]
  double headingTerm = 0.0;
  double crossTerm = 0.0;
  double lastTargetTrack = 0.0;  // degrees
  bool newLeg = false;
  double bankCommand = 0.0;  // degrees
  double targetTas = 0.0;    // m/s
  double integrator = 0.0;   // 0..1, the cross-track ramp
  aircraft_model_state state = WAITING_AT_GATE;
  int32_t previousState = WAITING_AT_GATE;
  double altitude = 0.0;  // m
  double heading = 0.0;   // radians, 0..2 pi
  double airspeed = 0.0;  // m/s
  double lawAltitude = 0.0;     // m
  double targetAltitude = 0.0;  // m
  bool startEnginesPending = false;  // the next start press returns to the gate
  double landingAltitude = 0.0;      // m, the runway elevation latched on the approach
  double speedUpCap = 100.0;         // the highest speed factor the tick may use
  bool gateResetDone = false;
  double lastBlockFuel = 0.0;   // kg
  double zeroFuelWeight = 0.0;  // kg
  double altitudeError = 0.0;   // m, of the last climb-out step
  double acceleration = 0.0;    // m/s^2
  double fieldReference = 0.0;  // m, where the aircraft last stood on the ground
  bool touchedDown = false;     // the roll-out has reached the runway
  double rotationTime = 0.0;    // s since the take-off roll passed VR
};
