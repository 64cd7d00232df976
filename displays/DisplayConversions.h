#pragma once
// Display values truncate the doubles other programs leave in the record; a
// NaN or a value beyond the int range must not make that conversion undefined.
#include <cmath>
#include <cstdint>
#include <limits>

namespace display_conversions {
// Truncated towards zero, held to the int32 range; NaN gives 0.
inline int32_t TruncatedInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
}  // namespace display_conversions
