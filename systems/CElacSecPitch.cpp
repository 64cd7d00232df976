// The narrow-body computer's pitch run: the blend of its pitch laws, the
// external-command mode, the stabiliser trim and the law reset.
#include <cmath>

#include "lib/EngineeringFilter.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"
#include "systems/CElacSec.h"

namespace {
constexpr double kLawPitchLimit = 50.0;
constexpr double kRotationSpeed = 70.0 * units::kMetresPerSecondPerKnot;
constexpr double kGroundTrimLimit = 0.2;
constexpr double kTrimBankLimit = 33.0;
constexpr size_t kCalibratedAirspeedIndex = 4;  // of the aircraft's air data
}  // namespace

PitchLawInput CElacSec::BuildPitchLawInput() {
  PitchLawInput in;
  in.command = inputBlock_.SidestickPitch;
  in.deadBand = inputBlock_.DeadBand;
  in.dt = dt_;
  in.alphaProtectionCommand = ComputeAlphaProtectionCommand();
  in.airspeed = sensors_.airspeed;
  in.pitch = sensors_.pitch;
  in.pitchRate = sensors_.pitchRate;
  in.bank = sensors_.bank;
  in.yawRate = sensors_.yawRate;
  in.upperPitchLimit = kLawPitchLimit;
  in.lowerPitchLimit = -kLawPitchLimit;
  in.alphaSpeeds = alphaSpeeds_.Speeds();
  return in;
}

double CElacSec::ComputePitchCommand() {
  PitchLawInput in = BuildPitchLawInput();
  flightPitchNormal_.ClearFlare();
  flarePitchNormal_.ClearFlare();
  const double pitch = sensors_.pitch;
  if (modeState_ == kGround || modeState_ == kLiftOff) {
    flareEntryPitch_ = pitch;
    // On the ground the nose may come up further as the aircraft slows.
    in.upperPitchLimit = (kRotationSpeed - Limit(0.0, sensors_.airspeed, kRotationSpeed)) + 20.0;
  } else if (modeState_ == kFlight || modeState_ == kExternal) {
    flareEntryPitch_ = pitch;
  }
  double ground = 0.0, flare = 0.0, flight = 0.0;
  switch (pitchLaw_) {
    case 1: {
      flight = pitchAlternate_.Compute(in);
      ground = pitchDirect_.Compute(false, in);
      flare = ground;
      flightPitchNormal_.SetPitchReference(pitch);
      flarePitchNormal_.SetPitchReference(pitch);
      const FccModeWeights& w = alternateWeights_;
      blendWeights_ = {w.ground, w.flare, w.flight};
      break;
    }
    case 2: {
      flight = flightPitchNormal_.Compute(in);
      ground = pitchDirect_.Compute(false, in);
      flare = flarePitchNormal_.ComputeFlare(flareEntryPitch_, sensors_.radioHeight, in);
      pitchAlternate_.SetPitchReference(pitch);
      const FccModeWeights& w = normalWeights_;
      blendWeights_ = {w.ground, w.flare, w.flight};
      break;
    }
    case 0:
      ground = flare = flight = pitchDirect_.Compute(false, in);
      blendWeights_ = {0.0, 0.0, 1.0};
      break;
    default:
      break;  // no law chosen yet: nothing to blend
  }
  if (modeState_ == kExternal) {
    pitchAlternate_.SetPitchReference(pitch);
    flightPitchNormal_.SetPitchReference(pitch);
    flarePitchNormal_.SetPitchReference(pitch);
    in.command = GetExternalPitchCommand();
    externalPitchDirect_.SetExternalLimits(GetExternalUpperLimit(), GetExternalLowerLimit());
    externalOutput_ = externalPitchDirect_.Compute(true, in);
    externalFader_ += dt_;
  } else {
    externalFader_ -= dt_;
  }
  externalFader_ = Limit(0.0, externalFader_, 1.0);
  const double blended = ground * blendWeights_[0] + flare * blendWeights_[1] + flight * blendWeights_[2];
  const double finalOutput = externalFader_ * externalOutput_ + (1.0 - externalFader_) * blended;
  lastWeights_ = blendWeights_;
  lastFader_ = externalFader_;
  pitchOutputs_ = {ground, flare, flight, externalOutput_};
  monitor_.finalOutput = finalOutput;
  return finalOutput;
}

void CElacSec::UpdateStabiliser(double dt) {
  if (!IsBound() || controls_ == nullptr) return;
  double& slot = controls_->Stabiliser[trimOutputIndex_[0]][trimOutputIndex_[1]][1];
  if (freeze_) {
    stabiliser_.Reset();
    slot = 0.0;
    return;
  }
  const bool groundTrim = modeState_ == kGround && sensors_.pitch < 2.5 && touchdownTimer_ < 30.0;
  slot = groundTrim ? Limit(-kGroundTrimLimit, record_->StabiliserPosition, kGroundTrimLimit)
                    : stabiliser_.Compute(inputBlock_.TrimMode != 0, stabiliserTrimInputA_, dt,
                                          inputBlock_.StabiliserTrimInputB);
  uint8_t (&flags)[2] = controls_->TrimFlags;
  flags[0] = flags[1] = 0;
  if (below50Ft_ && !groundTrim) flags[0] = flags[1] = 1;
  if (record_->TrimFlags[0] != 0) flags[1] = 1;
  if (record_->TrimFlags[1] != 0) flags[0] = flags[1] = 1;
  if (std::fabs(sensors_.bank) > kTrimBankLimit) flags[0] = flags[1] = 1;
}

double CElacSec::RecordAirspeed() const { return record_->AircraftAirData[kCalibratedAirspeedIndex]; }

void CElacSec::ResetLaws() {
  if (!IsBound()) return;
  airspeedRate_ = 0.0;
  airspeedRateFilter_->Reset(RecordAirspeed());
  BaseClaw* pitchLaws[] = {&flightPitchNormal_, &pitchAlternate_, &pitchDirect_, &flarePitchNormal_,
                           &externalPitchDirect_};
  for (BaseClaw* law : pitchLaws) law->SetAirspeedRate(airspeedRate_);
  flightPitchNormal_.SetPitchReference(sensors_.pitch);
  flarePitchNormal_.SetPitchReference(sensors_.pitch);
  pitchAlternate_.SetPitchReference(sensors_.pitch);
  aileronNormal_.SetRollReference(sensors_.bank);
  stabiliserTrimInputA_ = 0.0;
  stabiliserSpare_[0] = stabiliserSpare_[1] = 0.0;
  if (record_->OnGround[1] != 0 && record_->OnGround[2] != 0) {
    SetGroundMode();
  } else {
    SetFlightMode();
  }
}

void CElacSec::Freeze() {
  if (!IsBound()) return;
  ResetLaws();
  freeze_ = true;
}
