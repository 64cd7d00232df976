#pragma once
// Stabiliser trim law of the narrow-body computer: a small state machine that
// runs a trim position while the elevator demand stays beyond a threshold and
// commands nose-down or nose-up trim once the position passes a stop.
#include <cstdint>

class StabCLaw {
 public:
  void Initialise();
  void Reset();
  double Compute(bool trimMode, double inputA, double dt, double inputB);
  bool IsTimerExpired() const { return timer_ > 90.0; }
  void ResetTimer() { timer_ = 0.0; }

  int32_t GetState() const { return state_; }
  double GetPosition() const { return position_; }
  double GetOutput() const { return output_; }
  static void ReportRevision();

 private:
  int32_t state_ = 1;
  double threshold_ = 0.0;
  double rate_ = 0.0;
  double position_ = 0.0;
  bool resetFlag_ = true;
  double output_ = 0.0;
  double upperStop_ = 1.0;
  double lowerStop_ = -1.0;
  double outputAtUpper_ = -0.1;
  double outputAtLower_ = 0.1;
  double thresholdA_ = 0.0;
  double thresholdB_ = 0.0;
  double timer_ = 0.0;
};
