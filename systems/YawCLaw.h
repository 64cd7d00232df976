#pragma once
// Yaw control law of the wide-body computer: pedal (or autopilot yaw) plus a
// yaw damper on a washed-out yaw signal, held to the rudder limits.
#include "lib/EngineeringFilter.h"
#include "systems/FccLawInputs.h"

class YawCLaw {
 public:
  YawCLaw();
  // Rudder command, degrees.
  double Compute(double input, double dt, const FccLawInputs& in);
  void Reset();
  void Initialise();
  static void RegisterRevisionStrings();

 private:
  EngineeringFilter damperWashout_;
  double rudderLimit_ = 25.0;
};
