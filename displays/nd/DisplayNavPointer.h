#pragma once
// The two bearing pointers across the compass rose: the single-bar pointer
// of radio block 1 and the double-bar pointer of block 2, each with its head
// toward the station's bearing and its tail on the opposite side. Angles are
// worked in single precision.
#include <array>

#include "lib/OV_P_0001_02_genericSim.h"
#include "displays/nd/NdRecords.h"

class DisplayNavPointer {
 public:
  void Layout(const PointerLayout& layout);
  void Draw(const PointerRequest& request);

  // The radii of the last draw.
  struct Radii {
    int r = 0, r2 = 0, rm = 0, rh = 0, r78 = 0, rd = 0, rs = 0;
  };
  const Radii& GetRadii() const { return radii_; }
  int GetLineWidth() const { return lineWidth_; }
  float GetArcHalfAngle() const { return arcHalfAngle_; }
  float GetRoseHalfAngle() const { return roseHalfAngle_; }

 private:
  platform::Point Q(int radius, float angle) const;
  void Line(platform::Point a, platform::Point b, platform::ColourRef colour);
  void Triangle(platform::Point tip, platform::Point left, platform::Point right, platform::ColourRef colour);
  platform::ColourRef ColourOf(const NdNavaidBlock& block) const;
  float AngleOf(const NdNavaidBlock& block) const;
  void DrawSingle(const NdNavaidBlock& block);
  void DrawDouble(const NdNavaidBlock& block);
  void DrawTwinBars(float angle, platform::ColourRef colour, bool openHead);

  bool arcMode_ = false;
  bool trueReference_ = false;
  Radii radii_{};
  double heading_ = 0.0;
  int centreX_ = 0;
  int centreY_ = 0;
  int headWidth_ = 0;
  int headHeight_ = 0;
  int roseHeadWidth_ = 0;
  int roseHeadHeight_ = 0;
  std::array<NdNavaidBlock, 2> blocks_{};
  CBaseDisplay* display_ = nullptr;
  int lineWidth_ = 1;
  float arcHalfAngle_ = 0.0f;   // degrees
  float roseHalfAngle_ = 0.0f;  // degrees
  float halfAngle_ = 0.0f;      // radians, this draw
  int headDepth_ = 0;
  int currentHeadHeight_ = 0;
};
