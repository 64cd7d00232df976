#pragma once
// Conversion from double to int for the drawing base: it never leaves the int
// range (a value beyond it is held at its end) and a value that is not a
// number counts as 0.
#include <cmath>
#include <limits>

namespace display_math {

inline int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace display_math
