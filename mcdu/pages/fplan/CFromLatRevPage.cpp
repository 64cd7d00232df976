#include "mcdu/pages/fplan/CFromLatRevPage.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "mcdu/McduLineBuilder.h"
#include "mcdu/pages/fplan/LatRevScreen.h"

namespace {

const char kSourceIdent[] = "%Z% FromLatRevPage OV2807:04 FromLatRevPage $Revision: 1.7 $ ";
const char kHeaderIdent[] = "%Z% FromLatRevPage OV2807:04 FromLatRevPage.h $Revision: 1.2 $ ";

}  // namespace

CFromLatRevPage::CFromLatRevPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {
  entryTypes_ = {};
  entryTypes_[2][0] = 7;  // 3L HOLD
  entryTypes_[5][0] = 8;  // 6L RETURN
}

int32_t CFromLatRevPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr || routeManager_ == nullptr) return currentPage;
  if (!tablesSetUp_) {
    EnableAllKeys();
    tablesSetUp_ = true;
  }
  Draw();
  SetScratchpad(scratchpad);
  const int32_t acted = lat_rev::LatchedKey(key, keyReleased_);
  keyReleased_ = key == 0;
  return ActOnKey(acted, currentPage);
}

void CFromLatRevPage::Draw() {
  if (!routeManager_->GetWayPointData(data_->LatRevSlot, &record_)) record_ = waypoint{};
  if (data_->Input.FmgsPhase == FMS_POF_PREFLIGHT) {
    lat_rev::ShowTitle(*this, record_.Name, MCDU_WHITE);
  } else {
    lat_rev::ShowTitle(*this, "PPOS", MCDU_GREEN);
  }
  SendPageText(McduPageTextLines({"", "               FIX INFO>", "OFFSET   LL XING/INCR/NO",
                                  " [  ]    [     ] /[]/[] ", "", "<HOLD", "", "", "", "", "", ""}),
               MCDU_WHITE);
  if (record_.UniqueId != 0) lat_rev::ShowPosition(*this, record_.Latitude, record_.Longitude, 4);
  const bool pending = data_->OffsetPending;
  if (pending || data_->OffsetActive) {
    char text[16] = {};
    char offset[4] = {};
    McduCopyName(offset, data_->OffsetText);
    std::snprintf(text, sizeof(text), " %s  ", offset);
    SendText(McduDataAt(1, 1, text, pending ? MCDU_YELLOW : MCDU_GREEN));
  }
  if (pending && !secondary_) {
    ShowEraseInsertPrompt();
  } else {
    ShowReturnPrompt();
  }
  if (secondary_) {
    // No offset on the secondary plan.
    SendText(McduLabelAt(1, 0, "       ", MCDU_WHITE));
    SendText(McduDataAt(1, 0, "       ", MCDU_WHITE));
  }
}

int32_t CFromLatRevPage::ActOnKey(int32_t key, int32_t currentPage) {
  const int32_t result = DoLineSelectKey(key, nullptr);
  const bool pending = data_->OffsetPending && !secondary_;
  switch (key) {
    case LSK_R01:
      // FIX INFO as on the other revision pages; the secondary plan has none.
      return secondary_ ? currentPage : FMC_FIXINFO_PAGE;
    case LSK_L02:
      if (!secondary_) EnterOffset();
      return currentPage;
    case LSK_L03:
      return result == 7 ? (secondary_ ? FMC_SEC_HOLD_PAGE : FMC_HOLD_PAGE) : currentPage;
    case LSK_L06:
      if (pending) {
        if (data_->OffsetModified) RestoreOffset();
        data_->OffsetPending = false;
        return currentPage;
      }
      return FlightPlanPageId();
    case LSK_R06:
      if (!pending) return currentPage;
      InsertOffset();
      return FMC_FPLAN_PAGE;
    default:
      return currentPage;
  }
}

void CFromLatRevPage::EnterOffset() {
  if (data_->ClearSet[side_] && ScratchpadIsClr() && data_->OffsetActive) {
    ClearOffset();
    ResetClr();
    return;
  }
  const char* text = GetScratchpad().Text;
  double metres = 0.0;
  if (!GetOffset(text, &metres)) {
    data_->OffsetPending = false;
    return;
  }
  if (!IsDoAble(metres)) {
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    WriteLog("CFromLatRevPage::IsDoAble -> Too close to do Offset");
    SetUserMessage("Too close to the TO Waypoint to set the Offset");
    data_->OffsetPending = false;
    return;
  }
  if (data_->OffsetActive) {
    data_->OffsetModified = true;
    std::memcpy(data_->OffsetPreviousText, data_->OffsetText, sizeof(data_->OffsetPreviousText));
  }
  std::memset(data_->OffsetText, 0, sizeof(data_->OffsetText));
  McduCopyName(data_->OffsetText, text, 3);
  data_->OffsetDistance = metres;
  data_->OffsetPending = true;
  data_->OffsetActive = false;
}

bool CFromLatRevPage::IsDoAble(double offset) {
  const double magnitude = std::fabs(offset);
  if (magnitude < 1.0) {
    WriteLog("CFromLatRevPage::IsDoAble -> Ofset was zero");
    return false;
  }
  return routeManager_->GetDistanceToNextWaypoint() / magnitude > 1.0;
}

void CFromLatRevPage::RestoreOffset() {
  data_->OffsetActive = true;
  data_->OffsetModified = false;
  std::memcpy(data_->OffsetText, data_->OffsetPreviousText, sizeof(data_->OffsetText));
}

void CFromLatRevPage::InsertOffset() {
  data_->OffsetActive = true;
  data_->OffsetPending = false;
  routeManager_->ApplyOffsets(data_->OffsetDistance);
}

void CFromLatRevPage::ClearOffset() {
  if (data_ == nullptr) return;
  data_->OffsetActive = false;
  data_->OffsetModified = false;
  data_->OffsetPending = false;
  if (routeManager_ != nullptr) routeManager_->ApplyOffsets(0.0);
  if (performanceManager_ != nullptr) performanceManager_->SetRouteChanged();
}
