/*
 * Turns raw engine, fuel and flap inputs into display-ready values, each measured one paired with
 * a state: 0 normal, 1 no usable data, 2 amber, 3 red, 4 a further display style. One Update reads
 * bus 3 and the shared record and writes the results back into that record's EwdData. It settles
 * the N1 or EPR mode per engine first, because the lever and command-difference steps depend on
 * it, and lets the narrow-body steps overwrite what the common engine pass wrote. Countdowns, flag
 * timers and the last fuel figure persist between calls, so Update has to run once per tick.
 */
#include "displays/EwdComputation.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "displays/DisplayConversions.h"
#include "lib/EngineeringFunctions.h"
#include "lib/OVP0001_02_ArincBus.h"

namespace {
constexpr int32_t kFirstEngineLri = 54;  // engines 1 and 2 are sources 54, 55 in slots 0, 1
constexpr int32_t kN1Signal = 60;
constexpr int32_t kN2Signal = 61;
constexpr int32_t kEgtSignal = 62;
constexpr int32_t kFuelFlowSignal = 63;
constexpr int32_t kN1LeverSignal = 70;
constexpr int32_t kEprLeverSignal = 71;
constexpr int32_t kEprSignal = 72;
constexpr int32_t kN3Signal = 73;
constexpr int32_t kFuelQuantitySignal = 91;
constexpr int32_t kFuelSources[2] = {41, 42};
constexpr int32_t kFlapSettingSignal = 55;
constexpr int32_t kFlapSources[2] = {34, 35};
// Stored as a byte this becomes 253, which widens back to -3 as a signed byte; the flap indicator
// has no text for that code and shows a blank.
constexpr int32_t kNoFlapSetting = -3;
constexpr int32_t kAvailTicks = 500;
constexpr int32_t kEngineTypeCf6 = 1;
constexpr int32_t kEngineTypeGeneric = 3;
constexpr int32_t kEngineTypeCfm56 = 5;
constexpr float kEgtRedLimit = 900.0f;
constexpr double kEngineFlagSeconds = 9.0;
constexpr const char* kNoLimitText = " XX ";

// A rating text starting with one of these letters (FLX, MCT, TOGA ...)
// keeps the EGT out of amber.
bool RatingKeepsEgtGreen(const EngineBlock& block) {
  // The empty test has to come first, since reading rating[0] of an empty view is undefined. Just
  // the first letter counts.
  const std::string_view rating = generic_sim::RecordText(block.RatingText);
  return !rating.empty() && (rating[0] == 'F' || rating[0] == 'M' || rating[0] == 'T');
}
}  // namespace

// The record is borrowed, not owned, and must outlive this object, because both record_ and the
// bus reader are built on it.
EwdComputation::EwdComputation(OV_P_0001_02_genericSim* record)
    : record_(record), bus3_(std::make_unique<OVP0001_02_ArincBus>(record, 3)) {}

// Defined here, where the bus class is complete; the header just forward-declares it, and
// unique_ptr needs the full type to delete it.
EwdComputation::~EwdComputation() = default;

// The engine index (0 or 1) selects both the source and its slot, so index 1 reads source 55 in
// slot 1. The value is returned even when the slot is invalid, so callers must test valid first.
EwdComputation::Reading EwdComputation::EngineSignal(int engine, int32_t signal) const {
  const ArincSourceSlot* slot = bus3_->GetSourceRecord(kFirstEngineLri + engine, signal, engine);
  return {slot->Valid != 0, slot->Value.Double};
}

// The unit's copy of the signal in whichever slot it writes.
EwdComputation::Reading EwdComputation::SourceSignal(int32_t lri, int32_t signal) const {
  // The lowest-numbered valid slot wins.
  for (int32_t slot = 0; slot < generic_sim::kArincSlots; ++slot) {
    const ArincSourceSlot* copy = bus3_->GetSourceRecord(lri, signal, slot);
    if (copy->Valid != 0) return {true, copy->Value.Double};
  }
  return {false, 0.0};
}

