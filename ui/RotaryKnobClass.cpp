/*
 * Turns mouse input on an image split into a left and a right half into a bounded integer and,
 * separately, into reports of wheel turns. Initialise derives both halves from the loaded image's
 * size, so until it succeeds no press can hit anything. Handle steps the value while the left
 * button is held; GetTurn leaves the value alone and picks the image that Draw shows. Both count
 * calls instead of time, so their pace follows the caller's tick.
 */
#include "ui/RotaryKnobClass.h"

#include "ui/CButtonClass.h"

namespace {
constexpr const char* kCppIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2106 CButtonClass $Revision: 1.5 $";
constexpr const char* kHIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2106 RotaryKnobClass $Revision: 1.2 $";
constexpr int kTurnDelay = 5;

bool StrictlyInside(const platform::Rect& r, platform::Point p) {
  return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
}  // namespace

RotaryKnobClass::RotaryKnobClass() : CBaseCockpitControl(kCppIdent, kHIdent) {}
RotaryKnobClass::~RotaryKnobClass() = default;

bool RotaryKnobClass::Initialise(const RotaryKnobData* r) {
  if (!r) return false;
  CockpitControlData record;
  for (int i = 0; i < 3; ++i) {
    const char* name = r->imageNames[i];
    if (name && *name) record.imagePaths[static_cast<size_t>(i)] = ComposeImagePath(r->imageFolder, "RotaryKnobs\\", name);
  }
  record.kind = CONTROL_ROTARY_KNOB;
  SetScale(r->scale);
  // SetScale must come first. The origin is added unscaled: x 10 at scale 2 with origin 100 gives
  // 120.
  positionX_ = ScaleValue(r->x) + r->originX;
  positionY_ = ScaleValue(r->y) + r->originY;
  record.x = positionX_;
  record.y = positionY_;
  valid_ = CBaseCockpitControl::Initialise(&record);
  if (valid_) {
    GetSize(&size_);
    const int width = GetImageWidth();
    const int height = GetImageHeight();
    decreaseArea_ = {0, 0, width / 2, height};
    increaseArea_ = {width / 2, 0, width, height};
    step_ = defaultStep_ = r->step;
    maximum_ = r->maximum;
    minimum_ = r->minimum;
  }
  return valid_;
}

void RotaryKnobClass::HandleMouse(const MouseRecord* mouse) { Handle(mouse, false); }
void RotaryKnobClass::HandleMouseWrapping(const MouseRecord* mouse) { Handle(mouse, true); }

void RotaryKnobClass::Handle(const MouseRecord* mouse, bool wrap) {
  ++callCounter_;
  // Cleared before the null check, so WasChanged speaks only for the latest call.
  changed_ = false;
  if (!mouse) return;
  const bool held = mouse->state == MOUSE_LEFT;
  if (pressState_ == 0) {
    if (!held) return;
    pressState_ = 1;  // a new press acts at once
  } else {
    if (!held) {
      pressState_ = 0;
      return;
    }
    // The parity is that of all calls, not of the press: a press first seen on call 7 acts on 7, 8
    // and 10, one seen on call 8 acts on 8 and 10.
    if (!fast_ && (callCounter_ % 2) != 0) return;
  }
  platform::Point p;
  GetMouseRelative(&p);
  if (StrictlyInside(increaseArea_, p)) {
    value_ += step_;
    changed_ = true;
  } else if (StrictlyInside(decreaseArea_, p)) {
    value_ -= step_;
    changed_ = true;
  }
  // Wrapping drops the excess: with limits 0 to 359 and step 10, 355 becomes 0, not 6.
  if (value_ < minimum_) value_ = wrap ? maximum_ : minimum_;
  if (value_ > maximum_) value_ = wrap ? minimum_ : maximum_;
}

bool RotaryKnobClass::IsOverHalf(platform::Point p) const {
  return StrictlyInside(increaseArea_, p) || StrictlyInside(decreaseArea_, p);
}

bool RotaryKnobClass::IsMouseOver(const MouseRecord* mouse) {
  if (!mouse) return mouseOver_ = false;
  platform::Point p;
  GetMouseRelative(&p);
  mouseOver_ = IsOverHalf(p);
  return mouseOver_;
}

bool RotaryKnobClass::GetTurn(const MouseRecord* mouse, bool* first, bool* second) {
  if (!valid_ || !mouse || !first || !second) return false;
  // After a turn the delay is 5, so four calls return here with the flags unwritten and the turned
  // image kept; the fifth reaches 0 and looks at the wheel again.
  --turnDelay_;
  if (turnDelay_ >= 1) return false;
  *first = false;
  *second = false;
  image_ = kImageAtRest;
  platform::Point p;
  GetMouseRelative(&p);
  if (!IsOverHalf(p)) return false;
  if (mouse->state == MOUSE_WHEEL_TOWARDS) {
    *first = true;
    image_ = kImageTurnedFirst;
    turnDelay_ = kTurnDelay;
    return true;
  }
  if (mouse->state == MOUSE_WHEEL_AWAY) {
    *second = true;
    image_ = kImageTurnedSecond;
    turnDelay_ = kTurnDelay;
    return true;
  }
  return false;
}

void RotaryKnobClass::SetValue(int value) {
  value_ = value;
  if (value_ < minimum_) value_ = minimum_;
  if (value_ > maximum_) value_ = maximum_;
}

void RotaryKnobClass::SetLimits(int maximum, int minimum) {
  // The value is not clamped here; that waits for SetValue or the next Handle call that gets past
  // its early returns.
  maximum_ = maximum;
  minimum_ = minimum;
}

void RotaryKnobClass::Draw(platform::DeviceContext* dc) {
  if (!dc) return;
  if (image_ >= 0 && image_ <= 2 && IsImageLoaded(image_)) DrawImageAt(dc, image_, positionX_, positionY_);
  if (IsDebugOn()) {
    DrawOutline(dc, {positionX_ + decreaseArea_.left, positionY_ + decreaseArea_.top,
                     positionX_ + decreaseArea_.right, positionY_ + decreaseArea_.bottom});
    DrawOutline(dc, {positionX_ + increaseArea_.left, positionY_ + increaseArea_.top,
                     positionX_ + increaseArea_.right, positionY_ + increaseArea_.bottom});
  }
}
