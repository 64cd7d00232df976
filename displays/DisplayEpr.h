#pragma once
// The EPR dial of one engine on the engine/warning display: scale arc,
// read-out in its box, thrust-lever circle, scale labels and ticks, needle,
// maximum tick, command arc and AVAIL. The scale is not linear: below 1.2 it
// is compressed (ToDialValue).
#include <cstdint>

#include "ui/CBaseDisplayItem.h"
#include "ui/Dial.h"

struct EprDialInput {
  float epr = 0.0f;
  int32_t state = 0;
  double thrustLever = 0.0;  // 0.0 while the lever is not valid
  double maximum = 0.0;
  double commandDifference = 0.0;
  uint8_t avail = 0;
};

class DisplayEpr : public CBaseDisplayItem {
 public:
  static constexpr double kUpper = 1.6;
  static constexpr double kLower = 0.0;
  static constexpr double kStartAngle = -179.0;

  DisplayEpr();

  // The dial value of an EPR: held to 0.8..1.9, 0.1 taken off below 1.1 and
  // the band 1.1..1.2 stretched to twice its width, then less 0.6.
  static double ToDialValue(double epr);

  void Layout() override;
  void Update(const EprDialInput& input);

  const Dial& GetDial() const { return dial_; }
  int GetRadius() const { return radius_; }
  const platform::Rect& GetReadoutBox() const { return readoutBox_; }
  platform::Point GetReadoutAnchor() const { return readout_; }

 private:
  void DrawReadout(CBaseDisplay& display);
  void DrawScale(platform::ColourRef colour);

  EprDialInput input_{};
  Dial dial_;
  int radius_ = 0;
  platform::Point readout_{};
  platform::Point avail_{};
  platform::Rect readoutBox_{};
};
