#pragma once
// Turns the main dialog's last mouse press into a point relative to a control.
// The mouse point and the picture size are class-wide: the main dialog feeds
// them once per timer tick and every control reads the same values.
#include "platform/DrawingTypes.h"

class CScreenPosition {
 public:
  CScreenPosition() = default;
  ~CScreenPosition() = default;

  // Class-wide: the size of the main dialog's background picture.
  static void SetPictureSize(int width, int height);
  static int GetPictureWidth() { return pictureWidth_; }
  static int GetPictureHeight() { return pictureHeight_; }
  // Class-wide: picture offset and the point of the last press.
  static void SetMouse(int offsetX, int offsetY, int mouseX, int mouseY);
  // Back to the start values (tests).
  static void ResetClassWide();

  void SetPosition(int x, int y);
  void SetOrigin(int x, int y);
  platform::Point GetPosition() const { return {positionX_, positionY_}; }
  platform::Point GetOrigin() const { return {originX_, originY_}; }
  void SetRect(int left, int top, int right, int bottom);
  void GetRect(platform::Rect* out) const;

  // (mouse + offset)
  void GetMousePoint(platform::Point* out) const;
  // (mouse + offset - position)
  void GetMouseRelative(platform::Point* out) const;

 private:
  platform::Rect rect_{};
  int positionX_ = 0;
  int positionY_ = 0;
  int originX_ = 0;
  int originY_ = 0;

  static inline int pictureWidth_ = 0;
  static inline int pictureHeight_ = 0;
  static inline int offsetX_ = 0;
  static inline int offsetY_ = 0;
  static inline int mouseX_ = 0;
  static inline int mouseY_ = 0;
};
