#include "mcdu/pages/fplan/CSecondaryTopPage.h"

#include <cstring>

#include "fms/route/CRouteManager.h"
#include "mcdu/McduLineBuilder.h"
#include "mcdu/pages/fplan/CArivalPage.h"
#include "mcdu/pages/fplan/CTakeOffAltitudeLoader.h"

CSecondaryTopPage::CSecondaryTopPage()
    : CMcduBasePage("%Z% SecondaryTopPage.cpp $Revision: 1.0 $", "%Z% CSecondaryTopPage.h $Revision: 1.0 $") {
  entryTypes_[0][1] = 7;  // 1R
  entryTypes_[1][0] = 7;  // 2L
  entryTypes_[1][1] = 7;  // 2R
  EnableAllKeys();
}

void CSecondaryTopPage::SetActivePlanPointers(CRouteManager* route, CPerformanceManager* performance,
                                              FmcSharedData* data) {
  activeRoute_ = route;
  activePerformance_ = performance;
  activeData_ = data;
}

void CSecondaryTopPage::SetPagePointers(CTakeOffAltitudeLoader* activeTakeOff, CMcduBasePage* activeSecond,
                                        CArivalPage* activeArrival, CTakeOffAltitudeLoader* secondaryTakeOff,
                                        CMcduBasePage* secondarySecond, CMcduBasePage* secondaryThird) {
  activeTakeOff_ = activeTakeOff;
  activeSecond_ = activeSecond;
  activeArrival_ = activeArrival;
  secondaryTakeOff_ = secondaryTakeOff;
  secondarySecond_ = secondarySecond;
  secondaryThird_ = secondaryThird;
}

bool CSecondaryTopPage::IsSecondaryPlanComplete() const {
  if (routeManager_ == nullptr || data_ == nullptr) return false;
  return routeManager_->GetNumberOfWayPoints() >= 1 && data_->FROM.Entered && data_->FLVL.Entered &&
         data_->COST_IDX.Entered && data_->ZFW.Entered;
}

int32_t CSecondaryTopPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  SendText(McduTitleOf("SEC INDEX", MCDU_WHITE));
  SendPageText(McduPageTextOf({}), MCDU_WHITE);
  ShowData();
  UpdateSharedData();
  planComplete_ = IsSecondaryPlanComplete();
  ShowPrompts();
  SetScratchpad(scratchpad);
  int32_t next = currentPage;
  if (armed_) next = HandleKey(key, currentPage);
  armed_ = key == LSK_NOT_PRESSED;
  return next;
}

void CSecondaryTopPage::ShowPrompts() {
  SendText(McduDataAt(0, 0, "<-COPY ACTIVE", MCDU_CYAN));
  SendText(McduDataAt(1, 0, "<SEC F-PLN", MCDU_WHITE));
  if (!planComplete_) {
    SendText(McduDataAt(0, 19, "INIT>", MCDU_WHITE));
    return;
  }
  SendText(McduDataAt(1, 19, "PERF>", MCDU_WHITE));
  SendText(McduDataAt(2, 0, "<-DELETE SEC", MCDU_CYAN));
  if (data_ != nullptr && data_->ToWaypointMatch) SendText(McduDataAt(3, 0, "*ACTIVATE SEC", MCDU_AMBER));
}

int32_t CSecondaryTopPage::HandleKey(int32_t key, int32_t currentPage) {
  // Page changes of a complete plan go through the key tables.
  auto dispatched = [&](int32_t target) {
    return DoLineSelectKey(key, nullptr) == 7 ? target : currentPage;
  };
  switch (key) {
    case LSK_L01:
      CopyActive();
      return currentPage;
    case LSK_L02:
      return planComplete_ ? dispatched(FMC_SEC_FPLAN_PAGE) : FMC_SEC_FPLAN_PAGE;
    case LSK_L03:
      if (planComplete_) DeleteSecondary();
      return currentPage;
    case LSK_L04:
      if (planComplete_ && data_ != nullptr && data_->ToWaypointMatch) ActivateSecondary();
      return currentPage;
    case LSK_R01:
      return planComplete_ ? dispatched(FMC_SEC_INIT_PAGE) : FMC_SEC_INIT_PAGE;
    case LSK_R02:
      return planComplete_ ? dispatched(FMC_SEC_PERFORM_PAGE) : currentPage;
    default:
      DoLineSelectKey(LSK_NOT_PRESSED, nullptr);
      return currentPage;
  }
}

void CSecondaryTopPage::WipeRecord(FmcSharedData& data) {
  UserMessageArea* message = data.UserMessage;
  std::FILE* trace = data.TraceFile;
  ResetFmcSharedData(&data);
  data.UserMessage = message;
  data.TraceFile = trace;
}

void CSecondaryTopPage::DeleteSecondary() {
  if (routeManager_ == nullptr || data_ == nullptr) return;
  routeManager_->ClearFlightPlan();
  WipeRecord(*data_);
}

void CSecondaryTopPage::ClearActive() {
  if (activeRoute_ == nullptr || activeData_ == nullptr) return;
  activeRoute_->ClearFlightPlan();
  WipeRecord(*activeData_);
}

void CSecondaryTopPage::CopyPlan(CRouteManager& from, const FmcSharedData& fromData, CRouteManager& to,
                                 FmcSharedData& toData) {
  to.CopyPlanFrom(from, fromData, toData);
}

void CSecondaryTopPage::CopyActive() {
  if (activeRoute_ == nullptr || activeData_ == nullptr || routeManager_ == nullptr || data_ == nullptr) return;
  DeleteSecondary();
  CopyPlan(*activeRoute_, *activeData_, *routeManager_, *data_);
  routeManager_->SetFlightPlanInitialised();
  routeManager_->RefreshStepIds();
  if (secondaryTakeOff_ != nullptr) secondaryTakeOff_->LoadThrRedAccAltitudes();
  routeManager_->UpdateWholeRoute();
}

void CSecondaryTopPage::ActivateSecondary() {
  if (activeRoute_ == nullptr || activeData_ == nullptr || routeManager_ == nullptr || data_ == nullptr) return;
  ClearActive();
  CopyPlan(*routeManager_, *data_, *activeRoute_, *activeData_);
  activeRoute_->SetFlightPlanInitialised();
  activeRoute_->RefreshStepIds();
  if (activeTakeOff_ != nullptr) activeTakeOff_->LoadThrRedAccAltitudes();
  RefreshActiveApproach();
  activeRoute_->UpdateWholeRoute();
}

void CSecondaryTopPage::RefreshActiveApproach() {
  if (activeArrival_ == nullptr) return;
  const bool chosen = activeData_->PendingSelections[CArivalPage::kAppr].Selected ||
                      activeData_->InsertedSelections[CArivalPage::kAppr].Inserted;
  if (chosen) activeArrival_->SetApproachIls(activeData_->ArrivalPosition);
}
