#pragma once
// The geometry of a round gauge: a value between a lower and an upper value
// becomes a point on a circle. Angles are dial angles, clockwise from 12
// o'clock in degrees; the point at dial angle d and radius r is
// (cx + (int)(r sin d), cy - (int)(r cos d)). The fraction of the circle is
// the value over the span, held to 0..1: the lower value is not subtracted,
// so a gauge whose lower value is not 0 starts its scale at the start angle
// plus the lower value's share.
#include <cstdint>

#include "platform/DrawingTypes.h"

struct DialSetup {
  int32_t centreX = 0;  // pixels
  int32_t centreY = 0;
  int32_t radius = 0;
  double upper = 0.0;
  double lower = 0.0;
  double startAngle = 0.0;  // dial degrees of the value 0
};

// A value on a dial and the point a needle is drawn from.
struct DialValue {
  platform::Point from{};
  double value = 0.0;
};

class Dial {
 public:
  Dial();

  void SetUp(const DialSetup& setup);
  // Upper less lower, or 0.1 when that is not positive.
  double GetSpan() const { return span_; }
  bool IsSet() const { return isSet_; }
  const DialSetup& GetSetup() const { return setup_; }
  // Before SetUp the point is left as it is.
  void PointAt(double value, platform::Point* out) const;
  void PointAt(double value, platform::Point* out, int radius) const;

 private:
  DialSetup setup_{};
  double span_ = 0.1;
  bool isSet_ = false;

  static inline bool revisionReported_ = false;
};
