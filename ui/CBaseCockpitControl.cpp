/*
 * Loads up to eight bitmaps for one panel control, checks that the images its kind needs are
 * there, and draws the one its state selects. Initialise has to run first: it stores the position,
 * fills the slots through LoadImageSlot and hands over to the validity check of the kind. Draw
 * then switches on the same kind and turns state_ into a slot number, and the drawing ends in
 * DrawImageAt. Hit tests and size queries work on controlRect_, which each successful image load
 * sets anew. Load and validity failures go to the inherited error report.
 */
#include "ui/CBaseCockpitControl.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "ui/DisplayMath.h"
#include "lib/TextFunctions.h"
#include "platform/Paths.h"

#include <algorithm>

namespace {
constexpr const char* kBaseCppIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2100 BaseCockpitControl $Revision: 1.4 $";
constexpr const char* kBaseHIdent = "%Z% OV-P-0001-02 OV-P-0001-03-2100 BaseCockpitControl $Revision: 1.2 $";
constexpr size_t kMaxPathLength = 1023;  // path fields of 1024 characters
constexpr platform::ColourRef kDebugRed = 0x0000FF;
// GetImage returns a reference to this empty image for a slot out of range, so it has to outlive
// the call.
const ControlImage kNoImage{};
}  // namespace

CBaseCockpitControl::CBaseCockpitControl(const char* cppIdent, const char* hIdent) {
  // A null ident is replaced by an empty string, and the array size is passed along as the limit
  // of the copy.
  SafeStrCopy(cppIdent_.data(), cppIdent ? cppIdent : "", static_cast<int>(cppIdent_.size()));
  SafeStrCopy(hIdent_.data(), hIdent ? hIdent : "", static_cast<int>(hIdent_.size()));
}

CBaseCockpitControl::CBaseCockpitControl() = default;
CBaseCockpitControl::~CBaseCockpitControl() = default;  // the slots release their bitmaps

bool CBaseCockpitControl::Initialise(const CockpitControlData* data) {
  if (!data) return false;
  // The position has to be stored before the loop, because LoadImageSlot builds controlRect_ from
  // it.
  positionX_ = data->x;
  positionY_ = data->y;
  screenPosition_.SetPosition(data->x, data->y);
  anyImageLoaded_ = false;
  for (int i = 0; i < kCockpitControlImages; ++i) {
    const std::string& path = data->imagePaths[static_cast<size_t>(i)];
    images_[static_cast<size_t>(i)] = ControlImage{};  // nothing stays from an earlier initialisation
    if (path.empty()) {
      loaded_[static_cast<size_t>(i)] = false;
      continue;
    }
    if (LoadImageSlot(i, path.c_str())) {
      loaded_[static_cast<size_t>(i)] = true;
      anyImageLoaded_ = true;
    } else {
      loaded_[static_cast<size_t>(i)] = false;
      // Only the first path that fails is kept, so the validity checks name that file even when
      // later ones fail too.
      if (!imageFailed_) {
        failedImagePath_ = path.substr(0, kMaxPathLength);
        imageFailed_ = true;
      }
    }
  }
  // With no image at all the function stops before kind_ and singleSet_ are taken over, so both
  // keep their earlier values.
  if (!anyImageLoaded_) return false;
  kind_ = data->kind;
  singleSet_ = data->singleSet;
  // A partial set of images reaches this point; the kind decides whether it is enough. The subtype
  // matters only for switches, and kinds without a case, such as CONTROL_UNSET, fail.
  switch (kind_) {
    case CONTROL_SWITCH: return IsSwitchValid(data->subtype);
    case CONTROL_BUTTON: return IsButtonValid();
    case CONTROL_KNOB: return IsKnobValid();
    case CONTROL_ROTARY_KNOB: return IsRotaryKnobValid();
    case CONTROL_LIGHT: return IsLightValid();
    case CONTROL_COVER: return IsCoverValid();
    default: return false;
  }
}

// Fills the slot and the rectangle but leaves loaded_ to Initialise. A file that cannot be read is
// reported and the slot keeps what it held.
bool CBaseCockpitControl::LoadImageSlot(int slot, const char* path) {
  if (slot < 0 || slot >= kCockpitControlImages || !path) return false;
  std::string reason;
  platform::Bitmap bitmap = platform::Bitmap::LoadBmp(platform::ResolveConfiguredPath(path), &reason);
  if (bitmap.IsNull()) {
    SetError("CBaseCockpitControl::Initialise\n This image was not loaded\n", path);
    return false;
  }
  ControlImage& image = images_[static_cast<size_t>(slot)];
  // The size is read before the bitmap is moved into the slot, since a moved-from bitmap can no
  // longer be relied on for it.
  image.width = bitmap.Width();
  image.height = bitmap.Height();
  image.bitmap = std::move(bitmap);
  lastImageWidth_ = image.width;
  lastImageHeight_ = image.height;
  // The rectangle follows the image loaded last. At position (10,20), a 40 by 40 image followed by
  // a 60 by 50 one leaves 10, 20, 70, 70.
  controlRect_ = {positionX_, positionY_, positionX_ + image.width, positionY_ + image.height};
  return true;
}

