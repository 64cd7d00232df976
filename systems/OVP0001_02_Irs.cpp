/*
 * Simulates three inertial units from the aircraft's true state in the shared record and writes
 * their modes, alignment status and position back for the cockpit and the bus. In each tick power
 * is settled first, which also copies the true state into inputs_; then the selectors and
 * positions are applied, the models stepped, and bus, lights and texts updated from the result.
 * The stored modeState_ links these steps: it is refreshed only after the bus state has been
 * written, so steps before that point see the mode of the previous tick. The record must outlive
 * the object, since nearly every method reads or writes it through a plain pointer.
 */
#include "systems/OVP0001_02_Irs.h"

#include <cmath>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"
#include "lib/ViewInitialise.h"
#include "platform/Clock.h"

namespace {
bool registered = false;
constexpr const char* kRevisionText = "IRS model OV-P-0001-02-7008 :: $Revision: 1.15 $";
constexpr double kDrift[3] = {0.0012, 0.0004, 0.0008};          // degrees per hour
constexpr double kAlignmentTime[3] = {723.0, 715.0, 717.0};     // s
constexpr double kLever[3] = {12.53, 0.0, -0.45};               // m from the centre of gravity
constexpr const char* kUnitName[3] = {"L", "R", "C"};
}  // namespace

// The units must exist before SetArincBusOutputs reads their outputs, and the signal sources are
// set before the first values are written. While constructing_ is true, a failed bus write is
// reported in the message row. bus_ takes the parameter rather than record_, because record_ is
// declared later and isn't initialised yet at that point.
OVP0001_02_Irs::OVP0001_02_Irs(OV_P_0001_02_genericSim* record) : bus_(record, 1), record_(record) {
  ConfigControlRegisterModule(registered, "OVP0001_02_Irs",
                              {"%Z% OV-P-0001-02 OV-P-0001-02-7008 OVP0001_02_Irs $Revision: 1.15 $ ",
                               "%Z% OV-P-0001-02 OV-P-0001-02-7008 OVP0001_02_Irs.h $Revision: 1.6 $ "});
  constructing_ = true;
  ViewInitialise().ShowText(kRevisionText);
  InitMessageRow& row = record_->InitMessages[kReporterSlot];
  // Adding in unsigned arithmetic lets the counter wrap at its maximum, where a signed addition
  // would be undefined behaviour.
  row.Count = static_cast<int32_t>(static_cast<uint32_t>(row.Count) + 1u);
  generic_sim::CopyToField(row.Source, "OVP0001_02_Irs::OVP0001_02_Irs");
  generic_sim::CopyToField(row.Message, kRevisionText);
  for (int i = 0; i < kUnits; ++i) {
    iru_[static_cast<size_t>(i)] =
        std::make_unique<IRS>(kLever[0], kLever[1], kLever[2], kDrift[i], kAlignmentTime[i]);
    power_[static_cast<size_t>(i)].Attach(record_, kFirstLri + i);
  }
  for (int i = 0; i < kUnits; ++i) SetUpSignalSources(i, kFirstLri + i);
  for (int i = 0; i < kUnits; ++i) {
    // Blocks the calling thread between units, 400 ms in total for the three.
    if (i > 0) platform::SleepMilliseconds(200);
    SetArincBusOutputs(i);
  }
  reporter_ = std::make_unique<OVP0001_02_InitMessage>(record_, kReporterSlot);
  reporter_->SetRevisionInfo("OVP0001_02_Irs", "$Revision: 1.15 $", "OV-P-0001-03 version");
  positionEntry_.SetBool(false);
  positionEntry_.Acknowledge();
  constructing_ = false;
}

OVP0001_02_Irs::~OVP0001_02_Irs() = default;

bool OVP0001_02_Irs::SetUpSignalSources(int slot, int32_t lri) {
  bool ok = true;
  // The call stands to the left of && ok, so the remaining signals are still set up after one has
  // failed.
  for (int32_t signal = 13; signal <= 30; ++signal) ok = bus_.SetSource(signal, slot, lri) && ok;
  return ok;
}

