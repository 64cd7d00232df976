/*
 * Runs a selector knob whose control state is its position number, 0 to 7. Initialise collects the
 * images of the enabled positions, places the control and, once the images are loaded, cuts their
 * size into click areas. Mouse presses, wheel notches and SetPosition all end in SetControlState,
 * and each checks first that the target position is enabled. Click areas are kept relative to the
 * knob and are shifted to its place only for drawing.
 */
#include "ui/KnobClass.h"

#include "ui/CButtonClass.h"

namespace {
constexpr const char* kCppIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2104 KnobClass $Revision: 1.3 $";
constexpr const char* kHIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2104 BaseDisplay $Revision: 1.3 $";

struct Cell {
  int row;
  int column;
};
// Position i's cell, clockwise from the top centre.
constexpr std::array<Cell, kKnobPositions> kCells = {
    {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}};

// Points on an edge are outside, so a press exactly on the line between two cells selects neither.
bool StrictlyInside(const platform::Rect& r, platform::Point p) {
  return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
}  // namespace

const char* const KnobClass::kImageFiles[kKnobPositions] = {
    "\\Knob000.bmp", "\\Knob045.bmp", "\\Knob090.bmp", "\\Knob135.bmp",
    "\\Knob180.bmp", "\\Knob225.bmp", "\\Knob270.bmp", "\\Knob315.bmp"};

KnobClass::KnobClass() : CBaseCockpitControl(kCppIdent, kHIdent) {}
KnobClass::~KnobClass() = default;

// The margins must be stored before Initialise, which uses them when it computes the click areas.
bool KnobClass::InitialiseWithMargins(const KnobData* k) {
  if (!k) return false;
  verticalMargin_ = k->verticalMargin;
  horizontalMargin_ = k->horizontalMargin;
  return Initialise(k);
}

// Leaves the margins as they are: 0 on a new knob, or the values of an earlier
// InitialiseWithMargins.
bool KnobClass::Initialise(const KnobData* k) {
  if (!k) return false;
  positionEnabled_ = k->positionEnabled;
  CockpitControlData record;
  for (int i = 0; i < kKnobPositions; ++i) {
    if (positionEnabled_[static_cast<size_t>(i)]) {
      record.imagePaths[static_cast<size_t>(i)] = ComposeImagePath(k->imageFolder, k->knobName, kImageFiles[i]);
    }
  }
  record.kind = CONTROL_KNOB;
  SetScale(k->scale);
  // The scale must be set before this. Only the design position is scaled and the origin is added
  // as it is: x 100, scale 0.5 and origin 30 give 80.
  record.x = ScaleValue(k->x) + k->originX;
  record.y = ScaleValue(k->y) + k->originY;
  valid_ = CBaseCockpitControl::Initialise(&record);
  // The click areas depend on the image size, so they are computed only after a successful load.
  if (valid_) {
    GetSize(&size_);
    ComputeClickAreas();
  }
  return valid_;
}

void KnobClass::ComputeClickAreas() {
  // Integer division drops the remainder: an image 100 pixels wide has cells of 33, and its last
  // column lies outside the grid.
  const int cellWidth = GetImageWidth() / 3;
  const int cellHeight = GetImageHeight() / 3;
  for (int i = 0; i < kKnobPositions; ++i) {
    const Cell cell = kCells[static_cast<size_t>(i)];
    platform::Rect& r = clickAreas_[static_cast<size_t>(i)];
    r.left = cell.column * cellWidth;
    r.right = r.left + cellWidth;
    r.top = cell.row * cellHeight;
    r.bottom = r.top + cellHeight;
    // The margins push only the outer edges outwards, so cells do not grow into each other. For a
    // 90 x 90 image with margins 10 vertical and 5 horizontal, position 1 gets left 60, right 95,
    // top -10 and bottom 30.
    if (cell.row == 0) r.top -= verticalMargin_;
    if (cell.row == 2) r.bottom += verticalMargin_;
    if (cell.column == 2) r.right += horizontalMargin_;
    if (cell.column == 0) r.left -= horizontalMargin_;
  }
}

// Only the state is read from the record; the point comes from GetMouseRelative. A press on a
// disabled position or in the centre changes nothing.
void KnobClass::SelectPositionAt(const MouseRecord* mouse) {
  if (!mouse || mouse->state == MOUSE_NONE) return;
  platform::Point p;
  GetMouseRelative(&p);
  for (int i = 0; i < kKnobPositions; ++i) {
    if (StrictlyInside(clickAreas_[static_cast<size_t>(i)], p) && positionEnabled_[static_cast<size_t>(i)]) {
      SetControlState(i);
      return;
    }
  }
}

void KnobClass::StepWithWheel(int wheel, platform::Point at) {
  if (wheel != MOUSE_WHEEL_AWAY && wheel != MOUSE_WHEEL_TOWARDS) return;
  const platform::Point origin = GetControlPosition();
  if (!IsInsideRelative(at.x - origin.x, at.y - origin.y)) return;
  // Seven steps forward modulo 8 are one step back without a negative operand: from 0 it goes to
  // 7, and from 7 one step forward wraps to 0.
  const int step = wheel == MOUSE_WHEEL_AWAY ? 1 : kKnobPositions - 1;
  const int next = (GetPosition() + step) % kKnobPositions;
  // Only the direct neighbour is tried, so a disabled position is not skipped.
  if (positionEnabled_[static_cast<size_t>(next)]) SetControlState(next);
}

// A position out of range or not enabled is ignored, and the knob stays where it is.
void KnobClass::SetPosition(int position) {
  if (position < 0 || position >= kKnobPositions) return;
  if (!positionEnabled_[static_cast<size_t>(position)]) return;
  SetControlState(position);
}

void KnobClass::GetClickArea(platform::Rect* out, int i) const {
  if (!out || i < 0 || i >= kKnobPositions) return;
  *out = clickAreas_[static_cast<size_t>(i)];
}

void KnobClass::DrawClickArea(int i, platform::DeviceContext* dc) {
  if (!dc || i < 0 || i >= kKnobPositions) return;
  const platform::Point at = GetControlPosition();
  platform::Rect r = clickAreas_[static_cast<size_t>(i)];
  r = {r.left + at.x, r.top + at.y, r.right + at.x, r.bottom + at.y};
  DrawOutline(dc, r);
}

void KnobClass::DrawEnabledClickAreas(platform::DeviceContext* dc) {
  for (int i = 0; i < kKnobPositions; ++i) {
    if (positionEnabled_[static_cast<size_t>(i)]) DrawClickArea(i, dc);
  }
}

void KnobClass::DrawAllClickAreas(platform::DeviceContext* dc) {
  for (int i = 0; i < kKnobPositions; ++i) DrawClickArea(i, dc);
}
