#pragma once
// The course deviation indicator of the ROSE ILS and ROSE VOR pages, inside
// the compass rose: the course pointer through the rose centre (magenta for
// the ILS, cyan for a VOR), four deviation dots across it, the deviation bar
// moved sideways by the deviation, the TO/FROM arrowhead on the bar (VOR) and
// the crossbar on the head side.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

struct LateralDeviationData {
  double deviation = 0.0;  // ILS: dots; VOR: degrees (the page holds it to its scale)
  double course = 0.0;     // degrees
  double heading = 0.0;    // degrees
  uint8_t vor = 0;
  uint8_t valid = 0;   // a station is received: the bar (and the arrowhead) show
  uint8_t toFrom = 0;  // VOR only
  int radius = 0;      // the rose radius, pixels
};

class LateralDeviation : public CBaseDisplayItem {
 public:
  static constexpr double kIlsFullScale = 1.6;  // dots to the outer dot
  static constexpr double kVorFullScale = 10.0;  // degrees to the outer dot

  LateralDeviation();

  void Layout() override;
  void Draw(const LateralDeviationData& data);
  using CBaseDisplayItem::Draw;

  // What the last draw placed, for the tests.
  int GetOuterDotRadius() const { return outerDot_; }
  int GetBarHalfLength() const { return static_cast<int>(barHalf_); }
  platform::Point GetBarCentre() const { return barCentre_; }

 private:
  platform::Point Across(int r) const;  // along the dot line, about (0, 0)
  void Stroke(platform::Point a, platform::Point b, platform::ColourRef colour);
  void DrawCoursePointer(const LateralDeviationData& data, platform::ColourRef colour);
  void DrawBar(const LateralDeviationData& data, platform::ColourRef colour);
  void DrawArrowhead();
  void DrawCrossbar(const LateralDeviationData& data, platform::ColourRef colour);

  int centreX_ = 0;
  int centreY_ = 0;
  int lineWidth_ = 1;
  double barHalf_ = 0.0;
  int crossbarHalf_ = 0;
  uint8_t vor_ = 0;
  uint8_t toFrom_ = 0;
  int halfRadius_ = 0;
  int outerDot_ = 0;
  int innerDot_ = 0;
  int headOffset_ = 0;
  double screenAngle_ = 0.0;  // radians, of the course line
  double dotAngle_ = 0.0;     // radians, of the dot line
  platform::Point barCentre_{};
  platform::Point barEnd1_{};
  platform::Point barEnd2_{};
};
