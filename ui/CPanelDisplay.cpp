/*
 * Shows a text in a row of character cells, each a CDisplaySegment that the panel owns. Initialise
 * scales the position, creates the cells and must succeed before either display method works. Both
 * of these go through Show, which hands one character to each cell and collects errors.
 */
#include "ui/CPanelDisplay.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "ui/DisplayMath.h"
#include "ui/DisplayMath.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kCppIdent = "%Z% PanelDisplay OV-P-0001-03-2102 PanelDisplay $Revision: 1.3 $ ";
constexpr const char* kHIdent = "%Z% OV-P-0005-01 OV-P-0005-01-2007 PanelDisplay $Revision: 1.3 $";
}  // namespace

CPanelDisplay::CPanelDisplay() {
  if (!revisionReported_) {
    ReportRevision();
    revisionReported_ = true;
  }
}

CPanelDisplay::~CPanelDisplay() = default;

void CPanelDisplay::ReportRevision() {
  ConfigControlRevisionString(kCppIdent);
  ConfigControlRevisionString(kHIdent);
}

void CPanelDisplay::ResetRevisionReported() { revisionReported_ = false; }

void CPanelDisplay::SetScale(double scale) { scale_ = Limit(0.1, scale, 5.0); }

// The fraction is cut off towards zero: 15 at scale 0.5 gives 7.
int CPanelDisplay::ScaleValue(int value) const { return display_math::TruncToInt(value * scale_); }

// The flag is cleared first and set last, so a failure part way leaves a panel that refuses to
// display. Counts below 1 are rejected and counts above 49 are cut to 49.
bool CPanelDisplay::Initialise(const PanelDisplayData* d) {
  initialised_ = false;
  if (!d) return false;
  numberOfChars_ = d->numberOfChars;
  if (numberOfChars_ < 1) return false;
  numberOfChars_ = std::min(numberOfChars_, kMaxPanelDisplayChars);
  SetScale(d->scale);
  for (int i = 0; i < numberOfChars_; ++i) {
    SegmentData segment;
    segment.index = i;
    segment.imageFolder = d->imageFolder;
    // The origin is scaled along with the offset: origin 100, offset 20 and scale 0.5 give 60.
    // Every cell gets this same corner and adds its own index times the cell width.
    segment.x = ScaleValue(d->originX + d->x);
    segment.y = ScaleValue(d->originY + d->y);
    auto& slot = segments_[static_cast<size_t>(i)];
    // A new segment has no memory of drawn characters, so initialising again makes every cell
    // redraw.
    slot = std::make_unique<CDisplaySegment>();
    if (!slot->Initialise(&segment)) {
      SetErrorString(slot->GetMessage());
      return false;
    }
  }
  initialised_ = true;
  return true;
}

bool CPanelDisplay::SetDisplay(const char* text, platform::DeviceContext* dc) { return Show(text, dc, false); }

bool CPanelDisplay::SetDisplayPadded(const char* text, platform::DeviceContext* dc) { return Show(text, dc, true); }

bool CPanelDisplay::Show(const char* text, platform::DeviceContext* dc, bool pad) {
  if (!initialised_) {
    SetError("CPanelDisplay::SetDisplay", "Object Not Initialise");
    return false;
  }
  // Null text counts as empty, and strnlen reads no further than the number of cells, so longer
  // text is cut.
  const int length = text ? static_cast<int>(strnlen(text, static_cast<size_t>(numberOfChars_))) : 0;
  const int n = std::min(length, numberOfChars_);
  bool result = true;
  for (int i = 0; i < numberOfChars_; ++i) {
    // With four cells showing "1013", the text "29" gives "2913" without padding and "29" followed
    // by two blanks with it.
    if (i >= n && !pad) break;
    CDisplaySegment& segment = *segments_[static_cast<size_t>(i)];
    if (!segment.SetChar(i < n ? text[i] : ' ', dc)) {
      result = false;
      SetErrorString(segment.GetMessage());
    }
  }
  return result;
}

// Index 49 is inside the array, which has 50 entries, but no cell is ever created there, so it
// gives null.
const CDisplaySegment* CPanelDisplay::GetSegment(int i) const {
  if (i < 0 || i > kMaxPanelDisplayChars) return nullptr;
  return segments_[static_cast<size_t>(i)].get();
}
