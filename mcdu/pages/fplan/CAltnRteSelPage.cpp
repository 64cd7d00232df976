#include "mcdu/pages/fplan/CAltnRteSelPage.h"

#include <cstdio>

#include "mcdu/McduLineBuilder.h"

CAltnRteSelPage::CAltnRteSelPage()
    : CRouteSelectionPage("%Z% AltnRteSelPage.cpp $Revision: 1.0 $", "%Z% CAltnRteSelPage.h $Revision: 1.0 $") {}

int32_t CAltnRteSelPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (GetPreviousPage() != FMC_ALTN_RTE_SEL_PAGE) InitialisePageDisplay();
  ShowTitle();
  ShowPageText();
  UpdateSharedData();
  ShowData();
  SetScratchpad(scratchpad);
  if (data_ == nullptr) return currentPage;
  // The flag tells the ALTERNATES page that a route was just chosen here.
  data_->AlternateRouteChosen = 0;
  return HandleKey(key, currentPage, FMC_ALTERNATE_PAGE, data_->AlternateRouteId, sizeof(data_->AlternateRouteId),
                   &data_->AlternateRouteChosen, 24);
}

void CAltnRteSelPage::InitialisePageDisplay() {
  selectedIndex_ = 0;
  refresh_ = true;
  if (data_ == nullptr) return;
  CopyCityPart(origin_, data_->AltnDestIdent);
  CopyCityPart(destination_, data_->AlternateList[kAlternateListEntries - 1].Ident);
  SearchRoutes("CRouteSelectionPage::InitialisePageDisplay");
}

void CAltnRteSelPage::ShowTitle() {
  if (data_ == nullptr || !data_->FROM.Entered) return;
  char text[64];
  std::snprintf(text, sizeof text, "   %s / %s ", origin_.data(), destination_.data());
  SendText(0, McduTitleOf(text, MCDU_WHITE));
}
