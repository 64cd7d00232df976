// What the inertial reference system shows: bus state and outputs, lights,
// the north reference and the debug page.
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "lib/NavGeo.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"
#include "systems/OVP0001_02_Irs.h"

namespace {
// Carries status bits instead of a number; UpdateBusState sets bits 0, 2 and 3 according to the
// mode.
constexpr int32_t kDiscreteSignal = 30;
}  // namespace

// The first unit's lights hang on bus entry 2, the other two share entry 3.
bool OVP0001_02_Irs::LightsPower(int side) const {
  return (side == 0 ? record_->ElectricalBuses[2].Powered : record_->ElectricalBuses[3].Powered) != 0;
}

// Each unit writes under its own source number: side 2 becomes LRI 4 + 2 = 6.
bool OVP0001_02_Irs::WriteSignal(int32_t signal, double value, int side) {
  return bus_.SetDoubleValue(signal, value, kFirstLri + side, side);
}

// Works from modeState_, which holds the mode of the previous model step. Self-test and unknown
// modes change nothing, so the bus keeps the state of the mode before.
void OVP0001_02_Irs::UpdateBusState(int side) {
  const size_t k = static_cast<size_t>(side);
  const int32_t lri = kFirstLri + side;
  switch (modeState_[k]) {
    case IRS::kOff:
      bus_.SetLriActive(false, lri);
      bus_.SetLriValidity(side, lri, false);
      // Only bit 0 is cleared here; bits 2 and 3 keep their last values.
      bus_.SetDescrete(kDiscreteSignal, 0, false, lri, side);
      break;
    case IRS::kNav:
      bus_.SetLriActive(true, lri);
      bus_.SetLriValidity(side, lri, true);
      bus_.SetDescrete(kDiscreteSignal, 0, true, lri, side);
      bus_.SetDescrete(kDiscreteSignal, 2, false, lri, side);
      bus_.SetDescrete(kDiscreteSignal, 3, true, lri, side);
      SetArincBusOutputs(side);
      break;
    case IRS::kAlign: {
      bus_.SetLriActive(true, lri);
      // The unit as a whole stays invalid during alignment, so the three attitude signals below
      // are made valid one by one.
      bus_.SetLriValidity(side, lri, false);
      bus_.SetDescrete(kDiscreteSignal, 0, true, lri, side);
      bus_.SetDescrete(kDiscreteSignal, 2, true, lri, side);
      bus_.SetDescrete(kDiscreteSignal, 3, false, lri, side);
      // The attitude is available well before the end of the alignment.
      if (iru_[k]->GetTimeToNav() < kAttitudeAvailable) {
        const IRS_Out& out = iru_[k]->GetOutputs();
        for (int32_t signal : {21, 22, 19}) bus_.SetSignalValidity(signal, side, lri, true);
        WriteSignal(21, out.pitch, side);
        WriteSignal(22, out.roll, side);
        WriteSignal(19, out.verticalSpeed, side);
      }
      break;
    }
    default:
      break;
  }
}

// The first light belongs to self-test and the second to off. Both need light power, and in the
// other modes both are dark. The mode is asked from the model, so the lights don't wait for
// modeState_.
void OVP0001_02_Irs::UpdateLights(int side) {
  uint8_t* lights = record_->AdirsLights[3 + side];
  const uint8_t power = LightsPower(side) ? 1 : 0;
  switch (iru_[static_cast<size_t>(side)]->GetMode()) {
    case IRS::kOff:
      lights[0] = 0;
      lights[1] = power;
      break;
    case IRS::kSelfTest:
      lights[0] = power;
      lights[1] = 0;
      break;
    default:
      lights[0] = 0;
      lights[1] = 0;
      break;
  }
}

// Besides converting the angle, each call writes the true-reference indicator in the record. With
// the north switch on and light power present, the angle is returned unchanged as true. Otherwise
// the variation is subtracted and the result wrapped: -175 with a variation of 10 gives -185,
// which becomes 175.
double OVP0001_02_Irs::TrueToMagnetic(double angle) {
  const double variation = Limit(-70.0, record_->MagneticVariation, 70.0);
  const bool northSwitch = alternateTick_ ? record_->NarrowBodyNorthReference != 0 : record_->NorthReferenceSwitch != 0;
  const bool lightsPower = alternateTick_ ? true : LightsPower(0);
  uint8_t& indicator = alternateTick_ ? record_->NarrowBodyTrueReference : record_->TrueReference;
  if (northSwitch && lightsPower) {
    indicator = 1;
    return angle;
  }
  // In magnetic reference the indicator lights only for a lamp test.
  indicator = record_->LampTest != 0 && lightsPower ? 1 : 0;
  return WrapAngle180(angle - variation);
}

