/*
 * Builds the pitch output from a dead-banded command that is limited, corrected for turns and
 * joined by an integrator and an attitude hold. ComputeFlare updates the flare reference and the
 * engaged flag first and then runs the same Compute. Intermediate values are kept in outputs_, and
 * Initialise must come before either.
 */
#include "systems/A320_PitchNormal.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_PitchNormal.cpp $Revision: 1.6 $ ";
constexpr const char* kHeaderIdent = "%Z% OV-P-0001-02 OV-P-0001-02-7020 A320_PitchNormal.h $Revision: 1.3 $ ";
constexpr double kFlareHeight = 30.0 * units::kMetresPerFootElevation;   // reference starts to drop
constexpr double kFlareEngage = 50.0 * units::kMetresPerFootElevation;   // flare engaged below
constexpr double kFlareLowestReference = 2.0;
}  // namespace

void A320_PitchNormal::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, nullptr, {kSourceIdent, kHeaderIdent});
}

void A320_PitchNormal::Initialise() {
  InitialisePitchFilters();
  outputGain_ = 1.0;
  commandGain_ = 1.0;
}

double A320_PitchNormal::Compute(const PitchLawInput& in) {
  const double x = ApplyDeadBand(in.command, in.deadBand);
  SetState(in.airspeed, in.pitch, in.pitchRate, in.bank, in.yawRate, rollRate_);
  washout_.dt = lag_.dt = in.dt;
  const double alphaFloor = ComputeAlphaFloorCommand(in.dt, in.alphaSpeeds);
  const double limited = x * GetPitchLimitGain(true, x) * GetPitchRateMargin() * commandGain_;
  double c = LimitByAlphaFloor(limited, alphaFloor);
  c = SelectMax(c, in.alphaProtectionCommand);
  c -= GetEulerPitchRate() * turnGain_;
  // The integrator and the hold take the command as it was before the alpha floor, the protection
  // command and the turn correction.
  const double integrator = UpdatePitchIntegrator(limited, in.dt);
  const double hold = UpdateAttitudeHold(limited);
  const double washed = WashPitchRate(pitchRate_);
  // outputGain_ scales the command but not the washed rate.
  outputs_.rateCompensated = c * outputGain_ - washed;
  outputs_.summed = hold * attitudeGain_ + outputs_.rateCompensated + integrator;
  outputs_.summedLessOutput = outputs_.summed - GetOutput();
  outputs_.finalOutput = GetSpeedGain() * outputs_.summedLessOutput;
  outputs_.integrator = integrator;
  outputs_.heldReference = heldPitchReference_;
  outputs_.washedPitchRate = washed;
  outputs_.rawCommand = in.command;
  outputs_.pitch = in.pitch;
  outputs_.tracking = pitchTracking_;
  return -outputs_.finalOutput;
}

double A320_PitchNormal::ComputeFlare(double flareEntryPitch, double radioHeight, const PitchLawInput& in) {
  if (radioHeight <= kFlareHeight) {
    // The drop slows as the ground nears: at 5 m and a dt of 0.1 it is 0.05 per run, at zero
    // height nothing.
    flarePitchReference_ -= radioHeight * 0.1 * in.dt;
  } else {
    // Above 30 feet each run restores the entry pitch, so climbing back through that height
    // restarts the flare.
    flarePitchReference_ = flareEntryPitch;
  }
  flarePitchReference_ = Limit(kFlareLowestReference, flarePitchReference_, flareEntryPitch);
  // The flag comes on below 50 feet, before the reference starts to drop at 30.
  flareEngaged_ = radioHeight < kFlareEngage;
  return Compute(in);
}
