// The narrow-body computer's inputs from buses 1 and 3 and the shared record.
#include <cmath>

#include "lib/EngineeringFilter.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/Units.h"
#include "systems/BaseFcc.h"
#include "systems/FccTargetSpeed.h"

namespace {
constexpr double kMachCheckSpeed = 101.0 * units::kMetresPerSecondPerKnot;
constexpr double kBelow50Ft = 15.24;
constexpr double kAirspeedRateLimit = 200.0;
constexpr double kExtended = 2.0;
constexpr double kHydraulicPressure = 100.0;
constexpr int32_t kGearSignal = 56;  // LG_DESCRETE_272
constexpr int32_t kGearLri = 28;
}  // namespace

void BaseFcc::ReadArincInputs() {
  // Before the buses exist, or while the model is held, the inputs of the last tick stay in place.
  if (!IsBound() || record_->ModelHold != 0) return;
  sensors_ = FccSensorInputs{};
  // The flags start true and one failed read clears the flag for its whole group: a missing yaw
  // rate alone makes irValid false.
  sensors_.irValid = sensors_.adrValid = sensors_.radioAltimeterValid = sensors_.fourthValid = true;
  struct Read {
    int32_t signal;
    double* field;
    bool* valid;
  };
  const Read reads[] = {{24, &sensors_.pitchRate, &sensors_.irValid},
                        {25, &sensors_.rollRate, &sensors_.irValid},
                        {26, &sensors_.yawRate, &sensors_.irValid},
                        {21, &sensors_.pitch, &sensors_.irValid},
                        {22, &sensors_.bank, &sensors_.irValid},
                        {13, &sensors_.signal13, &sensors_.irValid},
                        {44, &sensors_.airspeed, &sensors_.adrValid},
                        {116, &sensors_.radioHeight, &sensors_.radioAltimeterValid},
                        {41, &sensors_.pressureAltitude, &sensors_.adrValid}};
  for (const Read& read : reads) {
    if (!bus1_->GetSignalValue(read.signal, *read.field)) *read.valid = false;
  }
  sensors_.aircraftAngle = record_->AircraftAngle * units::kDegreesPerRadian;
  sensors_.fourthValid = true;
  // A Mach number is not expected at low speed.
  if (!bus1_->GetSignalValue(43, sensors_.mach) && sensors_.airspeed > kMachCheckSpeed) sensors_.adrValid = false;
  // Follows the reads because it filters the airspeed of this tick.
  airspeedRate_ = airspeedRateFilter_->Filter(sensors_.airspeed, dt_);
  // The filter restarts at the limit; the field keeps this tick's value.
  if (airspeedRate_ > kAirspeedRateLimit) airspeedRateFilter_->Reset(kAirspeedRateLimit);
  if (airspeedRate_ < -kAirspeedRateLimit) airspeedRateFilter_->Reset(-kAirspeedRateLimit);
  targetSpeed_ = SelectFccTargetSpeed(*record_);
  // An invalid radio altimeter does not count as low, whatever height is stored.
  below50Ft_ = sensors_.radioHeight < kBelow50Ft && sensors_.radioAltimeterValid;
  // The order matters. Gear comes before flaps and slats, so its fallback works on their flags
  // from the previous tick, and the flap step likewise sees the previous slat angle.
  ReadLandingGear();
  ReadFlapPosition();
  ReadSlatPosition();
  ReadLriStatus();
}

void BaseFcc::ReadLandingGear() {
  if (!IsBound()) return;
  bus3_->GetDescrete(kGearSignal, 0, kGearLri, 0);
  const bool position2 = bus3_->GetDescrete(kGearSignal, 2, kGearLri, 0);
  const bool position3 = bus3_->GetDescrete(kGearSignal, 3, kGearLri, 0);
  // The discretes count only while their unit is active; otherwise extended slats or flaps stand
  // in for them.
  if (bus3_->IsLriActive(kGearLri)) {
    gearDiscrete_ = position2 || position3;
  } else {
    gearDiscrete_ = slatsExtended_ || flapsExtended_;
  }
  // One of the three contacts is enough, and they come from the record, so the state of the bus
  // unit has no effect here.
  onGround_ = record_->OnGround[0] != 0 || record_->OnGround[1] != 0 || record_->OnGround[2] != 0;
}

