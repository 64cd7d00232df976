#include "app/WeightAndBalance.h"

#include <cmath>

#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace {
constexpr int32_t kBusThree = 3;
constexpr int32_t kSlot = 0;
}  // namespace

WeightAndBalance::WeightAndBalance(OV_P_0001_02_genericSim* record)
    : record_(record), bus_(std::make_unique<OVP0001_02_ArincBus>(record, kBusThree)) {
  bus_->SetSource(kWeightSignal, kSlot, kLri);
  bus_->SetSource(kCgSignal, kSlot, kLri);
  bus_->SetLriActive(true, kLri);
}

WeightAndBalance::~WeightAndBalance() = default;

void WeightAndBalance::Update(double centreOfGravity) {
  if (record_ == nullptr) return;
  const double weight = record_->GrossWeight;
  const bool weightValid = std::isfinite(weight) && weight > 0.0;
  const bool cgValid = std::isfinite(centreOfGravity) && centreOfGravity > 0.0;
  bus_->SetSignal(kWeightSignal, &weight, ARINC_DOUBLE, kLri, kSlot, weightValid);
  bus_->SetSignal(kCgSignal, &centreOfGravity, ARINC_DOUBLE, kLri, kSlot, cgValid);
}
