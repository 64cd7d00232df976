#pragma once
// A continuous knob that changes an integer value: the left button held on
// the right half raises it, on the left half lowers it (on the first tick and
// then every second tick unless fast); the wheel over the knob reports a turn
// at most every fifth call.
#include "ui/CBaseCockpitControl.h"
#include "ui/MouseRecord.h"

struct RotaryKnobData {
  const char* imageFolder = "";
  const char* imageNames[3] = {"", "", ""};  // turned one way, the other way, at rest
  int x = 0;                                 // design pixels, multiplied by the scale
  int y = 0;
  int originX = 0;
  int originY = 0;
  int step = 1;
  int maximum = 0;
  int minimum = 0;
  double scale = 1.0;
};

class RotaryKnobClass : public CBaseCockpitControl {
 public:
  static constexpr int kImageTurnedFirst = 0;
  static constexpr int kImageTurnedSecond = 1;
  static constexpr int kImageAtRest = 2;

  RotaryKnobClass();
  ~RotaryKnobClass() override;

  // Draws the image the knob shows (at rest until a turn or SetImage).
  void Draw(platform::DeviceContext* dc) override;

  bool Initialise(const RotaryKnobData* data);
  void HandleMouse(const MouseRecord* mouse);
  void HandleMouseWrapping(const MouseRecord* mouse);
  bool IsMouseOver(const MouseRecord* mouse);
  bool GetTurn(const MouseRecord* mouse, bool* first, bool* second);

  int GetValue() const { return value_; }
  void SetValue(int value);
  bool WasChanged() const { return changed_; }
  void SetStep(int step) { step_ = step; }
  void RestoreStep() { step_ = defaultStep_; }
  void SetLimits(int maximum, int minimum);
  void SetFast(bool fast) { fast_ = fast; }
  void SetFast() { fast_ = true; }
  void SetImage(int image) { image_ = image; }
  int GetImage() const { return image_; }
  bool IsValid() const { return valid_; }
  void GetDecreaseArea(platform::Rect* out) const { if (out) *out = decreaseArea_; }
  void GetIncreaseArea(platform::Rect* out) const { if (out) *out = increaseArea_; }

 private:
  void Handle(const MouseRecord* mouse, bool wrap);
  bool IsOverHalf(platform::Point p) const;

  int positionX_ = 0;
  int positionY_ = 0;
  bool mouseOver_ = false;
  bool changed_ = false;
  bool valid_ = false;
  platform::Rect size_{};
  int pressState_ = 0;
  int callCounter_ = 0;
  int value_ = 0;
  platform::Rect decreaseArea_{};
  platform::Rect increaseArea_{};
  int step_ = 1;
  int defaultStep_ = 1;
  bool fast_ = false;
  int turnDelay_ = 0;
  int image_ = kImageAtRest;
  int maximum_ = 0;
  int minimum_ = 0;
};
