#include "displays/CStandbyInstruments.h"

#include <algorithm>
#include <cmath>

#include "lib/OVP0001_02_ArincBus.h"

namespace {
constexpr int32_t kAirDataLri3 = 3;
constexpr int32_t kInertialLri3 = 6;
constexpr int32_t kThirdUnitSlot = 2;
constexpr int32_t kAltitudeSignal = 40;
constexpr int32_t kCasSignal = 44;
constexpr int32_t kRollSignal = 22;
constexpr double kDriftIncrement = 0.00001;  // degrees per tick, per tick
constexpr double kPitchStop = 25.0;
constexpr double kRollStop = 45.0;
constexpr double kPitchValidLimit = 40.0;
constexpr double kRollValidLimit = 80.0;
}  // namespace

CStandbyInstruments::CStandbyInstruments(OV_P_0001_02_genericSim* record)
    : record_(record), bus1_(std::make_unique<OVP0001_02_ArincBus>(record, 1)) {}

CStandbyInstruments::~CStandbyInstruments() = default;

void CStandbyInstruments::Update() {
  if (record_ == nullptr) return;
  const ArincSourceSlot* altitude = bus1_->GetSourceRecord(kAirDataLri3, kAltitudeSignal, kThirdUnitSlot);
  const ArincSourceSlot* cas = bus1_->GetSourceRecord(kAirDataLri3, kCasSignal, kThirdUnitSlot);
  const ArincSourceSlot* roll = bus1_->GetSourceRecord(kInertialLri3, kRollSignal, kThirdUnitSlot);
  const bool altitudeValid = altitude != nullptr && altitude->Valid != 0;
  const bool casValid = cas != nullptr && cas->Valid != 0;
  const double altitudeValue = altitudeValid ? altitude->Value.Double : 0.0;
  const double casValue = casValid ? cas->Value.Double : 0.0;

  const bool powered = record_->ElectricalBuses[2].Powered != 0;
  const bool attitudeValid = roll != nullptr && roll->Valid != 0 && std::fabs(record_->Pitch) < kPitchValidLimit &&
                             std::fabs(record_->Roll) < kRollValidLimit;
  const bool usable = powered && attitudeValid;
  if (record_->StandbyErectButton != 0) erected_ = usable;
  if (!usable) erected_ = false;

  StandbyData& out = record_->StandbyData;
  out.HorizonUsable = usable ? 1 : 0;
  out.HorizonErected = erected_ ? 1 : 0;
  if (usable && erected_) {
    pitch_ = record_->Pitch;
    roll_ = record_->Roll;
    driftRate_ = 0.0;
  } else {
    Drift();
  }
  out.Pitch = pitch_;
  out.Roll = roll_;
  out.Airspeed = casValid && powered ? casValue : 0.0;
  out.Altitude = altitudeValue;
  out.BaroReference = record_->StandbyBaroReference;
  out.AltitudeValidPowered = altitudeValid && powered ? 1 : 0;
  out.AttitudeValidPowered = attitudeValid && powered ? 1 : 0;
}

void CStandbyInstruments::Drift() {
  driftRate_ += kDriftIncrement;
  pitch_ = std::clamp(pitch_ + driftRate_, -kPitchStop, kPitchStop);
  roll_ = std::clamp(roll_ + driftRate_, -kRollStop, kRollStop);
}
