#include "mcdu/pages/fplan/CLatRevPage.h"

#include "fms/route/CRouteManager.h"
#include "mcdu/McduLineBuilder.h"
#include "mcdu/pages/fplan/LatRevScreen.h"

namespace {

const char kSourceIdent[] = "%Z% LatRevPage OV2807:01 LatRevPage $Revision: 1.6 $ ";
const char kHeaderIdent[] = "%Z% LatRevPage OV2807:01 LatRev.h $Revision: 1.2 $ ";

}  // namespace

CLatRevPage::CLatRevPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {
  entryTypes_ = {};
  entryTypes_[0][0] = 7;  // 1L DEPARTURE
  entryTypes_[0][1] = 7;  // 1R FIX INFO
  entryTypes_[5][0] = 7;  // 6L RETURN
}

void CLatRevPage::SetUpKeyTables() {
  EnableAllKeys();
  targetPages_ = {};
  targetPages_[LSK_L01] = secondary_ ? FMC_SEC_DEPART_PAGE : FMC_DEPART_PAGE;
  // The secondary plan has no FIX INFO: its 1R keeps the page.
  targetPages_[LSK_R01] = secondary_ ? FMC_SEC_LATREV_PAGE : FMC_FIXINFO_PAGE;
  targetPages_[LSK_L06] = FlightPlanPageId();
  targetPages_[ARROW_L] = FlightPlanPageId();
  tablesSetUp_ = true;
}

void CLatRevPage::ShowData() {
  if (data_ != nullptr && data_->FROM.Entered) {
    lat_rev::ShowPosition(*this, data_->AlignLatitude.Decimal, data_->AlignLongitude.Decimal, 0);
  }
}

int32_t CLatRevPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!tablesSetUp_) SetUpKeyTables();
  if (data_ == nullptr || routeManager_ == nullptr) return currentPage;
  if (!routeManager_->GetWayPointData(data_->FplnTopSlot, &record_)) record_ = waypoint{};
  lat_rev::ShowTitle(*this, record_.Name, secondary_ ? MCDU_WHITE : MCDU_GREEN);
  SendText(0, MCDU_WHITE);
  SendPageText(McduPageTextLines({"", "<DEPARTURE", "         LL XING/INCR/NO", "         [     ] /[]/[] ",
                                  "               NEXT WPT", "", "               NEW DEST", "", "", "", "", "<RETURN"}),
               MCDU_WHITE);
  ShowData();
  ShowFixInfoPrompt();
  ShowEnableAltnPrompt();
  SetScratchpad(scratchpad);

  const int32_t acted = lat_rev::LatchedKey(key, keyReleased_);
  keyReleased_ = key == 0;
  int32_t next = currentPage;
  if (acted == LSK_L04) {
    if (EnableAlternate()) next = FlightPlanPageId();
  } else if (acted == LSK_R04) {
    if (NewDestinationEntry(GetScratchpad().Text)) {
      if (secondary_) ApplyNewDestination(data_->NewDestination.NewDestSlot);
      next = FlightPlanPageId();
    }
  } else {
    next = ProcessKey(acted, entryFields_, targetPages_, currentPage);
  }
  return next;
}
