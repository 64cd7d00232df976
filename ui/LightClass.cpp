/*
 * Drives an indicator lamp through the control state: 0 is lit and 1 is dark. The update methods
 * reduce their inputs to one of these states, and drawing is a separate step.
 */
#include "ui/LightClass.h"

namespace {
constexpr const char* kCppIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2105 LightClass $Revision: 1.2 $";
constexpr const char* kHIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2105 BaseDisplay $Revision: 1.1 $";
}  // namespace

// Even entries are the lit image and odd ones the dark image, in line with the states UpdateLight
// sets.
const char* const LightClass::kImageFiles[4] = {"\\On.bmp", "\\Off.bmp", "\\On.bmp", "\\Off.bmp"};

LightClass::LightClass() : CButtonClass(kCppIdent, kHIdent) {}
LightClass::~LightClass() = default;

bool LightClass::Initialise(const ButtonData* b) {
  if (!b) return false;
  SetScale(b->scale);
  CockpitControlData record;
  record.kind = CONTROL_LIGHT;
  record.singleSet = true;
  for (int i = 0; i < 4; ++i) {
    record.imagePaths[static_cast<size_t>(i)] = ComposeImagePath(b->imageFolder, b->buttonName, kImageFiles[i]);
  }
  record.x = ScaleValue(b->x) + b->originX;
  record.y = ScaleValue(b->y) + b->originY;
  SetButtonFlags(true, true);
  const bool result = CBaseCockpitControl::Initialise(&record);
  SetItemId(b->itemId);
  return result;
}

void LightClass::UpdateLight(bool input1, bool input2) {
  if (input1 || input2) {
    SetLightState(LIGHT_TOP);
    SetControlState(0);
  } else {
    SetLightState(LIGHT_NONE);
    SetControlState(1);
  }
}

// Without power input1 is ignored, but input2 still lights the lamp.
void LightClass::UpdatePowered(bool powered, bool input1, bool input2) {
  if (powered) {
    UpdateLight(input1, input2);
  } else {
    UpdateLight(false, input2);
  }
}

// When show is false nothing is drawn or erased, so an earlier picture stays until something else
// paints over it.
void LightClass::DrawIf(bool show, platform::DeviceContext* dc) {
  if (show) CBaseCockpitControl::Draw(dc);
}

// Draws image 0, the lit one, whatever the current state.
void LightClass::DrawOnImageAt(platform::DeviceContext* dc, int x, int y) { DrawImageAt(dc, 0, x, y); }