// Red at or above its limit first, then amber; an invalid signal shows 0.0
// with state 1.
DisplayValue EwdComputation::Graded(Reading reading, double red, double amber) const {
  // Testing red first means a value over both limits is red, and amber disappears if its limit is
  // above the red one. With limits 106 and 103, a reading of 104 gives state 2 and 106 gives state
  // 3.
  if (!reading.valid) return {0.0f, 1};
  const int32_t state = reading.value >= red ? 3 : (reading.value >= amber ? 2 : 0);
  return {static_cast<float>(reading.value), state};
}

// Takes effect at the next Update. Countdowns, timers and the stored fuel figure are kept across a
// change of fit.
void EwdComputation::SetAircraftFit(int fit) { fit_ = fit; }

void EwdComputation::Update(double dt, bool aircraftPowered, double weightFactor) {
  if (record_ == nullptr) return;
  EwdData& data = Data();
  data.EngineType = record_->Engine;
  if (NarrowBody()) {
    const bool typeInN1 = data.EngineType == kEngineTypeCfm56;
    // Engine type 5 forces N1 mode on both engines; with other types each engine follows its own
    // select byte, so the two can differ.
    n1Mode_ = {typeInN1 || record_->NarrowBodyN1ModeSelect[0] != 0,
               typeInN1 || record_->NarrowBodyN1ModeSelect[1] != 0};
  } else {
    const bool typeInN1 = data.EngineType == kEngineTypeCf6 || data.EngineType == kEngineTypeGeneric;
    n1Mode_ = {typeInN1 || record_->N1ModeSelect != 0, typeInN1 || record_->N1ModeSelect2 != 0};
  }
  // The common pass runs for narrow bodies too because it supplies their N2 and fuel flow. Its N1
  // and EGT results are then replaced, so the narrow-body calls must stay after it.
  for (int engine = 0; engine < 2; ++engine) {
    UpdateEngineSpeedsFlowAndEgt(engine);
    if (NarrowBody()) {
      UpdateNarrowBodyN1(engine);
      UpdateNarrowBodyEgt(engine);
    }
  }
  if (NarrowBody()) {
    UpdateNarrowBodyFuelOnBoard(weightFactor);
    UpdateNarrowBodyLimits();
  } else {
    UpdateFuelOnBoard();
    UpdateLimits();
  }
  for (int engine = 0; engine < 2; ++engine) UpdateThrustLever(engine);
  UpdateFlaps();
  // EngineFlags and EngineFlags2 are written just for narrow-body fits; on other fits this class
  // leaves their previous contents in the record.
  if (NarrowBody()) {
    for (int engine = 0; engine < 2; ++engine) UpdateNarrowBodyEngineFlags(engine, dt, aircraftPowered);
  }
  for (int engine = 0; engine < 2; ++engine) UpdateAvail(engine);
  data.FlightControlFaults = record_->FlightControlFaults;
  data.TrimsClear = record_->TrimClearBytes[0] == 0 && record_->TrimClearBytes[1] == 0 ? 1 : 0;
  data.AlphaFloor = record_->TrimFlags[0];
  for (int engine = 0; engine < 2; ++engine) {
    // EPR and N3 are graded in either mode; n1Mode_ affects the lever and the command differences,
    // not these readings.
    data.Epr[engine] = Graded(EngineSignal(engine, kEprSignal), 1.95, 1.85);
    data.N3[engine] = Graded(EngineSignal(engine, kN3Signal), 120.0, 113.0);
    UpdateCommandDifferences(engine);
    data.AlternateLever[engine] = static_cast<float>(record_->AlternateThrustLevers[engine].Lever);
  }
  data.Pounds = record_->UnitsKilograms == 0 ? 1 : 0;
}

