/*
 * Turns a roll demand and the present bank into a limited output whose gain falls with airspeed;
 * Initialise has to run before Compute, because it creates the roll-rate washout and sets the
 * damping gain.
 */
#include "systems/A320_RollAlternate.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"

namespace {
constexpr const char* kAlternateSource = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_RollAlternate.cpp $Revision: 1.2 $ ";
constexpr const char* kAlternateHeader = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_RollAlternate.h $Revision: 1.1 $ ";
}  // namespace

void A320_RollAlternate::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kAlternateSource, kAlternateHeader});
}

void A320_RollAlternate::Initialise() {
  rollFilter_ = MakeRollFilter();
  rollAlternateGain_ = 0.5;
}

double A320_RollAlternate::Compute(double rollCommand, const RollLawInput& in) {
  SetState(in.airspeed, pitch_, pitchRate_, in.bank, in.yawRate, in.rollRate);
  if (rollFilter_) filteredRollRate_ = rollFilter_->Filter(in.rollRate, in.dt);
  // Demand 20 at bank 5 with no filtered roll rate leaves 15; at airspeed 100 the gain is 0.5, so
  // the output is -7.5.
  const double error = filteredRollRate_ * rollAlternateGain_ + (Limit(-88.0, rollCommand, 88.0) - bank_);
  return Limit(-67.0, -(error * GetRollSpeedGain()), 67.0);
}
