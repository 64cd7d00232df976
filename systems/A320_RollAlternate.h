#pragma once
// Roll alternate law of the narrow-body computer: a bank-angle demand with
// roll-rate damping, scheduled with airspeed.
#include "systems/A320LawInputs.h"
#include "systems/BaseClaw.h"

class A320_RollAlternate : public BaseClaw {
 public:
  void Initialise() override;
  // Held to -67..67.
  double Compute(double rollCommand, const RollLawInput& in);
  static void ReportRevision();
};
