/*
 * Holds the state common to the panels: position, scale, fit, hit rectangle and identification
 * texts, with empty hooks that a derived panel overrides as it needs. One shared-record pointer
 * serves the whole class, so setting or clearing it through one panel changes it for all of them.
 */
#include "ui/CBasePanel.h"

#include "lib/ConfigControl.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"

#include <algorithm>

namespace {
constexpr const char* kBaseCppIdent = "%Z% BasePanel OV-P-0001-03-2009 BasePanel $Revision: 1.3 $ ";
constexpr const char* kBaseHIdent = "%Z% BasePanel OV-P-0001-03-2009 BasePanel $Revision: 1.1 $ ";
}  // namespace

CBasePanel::CBasePanel() {
  // Static, so each default construction drops the record for every panel; SetSharedRecord has to
  // come after it.
  sharedRecord_ = nullptr;
  SafeStrCopy(cppIdent_.data(), "Not Set Up", static_cast<int>(cppIdent_.size()));
  SafeStrCopy(hIdent_.data(), "Not Set Up", static_cast<int>(hIdent_.size()));
}

CBasePanel::CBasePanel(const char* cppIdent, const char* hIdent) {
  SafeStrCopy(cppIdent_.data(), cppIdent ? cppIdent : "", static_cast<int>(cppIdent_.size()));
  SafeStrCopy(hIdent_.data(), hIdent ? hIdent : "", static_cast<int>(hIdent_.size()));
}

CBasePanel::~CBasePanel() = default;

void CBasePanel::ReportRevision() {
  ConfigControlRevisionString(cppIdent_.data());
  ConfigControlRevisionString(hIdent_.data());
  ConfigControlRegisterModule(baseRevisionReported_, nullptr, {kBaseCppIdent, kBaseHIdent});
}

void CBasePanel::Notify(int, int, int) {}
void CBasePanel::UpdateFromInputs() {}
void CBasePanel::Reset() {}
void CBasePanel::SetAircraftFit(int fit) { aircraftFit_ = fit; }
bool CBasePanel::BindRecordBlocks() { return false; }

void CBasePanel::SetSharedRecord(OV_P_0001_02_genericSim* record) { sharedRecord_ = record; }
void CBasePanel::ResetRevisionReported() { baseRevisionReported_ = false; }

void CBasePanel::GetOrigin(platform::Point* out) const {
  if (out) *out = {originX_, originY_};
}

// The lower limit keeps a panel from shrinking to nothing: a scale of 0 is stored as 0.1.
void CBasePanel::SetScale(double scale) { scale_ = Limit(0.1, scale, 5.0); }

void CBasePanel::SetRect(const platform::Rect* rect) {
  if (rect) rect_ = *rect;
}

// Tests only the rectangle from SetRect, which SetOrigin doesn't move. Until SetRect is called,
// only the point 0, 0 is inside.
bool CBasePanel::IsInside(int x, int y) const {
  return rect_.left <= x && x <= rect_.right && rect_.top <= y && y <= rect_.bottom;
}

void CBasePanel::SetOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
}