void BaseFcc::ReadFlapPosition() {
  if (!IsBound()) return;
  clean_ = true;
  flapsExtended_ = false;
  double left = 0.0, right = 0.0;
  // If either side fails, the configuration falls back to 1 with clean_ true and flapsExtended_
  // false, while flapAngle_ keeps its last value.
  if (!bus3_->GetSignalValue(51, left) || !bus3_->GetSignalValue(52, right)) {
    flapConfiguration_ = 1;
    return;
  }
  flapAngle_ = (left + right) / 2.0;
  const double* t = record_->FlapThreshold;
  // The chain relies on thresholds in ascending order. With 1, 12, 17 and 25, an angle of 15 gives
  // configuration 3 and exactly 17 gives 4. At or below the first threshold the slats decide
  // between 1 and 2.
  if (flapAngle_ <= t[0]) {
    flapConfiguration_ = slatAngle_ <= 0.1 ? 1 : 2;
  } else if (flapAngle_ < t[1]) {
    flapConfiguration_ = 2;
  } else if (flapAngle_ < t[2]) {
    flapConfiguration_ = 3;
  } else if (flapAngle_ < t[3]) {
    flapConfiguration_ = 4;
  } else {
    flapConfiguration_ = 5;
  }
  clean_ = flapConfiguration_ == 1;
  flapsExtended_ = flapAngle_ > kExtended;
}

void BaseFcc::ReadSlatPosition() {
  if (!IsBound()) return;
  double left = 0.0, right = 0.0;
  if (bus3_->GetSignalValue(53, left) && bus3_->GetSignalValue(54, right)) {
    slatAngle_ = (left + right) / 2.0;
    slatsExtended_ = slatAngle_ > kExtended;
  } else {
    // Unlike the flap step, a failed read clears the angle too, so the next flap step treats the
    // slats as retracted.
    slatAngle_ = 0.0;
    slatsExtended_ = false;
  }
}

void BaseFcc::ReadLriStatus() {
  if (!IsBound()) return;
  for (int i = 0; i < 3; ++i) {
    // Index i stands for units 4 to 6 here and for units 1 to 3 in adrActive_.
    irActive_[i] = bus1_->IsLriActive(4 + i);
    adrActive_[i] = bus1_->IsLriActive(1 + i);
  }
  lri58Active_ = bus1_->IsLriActive(58);
  lri59Active_ = bus1_->IsLriActive(59);
  for (bool& flag : setFlags_) flag = true;
}

void BaseFcc::ReadFlightGuidance() {
  if (record_ == nullptr) return;
  // Either engage entry is enough. The commands and limits below are copied even when neither is
  // set, so a reader has to check externalEngaged_ first. This step needs the record but not the
  // buses.
  externalEngaged_ = record_->GuidanceEngage[1] != 0 || record_->GuidanceEngage[3] != 0;
  for (int i = 0; i < 3; ++i) externalCommands_[i] = record_->GuidanceCommands[i];
  externalLimits_[0] = record_->PitchLimitUpper;
  externalLimits_[1] = record_->PitchLimitLower;
}

void BaseFcc::UpdateHydraulics() {
  if (record_ == nullptr) return;
  green_ = blue_ = yellow_ = false;
  // Pressure has to exceed 100, so exactly 100 counts as lost. Green 3000, yellow 50 and blue 3000
  // give the letters G, y, B, which the page below receives as G, B, y.
  green_ = record_->HydraulicPressureGreen > kHydraulicPressure;
  yellow_ = record_->HydraulicPressureYellow > kHydraulicPressure;
  blue_ = record_->HydraulicPressureBlue > kHydraulicPressure;
  hydraulicLetters_[0] = green_ ? 'G' : 'g';
  hydraulicLetters_[1] = yellow_ ? 'Y' : 'y';
  hydraulicLetters_[2] = blue_ ? 'B' : 'b';
  // The F/CTL page's rudder letters, in the page's G B Y order.
  char* letters = record_->SdData.FlightControl.Rows[7].Letters;
  letters[0] = hydraulicLetters_[0];
  letters[1] = hydraulicLetters_[2];
  letters[2] = hydraulicLetters_[1];
}

bool BaseFcc::AreBothInputGroupsSet() const {
  if (record_ == nullptr) return false;
  // The flags sit at the even bytes of each group.
  bool first = false, second = false;
  // Looks at entries 0, 2, 4 and 6. One set entry in each group is enough, but four in one group
  // and none in the other give false.
  for (int i = 0; i < 8; i += 2) {
    first = first || record_->InputFlagsA[i] != 0;
    second = second || record_->InputFlagsB[i] != 0;
  }
  return first && second;
}
