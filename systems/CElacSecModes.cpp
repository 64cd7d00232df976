// The narrow-body computer's ground, flight and flare modes: mode timers,
// the blend weights of each law set and the mode states.
#include "lib/EngineeringFunctions.h"
#include "systems/CElacSec.h"

namespace {
constexpr double kTimerTop = 5.1;
constexpr double kGearTimerTop = 3.1;
constexpr double kWeightRate = 0.2;  // per second, for the slow transitions
}  // namespace

void CElacSec::Reset() {
  const FccModeWeights start =
      onGround_ ? FccModeWeights{1.0, 0.0, 0.0, 0.0} : FccModeWeights{0.0, 0.0, 1.0, 0.0};
  normalWeights_ = start;
  alternateWeights_ = start;
  monitor_.latched = false;
}

void CElacSec::SetFlightMode() {
  touchdownTimer_ = groundConfirmTimer_ = groundTimer_ = gearTimer_ = 0.0;
  flightTimer_ = kTimerTop;
  modeState_ = kFlight;
}

void CElacSec::SetGroundMode() {
  touchdownTimer_ = groundConfirmTimer_ = groundTimer_ = kTimerTop;
  flightTimer_ = gearTimer_ = 0.0;
  modeState_ = kGround;
}

void CElacSec::UpdateModes() {
  const double dt = dt_;
  if (onGround_) {
    groundTimer_ += dt;
    groundTime_ += dt;
    airborneTime_ = 0.0;
  } else {
    groundTimer_ -= dt;
    airborneTime_ += dt;
    groundTime_ = 0.0;
  }
  const double pitch = sensors_.pitch;
  const bool toFlight = !below50Ft_ || (!onGround_ && pitch > 8.0);
  const bool touchdown = pitch < 2.5 && groundTimer_ > 5.0;
  const bool flareArm = below50Ft_ && airborneTime_ > 100.0;
  const bool gear = gearDiscrete_ && airborneTime_ > 100.0;
  const bool groundLong = groundTimer_ > 5.0;
  if (toFlight) flightTimer_ += dt;
  if (onGround_) flightTimer_ = 0.0;
  if (touchdown) touchdownTimer_ += dt;
  if (groundLong) groundConfirmTimer_ += dt;
  gearTimer_ += gear ? dt : -dt;
  UpdateModeWeights(true, toFlight, false, touchdown);
  UpdateModeWeights(false, toFlight, gear, groundLong);
  Monitor();
  groundTimer_ = Limit(0.0, groundTimer_, kTimerTop);
  flightTimer_ = Limit(0.0, flightTimer_, kTimerTop);
  gearTimer_ = Limit(0.0, gearTimer_, kGearTimerTop);
  switch (pitchLaw_) {
    case 0:
      if (onGround_) {
        SetGroundMode();
      } else {
        SetFlightMode();
      }
      break;
    case 1:
      UpdateAlternateModeState();
      break;
    case 2:
      UpdateNormalModeState(flareArm, !below50Ft_);
      break;
    default:
      SetGroundMode();
      break;
  }
}

void CElacSec::UpdateModeWeights(bool normalSet, bool toFlight, bool toFlare, bool toGround) {
  FccModeWeights& w = Weights(normalSet);
  const double dt = dt_;
  const bool airborne50 = airborneTime_ > 50.0;
  const bool flareCondition = normalSet ? below50Ft_ : toFlare;
  w.toFlight = toFlight || w.toFlight;
  w.toFlare = flareCondition && airborne50;
  w.flareToFlight = !flareCondition && airborne50 && w.flare > 0.0;
  w.flareToGround = (toGround && w.flare > 0.9) || w.flareToGround;
  if (airborneTime_ > 30.0 && w.ground > 0.01) {
    w.ground = w.flare = 0.0;
    w.flight = 1.0;
    w.toFlight = false;
  }
  if (below50Ft_ && onGround_) w.toFlight = false;
  if (groundTime_ > 8.0 && w.flare > 0.01) {
    w.ground = 1.0;
    w.flare = w.flight = 0.0;
    w.flareToGround = false;
  }
  if (w.flareToFlight) {
    w.flare -= dt;
    w.flight += dt;
    w.ground = 0.0;
  }
  if (w.flareToGround) {
    w.flare -= kWeightRate * dt;
    w.ground += kWeightRate * dt;
    w.flight -= kWeightRate * dt;
  }
  if (w.toFlight) {
    w.flight += kWeightRate * dt;
    w.ground -= kWeightRate * dt;
    w.flare -= kWeightRate * dt;
  }
  if (w.toFlare) {
    w.flare += dt;
    w.flight -= dt;
    w.ground = 0.0;
  }
  w.flight = Limit(0.0, w.flight, 1.0);
  w.flare = Limit(0.0, w.flare, 1.0);
  w.ground = Limit(0.0, w.ground, 1.0);
}

