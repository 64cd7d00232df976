#include "mcdu/pages/fplan/CFlightPlanPage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "mcdu/McduLineBuilder.h"

namespace {

constexpr const char* kCppIdent = "%Z% FlightPlan CFlightPlanPage source $Revision: 1.0 $ ";
constexpr const char* kHIdent = "%Z% FlightPlanPage CFlightPlanPage header $Revision: 1.0 $ ";
constexpr double kNoReference = -99.0;

constexpr std::array<int32_t, CFlightPlanPage::kTargetCount> kActiveTargets = {
    FMC_LATREV_PAGE, FMC_STDLATREV_PAGE, FMC_DESTLATREV_PAGE, FMC_V_REV_PAGE,
    FMC_FPLAN_PAGE,  FMC_FROMLATREV_PAGE, FMC_HOLD_PAGE};
constexpr std::array<int32_t, CFlightPlanPage::kTargetCount> kSecondaryTargets = {
    FMC_SEC_LATREV_PAGE, FMC_SEC_STDLATREV_PAGE, FMC_SEC_DESTLATREV_PAGE, FMC_SEC_V_REV_PAGE,
    FMC_SEC_FPLAN_PAGE,  FMC_SEC_FROMLATREV_PAGE, FMC_SEC_HOLD_PAGE};

}  // namespace

CFlightPlanPage::CFlightPlanPage() : CMcduBasePage(kCppIdent, kHIdent) {
  candidateIds_.fill(-1);
  targets_ = kActiveTargets;
  Reset();
}

void CFlightPlanPage::Reset() {
  originIndex_.SetInt(0);
  originIndex_.Acknowledge();
  fromToEntered_.SetBool(false);
  fromToEntered_.Acknowledge();
}

void CFlightPlanPage::SetUpKeyTables() {
  targets_ = secondary_ ? kSecondaryTargets : kActiveTargets;
  ShowFlightPlanInit init{side_, data_, routeManager_, shared_, secondary_};
  if (!list_.Initialise(init)) SetError("CFlightPlanPage::SetUpKeyTables", list_.GetErrorText());
  if (!chooser_.Initialise(shared_, side_, data_, wayPointManager_))
    SetError("CFlightPlanPage::SetUpKeyTables", chooser_.GetErrorText());
  tablesSetUp_ = true;
}

int32_t CFlightPlanPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (routeManager_ == nullptr || data_ == nullptr) return currentPage;
  if (!tablesSetUp_) SetUpKeyTables();
  // A revision made on another page shows as TEMPY at once, not at the route
  // manager's next background scan.
  routeManager_->CheckForTemporaryWaypoints();
  // One action per press: a key still held from the last call is not read again.
  const int32_t pressed = keyReleased_ ? key : LSK_NOT_PRESSED;
  Scroll(pressed);

  if (choicePending_ && chosenId_ == -1) {
    chosenId_ = chooser_.Update(key, wayPointManager_, candidateIds_);
    ApplyChoice();
    keyReleased_ = key == LSK_NOT_PRESSED;
    return currentPage;
  }

  chooser_.SetReferencePosition(kNoReference, 0.0);
  ShowTitle();
  SendPageText(McduPageTextOf({{McduLabelLine(0), "          UTC  SPD/ALT  "}}), MCDU_WHITE);
  ShowData();
  SetScratchpad(scratchpad);
  int32_t next = currentPage;
  if (pressed >= LSK_L01 && pressed <= LSK_R06) next = HandleKey(pressed, currentPage);
  keyReleased_ = key == LSK_NOT_PRESSED;
  return next;
}

// ---- Scrolling ----

bool CFlightPlanPage::RestoresListPosition(int32_t previousPage) const {
  if (previousPage == targets_[kFlightPlan]) return false;
  for (Target role : {kDepartureRevision, kEnRouteRevision, kDestinationRevision, kVerticalRevision, kFromRevision})
    if (previousPage == targets_[static_cast<size_t>(role)]) return true;
  return previousPage == FMC_AIRPORT_KEY_PAGE || previousPage == FMC_HOLD_PAGE || previousPage == FMC_SEC_HOLD_PAGE;
}

void CFlightPlanPage::Scroll(int32_t key) {
  if (key == ARROW_L && efobView_) efobView_ = false;
  else if (key == ARROW_R && !efobView_) efobView_ = true;

  wayPointCount_ = routeManager_->GetNumberOfWayPoints();
  const int32_t largest = NewDestinationPending() ? data_->NewDestination.NewDestSlot - 3 : wayPointCount_ - 2;
  if (RestoresListPosition(GetPreviousPage())) SetScrollPosition(topSlot_);
  if (!choicePending_) {
    topSlot_ = StepListIndex(key, 0, largest);
  } else if (choicePendingBefore_) {
    SetScrollPosition(topSlot_);
  }
  choicePendingBefore_ = choicePending_;
  topSlot_ = std::max(0, std::min(topSlot_, largest));
  for (int32_t row = 0; row < CShowFlightPlan::kRows - 1; ++row) rowSlots_[static_cast<size_t>(row)] = topSlot_ + row;
  rowSlots_[CShowFlightPlan::kRows - 1] = -1;
  data_->SlewRequest[side_] = wayPointCount_ > 4 ? 1 : 0;
  AutoInsertTemporaryPlan();
}