void EwdComputation::UpdateEngineSpeedsFlowAndEgt(int engine) {
  EwdData& data = Data();
  DisplayValue n1 = Graded(EngineSignal(engine, kN1Signal), 106.0, 103.0);
  // The state test keeps an invalid reading, already 0.0, out of this rule.
  if (n1.State != 1 && n1.Value < 5.0f) n1.Value = 0.0f;  // a windmilling engine shows 0
  data.N1[engine] = n1;

  DisplayValue n2 = Graded(EngineSignal(engine, kN2Signal), 115.0, 108.0);
  // Unlike N1, a very low N2 keeps its value and changes state instead: 1.5 stays 1.5 with state
  // 4.
  if (n2.State != 1 && n2.Value < 2.0f) n2.State = 4;
  data.N2[engine] = n2;

  data.FuelFlow[engine] = Graded(EngineSignal(engine, kFuelFlowSignal), 22000.0, 20000.0);

  const EngineBlock& block = record_->EngineBlocks[engine];
  // Until the engine runs, the amber limit climbs with N1: at N1 = 20 it is 650 + 4 x 20 = 730.
  // Above N1 = 62.5 it passes the fixed red limit of 900, leaving no amber band.
  data.EgtAmberLimit[engine] = block.Running != 0 ? 850.0f : static_cast<float>(650.0 + 4.0 * block.N1);
  data.EgtRedLimit[engine] = kEgtRedLimit;
  Reading egt = EngineSignal(engine, kEgtSignal);
  egt.value = Limit(0.0, egt.value, 1000.0);
  DisplayValue shown = Graded(egt, data.EgtRedLimit[engine], data.EgtAmberLimit[engine]);
  // A valid EGT of practically zero is treated as missing data, though Graded gave it state 0.
  if (shown.State != 1 && shown.Value < 0.001f) shown.State = 1;
  data.Egt[engine] = shown;
}

void EwdComputation::UpdateFuelOnBoard() {
  Reading quantity{false, 0.0};
  for (int32_t lri : kFuelSources) {
    // Source 41 is preferred. Source 42 is tried when 41 is inactive or has no valid copy in its
    // slots.
    if (!bus3_->IsLriActive(lri)) continue;
    quantity = SourceSignal(lri, kFuelQuantitySignal);
    if (quantity.valid) break;
  }
  if (quantity.valid) {
    // The state comes from the untruncated quantity and both limits are exclusive, so 1996 is
    // amber and 2000 is normal. The shown figure drops its last digit: 12347 / 10 is cut to 1234,
    // giving 12340.
    fuelState_ = quantity.value < 1000.0 ? 3 : (quantity.value < 2000.0 ? 2 : 0);
    fuelOnBoard_ = static_cast<float>(display_conversions::TruncatedInt(quantity.value / 10.0) * 10.0);
  } else {
    fuelOnBoard_ = 0.0f;
    fuelState_ = 1;
  }
  Data().FuelOnBoard = {fuelOnBoard_, fuelState_};
}

void EwdComputation::UpdateLimits() {
  EwdData& data = Data();
  generic_sim::CopyToField(data.LimitModeText, generic_sim::RecordText(record_->ThrustLimitText));
  data.LimitDisplayState = record_->N1LimitValid != 0 ? 0 : 1;
  data.LimitValue = static_cast<float>(record_->ThrustLimitValue);
  data.LimitMaximum = static_cast<float>(record_->ThrustLimitMaximum);
  data.FlexTemperature = static_cast<float>(record_->FlexTemperature);
  data.FlexShown = record_->FlexTemperatureShown;
  // While N1Mode is zero, N1ModeShown keeps its earlier value instead of being cleared.
  if (record_->N1Mode != 0) {
    data.N1ModeShown = record_->N1ModeSelect != 0 && record_->N1ModeSelect2 != 0 ? 1 : 0;
  }
}

void EwdComputation::UpdateThrustLever(int engine) {
  const bool n1 = n1Mode_[engine];
  const Reading lever = EngineSignal(engine, n1 ? kN1LeverSignal : kEprLeverSignal);
  // A valid lever below the floor for its mode keeps its value but gets state 1; in N1 mode 15
  // becomes {15, 1}. EPR needs its own floor because its readings are near 1, not in percent.
  const double floor = n1 ? 20.0 : 1.0;
  const int32_t state = !lever.valid || lever.value < floor ? 1 : 0;
  Data().ThrustLever[engine] = {lever.valid ? static_cast<float>(lever.value) : 0.0f, state};
}

