/*
 * Scales a pitch command to the surface, fades it near the pitch limits and subtracts the washed
 * pitch rate. The external flag selects which gains and limits apply. Initialise must run before
 * Compute, and SetExternalLimits before an external command, as those limits start at zero.
 */
#include "systems/A320_PitchDirect.h"

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_PitchDirect.cpp $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_PitchDirect.h $Revision: 1.2 $ ";
}  // namespace

void A320_PitchDirect::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kSourceIdent, kHeaderIdent});
}

void A320_PitchDirect::Initialise() {
  InitialisePitchFilters();
  outputGain_ = 2.0;
  commandGain_ = 0.2;
  externalCommandGain_ = 0.2;
  directCommandGain_ = 1.0;
}

void A320_PitchDirect::SetExternalLimits(double upper, double lower) {
  externalUpper_ = upper;
  externalLower_ = lower;
}

double A320_PitchDirect::Compute(bool external, const PitchLawInput& in) {
  SetState(in.airspeed, in.pitch, in.pitchRate, in.bank, in.yawRate, rollRate_);
  washout_.dt = lag_.dt = in.dt;
  runTime_ += in.dt;
  double command = 0.0;
  double gain = 1.0;
  // The command is not dead-banded.
  if (external) {
    // An external command of 5 becomes 1 before the speed gains; this branch takes the direct-law
    // gain as well as the common one below.
    command = in.command * externalCommandGain_ * GetDirectLawSpeedGain();
    gain = GetPitchLimitGainFor(externalUpper_, externalLower_, in.command);
  } else {
    command = in.command * directCommandGain_;
    gain = GetPitchLimitGainFor(in.upperPitchLimit, in.lowerPitchLimit, in.command);
  }
  // The fade acts on the command only, so the rate damping keeps its full strength at a limit.
  const double output = GetSpeedGain() * (command * gain - WashPitchRate(pitchRate_));
  limiting_ = gain < 1.0;
  return -output;
}