void CElacSec::UpdateNormalModeState(bool flareArm, bool above50Ft) {
  switch (modeState_) {
    case kGround:
      if (flightTimer_ > 0.0) modeState_ = kLiftOff;
      break;
    case kLiftOff:
      if (flightTimer_ > 5.0) SetFlightMode();
      break;
    case kFlight:
      // Each test that holds overrides the ones before it.
      if (flareArm) modeState_ = kFlareEntry;
      if (externalEngaged_) modeState_ = kExternal;
      if (onGround_) modeState_ = kGround;
      break;
    case kFlareEntry:
    case kFlare:
      if (groundTime_ > 0.9) modeState_ = kFlare;
      if (above50Ft) modeState_ = kFlight;
      if (touchdownTimer_ > 0.0) modeState_ = kTouchdown;
      break;
    case kTouchdown:
      if (touchdownTimer_ > 5.0) SetGroundMode();
      break;
    case kExternal:
      if (externalEngaged_) break;
      if (groundTimer_ > 5.0) {
        SetGroundMode();
      } else if (groundTimer_ > 0.0) {
        modeState_ = kTouchdown;
      } else if (flightTimer_ > 5.0) {
        SetFlightMode();
      } else if (flightTimer_ > 0.0) {
        modeState_ = kLiftOff;
      } else {
        SetFlightMode();
      }
      break;
    default:
      break;
  }
}

void CElacSec::UpdateAlternateModeState() {
  switch (modeState_) {
    case kGround:
      if (flightTimer_ > 0.0) modeState_ = kLiftOff;
      break;
    case kLiftOff:
      if (flightTimer_ > 5.0) modeState_ = kFlight;
      break;
    case kFlight:
      if (gearTimer_ > 0.0) modeState_ = kFlareEntry;
      if (externalEngaged_) modeState_ = kExternal;
      break;
    case kFlareEntry:
      if (gearTimer_ > 3.0) modeState_ = kFlare;
      break;
    case kFlare:
      if (groundConfirmTimer_ > 0.0) modeState_ = kTouchdown;
      break;
    case kTouchdown:
      if (groundConfirmTimer_ > 3.0) modeState_ = kGround;
      break;
    case kExternal:
      if (externalEngaged_) break;
      if (groundTimer_ > 3.0) {
        SetGroundMode();
      } else if (groundTimer_ > 0.0) {
        modeState_ = kTouchdown;
      } else if (gearTimer_ > 3.0) {
        modeState_ = kFlare;
      } else if (gearTimer_ > 0.0) {
        modeState_ = kFlareEntry;
      } else {
        SetFlightMode();
      }
      break;
    default:
      break;
  }
}

void CElacSec::GetModeTimers(double (&out)[5]) const {
  out[0] = touchdownTimer_;
  out[1] = groundConfirmTimer_;
  out[2] = flightTimer_;
  out[3] = gearTimer_;
  out[4] = groundTimer_;
}

void CElacSec::GetPitchWeights(double (&out)[4]) const {
  out[0] = lastWeights_[0];
  out[1] = lastWeights_[1];
  out[2] = lastWeights_[2];
  out[3] = lastFader_;
}

void CElacSec::GetPitchOutputs(double (&out)[4]) const {
  for (size_t i = 0; i < 4; ++i) out[i] = pitchOutputs_[i];
}

void CElacSec::GetModeWeights(bool normalSet, double (&out)[4]) const {
  const FccModeWeights& w = ModeWeights(normalSet);
  out[0] = w.ground;
  out[1] = w.flare;
  out[2] = w.flight;
  out[3] = w.fourth;
}
