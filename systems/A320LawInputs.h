#pragma once
// The inputs the narrow-body computer hands its pitch and roll laws each run
// (degrees, degrees per second, m/s, seconds).
#include "systems/FccAlphaSpeeds.h"

struct PitchLawInput {
  double command = 0.0;
  double deadBand = 0.0;
  double dt = 0.0;
  double alphaProtectionCommand = 0.0;
  double airspeed = 0.0;  // calibrated
  double pitch = 0.0;
  double pitchRate = 0.0;
  double bank = 0.0;
  double unused = 0.0;    // carried; the pitch laws do not read it
  double yawRate = 0.0;
  double upperPitchLimit = 0.0;
  double lowerPitchLimit = 0.0;
  FccAlphaSpeeds alphaSpeeds;
};

struct RollLawInput {
  double command = 0.0;
  double deadBand = 0.0;
  double dt = 0.0;
  double airspeed = 0.0;
  double bank = 0.0;
  double rollRate = 0.0;
  double yawRate = 0.0;
  double bankLimit = 0.0;
  bool reset = false;
};

// The command less the dead band on either side, 0 inside it.
inline double ApplyDeadBand(double command, double deadBand) {
  if (command >= deadBand) return command - deadBand;
  if (command <= -deadBand) return command + deadBand;
  return 0.0;
}
