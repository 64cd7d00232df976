#pragma once
// The N1 dial of one engine on the engine/warning display: scale arc in the
// state colour with its red band, the needle, the read-out (whole percent
// with a small tenths digit) in its box, AVAIL while the engine has just
// started, the thrust-lever circle, the maximum tick and the command arc.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"
#include "ui/Dial.h"

struct N1DialInput {
  float n1 = 0.0f;
  int32_t state = 0;
  double thrustLever = 0.0;  // 0.0 while the lever is not valid
  double maximum = 0.0;
  double commandDifference = 0.0;
  uint8_t avail = 0;
  uint8_t eprLayout = 0;  // the EPR layout draws no read-out box
};

class DisplayN1Data : public CBaseDisplayItem {
 public:
  static constexpr double kUpper = 175.0;
  static constexpr double kLower = -17.0;
  static constexpr double kStartAngle = -150.0;

  DisplayN1Data();

  void Layout() override;
  void Update(const N1DialInput& input);

  const Dial& GetDial() const { return dial_; }
  int GetRadius() const { return radius_; }
  const platform::Rect& GetReadoutBox() const { return readoutBox_; }
  platform::Point GetReadoutAnchor() const { return readout_; }

 private:
  void DrawReadout(CBaseDisplay& display);
  void DrawScale();

  N1DialInput input_{};
  Dial dial_;
  int radius_ = 0;
  platform::Point readout_{};
  platform::Point avail_{};
  int column_ = 0;  // the width of a digit column
  platform::Rect readoutBox_{};
};