// Writes a unit's full output set, both from the constructor and on each tick in kNav. Each write
// stands before && ok, so one failure doesn't stop the later signals. The side indexes the arrays
// unchecked and must be 0 to 2.
void OVP0001_02_Irs::SetArincBusOutputs(int side) {
  const size_t k = static_cast<size_t>(side);
  const int32_t lri = kFirstLri + side;
  const IRS_Out& out = iru_[k]->GetOutputs();
  // Blanking affects only the first unit and sends zeros; the validity of the two signals isn't
  // changed here.
  const bool blank = side == 0 && attitudeBlank_;
  bool ok = WriteSignal(16, out.verticalAcceleration, side);
  ok = WriteSignal(27, out.longitudinalAcceleration, side) && ok;
  ok = WriteSignal(28, out.lateralAcceleration, side) && ok;
  ok = WriteSignal(21, blank ? 0.0 : out.pitch, side) && ok;
  ok = WriteSignal(22, blank ? 0.0 : out.roll, side) && ok;
  OutputCache& cache = cache_[k];
  cache.magneticHeading = TrueToMagnetic(out.heading);
  ok = WriteSignal(20, cache.magneticHeading, side) && ok;
  ok = WriteSignal(24, out.pitchRate, side) && ok;
  ok = WriteSignal(25, out.rollRate, side) && ok;
  ok = WriteSignal(26, out.yawRate, side) && ok;
  ok = WriteSignal(19, out.verticalSpeed, side) && ok;
  // Taken from the aircraft's true velocities, not from the unit's model, so all three units send
  // the same ground speed. North 30 and east 40 give 50.
  groundSpeed_ = std::hypot(record_->NorthVelocity, record_->EastVelocity);
  cache.groundSpeed = groundSpeed_;
  ok = WriteSignal(23, groundSpeed_, side) && ok;
  ok = WriteSignal(15, flightPathAngle_, side) && ok;
  ok = WriteSignal(14, angleOfAttack_, side) && ok;
  ok = WriteSignal(13, auxiliaryValue_, side) && ok;
  if (positionValid_[k]) {
    cache.latitude = out.latitude;
    cache.longitude = out.longitude;
    ok = WriteSignal(17, out.latitude, side) && ok;
    ok = WriteSignal(18, out.longitude, side) && ok;
    cache.magneticTrack = TrueToMagnetic(out.track);
    ok = WriteSignal(29, cache.magneticTrack, side) && ok;
    // The track value is sent at any speed but marked valid only from 20 upwards; position signals
    // have no such limit.
    bus_.SetSignalValidity(29, side, lri, groundSpeed_ >= kTrackGroundSpeed);
  } else {
    for (int32_t signal : {17, 18, 29}) bus_.SetSignalValidity(signal, side, lri, false);
    // These values lie outside the normal ranges of 90, 180 and 360 degrees, so readers of the
    // cache can tell them from real data. The heading sent on the bus above is unaffected; only
    // the cached copy, and with it the debug page, shows 361.
    cache.latitude = 99.9;
    cache.longitude = 181.0;
    cache.magneticTrack = 361.0;
    cache.magneticHeading = 361.0;
  }
  // Limited to construction, so a write that keeps failing doesn't overwrite the message row on
  // every tick.
  if (!ok && constructing_) ReportBusFailure("OVP0001_02_Irs::SetArincBusOutputs(int Side)");
  // Signal 15 is the flight path angle, which is marked valid only while airborne.
  bus_.SetSignalValidity(15, side, lri, !OnGround());
  Headings& h = headings_[k];
  h.trueHeading = out.heading;
  h.magneticHeading = cache.magneticHeading;
  h.trueTrack = out.track;
  h.magneticTrack = cache.magneticTrack;
}

void OVP0001_02_Irs::ReportBusFailure(const char* source) {
  InitMessageRow& row = record_->InitMessages[kReporterSlot];
  row.Count = static_cast<int32_t>(static_cast<uint32_t>(row.Count) + 1u);
  generic_sim::CopyToField(row.Source, source);
  generic_sim::CopyToField(row.Message, bus_.GetErrorText());
}

// The three values are formatted first, each at least five characters wide with one decimal, and
// then appended to the label. The caller's line must have room for kDebugLineSize characters.
void OVP0001_02_Irs::FormatDebugTriple(char* line, const char* label, double a, double b, double c) {
  char values[32];
  SafeSnprintf(values, sizeof values, "%5.1f %5.1f %5.1f", a, b, c);
  SafeSnprintf(line, generic_sim::kDebugLineSize, "%10s ... %s", label, values);
}

// Does nothing unless its own page is selected. A subpage outside 0 to 10 is written back to the
// record as 0, and subpages without a case show only the title.
void OVP0001_02_Irs::ShowDebugPage() {
  if (record_->DebugPage != kDebugPage) return;
  if (record_->DebugSubPage < 0 || record_->DebugSubPage > 10) record_->DebugSubPage = 0;
  // Returns the row inside the shared record, so formatting into it changes the display directly.
  auto line = [this](int n) { return record_->DebugLines[n]; };
  auto value = [&](int n, const char* label, double v) {
    SafeSnprintf(line(n), generic_sim::kDebugLineSize, "%10s ... %5.1f", label, v);
  };
  const int page = record_->DebugSubPage;
  SafeSnprintf(line(0), generic_sim::kDebugLineSize, "  IRU Page %d", page);
  const IRS_Out& out = iru_[0]->GetOutputs();
  switch (page) {
    case 0:
      value(2, "V Accel", out.verticalAcceleration);
      break;
    case 1:
      value(2, "Pitch   ", out.pitch);
      value(3, "Pitch Rt", out.pitchRate);
      value(5, "Roll    ", out.roll);
      value(6, "Roll  Rt", out.rollRate);
      value(8, "Heading ", out.heading);
      value(9, "Hdg   Rt", out.yawRate);
      break;
    case 2:
      value(2, "Alpha   ", angleOfAttack_);
      value(3, "Alpha Rt", angleOfAttackRate_);
      // Comes from the aircraft's true state, whereas the pitch on subpage 1 is the first unit's
      // own output.
      value(5, "Pitch   ", record_->PitchDegrees);
      value(6, "Gamma   ", flightPathAngle_);
      break;
    case 3:
      for (int i = 0; i < kUnits; ++i) {
        const Headings& h = headings_[static_cast<size_t>(i)];
        // The rows are grouped by quantity, not by unit: the second unit, with i = 1, fills rows
        // 3, 6, 9 and 12.
        value(2 + i, "Hdg T", h.trueHeading);
        value(5 + i, "Hdg M", h.magneticHeading);
        value(8 + i, "Trk T", h.trueTrack);
        value(11 + i, "Trk M", h.magneticTrack);
      }
      break;
    default:
      break;
  }
}
