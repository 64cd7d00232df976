/*
 * Keeps the geometry and frame timing of one display head and draws debug shapes through the
 * drawing base it is given. SetHeadRect supplies the rectangle on which the percent functions, the
 * layout point and the debug drawings depend, so it comes first. Frame time is the difference of
 * two counter stamps times the period set by InitFrameTimer. The shared record is one static
 * pointer for all heads and reads as 0 while it is null.
 */
#include "ui/CBaseDisplayHead.h"

#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Clock.h"
#include "ui/DisplayMath.h"

namespace {
constexpr const char* kCppIdent = "%Z% OV-P-0001-02 OV-P-0001-03-1002 DisplayHydraulics $Revision: 1.2 $ ";
constexpr const char* kHIdent = "%Z% OV-P-0001-02 OV-P-0001-02-1002 BaseDisplayHead $Revision: 1.1 $";
}  // namespace

CBaseDisplayHead::CBaseDisplayHead() {
  InitFrameTimer();
  a320Family_ = false;
}

CBaseDisplayHead::~CBaseDisplayHead() = default;

const char* CBaseDisplayHead::GetSourceIdent() { return kCppIdent; }
const char* CBaseDisplayHead::GetHeaderIdent() { return kHIdent; }

void CBaseDisplayHead::InitFrameTimer() {
  const std::int64_t frequency = platform::CurrentClock().CounterFrequency();
  // A frequency of 0 or less gives a period of 0, which avoids the division and makes each frame
  // time 0.
  counterPeriod_ = frequency > 0 ? 1.0 / static_cast<double>(frequency) : 0.0;
  referenceStamp_ = 0;
}

void CBaseDisplayHead::StampFrameStart() { frameStartStamp_ = platform::CurrentClock().Counter(); }
void CBaseDisplayHead::StampFrameEnd() { frameEndStamp_ = platform::CurrentClock().Counter(); }

double CBaseDisplayHead::GetFrameSeconds() const {
  return static_cast<double>(frameEndStamp_ - frameStartStamp_) * counterPeriod_;
}

int CBaseDisplayHead::PercentX(double percent) const {
  // The share is truncated before the left edge is added: 85 percent of a head 400 wide with left
  // edge 100 gives 440.
  return display_math::TruncToInt(headWidth_ * percent / 100.0) + rect_.left;
}

int CBaseDisplayHead::PercentY(double percent) const {
  return display_math::TruncToInt(headHeight_ * percent / 100.0) + rect_.top;
}

// Stores a fixed point, so it has to be called again after the rectangle changes.
void CBaseDisplayHead::SetLayoutPoint() { layoutPoint_ = {PercentX(85.0), PercentY(95.0)}; }

bool CBaseDisplayHead::IsUnitSelected(int mask) const {
  // The range test also protects the shift, which is undefined for a negative count.
  if (displayUnit_ < 0 || displayUnit_ > 5) return false;
  return (mask & (1 << displayUnit_)) != 0;
}

void CBaseDisplayHead::SetAircraftFit(int fit) {
  aircraftFit_ = fit;
  a320Family_ = fit >= 10 && fit <= 13;
}

void CBaseDisplayHead::SetHeadRect(const platform::Rect& rect) {
  rect_ = rect;
  // Width and height are stored copies and must change together with rect_.
  headWidth_ = rect.right - rect.left;
  headHeight_ = rect.bottom - rect.top;
}

int CBaseDisplayHead::GetSharedCounter() { return sharedRecord_ ? sharedRecord_->DisplayCounter : 0; }
std::uint8_t CBaseDisplayHead::GetSharedFlag() { return sharedRecord_ ? sharedRecord_->FlashFlag : 0; }
std::uint8_t CBaseDisplayHead::GetSharedFlag2() { return sharedRecord_ ? sharedRecord_->AdvisoryFlag : 0; }

void CBaseDisplayHead::DrawDebugGrid(int step) {
  // A step below 1 would divide by zero in the loop limits or run them backwards.
  if (!display_ || step < 1) return;
  // The limit is inclusive, so a width of 100 with step 30 gives lines at 0, 30, 60 and 90.
  for (int i = 0; i <= headWidth_ / step; ++i) {
    const int x = rect_.left + i * step;
    LineCoords line{x, rect_.top, x, rect_.bottom};
    display_->DrawLine(&line, 1, kColourRed);
  }
  for (int i = 0; i <= headHeight_ / step; ++i) {
    const int y = rect_.top + i * step;
    LineCoords line{rect_.left, y, rect_.right, y};
    display_->DrawLine(&line, 1, kColourRed);
  }
}

void CBaseDisplayHead::FillRectRed() {
  if (display_) display_->FillRect(&rect_, kColourRed);
}

void CBaseDisplayHead::DrawRedFrame() {
  if (display_) display_->DrawRectangle(&rect_, 1, kColourRed);
}

void CBaseDisplayHead::DrawGreenDiagonal() {
  if (!display_) return;
  LineCoords line{rect_.left + 10, rect_.bottom - 10, rect_.right - 10, rect_.top + 10};
  display_->DrawLine(&line, 1, kColourGreen);
}
