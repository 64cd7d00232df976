// The wide-body computer's tick: mode choice, mode entry and handlers, the
// fade between modes and the protection terms.
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"
#include "systems/FccSideBlock.h"
#include "systems/OVP0001_02_FlightControlComputer.h"

namespace {
constexpr const char* kModeSource = "OVP0001_02_FlightControlComputer";
constexpr double kFadeTime = 1.0;
// In metres, compared with busRadioHeight_: 50 ft × 0.3048 = 15.24 m, and the next limit is 10 ft
// × 0.3048 = 3.048 m.
constexpr double kBelow50Ft = 15.24;
constexpr double kBelow10Ft = 3.048;
// Stands in for the bus airspeed in lawInputs_ while adrValid_ is false. The alpha floor and
// overspeed terms don't use it, as they read busAirspeed_ directly.
constexpr double kLawAirspeedWithoutAdr = 200.0;

const char* ModeText(int32_t mode) {
  switch (mode) {
    case OVP0001_02_FlightControlComputer::kDirect: return "Entering Direct Mode";
    case OVP0001_02_FlightControlComputer::kAlternate: return "Entering Alternate Mode";
    case OVP0001_02_FlightControlComputer::kNormal: return "Entering Normal Mode";
    case OVP0001_02_FlightControlComputer::kUnpowered: return "Entering Unpowered Mode";
    default: return "Entering Invalid Mode";
  }
}
}  // namespace

// Runs one tick. The bus is read first because the validity flags and bus values copied into
// lawInputs_ come from it, and lawInputs_ and requestedLaw_ must be set before ChooseMode and
// RunMode use them. Until constructed_ is set, the call does nothing.
void OVP0001_02_FlightControlComputer::Update(double dt, const FccInputs& inputs) {
  if (!constructed_) return;
  ReadBusInputs();
  dt_ = dt;
  inputs_ = inputs;
  powered_ = inputs.powered != 0;
  statusInput_ = inputs.statusInput != 0;
  latchedPowered_ = powered_;
  latchedIrValid_ = irValid_;
  latchedAdrValid_ = adrValid_;
  latchedRaValid_ = raValid_;
  latchedStatus_ = statusInput_;
  lawInputs_.pitchRate = busPitchRate_;
  lawInputs_.yawRate = busYawRate_;
  lawInputs_.rollRate = busRollRate_;
  lawInputs_.airspeed = adrValid_ ? busAirspeed_ : kLawAirspeedWithoutAdr;
  lawInputs_.pitch = busPitch_;
  lawInputs_.roll = busRoll_;
  lawInputs_.mach = busMach_;
  lawInputs_.signal13 = busSignal13_;
  requestedLaw_ = inputs.requestedLaw;
  RunMode(ChooseMode());
  latchedIrValid_ = irValid_;
  WriteSideRecord();
  // Worked out after RunMode, so the laws in this tick still ran with the ground bias left by the
  // tick before. An invalid radio height counts as not below 10 ft.
  below10Ft_ = raValid_ && busRadioHeight_ < kBelow10Ft;
  pitchLaw_.UpdateGroundBias(below10Ft_, dt);
}

// Loss of power or a latched failure wins over everything else. Next, both the air data and the
// inertial data must be valid, otherwise the result is kInvalid whatever law is requested. With
// valid data, a request other than kDirect, kAlternate or kInvalid gives kNormal.
int32_t OVP0001_02_FlightControlComputer::ChooseMode() const {
  if (!powered_ || failed_) return kUnpowered;
  if (adrValid_ && irValid_ && requestedLaw_ != kInvalid) {
    if (requestedLaw_ == kDirect) return kDirect;
    if (requestedLaw_ == kAlternate) return kAlternate;
    return kNormal;
  }
  return kInvalid;
}

// Zeroes the law outputs, the trim and the sent values, but leaves the fade and blended values
// alone. Those follow from the blend at the end of RunMode.
void OVP0001_02_FlightControlComputer::ClearOutputs() {
  lawPitch_ = lawRoll_ = lawYaw_ = 0.0;
  trimCommand_ = 0.0;
  sentPitch_ = sentRoll_ = sentYaw_ = 0.0;
  trimAvailable_ = false;
}

