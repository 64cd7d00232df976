#pragma once
// A selector knob with up to eight detents 45 degrees apart (position i points
// 45 * i degrees clockwise from straight up). The knob image is cut into a
// 3 x 3 grid; a click in the outer cell that lies the way a position points
// turns the knob there. The centre cell belongs to no position.
#include "ui/CBaseCockpitControl.h"
#include "ui/MouseRecord.h"

#include <array>

inline constexpr int kKnobPositions = 8;

struct KnobData {
  int unused = 0;
  std::array<bool, kKnobPositions> positionEnabled{};
  const char* imageFolder = "";
  const char* knobName = "";  // e.g. "Knobs\RangeKnob"
  int x = 0;                  // design pixels, multiplied by the scale
  int y = 0;
  int originX = 0;
  int originY = 0;
  double scale = 1.0;
  int verticalMargin = 0;     // read only by InitialiseWithMargins
  int horizontalMargin = 0;
};

class KnobClass : public CBaseCockpitControl {
 public:
  KnobClass();
  ~KnobClass() override;

  bool Initialise(const KnobData* data);
  bool InitialiseWithMargins(const KnobData* data);
  void SelectPositionAt(const MouseRecord* mouse);
  // A wheel notch (MOUSE_WHEEL_AWAY or MOUSE_WHEEL_TOWARDS) with the pointer
  // at the point: over the knob it turns one detent, clockwise away from the
  // user, anticlockwise towards, and stops where the next detent is not enabled.
  void StepWithWheel(int wheel, platform::Point at);
  int GetPosition() const { return GetState(); }
  void SetPosition(int position);
  void GetClickArea(platform::Rect* out, int i) const;
  bool IsValid() const { return valid_; }

  void DrawClickArea(int i, platform::DeviceContext* dc);
  void DrawEnabledClickAreas(platform::DeviceContext* dc);
  void DrawAllClickAreas(platform::DeviceContext* dc);

  static const char* const kImageFiles[kKnobPositions];

 private:
  void ComputeClickAreas();

  int verticalMargin_ = 0;
  int horizontalMargin_ = 0;
  std::array<bool, kKnobPositions> positionEnabled_{};
  bool valid_ = false;
  platform::Rect size_{};
  std::array<platform::Rect, kKnobPositions> clickAreas_{};
};
