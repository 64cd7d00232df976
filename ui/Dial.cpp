/*
 * Turns a value into a point on a circle, using the span and geometry that SetUp stores.
 */
#include "ui/Dial.h"

#include <cmath>

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/Units.h"
#include "ui/DisplayMath.h"

using display_math::TruncToInt;

Dial::Dial() {
  ConfigControlRegisterModule(revisionReported_, nullptr, {"%Z% Dial.cpp $Revision: 1.0 $", "%Z% Dial.h $Revision: 1.0 $"});
}

void Dial::SetUp(const DialSetup& setup) {
  setup_ = setup;
  span_ = setup.upper - setup.lower;
  // The negated test also catches a span that is not a number, so PointAt never divides by zero.
  if (!(span_ > 0.0)) span_ = 0.1;
  isSet_ = true;
}

void Dial::PointAt(double value, platform::Point* out) const { PointAt(value, out, setup_.radius); }

// With span 100, start angle 0, centre (200, 200) and radius 50, the value 25 gives 90 degrees and
// the point (250, 200).
void Dial::PointAt(double value, platform::Point* out, int radius) const {
  if (!isSet_ || out == nullptr) return;
  const double fraction = Limit(0.0, value / span_, 1.0);
  const double d = (fraction * 360.0 + setup_.startAngle) * units::kRadiansPerDegree;
  out->x = setup_.centreX + TruncToInt(radius * std::sin(d));
  out->y = setup_.centreY - TruncToInt(radius * std::cos(d));
}