bool CBaseCockpitControl::IsSwitchValid(int switchType) {
  bool valid = false;
  switch (switchType) {
    // These types have three positions with an image each; types 2 and 4 have two. Other types are
    // invalid whatever was loaded.
    case 1: case 3: case 5: case 6: valid = loaded_[0] && loaded_[1] && loaded_[2]; break;
    case 2: case 4: valid = loaded_[0] && loaded_[1]; break;
    default: valid = false; break;
  }
  if (valid) return true;
  // Without a failed file the cause is an unknown type or an empty path, so there is no file name
  // to report.
  if (!imageFailed_) {
    SetErrorText("CBaseCockpitControl::IsSwitchValid ... Invalid switch");
  } else {
    SetError("CBaseCockpitControl::IsSwitchValid \n", failedImagePath_.c_str());
  }
  return false;
}

bool CBaseCockpitControl::IsButtonValid() {
  // Slots 0 to 3 are enough for a single set, otherwise all eight must be loaded. An empty path
  // counts as missing, because Initialise leaves its flag false.
  const int needed = singleSet_ ? 4 : kCockpitControlImages;
  const bool valid = std::all_of(loaded_.begin(), loaded_.begin() + needed, [](bool b) { return b; });
  if (!valid) {
    SetError("CBaseCockpitControl::Initialise ... No image was loaded from file :", failedImagePath_.c_str());
  }
  return valid;
}

bool CBaseCockpitControl::IsKnobValid() {
  // Tests for a failed file instead of the loaded flags, so a knob may leave slots empty and have
  // fewer than eight images.
  if (!imageFailed_) return true;
  SetErrorText("CBaseCockpitControl::Initialise ... No image was loaded ");
  return false;
}

// Rotary knobs and lights need no more than the one loaded image that Initialise has already
// required.
bool CBaseCockpitControl::IsRotaryKnobValid() { return true; }
bool CBaseCockpitControl::IsLightValid() { return true; }

bool CBaseCockpitControl::IsCoverValid() {
  if (loaded_[0] && loaded_[1]) return true;
  SetErrorText("CBaseCockpitControl::IsCoverValid ... No image was loaded ");
  return false;
}

// The kind drawings are called by their qualified names: a control class that
// overrides DrawButton to call Draw must not come back into its own override.
void CBaseCockpitControl::Draw(platform::DeviceContext* dc) {
  if (!dc) return;
  switch (kind_) {
    case CONTROL_SWITCH: CBaseCockpitControl::DrawSwitch(dc); break;
    case CONTROL_BUTTON: CBaseCockpitControl::DrawButton(dc); break;
    case CONTROL_KNOB: CBaseCockpitControl::DrawKnob(dc); break;
    // Lights and covers are drawn by non-virtual functions, so they need no qualified name.
    case CONTROL_LIGHT: DrawLight(dc); break;
    case CONTROL_COVER: DrawCover(dc); break;
    default: break;  // rotary knobs draw themselves; unset controls draw nothing
  }
}

void CBaseCockpitControl::DrawSwitch(platform::DeviceContext* dc) {
  if (!dc) return;
  // States 0 to 2 are the slot numbers. For another state, or an empty slot, no image is drawn and
  // what is on the screen stays.
  if (state_ >= 0 && state_ <= 2 && loaded_[static_cast<size_t>(state_)]) DrawImage(dc, state_);
  if (debugOn_) {
    DrawOutline(dc, {lastMousePoint_.x - 4, lastMousePoint_.y - 4, lastMousePoint_.x + 4, lastMousePoint_.y + 4});
  }
}

void CBaseCockpitControl::DrawButton(platform::DeviceContext* dc) {
  if (!dc) return;
  const int last = singleSet_ ? 3 : 7;
  // A state outside the set returns early, so lastDrawnButtonImage_ keeps its value and no debug
  // outline appears. For a single set this applies to states 4 to 7.
  if (state_ < 0 || state_ > last) return;
  if (loaded_[static_cast<size_t>(state_)]) DrawImage(dc, state_);
  lastDrawnButtonImage_ = state_;
  if (debugOn_) {
    DrawOutline(dc, {controlRect_.left - 4, controlRect_.top - 4, controlRect_.right + 4, controlRect_.bottom + 4});
  }
}