void EwdComputation::UpdateFlaps() {
  EwdData& data = Data();
  data.FlapTargetAngle = record_->FlapTarget;
  data.SlatTargetAngle = record_->SlatTarget;
  data.FlapAngle = static_cast<float>((record_->FlapLeft + record_->FlapRight) / 2.0);
  data.SlatAngle = static_cast<float>((record_->SlatLeft + record_->SlatRight) / 2.0);
  int32_t setting = kNoFlapSetting;
  for (int slot = 0; slot < 2; ++slot) {
    // Source and slot are paired here: 34 is read from slot 0 and 35 from slot 1, with no search
    // through the other slots.
    const ArincSourceSlot* copy = bus3_->GetSourceRecord(kFlapSources[slot], kFlapSettingSignal, slot);
    if (copy->Valid != 0) {
      setting = copy->Value.Int;
      break;
    }
  }
  uint8_t code = static_cast<uint8_t>(setting);
  // Settings 2 and 3 each cover two flap positions, so the measured angle decides. Setting 2 with
  // flaps at 10 degrees becomes 16, shown as "1+F"; setting 3 at 15 degrees becomes 17, "2 A", on
  // wide bodies.
  if (setting == 2 && data.FlapAngle > 1.0f) code = 16;
  if (setting == 3 && data.FlapAngle < 21.0f && !NarrowBody()) code = 17;
  data.FlapCode = code;
}

// AVAIL shows for 499 ticks after the last tick on which the engine was
// starting, while it runs.
void EwdComputation::UpdateAvail(int engine) {
  const EngineBlock& block = record_->EngineBlocks[engine];
  // Counting down before reloading holds the counter at 500 throughout the start, which the <
  // kAvailTicks test excludes. The first tick after the start gives 499, so AVAIL can appear then.
  // The count goes on even if the engine stops running.
  if (availCountdown_[engine] > 0) --availCountdown_[engine];
  if (block.Starting != 0) availCountdown_[engine] = kAvailTicks;
  Data().Avail[engine] = availCountdown_[engine] >= 1 && availCountdown_[engine] < kAvailTicks && block.Running != 0;
}

void EwdComputation::UpdateCommandDifferences(int engine) {
  EwdData& data = Data();
  const bool n1 = n1Mode_[engine];
  // Entries 0 and 1 hold the N1 differences, 2 and 3 the EPR ones. The unused mode is zeroed so no
  // old difference remains after a mode change.
  data.N1CommandDifference[engine] = n1 ? static_cast<float>(record_->CommandDifference[engine]) : 0.0f;
  data.EprCommandDifference[engine] = n1 ? 0.0f : static_cast<float>(record_->CommandDifference[2 + engine]);
}

// Narrow-body N1: held to 0..110; the advisory byte turns the red and amber
// bands into their own colours, otherwise both show as state 4.
void EwdComputation::UpdateNarrowBodyN1(int engine) {
  Reading n1 = EngineSignal(engine, kN1Signal);
  if (!n1.valid) {
    Data().N1[engine] = {0.0f, 1};
    return;
  }
  const double value = Limit(0.0, n1.value, 110.0);
  const bool advisory = record_->AdvisoryFlag != 0;
  int32_t state = 0;
  // The limits are exclusive, so exactly 100.0 falls in the amber band. A value of 105 gives state
  // 3 with the advisory byte set and 4 without it.
  if (value > 100.0) {
    state = advisory ? 3 : 4;
  } else if (value > 98.0) {
    state = advisory ? 2 : 4;
  } else if (value <= 5.0) {
    state = 4;
  }
  Data().N1[engine] = {static_cast<float>(value), state};
}

void EwdComputation::UpdateNarrowBodyEgt(int engine) {
  EwdData& data = Data();
  const EngineBlock& block = record_->EngineBlocks[engine];
  const float red = fit_ == 12 ? 635.0f : 650.0f;
  // During a start the amber limit rises to 635. On fit 12 that equals the red limit and leaves no
  // amber band; on the other fits 640 is amber while starting.
  const float amber = block.Starting != 0 ? 635.0f : 610.0f;
  data.EgtRedLimit[engine] = red;
  data.EgtAmberLimit[engine] = amber;
  const Reading egt = EngineSignal(engine, kEgtSignal);
  if (!egt.valid) {
    data.Egt[engine] = {0.0f, 1};
    return;
  }
  const float value = static_cast<float>(Limit(0.0, egt.value, 1000.0));
  const bool advisory = record_->AdvisoryFlag != 0;
  int32_t state = 0;
  if (value > red) {
    state = advisory ? 3 : 4;
  } else if (value > amber && !RatingKeepsEgtGreen(block)) {
    state = advisory ? 2 : 4;
  }
  data.Egt[engine] = {value, state};
}

