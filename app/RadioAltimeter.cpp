#include "app/RadioAltimeter.h"

#include <algorithm>
#include <cmath>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
constexpr int32_t kBusOne = 1;
constexpr int32_t kSlot = 0;
}  // namespace

RadioAltimeter::RadioAltimeter(OV_P_0001_02_genericSim* record)
    : record_(record), bus_(std::make_unique<OVP0001_02_ArincBus>(record, kBusOne)) {
  bus_->SetSource(kSignal, kSlot, kLri);
  bus_->SetLriActive(true, kLri);
}

RadioAltimeter::~RadioAltimeter() = default;

// On the ground the altimeter reads 0: the height is never published below it.
void RadioAltimeter::Update() {
  if (record_ == nullptr) return;
  const double height = record_->HeightAboveTerrain;
  const bool valid = std::isfinite(height) && height <= kRange;
  const double value = valid ? std::max(height, 0.0) : 0.0;
  bus_->SetSignal(kSignal, &value, ARINC_DOUBLE, kLri, kSlot, valid);
}