void CBaseCockpitControl::DrawKnob(platform::DeviceContext* dc) {
  if (!dc) return;
  if (state_ >= 0 && state_ <= 7 && loaded_[static_cast<size_t>(state_)]) DrawImage(dc, state_);
  if (debugOn_) DrawOutline(dc, debugRect_);
}

void CBaseCockpitControl::DrawLight(platform::DeviceContext* dc) {
  // Every state but 0 shows image 1, whereas a cover shows image 1 for state 1 alone: state 2
  // gives a lit lamp but cover image 0. Neither looks at loaded_, as DrawImageAt skips an empty
  // bitmap.
  if (dc) DrawImage(dc, state_ == 0 ? 0 : 1);
}

void CBaseCockpitControl::DrawCover(platform::DeviceContext* dc) {
  if (dc) DrawImage(dc, state_ == 1 ? 1 : 0);
}

void CBaseCockpitControl::DrawImage(platform::DeviceContext* dc, int slot) {
  DrawImageAt(dc, slot, positionX_, positionY_);
}

void CBaseCockpitControl::DrawImageAt(platform::DeviceContext* dc, int slot, int x, int y) {
  if (!dc || slot < 0 || slot >= kCockpitControlImages) return;
  const ControlImage& image = images_[static_cast<size_t>(slot)];
  if (image.bitmap.IsNull()) return;
  // The image keeps its own pixel size; scale_ plays no part here.
  dc->DrawBitmap(image.bitmap, {x, y, x + image.width, y + image.height}, 0, 0);
}

void CBaseCockpitControl::DrawOutline(platform::DeviceContext* dc, const platform::Rect& box) {
  // The old pen and brush are held and selected again afterwards, so later drawing is not
  // affected. The dc is used without a null test, which the drawing functions above make first.
  const platform::Pen oldPen = dc->SelectPen({platform::PenStyle::Solid, 1, kDebugRed, false});
  const platform::Brush oldBrush = dc->SelectBrush({0, true});
  dc->Rectangle(box);
  dc->SelectPen(oldPen);
  dc->SelectBrush(oldBrush);
}

void CBaseCockpitControl::ReportRevision() {
  ConfigControlRevisionString(cppIdent_.data());
  ConfigControlRevisionString(hIdent_.data());
  // The two idents before this are those of the single control; this pair belongs to the base and
  // is guarded by a flag that all controls share.
  ConfigControlRegisterModule(baseRevisionReported_, nullptr, {kBaseCppIdent, kBaseHIdent});
}

void CBaseCockpitControl::ResetRevisionReported() { baseRevisionReported_ = false; }

void CBaseCockpitControl::SetScale(double scale) { scale_ = Limit(0.1, scale, 5.0); }

// The fraction is cut, not rounded: 15 at scale 0.5 gives 7.
int CBaseCockpitControl::ScaleValue(int value) const { return display_math::TruncToInt(value * scale_); }

void CBaseCockpitControl::GetMouseRelative(platform::Point* out) {
  screenPosition_.GetMouseRelative(out);
  // Keeps the absolute point, around which DrawSwitch places its debug square.
  screenPosition_.GetMousePoint(&lastMousePoint_);
}

void CBaseCockpitControl::GetSize(platform::Rect* out) const {
  if (out) *out = {0, 0, controlRect_.right - controlRect_.left, controlRect_.bottom - controlRect_.top};
}

void CBaseCockpitControl::GetRect(platform::Rect* out) const {
  if (out) *out = controlRect_;
}

bool CBaseCockpitControl::IsInside(int x, int y) const {
  // With left 10 and right 50, x hits from 11 to 49. Before an image has loaded the rectangle is
  // empty and no point is inside.
  return controlRect_.left < x && x < controlRect_.right && controlRect_.top < y && y < controlRect_.bottom;
}

bool CBaseCockpitControl::IsInsideRelative(int x, int y) const {
  return 0 < x && x < controlRect_.Width() && 0 < y && y < controlRect_.Height();
}

void CBaseCockpitControl::CountHold() {
  ++callCounter_;
  // Overwrites the state on each call: the first 500 calls give 0 and the 501st gives 1.
  state_ = callCounter_ > 500 ? 1 : 0;
}

void CBaseCockpitControl::SetDebugRect(int left, int top, int right, int bottom) {
  debugRect_ = {left, top, right, bottom};
  // Setting the rectangle also switches on the debug outlines of switches and buttons, though only
  // DrawKnob draws this rectangle.
  debugOn_ = true;
}

bool CBaseCockpitControl::IsImageLoaded(int slot) const {
  return slot >= 0 && slot < kCockpitControlImages && loaded_[static_cast<size_t>(slot)];
}

const ControlImage& CBaseCockpitControl::GetImage(int slot) const {
  if (slot < 0 || slot >= kCockpitControlImages) return kNoImage;
  return images_[static_cast<size_t>(slot)];
}
