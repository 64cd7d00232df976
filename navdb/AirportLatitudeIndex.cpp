#include "navdb/AirportLatitudeIndex.h"

#include <algorithm>
#include <cmath>
#include <functional>

void AirportLatitudeIndex::Build(std::span<const double> latitudes) {
  slots_.clear();
  for (size_t i = 0; i < latitudes.size(); ++i) {
    if (std::isfinite(latitudes[i]) && latitudes[i] >= -90.0) slots_.push_back(static_cast<int32_t>(i));
  }
  std::stable_sort(slots_.begin(), slots_.end(), [&](int32_t a, int32_t b) {
    return latitudes[static_cast<size_t>(a)] > latitudes[static_cast<size_t>(b)];
  });
  latitudes_.resize(slots_.size());
  std::transform(slots_.begin(), slots_.end(), latitudes_.begin(),
                 [&](int32_t slot) { return latitudes[static_cast<size_t>(slot)]; });
  builtFor_ = static_cast<int>(latitudes.size());
}

void AirportLatitudeIndex::Clear() {
  latitudes_.clear();
  slots_.clear();
  builtFor_ = -1;
}

void AirportLatitudeIndex::SlotsBetween(double north, double south, std::vector<int32_t>& out) const {
  out.clear();
  if (!(north >= south)) return;
  // Descending: the first latitude at or below north, the first below south.
  const auto first = std::lower_bound(latitudes_.begin(), latitudes_.end(), north, std::greater<double>());
  const auto last = std::upper_bound(first, latitudes_.end(), south, std::greater<double>());
  const auto from = slots_.begin() + (first - latitudes_.begin());
  out.assign(from, from + (last - first));
  std::sort(out.begin(), out.end());
}
