/*
 * Maps clicks on a switch image to position 0, 1 or 2 and reports that position as two flags.
 * Initialise loads the images and cuts the click areas from their size; HandleMouse and
 * SetPosition then store a position through the base class's control state. GetOutputs reads it
 * back and also runs the spring: each call lowers a hold count, and a spring type returns to 1
 * once the count is negative. The hold therefore lasts a number of GetOutputs calls, not a fixed
 * time.
 */
#include "ui/SwitchClass.h"

#include "ui/CButtonClass.h"

namespace {
constexpr const char* kCppIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2107 SwitchClass $Revision: 1.3 $";
constexpr const char* kHIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2107 BaseDisplay $Revision: 1.2 $";

// Edges are excluded, so a point on the line between two areas selects neither, and an all-zero
// area can never be hit.
bool StrictlyInside(const platform::Rect& r, platform::Point p) {
  return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
}  // namespace

SwitchClass::SwitchClass() : CBaseCockpitControl(kCppIdent, kHIdent) {}
SwitchClass::~SwitchClass() = default;

bool SwitchClass::Initialise(const SwitchData* s) {
  if (!s) return false;
  CockpitControlData record;
  for (int i = 0; i < 3; ++i) {
    if (!s->imageNames[i].empty()) {
      record.imagePaths[static_cast<size_t>(i)] = ComposeImagePath(s->imageFolder, "Switches\\", s->imageNames[i].c_str());
    }
  }
  record.kind = CONTROL_SWITCH;
  record.subtype = s->type;
  type_ = s->type;
  SetScale(s->scale);
  record.x = ScaleValue(s->x) + s->originX;
  record.y = ScaleValue(s->y) + s->originY;
  if (CBaseCockpitControl::Initialise(&record)) {
    ScreenPosition().SetOrigin(s->originX, s->originY);
    ComputeClickAreas();
    valid_ = true;
    return true;
  }
  valid_ = false;
  return false;
}

bool SwitchClass::InitialiseFromItem(const SwitchItemRecord* item) {
  if (!item) return false;
  SetScale(item->scale);
  itemId_ = item->itemId;
  SwitchData data;
  data.imageFolder = item->imageFolder;
  data.type = item->type;
  for (int i = 0; i < 3; ++i) data.imageNames[i] = item->imageNames[i];
  // The panel origin is scaled here because Initialise adds it as is, while x and y go over raw
  // because Initialise scales them. At scale 2, origin 50 and x 10 give 100 + 20 = 120.
  data.originX = ScaleValue(item->originX);
  data.originY = ScaleValue(item->originY);
  data.x = item->x;
  data.y = item->y;
  data.scale = item->scale;
  return Initialise(&data);
}

// Thirds [0, t], [t, 2t], [2t, size]; halves [0, h], [h, size]; each area
// spans the whole other dimension of the image.
void SwitchClass::ComputeClickAreas() {
  const int width = GetImageWidth();
  const int height = GetImageHeight();
  // Clearing all five first leaves the areas that the type does not use empty.
  upper_ = lower_ = middle_ = left_ = right_ = {};
  switch (type_) {
    case SWITCH_VERTICAL_THREE:
    case SWITCH_VERTICAL_SPRING: {
      // The last area takes the remainder: height 100 gives 0 to 33, 33 to 66 and 66 to 100.
      const int third = height / 3;
      upper_ = {0, 0, width, third};
      middle_ = {0, third, width, 2 * third};
      lower_ = {0, 2 * third, width, height};
      break;
    }
    case SWITCH_VERTICAL_TWO: {
      const int half = height / 2;
      upper_ = {0, 0, width, half};
      lower_ = {0, half, width, height};
      break;
    }
    case SWITCH_HORIZONTAL_THREE:
    case SWITCH_HORIZONTAL_SPRING: {
      const int third = width / 3;
      left_ = {0, 0, third, height};
      middle_ = {third, 0, 2 * third, height};
      right_ = {2 * third, 0, width, height};
      break;
    }
    case SWITCH_HORIZONTAL_TWO: {
      const int half = width / 2;
      left_ = {0, 0, half, height};
      right_ = {half, 0, width, height};
      break;
    }
    default: break;
  }
}

void SwitchClass::HandleMouse(const MouseRecord* mouse) {
  if (!mouse || mouse->state != MOUSE_LEFT) return;
  platform::Point p;
  GetMouseRelative(&p);
  int position = -1;
  switch (type_) {
    case SWITCH_VERTICAL_THREE:
    case SWITCH_VERTICAL_SPRING:
      if (StrictlyInside(upper_, p)) position = 0;
      else if (StrictlyInside(middle_, p)) position = 1;
      else if (StrictlyInside(lower_, p)) position = 2;
      break;
    case SWITCH_VERTICAL_TWO:
      // Two-position types use 0 and 2, skipping 1, so GetOutputs needs no case for them.
      if (StrictlyInside(upper_, p)) position = 0;
      else if (StrictlyInside(lower_, p)) position = 2;
      break;
    case SWITCH_HORIZONTAL_THREE:
    case SWITCH_HORIZONTAL_SPRING:
      if (StrictlyInside(left_, p)) position = 0;
      else if (StrictlyInside(middle_, p)) position = 1;
      else if (StrictlyInside(right_, p)) position = 2;
      break;
    case SWITCH_HORIZONTAL_TWO:
      if (StrictlyInside(left_, p)) position = 0;
      else if (StrictlyInside(right_, p)) position = 2;
      break;
    default: break;
  }
  if (position >= 0) SetControlState(position);
}

void SwitchClass::SetPosition(int position) {
  if (!valid_ || type_ < SWITCH_VERTICAL_THREE || type_ > SWITCH_HORIZONTAL_SPRING) return;
  if (position < 0 || position > 2) return;
  SetControlState(position);
}

void SwitchClass::SetPositionFromInputs(const bool in[2]) {
  if (!in) return;
  // The first input wins if both are set; neither set means the middle.
  SetPosition(in[0] ? 0 : (in[1] ? 2 : 1));
}

int SwitchClass::GetPosition() {
  // Reading can start the hold: a spring switch off the middle whose count has run below -1 gets a
  // fresh 10.
  if (GetState() != 1 && IsSpring() && holdCount_ < -1) holdCount_ = kSpringHold;
  return GetState();
}

void SwitchClass::GetOutputs(bool out[2]) {
  if (!valid_ || !out) return;
  const int position = GetPosition();
  out[0] = position == 0;
  out[1] = position == 2;
  // The flags are taken before the count drops, so a hold loaded with 10 in this call reports the
  // position eleven times: the count goes 9, 8, down to 0, and at -1 the switch springs back.
  --holdCount_;
  if (holdCount_ < 0 && IsSpring()) SetControlState(1);
}