// Runs one tick of the given mode, then blends its output with the values held at the last change.
// On the tick of a change the handlers are skipped, so lawPitch_, lawRoll_ and lawYaw_ still hold
// the old mode's output when they are copied as the start of the fade. The new mode's handler
// first runs on the next tick.
void OVP0001_02_FlightControlComputer::RunMode(int32_t mode) {
  const bool autopilot = inputs_.autopilotEngaged != 0;
  // Switching the autopilot counts as a change even when the mode stays the same, because it
  // changes the inputs or the handler that drive the laws. It therefore restarts the fade and
  // sends the mode text again.
  const bool change = mode != lawMode_ || autopilot != autopilotEngagedBefore_;
  below50Ft_ = raValid_ && busRadioHeight_ < kBelow50Ft;
  double alphaResult = 0.0;
  switch (mode) {
    case kDirect:
      if (!change) {
        DirectHandler();
        alphaResult = ComputeAlternateLawAlphaSpeeds();
      }
      computing_ = true;
      break;
    case kAlternate:
    case kNormal: {
      const bool normal = mode == kNormal;
      // Set on the change tick too, so the protections already match the mode when its handler
      // first runs.
      pitchLaw_.SetProtectionsActive(normal);
      rollLaw_.SetProtectionsActive(normal);
      if (!change) {
        // Near the ground, or with the autopilot engaged, normal and alternate law both fly
        // through the direct handler. Without a valid radio height below50Ft_ is false, so
        // NormalHandler is used.
        if (autopilot || below50Ft_) {
          DirectHandler();
        } else {
          NormalHandler();
        }
      }
      alphaResult = normal ? ComputeNormalLawAlphaSpeeds() : ComputeAlternateLawAlphaSpeeds();
      computing_ = true;
      break;
    }
    case kUnpowered:
      if (bus4_) {
        bus4_->SetLriActive(false, lri_);
        bus4_->SetLriValidity(side_, lri_, false);
      }
      // Runs before the change block below, so on entry the fade starts from zero and the blended
      // outputs drop to zero at once instead of fading out.
      ClearOutputs();
      alphaSpeeds_.ClearValid();
      ResetLaws();
      computing_ = false;
      break;
    // Unlike the unpowered case, this one withdraws only the validity: the LRI's active state and
    // the laws' internal state stay as they were.
    default:
      if (bus4_) bus4_->SetLriValidity(side_, lri_, false);
      ClearOutputs();
      computing_ = false;
      break;
  }
  if (change) {
    fadePitch_ = lawPitch_;
    fadeRoll_ = lawRoll_;
    fadeYaw_ = lawYaw_;
    timeSinceChange_ = 0.0;
    trimCommand_ = 0.0;
    trimAvailable_ = false;
    if (initMessage_) initMessage_->SendMessage(kModeSource, ModeText(mode));
    pitchLaw_.Synchronise(lawInputs_.pitch);
    rollLaw_.Synchronise(lawInputs_.roll);
  }
  lawMode_ = mode;
  // Example: 0.25 s after a change the fade is 0.25, so a held value of 4 and a new law output of
  // 8 blend to 0.25 × 8 + 0.75 × 4 = 5. From 1 s on, the clamp leaves the new law alone.
  const double fade = Limit(0.0, timeSinceChange_ / kFadeTime, 1.0);
  blendedPitch_ = fade * lawPitch_ + (1.0 - fade) * fadePitch_;
  blendedRoll_ = fade * lawRoll_ + (1.0 - fade) * fadeRoll_;
  blendedYaw_ = fade * lawYaw_ + (1.0 - fade) * fadeYaw_;
  // Advanced after the blend, so the change tick itself uses a fade of 0 and gives exactly the
  // held values, without a step.
  timeSinceChange_ += dt_;
  autopilotEngagedBefore_ = autopilot;
  if (record_ != nullptr) record_->AlphaSpeed = alphaResult;
}

// Manual flight in normal or alternate law. The two protection terms are computed first because
// the pitch law takes them in its request, and AutoTrim runs after the pitch law because it needs
// the new lawPitch_.
void OVP0001_02_FlightControlComputer::NormalHandler() {
  if (bus4_) bus4_->SetLriActive(true, lri_);
  alphaFloorTerm_ = ComputeAlphaFloorTerm();
  overspeedTerm_ = ComputeOverspeedTerm();
  PitchLawRequest request;
  request.stick = inputs_.sidestickPitch;
  request.dt = dt_;
  request.alphaFloorTerm = alphaFloorTerm_;
  request.overspeedTerm = overspeedTerm_;
  request.airspeed = lawInputs_.airspeed;
  request.pitch = lawInputs_.pitch;
  request.pitchRate = lawInputs_.pitchRate;
  request.roll = lawInputs_.roll;
  request.yawRate = lawInputs_.yawRate;
  lawPitch_ = pitchLaw_.ComputeNormal(request);
  trimCommand_ = pitchLaw_.AutoTrim(clean_, lawPitch_, dt_, lawInputs_.roll);
  trimAvailable_ = pitchLaw_.IsTrimAvailable();
  lawRoll_ = rollLaw_.ComputeNormal(inputs_.sidestickRoll, dt_, lawInputs_);
  lawYaw_ = yawLaw_.Compute(inputs_.rudderPedal, dt_, lawInputs_);
  FinishHandler();
}

