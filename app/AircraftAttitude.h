#pragma once
// The attitude of the aircraft model's point mass: the pitch an A330 flies
// its flight path with (the path angle plus the incidence that lifts its
// weight in the present configuration), the rotation on the take-off roll
// and the bank of a coordinated turn at the model's turn rate. Both move at
// the rates of a transport aircraft. Published in the record for the inertial
// references (radians and degrees) and the standby horizon (degrees).
#include "app/AircraftConfiguration.h"

struct OV_P_0001_02_genericSim;

struct AttitudeInputs {
  bool onGround = true;         // the wheels on the ground
  bool rotating = false;        // the take-off roll at or above VR
  double trueAirspeed = 0.0;    // m/s
  double verticalSpeed = 0.0;   // m/s, up positive
  double turnRate = 0.0;        // rad/s, positive to the right
  double grossWeight = 0.0;     // kg
  double density = 1.225;       // kg/m^3
  FlapConfiguration configuration = FlapConfiguration::Clean;
};

class AircraftAttitude {
 public:
  static constexpr double kWingArea = 361.6;      // m^2, A330-200
  static constexpr double kLiftSlope = 0.1;       // lift coefficient per degree of incidence
  static constexpr double kGravity = 9.80665;     // m/s^2
  static constexpr double kPitchRate = 3.0;       // degrees per second
  static constexpr double kRollRate = 7.0;        // degrees per second
  static constexpr double kRotationPitch = 12.5;  // degrees, the rotation's target on the runway

  // The record must outlive the object.
  explicit AircraftAttitude(OV_P_0001_02_genericSim* record) : record_(record) {}

  // Wings level, nose on the ground; published.
  void Reset();
  void Update(const AttitudeInputs& in, double dt);

  double Pitch() const { return pitch_; }  // degrees, nose up positive
  double Bank() const { return bank_; }    // degrees, right wing down positive

  // The pitch of steady flight along the path, degrees.
  static double SteadyPitch(const AttitudeInputs& in);
  // The bank of a coordinated turn, degrees.
  static double BankOfTurn(double turnRate, double trueAirspeed);

 private:
  void Publish();

  OV_P_0001_02_genericSim* record_;
  double pitch_ = 0.0;
  double bank_ = 0.0;
};
