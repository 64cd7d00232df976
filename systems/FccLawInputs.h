#pragma once
// The aircraft state the wide-body computer hands its control laws each tick
// (degrees, degrees per second, m/s).
struct FccLawInputs {
  double pitchRate = 0.0;
  double yawRate = 0.0;
  double rollRate = 0.0;
  double airspeed = 0.0;  // calibrated
  double pitch = 0.0;
  double roll = 0.0;
  double unused = 0.0;    // carried; nothing sets it
  double mach = 0.0;
  double signal13 = 0.0;  // the IRS output that feeds the yaw damper
};