// Serves direct law, and also normal and alternate law with the autopilot engaged or below 50 ft.
// The autopilot replaces the stick in pitch and roll, but its yaw command is added to the pedals,
// so pedal input still counts. Its pitch limits are handed over before ComputeDirect runs.
void OVP0001_02_FlightControlComputer::DirectHandler() {
  const bool autopilot = inputs_.autopilotEngaged != 0;
  double pitchInput = inputs_.sidestickPitch;
  double rollInput = inputs_.sidestickRoll;
  double yawInput = inputs_.rudderPedal;
  if (autopilot) {
    pitchInput = inputs_.autopilotPitch;
    rollInput = inputs_.autopilotRoll;
    yawInput = inputs_.autopilotYaw + inputs_.rudderPedal;
    pitchLaw_.SetAutopilotLimits(inputs_.autopilotUpperPitch, inputs_.autopilotLowerPitch);
  }
  if (bus4_) bus4_->SetLriActive(true, lri_);
  lawPitch_ = pitchLaw_.ComputeDirect(pitchInput, dt_, lawInputs_, autopilot);
  trimCommand_ = pitchLaw_.AutoTrim(clean_, lawPitch_, dt_, lawInputs_.roll);
  trimAvailable_ = pitchLaw_.IsTrimAvailable();
  lawRoll_ = rollLaw_.ComputeDirect(rollInput, dt_, lawInputs_);
  lawYaw_ = yawLaw_.Compute(yawInput, dt_, lawInputs_);
  FinishHandler();
}

void OVP0001_02_FlightControlComputer::FinishHandler() {
  autopilotPitchSync_ = pitchLaw_.AutopilotSync();
  autopilotRollSync_ = rollLaw_.AutopilotSync();
  OutputOnBus();
  SetArincBusOutputs();
  // The blend runs after the handler, so these are the previous tick's.
  sentPitch_ = blendedPitch_;
  sentRoll_ = blendedRoll_;
  sentYaw_ = blendedYaw_;
  SurfaceMonitor();
}

// Needs the sent values that FinishHandler has just stored. All three axes must lie within the
// tolerance, limits included; one axis outside it clears surfacesAgree_.
void OVP0001_02_FlightControlComputer::SurfaceMonitor() {
  surfacesAgree_ = std::fabs(sentPitch_ - elevator_) <= surfaceTolerance_ &&
                   std::fabs(sentRoll_ - aileron_) <= surfaceTolerance_ &&
                   std::fabs(sentYaw_ - rudder_) <= surfaceTolerance_;
}

// The protection terms add a speed error (m/s) and a pitch attitude (degrees)
// as the laws were tuned; they are not converted.
double OVP0001_02_FlightControlComputer::ComputeAlphaFloorTerm() {
  // The term a - b is the speed margin plus eight times the airspeed rate, so a falling airspeed
  // shrinks it early. With a margin of 5 and a rate of -0.5, b is 4 and a - b is 1; at dt 0.02 the
  // integrator then grows by 0.75 × 1 × 0.02 = 0.015. The clamp from -20 to 35 stops it winding
  // up.
  const double a = busAirspeed_ - alphaSpeeds_.Speeds().AlphaFloorSpeed;
  const double b = -8.0 * airspeedRate_;
  alphaFloorIntegrator_ = Limit(-20.0, alphaFloorIntegrator_ + 0.75 * (a - b) * dt_, 35.0);
  return (a - b) + (alphaFloorIntegrator_ - busPitch_);
}

double OVP0001_02_FlightControlComputer::ComputeOverspeedTerm() {
  // Same form as the alpha floor term, but measured from targetSpeed_, with a slower gain of 0.5
  // and a lower limit of -12.
  const double a = busAirspeed_ - targetSpeed_;
  const double b = -8.0 * airspeedRate_;
  overspeedIntegrator_ = Limit(-12.0, overspeedIntegrator_ + 0.5 * (a - b) * dt_, 35.0);
  return (a - b) + (overspeedIntegrator_ - busPitch_);
}

// Zeroes the outputs straight away and sets failed_, which makes ChooseMode return kUnpowered from
// the next tick on, even with power present.
void OVP0001_02_FlightControlComputer::Fail() {
  trimCommand_ = 0.0;
  trimAvailable_ = false;
  pitchLaw_.Synchronise(lawInputs_.pitch);
  rollLaw_.Synchronise(lawInputs_.roll);
  lawPitch_ = lawRoll_ = lawYaw_ = 0.0;
  failed_ = true;
}

void OVP0001_02_FlightControlComputer::SetActive(bool active) {
  if (bus4_) bus4_->SetLriActive(active, lri_);
}
