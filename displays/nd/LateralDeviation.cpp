#include "displays/nd/LateralDeviation.h"

#include <cmath>

#include "lib/EngineeringFunctions.h"
#include "ui/CockpitColours.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDegree = kPi / 180.0;
constexpr double kArrowAngle = 30.0 * kRadPerDegree;

// A whole number of pixels of a length that may not be a number.
int Pixels(double v) { return std::isfinite(v) && std::fabs(v) < 1.0e6 ? static_cast<int>(v) : 0; }
}  // namespace

LateralDeviation::LateralDeviation()
    : CBaseDisplayItem("%Z% LateralDeviation.cpp $Revision: 1.0 $", "%Z% LateralDeviation.h $Revision: 1.0 $") {}

void LateralDeviation::Layout() {
  centreX_ = GetCentreX();
  centreY_ = GetCentreY();
  lineWidth_ = PercentToPixels(1);
  barHalf_ = PercentToPixels(12);
  crossbarHalf_ = PercentToPixels(3);
}

platform::Point LateralDeviation::Across(int r) const {
  return {Pixels(r * std::sin(dotAngle_)), Pixels(r * std::cos(dotAngle_))};
}

void LateralDeviation::Stroke(platform::Point a, platform::Point b, platform::ColourRef colour) {
  const LineCoords line{a.x, a.y, b.x, b.y};
  GetDisplay()->DrawWideLine(&line, lineWidth_, colour);
}

void LateralDeviation::Draw(const LateralDeviationData& data) {
  CBaseDisplay* display = GetDisplay();
  if (display == nullptr) return;
  vor_ = data.vor;
  toFrom_ = data.toFrom;
  halfRadius_ = data.radius / 2;
  outerDot_ = data.radius / 2 - 2;
  innerDot_ = data.radius / 4;
  const int dotRadius = data.radius / 30;
  dotAngle_ = (data.heading - data.course) * kRadPerDegree + kPi / 2.0;
  const platform::Point centre{centreX_, centreY_};
  for (const int r : {outerDot_, innerDot_, -outerDot_, -innerDot_}) {
    const platform::Point p = Across(r);
    display->DrawCircle(centre.x + p.x, centre.y + p.y, dotRadius, 1, kColourWhite);
  }
  const platform::ColourRef colour = vor_ != 0 ? kColourCyan : kColourMagenta;
  DrawCoursePointer(data, colour);
  if (data.valid != 0) {
    DrawBar(data, colour);
    if (vor_ != 0) DrawArrowhead();
  }
  DrawCrossbar(data, colour);
}

void LateralDeviation::DrawCoursePointer(const LateralDeviationData& data, platform::ColourRef colour) {
  const double c = (data.course - data.heading) * kRadPerDegree;
  const auto q = [c](int r) { return platform::Point{Pixels(r * std::sin(c)), Pixels(r * std::cos(c))}; };
  const int inner = halfRadius_ * 8 / 10;
  const platform::Point outerQ = q(data.radius), innerQ = q(inner);
  const platform::Point head{centreX_ + outerQ.x, centreY_ - outerQ.y};
  const platform::Point tail{centreX_ - outerQ.x, centreY_ + outerQ.y};
  Stroke(head, {centreX_ + innerQ.x, centreY_ - innerQ.y}, colour);
  Stroke(tail, {centreX_ - innerQ.x, centreY_ + innerQ.y}, colour);
  headOffset_ = outerQ.x;
  screenAngle_ = std::atan(-(head.y - tail.y) / ((head.x - tail.x) + 1e-10));
}

void LateralDeviation::DrawBar(const LateralDeviationData& data, platform::ColourRef colour) {
  const double k = outerDot_ / (vor_ != 0 ? kVorFullScale : kIlsFullScale);
  const int offset = LimitInt(-outerDot_, Pixels(-data.deviation * k), outerDot_);
  const platform::Point p = Across(offset);
  barCentre_ = {centreX_ + p.x, centreY_ + p.y};
  const int u = Pixels(std::cos(screenAngle_) * barHalf_);
  const int v = Pixels(std::sin(screenAngle_) * barHalf_);
  barEnd1_ = {barCentre_.x + u, barCentre_.y - v};
  barEnd2_ = {barCentre_.x - u, barCentre_.y + v};
  Stroke(barEnd2_, barEnd1_, colour);
}

// Two strokes at 30 degrees either side of the bar, at the end the TO/FROM
// flag and the side of the pointer head choose.
void LateralDeviation::DrawArrowhead() {
  const double length = barHalf_ / 5.0;
  const bool atFirstEnd = toFrom_ == 0 ? headOffset_ < 0 : headOffset_ >= 0;
  for (const double a : {screenAngle_ + kArrowAngle, screenAngle_ - kArrowAngle}) {
    const platform::Point w{Pixels(std::cos(a) * length), Pixels(std::sin(a) * length)};
    if (atFirstEnd) {
      Stroke(barEnd1_, {barEnd1_.x - w.x, barEnd1_.y + w.y}, kColourCyan);
    } else {
      Stroke(barEnd2_, {barEnd2_.x + w.x, barEnd2_.y - w.y}, kColourCyan);
    }
  }
}

void LateralDeviation::DrawCrossbar(const LateralDeviationData& data, platform::ColourRef colour) {
  const double m = (data.heading - data.course) * kRadPerDegree + kPi;
  const platform::Point c{centreX_ + Pixels(halfRadius_ * std::sin(m)), centreY_ + Pixels(halfRadius_ * std::cos(m))};
  const double a = screenAngle_ + kPi / 2.0;
  const int u = Pixels(std::cos(a) * crossbarHalf_);
  const int v = Pixels(std::sin(a) * crossbarHalf_);
  Stroke({c.x - u, c.y + v}, {c.x + u, c.y - v}, colour);
}
