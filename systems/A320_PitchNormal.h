#pragma once
// Pitch normal law of the narrow-body computer: a dead-banded stick command
// with attitude and pitch-rate limiting, alpha-floor and alpha protection, a
// pitch-attitude hold with the stick neutral, and a flare mode near the ground.
#include "systems/A320LawInputs.h"
#include "systems/BaseClaw.h"

struct PitchNormalOutputs {
  double rateCompensated = 0.0;
  double summed = 0.0;
  double summedLessOutput = 0.0;
  double finalOutput = 0.0;
  double integrator = 0.0;
  double heldReference = 0.0;
  double washedPitchRate = 0.0;
  double rawCommand = 0.0;
  double pitch = 0.0;
  bool tracking = false;
};

class A320_PitchNormal : public BaseClaw {
 public:
  void Initialise() override;
  // The negated final output.
  double Compute(const PitchLawInput& in);
  double ComputeFlare(double flareEntryPitch, double radioHeight, const PitchLawInput& in);
  bool IsFlareEngaged() const { return flareEngaged_; }
  void ClearFlare() { flareEngaged_ = false; }
  void GetOutputs(PitchNormalOutputs& out) const { out = outputs_; }
  double GetFlarePitchReference() const { return flarePitchReference_; }
  static void ReportRevision();

 private:
  PitchNormalOutputs outputs_;
};
