#include "mcdu/pages/fplan/CDestinationLatRevPage.h"

#include "fms/route/CRouteManager.h"
#include "mcdu/McduLineBuilder.h"
#include "mcdu/pages/fplan/LatRevScreen.h"

namespace {

const char kSourceIdent[] = "%Z% DestinationLatRevPage OV2807:03 DestinationLatRevPage $Revision: 1.4 $ ";
const char kHeaderIdent[] = "%Z% DestinationLatRevPage OV2807:03 DestinationLatRevPage.h $Revision: 1.2 $ ";

}  // namespace

CDestinationLatRevPage::CDestinationLatRevPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {
  entryTypes_ = {};
  entryTypes_[0][1] = 7;  // 1R ARRIVAL
  entryTypes_[4][0] = 7;  // 5L ALT
  entryTypes_[5][0] = 8;  // 6L RETURN
}

void CDestinationLatRevPage::SetTargets() {
  alternatePage_ = secondary_ ? FMC_SEC_ALTERNATE_PAGE : FMC_ALTERNATE_PAGE;
  flightPlanPage_ = secondary_ ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE;
  arrivalPage_ = secondary_ ? FMC_SEC_ARRIVAL_PAGE : FMC_ARRIVAL_PAGE;
  targetPages_ = {};
  targetPages_[LSK_R01] = arrivalPage_;
  targetPages_[LSK_L05] = alternatePage_;
  targetPages_[LSK_L06] = flightPlanPage_;
}

int32_t CDestinationLatRevPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr || routeManager_ == nullptr) return currentPage;
  if (!tablesSetUp_) {
    EnableAllKeys();
    tablesSetUp_ = true;
  }
  SetTargets();
  if (!routeManager_->GetEndWayPoint(&record_)) record_ = waypoint{};
  lat_rev::ShowTitle(*this, record_.Name, MCDU_WHITE);
  SendPageText(McduPageTextLines({"", "                ARRIVAL>", "", "", "               NEXT WPT", "", "", "", "",
                                  "<ALT", "", "<RETURN"}),
               MCDU_WHITE);
  if (record_.UniqueId != 0) lat_rev::ShowPosition(*this, record_.Latitude, record_.Longitude, 4);
  ShowEnableAltnPrompt();
  SetScratchpad(scratchpad);

  const int32_t acted = lat_rev::LatchedKey(key, keyReleased_);
  keyReleased_ = key == 0;
  if (acted == LSK_L04) return EnableAlternate() ? flightPlanPage_ : currentPage;
  return ProcessKey(acted, entryFields_, targetPages_, currentPage);
}