// A nonzero ModelHold freezes everything, timers included. The selector step comes before the
// model step so that a new selection acts in the same tick. The bus state is written before
// modeState_ is refreshed and so trails the model by one tick, while the lights ask the model
// directly.
void OVP0001_02_Irs::Update(double dt) {
  if (record_->ModelHold != 0) return;
  alternateTick_ = false;
  record_->FastAlignLight = record_->FastAlignRequest;
  UpdatePower(dt, false);
  ApplyModeSelector();
  UpdateModelInputs(dt);
  for (auto& model : iru_) model->Step(dt);
  for (int i = 0; i < kUnits; ++i) {
    UpdateBusState(i);
    UpdateLights(i);
    modeState_[static_cast<size_t>(i)] = iru_[static_cast<size_t>(i)]->GetMode();
    power_[static_cast<size_t>(i)].ShowPowerSource(modeState_[static_cast<size_t>(i)] != IRS::kOff);
  }
  UpdateStatusText();
  record_->IrsLampTestLight = record_->LampTest != 0 && LightsPower(0) ? 1 : 0;
  UpdateSelfTestLight(dt);
  // Converted after the bus outputs have been written, so the bus carries these angles one tick
  // late.
  angleOfAttack_ = record_->AngleOfAttack * units::kDegreesPerRadian;
  angleOfAttackRate_ = record_->AngleOfAttackRate * units::kDegreesPerRadian;
  flightPathAngle_ = record_->FlightPathAngle * units::kDegreesPerRadian;
  auxiliaryValue_ = record_->IrsAuxiliaryValue;
  UpdateAlignmentStatus();
  ShowDebugPage();
}

void OVP0001_02_Irs::UpdateAlternate(double dt) {
  if (record_->ModelHold != 0) return;
  // Stays set until the next Update; TrueToMagnetic reads it to pick the north switch and the
  // indicator.
  alternateTick_ = true;
  UpdatePower(dt, true);
  UpdateModelInputs(dt);
  for (auto& model : iru_) model->Step(dt);
  for (int i = 0; i < kUnits; ++i) {
    UpdateBusState(i);
    modeState_[static_cast<size_t>(i)] = iru_[static_cast<size_t>(i)]->GetMode();
  }
  UpdateAlignmentStatus();
}

// A fast-align request counts as power whatever the supply says, and asks for fast alignment again
// on each tick it is present. Each unit has its own off-delay timer, so a supply loss on one
// doesn't disturb the others.
void OVP0001_02_Irs::UpdatePower(double dt, bool alternate) {
  const bool fastAlign = record_->FastAlignRequest != 0;
  for (int i = 0; i < kUnits; ++i) {
    const size_t k = static_cast<size_t>(i);
    bool powered = alternate ? record_->AlternatePower[k] != 0 : power_[k].IsPowered();
    if (fastAlign) powered = true;
    iru_[k]->SetPower(OffDelayTimer(powered, kPowerOffDelay, offDelay_[k], dt), dt);
    if (fastAlign) iru_[k]->StartFastAlignment();
  }
  ReadTrueState();
}

void OVP0001_02_Irs::ReadTrueState() {
  const OV_P_0001_02_genericSim& r = *record_;
  IrsInputs& in = inputs_;
  in.p = r.BodyRates[0], in.q = r.BodyRates[1], in.r = r.BodyRates[2];
  in.pDot = r.BodyRateDerivatives[0], in.qDot = r.BodyRateDerivatives[1], in.rDot = r.BodyRateDerivatives[2];
  in.ax = r.CgAcceleration[0], in.ay = r.CgAcceleration[1], in.az = r.CgAcceleration[2];
  in.spare[0] = r.GroundSpeed, in.spare[1] = r.IrsSpareState[0], in.spare[2] = r.IrsSpareState[1];
  // The record keeps pitch, roll and yaw rate in degrees per second.
  in.reportedRollRate = r.ReportedRates[1] * units::kRadiansPerDegree;
  in.reportedPitchRate = r.ReportedRates[0] * units::kRadiansPerDegree;
  in.reportedYawRate = r.ReportedRates[2] * units::kRadiansPerDegree;
  in.pitchAttitude = r.PitchAttitudeRadians;
  in.rollAttitude = r.RollAttitudeRadians;
  in.normalAcceleration = r.NormalAcceleration;
  in.pitch = r.PitchDegrees;
  in.roll = r.RollDegrees;
  in.heading = r.AircraftTrack;
  in.verticalVelocity = -r.VerticalSpeed;  // the record's is up positive, the unit's input down positive
  in.onGround = OnGround() ? 1 : 0;
}

