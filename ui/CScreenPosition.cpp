/*
 * Adds the class-wide picture offset to the class-wide mouse point and, for a point relative to a
 * control, subtracts that object's own position. Results are worked out on each call, so they
 * follow the latest SetMouse.
 */
#include "ui/CScreenPosition.h"

void CScreenPosition::SetPictureSize(int width, int height) {
  pictureWidth_ = width;
  pictureHeight_ = height;
}

void CScreenPosition::SetMouse(int offsetX, int offsetY, int mouseX, int mouseY) {
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  mouseX_ = mouseX;
  mouseY_ = mouseY;
}

void CScreenPosition::ResetClassWide() {
  SetPictureSize(0, 0);
  SetMouse(0, 0, 0, 0);
}

void CScreenPosition::SetPosition(int x, int y) {
  positionX_ = x;
  positionY_ = y;
}

void CScreenPosition::SetOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
}

void CScreenPosition::SetRect(int left, int top, int right, int bottom) {
  rect_ = {left, top, right, bottom};
}

void CScreenPosition::GetRect(platform::Rect* out) const {
  if (out) *out = rect_;
}

void CScreenPosition::GetMousePoint(platform::Point* out) const {
  if (out) *out = {mouseX_ + offsetX_, mouseY_ + offsetY_};
}

// Mouse x 300, offset 20 and position 250 give 70.
void CScreenPosition::GetMouseRelative(platform::Point* out) const {
  if (out) *out = {mouseX_ + offsetX_ - positionX_, mouseY_ + offsetY_ - positionY_};
}
