/*
 * Computes the roll output from the stick command and the measured roll state. A command outside
 * the dead band asks for a roll rate and keeps moving the bank references along with the aircraft;
 * a neutral one holds the last reference, helped by an integrator. Initialise must run first,
 * since it sets the gains, the filter and the first-run flag.
 */
#include "systems/A320_AileronNormal.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"

namespace {
constexpr const char* kAileronSource = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_AileronNormal.cpp $Revision: 1.4 $ ";
constexpr const char* kAileronHeader = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_AileronNormal.h $Revision: 1.2 $ ";
constexpr double kHoldBank = 33.0;
}  // namespace

void A320_AileronNormal::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kAileronSource, kAileronHeader});
}

void A320_AileronNormal::Initialise() {
  lag_ = FilterRecord{};
  lag_.timeConstant1 = 0.3;
  lag_.dt = 0.1;
  rollFilter_ = MakeRollFilter();
  rollIntegratorGain_ = 0.0001;
  rollHoldGain_ = 1.0;
  rollDampingGain_ = 0.2;
  rollReference_ = secondRollReference_ = rollIntegrator_ = 0.0;
  bankUpper_ = kHoldBank;
  bankLower_ = -kHoldBank;
  firstRun_ = true;
}

double A320_AileronNormal::Compute(double rollInput, const RollLawInput& in) {
  // The roll input carries no pitch values, so the stored ones are passed back unchanged.
  SetState(in.airspeed, pitch_, pitchRate_, in.bank, in.yawRate, in.rollRate);
  if (rollFilter_) filteredRollRate_ = rollFilter_->Filter(in.rollRate, in.dt);
  lag_.dt = in.dt;
  const double x = ApplyDeadBand(in.command, in.deadBand);
  rollCommand_ = GetRollLimitGain(x) * x;
  const double damping = rollRate_ * rollDampingGain_;
  const bool inputOut = ApplyDeadBand(rollInput, in.deadBand) != 0.0;
  // rollInput, not in.command, chooses the bounds: a reference of 45 left by a demand is brought
  // back to 33 once rollInput is neutral.
  bankUpper_ = inputOut ? in.bankLimit : kHoldBank;
  bankLower_ = inputOut ? -in.bankLimit : -kHoldBank;
  double out = 0.0;
  // The roll command is already dead-banded: any value is a pilot demand.
  if (rollCommand_ != 0.0) {
    rollReference_ = secondRollReference_ = Limit(bankLower_, bank_, bankUpper_);
    rollIntegrator_ = 0.0;
    out = rollCommand_ - damping;
  } else {
    // The first neutral run after Initialise aims at zero bank, whatever reference an earlier
    // demand left.
    if (firstRun_) {
      rollReference_ = secondRollReference_ = 0.0;
      firstRun_ = false;
    }
    rollReference_ = Limit(bankLower_, rollReference_, bankUpper_);
    secondRollReference_ = Limit(bankLower_, secondRollReference_, bankUpper_);
    if (in.reset) rollReference_ = secondRollReference_ = 0.0;
    // With the damping gain of 0.2, the roll rate is taken off 1.2 times in all.
    out = GetRollHoldTerm() + UpdateRollIntegrator(in.dt) - damping - rollRate_;
  }
  return -(GetSpeedGain() * out);
}
