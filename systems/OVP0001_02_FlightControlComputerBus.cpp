// The wide-body computer's ARINC inputs and outputs and its block of the
// shared record.
#include <cstring>

#include "lib/EngineeringFilter.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OVP0001_02_InitMessage.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"
#include "systems/FccSideBlock.h"
#include "systems/FccTargetSpeed.h"
#include "systems/OVP0001_02_FlightControlComputer.h"

namespace {
constexpr int32_t kOutputSignals[] = {31, 32, 33, 34, 51, 52, 35, 36, 38};
constexpr int32_t kValueSignalsValid[] = {31, 32, 33, 34, 35, 36, 38, 51, 52};
constexpr int32_t kDiscreteSignal = 38;  // FCC_DESCRETE_270
constexpr double kMachCheckSpeed = 101.0 * units::kMetresPerSecondPerKnot;
constexpr double kAirspeedRateLimit = 200.0;
constexpr double kCleanSlat = 0.1;

template <typename T>
void WriteField(uint8_t* block, size_t offset, const T& value) {
  std::memcpy(block + offset, &value, sizeof value);
}
}  // namespace

void OVP0001_02_FlightControlComputer::SetUpSignalSources() {
  if (!bus4_) return;
  for (int32_t signal : kOutputSignals) {
    if (!bus4_->SetSource(signal, side_, lri_) && initialising_) {
      SendInitMessage("OVP0001_02_FlightControlComputer::SetUpSignalSources", bus4_->GetErrorText());
    }
  }
}

void OVP0001_02_FlightControlComputer::SetArincBusOutputs() {
  if (!bus4_ || record_ == nullptr) return;
  bool ok = true;
  if (record_->DiscreteHold != 0) {
    ok = bus4_->SetDescrete(kDiscreteSignal, 2, false, lri_, side_);
  } else {
    const bool alphaFloor = busAirspeed_ < alphaSpeeds_.Speeds().AlphaFloorSpeed && !below50Ft_;
    const bool discretes[8] = {false,   statusInput_,  alphaFloor,
                               irValid_, adrValid_, surfacesAgree_,
                               inputs_.autopilotEngaged != 0, latchedIrValid_};
    for (int32_t position = 1; position <= 7; ++position) {
      ok = bus4_->SetDescrete(kDiscreteSignal, position, discretes[position], lri_, side_) && ok;
    }
  }
  if (!ok && initialising_) {
    SendInitMessage("OVP0001_02_FlightControlComputer::SetArincBusOutputs", bus4_->GetErrorText());
  }
}

void OVP0001_02_FlightControlComputer::OutputOnBus() {
  if (!bus4_ || record_ == nullptr) return;
  elevator_ = record_->ElevatorPosition;
  aileron_ = record_->AileronPosition;
  rudder_ = record_->RudderPosition;
  stabiliser_ = record_->StabiliserPosition;
  flapLeft_ = record_->FlapLeft;
  flapRight_ = record_->FlapRight;
  const std::pair<int32_t, double> values[] = {{31, elevator_}, {32, aileron_}, {33, rudder_},
                                               {34, stabiliser_}, {35, autopilotPitchSync_},
                                               {36, autopilotRollSync_}, {51, flapLeft_}, {52, flapRight_}};
  bool ok = true;
  for (const auto& [signal, value] : values) {
    ok = bus4_->SetSignalValue(signal, &value, ARINC_DOUBLE, lri_, side_) && ok;
  }
  for (int32_t signal : kValueSignalsValid) ok = bus4_->SetSignalValidity(signal, side_, lri_, true) && ok;
  if (!ok && initialising_) {
    SendInitMessage("OVP0001_02_FlightControlComputer::OutputOnBus", bus4_->GetErrorText());
  }
}

