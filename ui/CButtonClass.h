#pragma once
// The lit push button of the cockpit panels: momentary (in while held) or
// alternate action (a press latches it in, the next press releases it), with
// two lights (eight images) or one light (four images). The image shown
// follows the press one tick later: each update picks the image from the
// press state before it looks at the mouse.
#include "ui/CBaseCockpitControl.h"
#include "ui/MouseRecord.h"

// A panel's description of one button.
struct ButtonData {
  int itemId = 0;                    // the code the panel reports for it
  const char* imageFolder = "";      // the panel's bitmap folder
  const char* buttonName = "";       // sub-folder below it, e.g. "Buttons\Wpt"
  int originX = 0;                   // the panel's position on the dialog
  int originY = 0;
  int x = 0;                         // design pixels, multiplied by the scale
  int y = 0;
  bool momentary = false;
  bool oneLight = false;
  double scale = 1.0;
};

enum button_press_state : int { BUTTON_OUT = 0, BUTTON_IN = 1, BUTTON_LATCHED = 2 };
enum button_light_state : int { LIGHT_TOP = 0, LIGHT_BOTTOM = 1, LIGHT_BOTH = 2, LIGHT_NONE = 3 };

class CButtonClass : public CBaseCockpitControl {
 public:
  CButtonClass();
  CButtonClass(const char* cppIdent, const char* hIdent);
  ~CButtonClass() override;

  void DrawButton(platform::DeviceContext* dc) override;

  bool Initialise(const ButtonData* data);
  bool IsPressed() const { return pressState_ != BUTTON_OUT; }
  int GetItemId() const { return itemId_; }
  int GetPressState() const { return pressState_; }
  int GetLightState() const { return lightState_; }

  void UpdateLight(const MouseRecord* mouse, bool light1, bool light2);
  void UpdateTwoLight(const MouseRecord* mouse, bool top, bool bottom, bool both);
  static int ComputeLightState(bool top, bool bottom, bool both);
  void SetLightInputs(bool light1, bool light2);
  void SetPressed(bool in);
  void ProcessMouse(const MouseRecord* mouse);
  void SetInputDisabled(bool disabled) { inputDisabled_ = disabled; }

  // The image files, in slot order, of each kind of button.
  static const char* const kTwoLightFiles[kCockpitControlImages];
  static const char* const kOneLightFiles[4];

 protected:
  void SelectOneLightImage();
  void SelectTwoLightImage();
  void SetLightState(int state) { lightState_ = state; }
  void SetItemId(int id) { itemId_ = id; }
  void SetButtonFlags(bool oneLight, bool momentary) {
    oneLight_ = oneLight;
    momentary_ = momentary;
  }

 private:
  bool oneLight_ = false;
  bool momentary_ = false;
  int pressState_ = BUTTON_OUT;
  int lightState_ = LIGHT_NONE;
  int itemId_ = 0;
  bool inputDisabled_ = false;
  int previousMouseState_ = MOUSE_NONE;
};

// Joins an image folder, a control's sub-folder and a file name the way the
// panels name their bitmaps: folder + "\" + name + file (file starts with "\").
std::string ComposeImagePath(const char* folder, const char* name, const char* file);
