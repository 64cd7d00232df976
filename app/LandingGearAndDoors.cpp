#include "app/LandingGearAndDoors.h"

#include <algorithm>
#include <cstring>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
constexpr int32_t kBusThree = 3;
constexpr int32_t kGearSignal = 56;  // LG_DESCRETE_272
constexpr int32_t kSlot = 0;
constexpr int32_t kDownPositions[] = {0, 2, 3};
constexpr int32_t kDownLocked = 0;
constexpr int32_t kUpLocked = 1;
constexpr int32_t kInTransit = 2;
constexpr size_t kForwardDoor = 0;
}  // namespace

LandingGearAndDoors::LandingGearAndDoors(OV_P_0001_02_genericSim* record)
    : record_(record), bus_(std::make_unique<OVP0001_02_ArincBus>(record, kBusThree)) {
  bus_->SetSource(kGearSignal, kSlot, kGearLri);
  bus_->SetLriActive(true, kGearLri);
}

LandingGearAndDoors::~LandingGearAndDoors() = default;

void LandingGearAndDoors::Reset() {
  selectedDown_ = true;
  extension_ = 1.0;
  Publish(true);
}

bool LandingGearAndDoors::Select(const GearInputs& in) const {
  switch (in.state) {
    case CLIMB_OUT:
    case FLYING_ROUTE:
    case LANDING:
    case ILS_TRACKING:
      break;
    default:
      return true;  // on the ground
  }
  if (in.approach) {
    return selectedDown_ || in.configuration >= FlapConfiguration::Conf2 || in.heightAboveGround < kExtensionHeight;
  }
  // Up once climbing away from the runway.
  if (in.heightAboveGround > kRetractionHeight && in.verticalSpeed > 0.0) return false;
  return selectedDown_;
}

void LandingGearAndDoors::Update(const GearInputs& in, double dt) {
  selectedDown_ = Select(in);
  const double step = dt / kTransitTime;
  extension_ = selectedDown_ ? std::min(extension_ + step, 1.0) : std::max(extension_ - step, 0.0);
  const bool atGate = in.state == WAITING_AT_GATE || in.state == BOARDING || in.state == DISEMBARKING;
  Publish(atGate && !in.enginesOn);
}

void LandingGearAndDoors::Publish(bool doorOpen) {
  if (record_ == nullptr) return;
  const bool down = extension_ >= 1.0;
  const int32_t leg = down ? kDownLocked : extension_ <= 0.0 ? kUpLocked : kInTransit;
  record_->LegState1 = record_->LegState2 = record_->LegState3 = leg;
  for (int32_t position : kDownPositions) bus_->SetDescrete(kGearSignal, position, down, kGearLri, kSlot);
  bus_->SetSignalValidity(kGearSignal, kSlot, kGearLri, true);
  std::memset(record_->DoorFlags, 0, sizeof record_->DoorFlags);
  record_->DoorFlags[2 * kForwardDoor] = doorOpen ? 1 : 0;
}
