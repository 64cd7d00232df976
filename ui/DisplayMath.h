#pragma once
// Small numeric helpers of the drawing base. Conversions from double to int
// never leave the int range: a value that is not a number counts as 0 and
// one beyond the range is held at its end.
#include <cmath>
#include <cstdio>
#include <limits>

namespace display_math {

// Tests the upper bound first, as the engineering Limit does; a value that
// is not a number gives the lower bound.
inline double Limit(double lower, double value, double upper) {
  if (value > upper) return upper;
  if (value < lower) return lower;
  if (std::isnan(value)) return lower;
  return value;
}

inline int LimitInt(int lower, int value, int upper) {
  if (value > upper) return upper;
  if (value < lower) return lower;
  return value;
}

inline int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// snprintf into a buffer of the given full size, always terminated.
template <typename... Args>
void BoundedPrint(char* buffer, int size, const char* format, Args... args) {
  if (!buffer || size <= 0) return;
  std::snprintf(buffer, static_cast<std::size_t>(size), format, args...);
  buffer[size - 1] = '\0';
}

}  // namespace display_math
