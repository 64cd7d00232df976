#include "lib/Units.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace units {
namespace {
constexpr double kRelativeTolerance = 1e-9;

// value / step in steps, snapped to the nearest whole step within tolerance.
double SnappedSteps(double value, double step) {
  const double steps = value / step;
  const double nearest = std::nearbyint(steps);
  if (std::fabs(steps - nearest) <= kRelativeTolerance * std::max(1.0, std::fabs(nearest))) {
    return nearest;
  }
  return steps;
}
}  // namespace

double SnapToRepresentable(double value, double step) {
  if (!(step > 0.0) || !std::isfinite(value)) return value;
  return SnappedSteps(value, step) * step;
}

int TruncateForDisplay(double value, double step) {
  if (std::isnan(value)) return 0;
  if (!(step > 0.0)) step = 1.0;
  const double steps = std::trunc(SnappedSteps(value, step));
  if (steps >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (steps <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(steps);
}

}  // namespace units