void OVP0001_02_FlightControlComputer::WriteSideRecord() {
  if (record_ == nullptr || side_ < 0 || side_ >= kSides) return;
  uint8_t* block = reinterpret_cast<uint8_t*>(record_) + generic_sim::A330ComputerBlockOffset(side_);
  WriteField(block, offsetof(FccSideBlock, PitchCommand), blendedPitch_);
  WriteField(block, offsetof(FccSideBlock, RollCommand), blendedRoll_);
  WriteField(block, offsetof(FccSideBlock, YawCommand), blendedYaw_);
  WriteField(block, offsetof(FccSideBlock, TrimCommand), trimCommand_);
  const double stab = record_->StabiliserPosition;
  const bool inhibited = record_->TrimInhibit[0] != 0 && record_->TrimInhibit[1] != 0;
  const uint8_t trimActive =
      trimAvailable_ && stab >= -11.5 && stab <= 4.5 && !inhibited && lawMode_ != kDirect ? 1 : 0;
  WriteField(block, offsetof(FccSideBlock, TrimActive), trimActive);
  WriteField(block, offsetof(FccSideBlock, PitchLaw), pitchLaw_.SharedData());
  WriteField(block, offsetof(FccSideBlock, RollLaw), rollLaw_.SharedData());
  const uint8_t irValid = latchedIrValid_ ? 1 : 0;
  WriteField(block, offsetof(FccSideBlock, IrValid), irValid);
}

void OVP0001_02_FlightControlComputer::ReadBusInputs() {
  if (record_ == nullptr || !bus1_ || !bus3_ || record_->ModelHold != 0) return;
  busPitchRate_ = busYawRate_ = busRollRate_ = busAirspeed_ = 0.0;
  busPitch_ = busRoll_ = busRadioHeight_ = busAltitude_ = busMach_ = busSignal13_ = 0.0;
  irValid_ = adrValid_ = raValid_ = true;
  const std::pair<int32_t, double*> inertial[] = {{24, &busPitchRate_}, {25, &busRollRate_}, {26, &busYawRate_},
                                                  {21, &busPitch_},     {22, &busRoll_},     {13, &busSignal13_}};
  for (const auto& [signal, field] : inertial) {
    if (!bus1_->GetSignalValue(signal, *field)) irValid_ = false;
  }
  if (!bus1_->GetSignalValue(44, busAirspeed_)) adrValid_ = false;
  if (!bus1_->GetSignalValue(41, busAltitude_)) adrValid_ = false;
  // A Mach number is not expected at low speed.
  if (!bus1_->GetSignalValue(43, busMach_) && busAirspeed_ > kMachCheckSpeed) adrValid_ = false;
  if (!bus1_->GetSignalValue(116, busRadioHeight_)) raValid_ = false;
  ReadFlapsAndSlats();
  ReadAirspeedRate();
  ReadTargetSpeed();
}

void OVP0001_02_FlightControlComputer::ReadFlapsAndSlats() {
  double left = 0.0, right = 0.0;
  if (bus3_->GetSignalValue(51, left) && bus3_->GetSignalValue(52, right)) {
    flapAngle_ = (left + right) / 2.0;
    if (flapAngle_ >= 32.0) {
      flapConfiguration_ = 5;
    } else if (flapAngle_ >= 26.0) {
      flapConfiguration_ = 4;
    } else if (flapAngle_ >= 22.0) {
      flapConfiguration_ = 3;
    } else if (flapAngle_ > 17.0) {
      flapConfiguration_ = 2;
    } else {
      // At 17 degrees or less the slats (of the previous tick) decide.
      flapConfiguration_ = slatAngle_ <= kCleanSlat ? 1 : 2;
    }
  } else {
    flapConfiguration_ = 1;
  }
  clean_ = flapConfiguration_ == 1;
  double slatLeft = 0.0, slatRight = 0.0;
  const bool slatsRead = bus3_->GetSignalValue(53, slatLeft) && bus3_->GetSignalValue(54, slatRight);
  slatAngle_ = slatsRead ? (slatLeft + slatRight) / 2.0 : 0.0;
}

void OVP0001_02_FlightControlComputer::ReadAirspeedRate() {
  if (!speedRateFilter_) return;
  // dt is the previous tick's: Update stores the new one after this pass.
  airspeedRate_ = speedRateFilter_->Filter(busAirspeed_, dt_);
  if (airspeedRate_ > kAirspeedRateLimit || airspeedRate_ < -kAirspeedRateLimit) {
    airspeedRate_ = Limit(-kAirspeedRateLimit, airspeedRate_, kAirspeedRateLimit);
    speedRateFilter_->Reset(airspeedRate_);
  }
}

void OVP0001_02_FlightControlComputer::ReadTargetSpeed() {
  targetSpeed_ = SelectFccTargetSpeed(*record_);
}
