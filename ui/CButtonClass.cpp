/*
 * Runs a lit push button as two separate states, press and light, which together choose the image
 * that the base control shows. Initialise builds the image paths and the position from a panel's
 * description. After that the update methods set the light, select the image and pass the mouse to
 * the press state machine, while SetPressed and SetLightInputs set one state directly and reselect
 * the image at once.
 */
#include "ui/CButtonClass.h"

namespace {
constexpr const char* kCppIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2101 CButtonClass $Revision: 1.6 $";
constexpr const char* kHIdent = "%Z% OV-P-0001-02 OV-P-0001-02-1200 CButtonClass $Revision: 1.2 $";
}  // namespace

// The order is fixed by button_light_state: four pressed images in light order, then the same four
// released. Reordering either one shows wrong images.
const char* const CButtonClass::kTwoLightFiles[kCockpitControlImages] = {
    "\\TopIn.bmp",  "\\BotIn.bmp",  "\\BothIn.bmp",  "\\NoneIn.bmp",
    "\\TopOut.bmp", "\\BotOut.bmp", "\\BothOut.bmp", "\\NoneOut.bmp"};
const char* const CButtonClass::kOneLightFiles[4] = {"\\OnIn.bmp", "\\OffIn.bmp", "\\OnOut.bmp",
                                                     "\\OffOut.bmp"};

// A null part counts as empty, but the separator after the folder is always added. Folder "P",
// name "Wpt" and file "\OnIn.bmp" give "P\Wpt\OnIn.bmp".
std::string ComposeImagePath(const char* folder, const char* name, const char* file) {
  std::string path = folder ? folder : "";
  path += '\\';
  path += name ? name : "";
  path += file ? file : "";
  return path;
}

CButtonClass::CButtonClass() : CBaseCockpitControl(kCppIdent, kHIdent) {}
CButtonClass::CButtonClass(const char* cppIdent, const char* hIdent) : CBaseCockpitControl(cppIdent, hIdent) {}
CButtonClass::~CButtonClass() = default;

void CButtonClass::DrawButton(platform::DeviceContext* dc) { CBaseCockpitControl::Draw(dc); }

bool CButtonClass::Initialise(const ButtonData* b) {
  if (!b) return false;
  // Must precede the ScaleValue calls below, which convert design pixels with this scale.
  SetScale(b->scale);
  CockpitControlData record;
  record.kind = CONTROL_BUTTON;
  record.singleSet = b->oneLight;
  if (b->oneLight) {
    for (int i = 0; i < 4; ++i) record.imagePaths[static_cast<size_t>(i)] = ComposeImagePath(b->imageFolder, b->buttonName, kOneLightFiles[i]);
  } else {
    for (int i = 0; i < kCockpitControlImages; ++i) {
      record.imagePaths[static_cast<size_t>(i)] = ComposeImagePath(b->imageFolder, b->buttonName, kTwoLightFiles[i]);
    }
  }
  // Only the offset within the panel is scaled; the origin is already in dialog pixels. At scale
  // 0.5, x 100 with origin 20 gives 70.
  record.x = ScaleValue(b->x) + b->originX;
  record.y = ScaleValue(b->y) + b->originY;
  oneLight_ = b->oneLight;
  momentary_ = b->momentary;
  const bool result = CBaseCockpitControl::Initialise(&record);
  itemId_ = b->itemId;
  return result;
}

// One light: in and lit 0, in and unlit 1, out and lit 2, out and unlit 3.
void CButtonClass::SelectOneLightImage() {
  const bool lit = lightState_ != LIGHT_NONE;
  // A latched button counts as in, so it shows the same image as one being held.
  const bool in = pressState_ != BUTTON_OUT;
  SetControlState((in ? 0 : 2) + (lit ? 0 : 1));
}

// Two lights: out 4 + light state, in the light state.
void CButtonClass::SelectTwoLightImage() {
  SetControlState(pressState_ == BUTTON_OUT ? 4 + lightState_ : lightState_);
}

void CButtonClass::UpdateLight(const MouseRecord* mouse, bool light1, bool light2) {
  // With one light, LIGHT_TOP just means lit; image selection only compares with LIGHT_NONE.
  lightState_ = (light1 || light2) ? LIGHT_TOP : LIGHT_NONE;
  // Without a mouse record the light is stored, but image and press state stay as they were.
  if (!mouse) return;
  SelectOneLightImage();
  ProcessMouse(mouse);
}

void CButtonClass::UpdateTwoLight(const MouseRecord* mouse, bool top, bool bottom, bool both) {
  if (oneLight_) {
    UpdateLight(mouse, top, both);
    return;
  }
  lightState_ = ComputeLightState(top, bottom, both);
  if (!mouse) return;
  SelectTwoLightImage();
  ProcessMouse(mouse);
}

int CButtonClass::ComputeLightState(bool top, bool bottom, bool both) {
  if (both || (top && bottom)) return LIGHT_BOTH;
  if (top) return LIGHT_TOP;
  if (bottom) return LIGHT_BOTTOM;
  return LIGHT_NONE;
}

void CButtonClass::SetLightInputs(bool light1, bool light2) {
  lightState_ = (light1 || light2) ? LIGHT_TOP : LIGHT_NONE;
  SelectOneLightImage();
}

// A one-light button takes its image from the one-light table here too: the
// two-light table would pick slots 4-7, which a one-light button does not have.
void CButtonClass::SetPressed(bool in) {
  pressState_ = in ? BUTTON_IN : BUTTON_OUT;
  if (oneLight_) {
    SelectOneLightImage();
  } else {
    SelectTwoLightImage();
  }
}

void CButtonClass::ProcessMouse(const MouseRecord* mouse) {
  // Disabling input stops the mouse only: lights still update and SetPressed still works.
  if (inputDisabled_ || !mouse) return;
  platform::Point p;
  GetMouseRelative(&p);
  // Both edges count, so an image 40 pixels wide accepts x from 0 to 40.
  const bool inside = p.x >= 0 && p.x <= GetImageWidth() && p.y >= 0 && p.y <= GetImageHeight();
  if (!inside) {
    // Leaving the image releases a momentary button; an alternate-action one keeps its state.
    if (momentary_) pressState_ = BUTTON_OUT;
    return;
  }
  // Transitions need a change between calls, so holding the mouse button down acts once instead of
  // toggling on every tick.
  const bool held = mouse->state == MOUSE_LEFT;
  const bool wasHeld = previousMouseState_ == MOUSE_LEFT;
  switch (pressState_) {
    case BUTTON_OUT:
      if (held && !wasHeld) pressState_ = BUTTON_IN;
      break;
    case BUTTON_IN:
      // Alternate action takes two clicks: press gives IN, release LATCHED, the next press OUT,
      // and its release changes nothing.
      if (!held && wasHeld) pressState_ = momentary_ ? BUTTON_OUT : BUTTON_LATCHED;
      break;
    case BUTTON_LATCHED:
      if (held && !wasHeld) pressState_ = BUTTON_OUT;
      break;
    default: break;
  }
  previousMouseState_ = mouse->state;
}
