#pragma once
// The EGT dial of one engine on the engine/warning display: scale arc in
// the state colour with its red band, the amber-limit tick, the fixed
// ticks, the needle coloured against the amber and red limits and the
// read-out in its box. The highest EGT met at or above the red limit is kept.
#include <cstdint>

#include "ui/CBaseDisplayItem.h"
#include "ui/Dial.h"

struct EgtDialInput {
  float amberLimit = 0.0f;
  float redLimit = 0.0f;
  float egt = 0.0f;
  int32_t state = 0;
};

class EgtDial : public CBaseDisplayItem {
 public:
  static constexpr double kUpper = 1100.0;
  static constexpr double kLower = 0.0;
  static constexpr double kStartAngle = -90.0;
  // The dial turns through 170 degrees of scale for a full circle of value.
  static constexpr double kDegreesPerUnit = 360.0 / 170.0;

  EgtDial();

  void Layout() override;
  void Update(const EgtDialInput& input);

  // The dial value of an EGT.
  static double ToDialValue(double egt) { return egt / kDegreesPerUnit; }
  const Dial& GetDial() const { return dial_; }
  int GetRadius() const { return radius_; }
  const platform::Rect& GetReadoutBox() const { return readoutBox_; }
  platform::Point GetReadoutAnchor() const { return readout_; }
  bool IsExceeded() const { return exceeded_; }
  double GetHighestExceedance() const { return highest_; }

 private:
  void DrawNeedle(CBaseDisplay& display);
  void DrawReadout(CBaseDisplay& display);

  double amberLimit_ = 0.0;
  double redLimit_ = 0.0;
  float egt_ = 0.0f;
  int32_t state_ = 0;
  Dial dial_;
  int radius_ = 0;
  platform::Point readout_{};
  platform::Rect readoutBox_{};
  bool exceeded_ = false;
  double highest_ = 0.0;
};