// All three contacts must be made; a single one still open counts as airborne.
bool OVP0001_02_Irs::OnGround() const {
  return record_->OnGround[0] != 0 && record_->OnGround[1] != 0 && record_->OnGround[2] != 0;
}

// Selector values other than 0, 1 and 7 leave the unit and its position flag unchanged. For 0, the
// position becomes valid only once the stored mode is kNav, which is a tick after the model got
// there.
void OVP0001_02_Irs::ApplyModeSelector() {
  for (int i = 0; i < kUnits; ++i) {
    const size_t k = static_cast<size_t>(i);
    switch (record_->IrsModeSelector[k]) {
      case 0:
        positionValid_[k] = modeState_[k] == IRS::kNav;
        iru_[k]->SetSelectorMode(IRS::kNav);
        break;
      case 1:
        positionValid_[k] = false;
        // Alignment is accepted only on the ground. In the air the unit keeps its mode, yet its
        // position is still flagged invalid.
        if (OnGround()) iru_[k]->SetSelectorMode(IRS::kAlign);
        break;
      case 7:
        positionValid_[k] = false;
        iru_[k]->SetSelectorMode(IRS::kOff);
        break;
      default:
        break;
    }
  }
}

// Feeds each model the true state and a position that starts at the entered one and drifts back to
// the true one. The offset is entered minus true: with a true latitude of 50.00 and an entry of
// 50.02 it is 0.02 degrees.
void OVP0001_02_Irs::UpdateModelInputs(double dt) {
  for (auto& model : iru_) model->SetInputs(inputs_);
  const double longitude = record_->AircraftPosition.Longitude;
  const double latitude = record_->AircraftPosition.Latitude;
  for (int i = 0; i < kUnits; ++i) {
    positionEntry_.SetBool(record_->IrsAlignmentRequest != 0);
    if (positionEntry_.RisingEdge(true)) {
      latitudeOffset_ = record_->AlignmentLatitude - latitude;
      longitudeOffset_ = record_->AlignmentLongitude - longitude;
      timeSinceEntry_ = 0.0;
      for (auto& model : iru_) model->MarkPositionEntered();
    }
    // Counted once per unit, so the offsets fade over 100 s of simulated time.
    timeSinceEntry_ += dt;
    const double remaining = RemainingFractionOf(timeSinceEntry_, kPositionFadeTime);
    modelLongitude_ = longitude + longitudeOffset_ * remaining;
    modelLatitude_ = latitude + latitudeOffset_ * remaining;
    iru_[static_cast<size_t>(i)]->SetPosition(modelLongitude_, modelLatitude_);
  }
}

// Checks one unit per call in rotation, so at most one message goes out per tick. A mode that
// comes and goes between two checks of the same unit isn't reported.
void OVP0001_02_Irs::UpdateStatusText() {
  const int i = statusRotation_;
  OV_Remember& detector = statusDetector_[static_cast<size_t>(i)];
  const int mode = iru_[static_cast<size_t>(i)]->GetMode();
  detector.SetInt(mode);
  if (detector.HasChanged()) {
    static constexpr const char* kModeText[4] = {"OFF", "NAV", "ALIGN", "SelfTest"};
    char text[64];
    SafeSnprintf(text, sizeof text, "IRU %s... %s", kUnitName[i], mode >= 0 && mode <= 3 ? kModeText[mode] : "Unknown");
    reporter_->SendMessage("OVP0001_02_IRS", text);
  }
  statusRotation_ = (statusRotation_ + 1) % kUnits;
}

