// The narrow-body computer's law reconfiguration and its own monitoring.
#include <algorithm>
#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "systems/CElacSec.h"

namespace {
constexpr int32_t kAvailable = 4;
constexpr int32_t kPartnerLost = 5;
constexpr uint8_t kAlternateLawFault = 0x08;
constexpr double kHeightTestValue = 662.0000000030481;
constexpr double kConfirmTime = 10.0;
constexpr double kSurfaceBand = 1.0;

struct HydraulicAndLosses {
  bool hydraulicA = false;
  bool hydraulicB = true;
  bool otherComputerLost = false;
  bool spoilerComputersLost = false;
};
}  // namespace

bool CElacSec::ComputerAvailable(int32_t number) const {
  const int32_t status[] = {record_->ComputerStatus1, record_->ComputerStatus2, record_->ComputerStatus3,
                            record_->ComputerStatus4, record_->ComputerStatus5};
  return number >= 1 && number <= 5 && status[number - 1] == kAvailable;
}

int32_t CElacSec::UpdateReconfiguration() {
  if (!IsBound()) return pitchLaw_;
  monitorLatchedAtReconfiguration_ = monitor_.latched;
  const bool g = green_, b = blue_, y = yellow_;
  const bool partner = partnerState_ == kPartnerLost;
  const auto lost = [this](int32_t n) { return !ComputerAvailable(n); };
  HydraulicAndLosses h;
  switch (computerNumber_) {
    case 1:
      h = {b, b || g, lost(2) && partner, lost(3) && lost(4) && lost(5)};
      break;
    case 2:
      h = {g || y, b || g, lost(1) && partner, lost(3) && lost(4) && lost(5)};
      break;
    case 3:
      h = {b, true, lost(1) && lost(2), lost(4) && lost(5) && partner};
      break;
    case 4:
      h = {g, true, lost(1) && lost(2), lost(3) && lost(5) && partner};
      break;
    case 5:
      h = {true, g || y, lost(1) && lost(2), lost(3) && lost(4) && partner};
      break;
    default:
      break;  // no computer number: hydraulic A is never available
  }
  const int irCount = std::count(std::begin(irActive_), std::end(irActive_), true);
  const int adrCount = std::count(std::begin(adrActive_), std::end(adrActive_), true);
  const bool irMajority = irCount >= 2;
  const bool adrMajority = adrCount >= 2;
  const bool anyIr = irCount >= 1;
  const bool controlsClear = controls_ == nullptr || (controls_->ControlFlags[0] == 0 && controls_->ControlFlags[1] == 0);
  const bool inputGroups = AreBothInputGroupsSet();
  const bool flareDirect = alternateWeights_.flare > 0.99 && (activeLaw_ == 0 || activeLaw_ == 1);
  const bool heightTest = record_->HeightValue >= kHeightTestValue || sensors_.radioAltimeterValid;
  const bool faultClear = (record_->FlightControlFaults & kAlternateLawFault) == 0;

  std::array<bool, 5>& t = reconfigurationFlags_;
  t[0] = !(irMajority && adrMajority && faultClear && (h.hydraulicA || h.hydraulicB));
  t[1] = !(adrMajority && irMajority && !h.otherComputerLost && inputGroups && !h.spoilerComputersLost &&
           h.hydraulicA && h.hydraulicB);
  t[2] = controlsClear || !(g || y);
  t[3] = !anyIr;
  t[4] = (!heightTest && record_->HeightTest != 0) || flareDirect;

  pitchLaw_ = 2;
  rollLaw_ = 2;
  if (t[0] || t[1] || t[2]) {
    pitchLaw_ = 1;
    rollLaw_ = 0;
  }
  if (t[3] || t[4]) {
    pitchLaw_ = 0;
    rollLaw_ = 0;
  }
  if (record_->LawOverride[0] != 0) pitchLaw_ = 0;
  if (record_->LawOverride[1] != 0) pitchLaw_ = 1;
  if (record_->LawOverride[2] != 0) pitchLaw_ = 2;
  activeLaw_ = pitchLaw_;
  return pitchLaw_;
}

void CElacSec::GetReconfigurationFlags(bool* out, int32_t lastIndex) const {
  if (out == nullptr) return;
  const int32_t last = LimitInt(0, lastIndex, 4);
  for (int32_t i = 0; i <= last; ++i) out[i] = reconfigurationFlags_[static_cast<size_t>(i)];
}

void CElacSec::Monitor() {
  if (!IsBound() || (pitchLaw_ != 1 && pitchLaw_ != 2)) return;
  const FccModeWeights& w = ModeWeights(pitchLaw_ == 2);
  monitor_.flags.fill(false);
  monitor_.flags[1] = groundTime_ > 100.0 && w.ground < 0.999;
  const double sum = w.ground + w.flare + w.flight;
  if (sum > 1.01) {
    monitor_.flags[2] = true;
    LogFault();
  }
  if (sum < 0.99) {
    monitor_.flags[3] = true;
    LogFault();
  }
  UpdateMonitorDisagreement(dt_);
  const bool any = std::any_of(monitor_.flags.begin(), monitor_.flags.end(), [](bool f) { return f; });
  monitor_.faultTimer = any ? monitor_.faultTimer + dt_ : 0.0;
  if (monitor_.faultTimer > kConfirmTime) {
    if (!monitor_.latched) latchedMonitorFlags_ = monitor_.flags;
    monitor_.latched = true;
  }
}

// The final pitch output disagrees when it lies outside the band the owner's
// two surface values give.
void CElacSec::UpdateMonitorDisagreement(double dt) {
  if (controls_ == nullptr) {
    monitor_.disagreementTimer = 0.0;
    return;
  }
  const double lower = controls_->SurfaceValue[0] - kSurfaceBand;
  const double upper = controls_->SurfaceValue[1] + kSurfaceBand;
  const bool disagree = monitor_.finalOutput < lower || monitor_.finalOutput > upper;
  monitor_.disagreementTimer = disagree ? monitor_.disagreementTimer + dt : 0.0;
  if (monitor_.disagreementTimer > kConfirmTime) monitor_.flags[4] = true;
}

void CElacSec::LogFault() {
  FccFaultRecord& r = faultLog_[static_cast<size_t>(faultIndex_)];
  const FccModeWeights& w = normalWeights_;
  r = FccFaultRecord{w.toFlight, w.toFlare, w.flareToFlight, w.flareToGround, w.ground, w.flare, w.flight,
                     w.fourth,   below50Ft_, airborneTime_, groundTime_, sensors_.pitch, sensors_.radioHeight};
  // The last record is overwritten by every later fault.
  if (faultIndex_ < kFaultRecords - 1) ++faultIndex_;
}
