#pragma once
// Pitch direct law of the narrow-body computer: the stick (or, in the
// external-command mode, the guidance command) scaled straight to the
// surface, faded near the pitch limits.
#include "systems/A320LawInputs.h"
#include "systems/BaseClaw.h"

class A320_PitchDirect : public BaseClaw {
 public:
  void Initialise() override;
  // The negated output.
  double Compute(bool external, const PitchLawInput& in);
  void SetExternalLimits(double upper, double lower);
  bool IsLimiting() const { return limiting_; }
  double GetRunTime() const { return runTime_; }
  static void ReportRevision();

 private:
  double runTime_ = 0.0;
  double externalUpper_ = 0.0;
  double externalLower_ = 0.0;
  bool limiting_ = false;
};