void OVP0001_02_Irs::UpdateSelfTestLight(double dt) {
  for (int mode : modeState_) {
    // Reloaded on each tick of a self-test, so the light stays on for about a second after the
    // last unit leaves it. After that the light shows IrsSelfTestCondition.
    if (mode == IRS::kSelfTest) selfTestLightTimer_ = 1.0;
  }
  selfTestLightTimer_ -= dt;
  record_->IrsSelfTestLight = selfTestLightTimer_ > 0.0 ? 1 : record_->IrsSelfTestCondition;
}

// The time shown is the mean over the three units: 600, 300 and 0 s give 300 s. One aligning unit
// is enough to set IrsAligning.
void OVP0001_02_Irs::UpdateAlignmentStatus() {
  double sum = 0.0;
  bool aligning = false;
  for (int i = 0; i < kUnits; ++i) {
    sum += iru_[static_cast<size_t>(i)]->GetTimeToNav();
    aligning = aligning || modeState_[static_cast<size_t>(i)] == IRS::kAlign;
  }
  record_->IrsAlignTimeRemaining = sum / kUnits;
  record_->IrsAligning = aligning ? 1 : 0;
  record_->IrsAlignSpare = 0;
}

// Has the same effect as a position entry through the record: it replaces the offsets, restarts
// the fade and marks the position as entered in all three models.
void OVP0001_02_Irs::SetPositionOffsets(double latitude, double longitude) {
  latitudeOffset_ = latitude - record_->AircraftPosition.Latitude;
  longitudeOffset_ = longitude - record_->AircraftPosition.Longitude;
  timeSinceEntry_ = 0.0;
  for (auto& model : iru_) model->MarkPositionEntered();
}

// On false the caller's variables are left untouched. The values come from the cache filled by
// SetArincBusOutputs, not straight from the model.
bool OVP0001_02_Irs::GetPosition(int iru, double& latitude, double& longitude) const {
  if (!ValidUnit(iru) || modeState_[static_cast<size_t>(iru)] != IRS::kNav) return false;
  latitude = cache_[static_cast<size_t>(iru)].latitude;
  longitude = cache_[static_cast<size_t>(iru)].longitude;
  return true;
}

bool OVP0001_02_Irs::GetTrackAndGroundSpeed(int iru, double& magneticTrack, double& groundSpeed) const {
  if (!ValidUnit(iru) || modeState_[static_cast<size_t>(iru)] != IRS::kNav) return false;
  magneticTrack = cache_[static_cast<size_t>(iru)].magneticTrack;
  groundSpeed = cache_[static_cast<size_t>(iru)].groundSpeed;
  return true;
}

// Changes only the stored copy, not the model. The next tick still uses it for the bus state and
// then overwrites it with the model's own mode.
void OVP0001_02_Irs::SetModeState(int iru, int mode) {
  if (ValidUnit(iru)) modeState_[static_cast<size_t>(iru)] = mode;
}

int OVP0001_02_Irs::GetMode(int iru) const { return ValidUnit(iru) ? iru_[static_cast<size_t>(iru)]->GetMode() : -1; }

// The fraction is cut off, so 59.9 s reads as 59; an index out of range gives 0.
int OVP0001_02_Irs::GetAlignTimeRemaining(int iru) const {
  return ValidUnit(iru) ? static_cast<int>(iru_[static_cast<size_t>(iru)]->GetTimeToNav()) : 0;
}

// Asks whether the model is waiting for a position; the time left isn't compared.
bool OVP0001_02_Irs::IsAlignNearlyComplete(int iru) const {
  return ValidUnit(iru) && iru_[static_cast<size_t>(iru)]->IsWaitingForPosition();
}
