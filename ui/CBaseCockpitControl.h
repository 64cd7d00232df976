#pragma once
// Base of every bitmap control of the cockpit panels (buttons, lights, knobs,
// rotary knobs, switches, the digits of a panel display): up to eight images
// loaded from BMP files, a kind that says which images must exist and which
// one the state shows, the control's place on the main dialog and its scale.
#include "lib/OV_ErrorReport.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "ui/CScreenPosition.h"

#include <array>
#include <string>

enum cockpit_control_kind : int {
  CONTROL_SWITCH = 0,
  CONTROL_BUTTON = 1,
  CONTROL_KNOB = 2,
  CONTROL_ROTARY_KNOB = 3,
  CONTROL_LIGHT = 4,
  CONTROL_UNSET = 6,
  CONTROL_COVER = 8,
};

inline constexpr int kCockpitControlImages = 8;

// What a control class hands to CBaseCockpitControl::Initialise.
struct CockpitControlData {
  int kind = CONTROL_UNSET;
  int subtype = 0;         // a switch's switch_type
  bool singleSet = false;  // a one-light button: only images 0-3 exist
  // Paths as composed (backslashes allowed); an empty path leaves its slot empty.
  std::array<std::string, kCockpitControlImages> imagePaths;
  int x = 0;  // top-left corner on the dialog, already scaled and offset
  int y = 0;
};

// One image of a control: the bitmap and its size.
struct ControlImage {
  platform::Bitmap bitmap;
  int width = 0;
  int height = 0;
};

class CBaseCockpitControl : public OV_ErrorReport {
 public:
  CBaseCockpitControl(const char* cppIdent, const char* hIdent);
  CBaseCockpitControl();
  virtual ~CBaseCockpitControl();
  CBaseCockpitControl(const CBaseCockpitControl&) = delete;
  CBaseCockpitControl& operator=(const CBaseCockpitControl&) = delete;

  virtual void Draw(platform::DeviceContext* dc);
  virtual void ReportRevision();
  virtual void DrawSwitch(platform::DeviceContext* dc);
  virtual void DrawKnob(platform::DeviceContext* dc);
  virtual void DrawButton(platform::DeviceContext* dc);

  bool Initialise(const CockpitControlData* data);
  bool LoadImageSlot(int slot, const char* path);

  bool IsSwitchValid(int switchType);
  bool IsButtonValid();
  bool IsKnobValid();
  bool IsRotaryKnobValid();
  bool IsLightValid();
  bool IsCoverValid();

  void DrawLight(platform::DeviceContext* dc);
  void DrawCover(platform::DeviceContext* dc);

  void SetScale(double scale);
  double GetScale() const { return scale_; }
  int ScaleValue(int value) const;

  // The last press relative to the control; keeps the absolute point too.
  void GetMouseRelative(platform::Point* out);
  void GetSize(platform::Rect* out) const;
  void GetRect(platform::Rect* out) const;
  // Edges excluded.
  bool IsInside(int x, int y) const;
  bool IsInsideRelative(int x, int y) const;

  void SetState(bool on) { state_ = on ? 1 : 0; }
  int GetState() const { return state_; }
  int GetKind() const { return kind_; }
  void CountHold();
  void SetDebugRect(int left, int top, int right, int bottom);

  bool IsImageLoaded(int slot) const;
  const ControlImage& GetImage(int slot) const;
  // Size of the last image loaded.
  int GetImageWidth() const { return lastImageWidth_; }
  int GetImageHeight() const { return lastImageHeight_; }
  platform::Point GetControlPosition() const { return {positionX_, positionY_}; }
  const char* GetFailedImagePath() const { return failedImagePath_.c_str(); }
  bool HasImageFailed() const { return imageFailed_; }
  int GetLastDrawnButtonImage() const { return lastDrawnButtonImage_; }
  platform::Point GetLastMousePoint() const { return lastMousePoint_; }

  // The base idents go to the report only once per process; tests reset it.
  static void ResetRevisionReported();

 protected:
  void SetControlState(int state) { state_ = state; }
  CScreenPosition& ScreenPosition() { return screenPosition_; }
  bool IsDebugOn() const { return debugOn_; }
  const platform::Rect& DebugRect() const { return debugRect_; }
  // Draws image slot i at the control's position when it loaded.
  void DrawImage(platform::DeviceContext* dc, int slot);
  void DrawImageAt(platform::DeviceContext* dc, int slot, int x, int y);
  // A one-pixel red outline, the device context's selections kept.
  static void DrawOutline(platform::DeviceContext* dc, const platform::Rect& box);

 private:
  double scale_ = 1.0;
  int callCounter_ = 0;
  std::array<ControlImage, kCockpitControlImages> images_{};
  std::array<bool, kCockpitControlImages> loaded_{};
  int kind_ = CONTROL_UNSET;
  int state_ = 0;
  int positionX_ = 0;
  int positionY_ = 0;
  bool singleSet_ = false;
  platform::Rect controlRect_{};
  int lastImageWidth_ = 0;
  int lastImageHeight_ = 0;
  CScreenPosition screenPosition_;
  bool anyImageLoaded_ = false;
  bool debugOn_ = false;
  platform::Rect debugRect_{};
  std::array<char, 250> cppIdent_{};
  std::array<char, 250> hIdent_{};
  platform::Point lastMousePoint_{};
  std::string failedImagePath_;
  bool imageFailed_ = false;
  int lastDrawnButtonImage_ = 127;

  static inline bool baseRevisionReported_ = false;
};
