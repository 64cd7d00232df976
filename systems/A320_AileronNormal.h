#pragma once
// Roll normal law of the narrow-body computer: a roll-rate demand with bank
// protection while the stick is out of its dead band, a bank hold with an
// integrator while it is neutral.
#include "systems/A320LawInputs.h"
#include "systems/BaseClaw.h"

class A320_AileronNormal : public BaseClaw {
 public:
  void Initialise() override;
  // The negated output.
  double Compute(double rollInput, const RollLawInput& in);
  static void ReportRevision();

 private:
  bool firstRun_ = true;
};