void EwdComputation::UpdateNarrowBodyFuelOnBoard(double weightFactor) {
  // The scaled quantity is stored even when it is flagged invalid; just the state tells the
  // display so.
  fuelOnBoard_ = static_cast<float>(weightFactor * record_->NarrowBodyFuelQuantity);
  if (record_->NarrowBodyFuelValid == 0) {
    fuelState_ = 4;
  } else {
    // Status codes are numbered differently from display states and must be translated: 2 means
    // state 1, and 5 means amber.
    switch (record_->NarrowBodyFuelStatus) {
      case 1: fuelState_ = 0; break;
      case 2: fuelState_ = 1; break;
      case 3: fuelState_ = 3; break;
      case 5: fuelState_ = 2; break;
      default: fuelState_ = 4; break;
    }
  }
  Data().FuelOnBoard = {fuelOnBoard_, fuelState_};
}

// The limit text is engine 2's rating while engine 2 offers one, else engine
// 1's; " XX " when no engine is on the bus or neither offers a rating.
void EwdComputation::UpdateNarrowBodyLimits() {
  EwdData& data = Data();
  const EngineBlock* blocks = record_->EngineBlocks;
  const bool active[2] = {bus3_->IsLriActive(kFirstEngineLri), bus3_->IsLriActive(kFirstEngineLri + 1)};
  const bool bothUnavailable = blocks[0].RatingUnavailable != 0 && blocks[1].RatingUnavailable != 0;
  // Index 0 is also the fallback when neither engine offers a rating, so the limit figures below
  // still come from engine 1 while the text is " XX ".
  const int engine = blocks[1].RatingUnavailable == 0 && active[1] ? 1 : 0;
  if (!active[0] && !active[1]) {
    generic_sim::CopyToField(data.LimitModeText, kNoLimitText);
    data.LimitDisplayState = 2;
  } else if (bothUnavailable) {
    generic_sim::CopyToField(data.LimitModeText, kNoLimitText);
    data.LimitDisplayState = 1;
  } else {
    generic_sim::CopyToField(data.LimitModeText, generic_sim::RecordText(blocks[engine].RatingText));
    data.LimitDisplayState = 0;
  }
  data.LimitValue = static_cast<float>(blocks[engine].LimitValue);
  data.LimitValue2 = static_cast<float>(blocks[engine].LimitValue2);
  // Matches the value above which UpdateNarrowBodyN1 starts its amber band.
  data.LimitMaximum = 98.0f;
  data.FlexTemperature = static_cast<float>(record_->FlexTemperature);
  data.FlexShown = record_->FlexTemperatureShown;
  data.N1ModeShown = bothUnavailable ? 1 : 0;
}

// While the aircraft is unpowered the first discrete shows only once it has
// been set for 9 s without a break, or earlier with the advisory byte set.
void EwdComputation::UpdateNarrowBodyEngineFlags(int engine, double dt, bool aircraftPowered) {
  const NarrowBodyEngineRow& row = record_->NarrowBodyEngineRows[engine];
  double& timer = engineFlagTimer_[engine];
  // The timer also runs while powered, so a flag already set for 9 s stays shown when power goes.
  // One tick with the discrete clear restarts the count from zero.
  timer = row.Discrete1 != 0 ? timer + dt : 0.0;
  bool shown = row.Discrete1 != 0;
  if (!aircraftPowered) shown = shown && (timer >= kEngineFlagSeconds || record_->AdvisoryFlag != 0);
  Data().EngineFlags[engine] = shown ? 1 : 0;
  Data().EngineFlags2[engine] = row.Discrete2;
}