// The secondary plan has no ERASE or INSERT: its temporary revisions become
// permanent by themselves every 20 calls.
void CFlightPlanPage::AutoInsertTemporaryPlan() {
  if (!secondary_) {
    autoInsertCounter_ = 0;
    return;
  }
  if (++autoInsertCounter_ < kAutoInsertCalls) return;
  autoInsertCounter_ = 0;
  if (!routeManager_->HasTemporaryWaypoints()) return;
  routeManager_->InsertTemporaryFlightPlan();
  routeManager_->CheckForTemporaryWaypoints();
  data_->TemporaryRevision = false;
}

void CFlightPlanPage::SetTopSlot(int32_t slot) {
  const int32_t count = routeManager_ != nullptr ? routeManager_->GetNumberOfWayPoints() : 0;
  topSlot_ = std::max(0, std::min(slot, count - 2));
}

// ---- Drawing ----

bool CFlightPlanPage::NewDestinationPending() const { return data_->NewDestination.NewDestPending != 0; }

void CFlightPlanPage::ShowTitle() {
  const bool tempy = routeManager_->HasTemporaryWaypoints() || NewDestinationPending();
  if (tempy) {
    SendText(McduTitleOf(secondary_ ? "SEC TEMPY" : "TEMPY", MCDU_AMBER));
  } else if (data_->OffsetActive) {
    SendText(McduTitleOf(secondary_ ? "SEC FROM   OFST" : "FROM   OFST", MCDU_WHITE));
  } else {
    // FROM at column 2 (SEC FROM at 0), the FROM waypoint's name at 9.
    SendText(McduTitleOf(secondary_ ? "SEC FROM                " : "FROM                 ", MCDU_WHITE));
  }
  SendText(efobView_ ? 0 : 1, MCDU_WHITE);
}

void CFlightPlanPage::ShowData() {
  BuildInitialPlan();
  if (NewDestinationPending()) {
    list_.ShowList(rowSlots_, efobView_);
    ShowNewDestinationLines();
    ShowEraseInsert();
    return;
  }
  if (routeManager_->HasTemporaryWaypoints()) {
    ShowEraseInsert();
  } else {
    ShowDestinationLine();
  }
  list_.ShowList(rowSlots_, efobView_);
}

void CFlightPlanPage::ShowEraseInsert() {
  if (!secondary_) ShowEraseInsertPrompt();
}

void CFlightPlanPage::ShowNewDestinationLines() {
  SendTextAt(3, true, "                        ", MCDU_WHITE);
  ShowDestinationHeader(4);
  const NewDestinationBlock& block = data_->NewDestination;
  char ident[sizeof(block.NewDestIdent) + 1] = {};
  std::memcpy(ident, block.NewDestIdent, sizeof(block.NewDestIdent));
  char text[kMcduTextSize] = {};
  std::snprintf(text, sizeof(text), " %.4s   ---   % 4d ---", ident, std::clamp(block.NewDestDistance, -999, 9999));
  // Padded to the full row, so nothing of the list row below is left.
  char row[kMcduTextSize] = {};
  std::snprintf(row, sizeof(row), "%-24s", text);
  SendText(McduDataAt(4, 0, row, MCDU_GREEN));
}

// Once FROM/TO is entered (and no company route), the plan becomes origin,
// discontinuity, destination, end of route.
void CFlightPlanPage::BuildInitialPlan() {
  fromToEntered_.SetBool(data_->FROM.Entered);
  const bool entered = fromToEntered_.RisingEdge(true);
  originIndex_.SetInt(data_->OriginIndex);
  originIndex_.HasChanged();
  const bool requested = data_->BuildOriginDest[0] != 0 || data_->BuildOriginDest[1] != 0;
  if (!data_->FROM.Entered || data_->CoRoute.Entered || routeManager_->IsFlightPlanInitialised()) return;
  if (!entered && !requested) return;
  if (data_->ORIG[0] == '\0') {
    if (!GetSlashField(data_->FROM.Text, data_->ORIG, sizeof(data_->ORIG), 0))
      std::snprintf(data_->ORIG, sizeof(data_->ORIG), "----");
    if (!GetSlashField(data_->FROM.Text, data_->DEST, sizeof(data_->DEST), 1))
      std::snprintf(data_->DEST, sizeof(data_->DEST), "----");
  }
  routeManager_->AddOriginWayPoint(data_->ORIG);
  routeManager_->AddDestinationAirport(data_);
  routeManager_->InsertEndOfRoute(2);
  routeManager_->InsertDiscontinuity(1);
  data_->BuildOriginDest[0] = 0;
  data_->BuildOriginDest[1] = 0;
}
