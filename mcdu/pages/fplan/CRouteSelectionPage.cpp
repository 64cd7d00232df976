#include "mcdu/pages/fplan/CRouteSelectionPage.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"
#include "mcdu/McduLineBuilder.h"

namespace {}  // namespace

CRouteSelectionPage::CRouteSelectionPage()
    : CRouteSelectionPage("%Z% RouteSelectionPage.cpp $Revision: 1.0 $",
                          "%Z% CRouteSelectionPage.h $Revision: 1.0 $") {}

CRouteSelectionPage::CRouteSelectionPage(const char* sourceIdent, const char* headerIdent)
    : CMcduBasePage(sourceIdent, headerIdent) {}

void CRouteSelectionPage::CopyCityPart(std::array<char, 5>& destination, const char* source) {
  destination.fill('\0');
  for (size_t i = 0; i < 4 && source[i] != '\0'; ++i) destination[i] = source[i];
}

int32_t CRouteSelectionPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  const int32_t ownId = IsSecondary() ? FMC_SEC_RTE_SEL_PAGE : FMC_RTE_SEL_PAGE;
  if (GetPreviousPage() != ownId) InitialisePageDisplay();
  ShowTitle();
  ShowPageText();
  UpdateSharedData();
  ShowData();
  SetScratchpad(scratchpad);
  if (data_ == nullptr) return currentPage;
  return HandleKey(key, currentPage, FMC_PREVIOUS_PAGE, data_->CoRouteId, sizeof(data_->CoRouteId),
                   reinterpret_cast<uint8_t*>(&data_->CoRouteChosen), 11);
}

int32_t CRouteSelectionPage::HandleKey(int32_t key, int32_t currentPage, int32_t returnPage, char* routeId,
                                       size_t routeIdSize, uint8_t* chosenFlag, size_t maxIdChars) {
  int32_t next = currentPage;
  const bool armed = armed_;
  armed_ = key == LSK_NOT_PRESSED;
  if (!armed) return currentPage;
  switch (key) {
    case LSK_L06:
      next = returnPage;
      break;
    case LSK_R06:
      if (routeCount_ >= 1) {
        std::memset(routeId, 0, routeIdSize);
        const char* id = routes_[static_cast<size_t>(selectedIndex_)].routeId;
        for (size_t i = 0; i < maxIdChars && i + 1 < routeIdSize && i < sizeof(CompanyRouteEntry::routeId) && id[i] != '\0'; ++i)
          routeId[i] = id[i];
        *chosenFlag = 1;
        next = returnPage;
      }
      break;
    case ARROW_L:
      if (selectedIndex_ > 0) --selectedIndex_;
      refresh_ = true;
      break;
    case ARROW_R:
      if (selectedIndex_ < routeCount_ - 1) ++selectedIndex_;
      refresh_ = true;
      break;
    default:
      break;
  }
  return next;
}

void CRouteSelectionPage::InitialisePageDisplay() {
  selectedIndex_ = 0;
  // The first route is shown again: its summary, not the one last shown.
  refresh_ = true;
  if (data_ == nullptr) return;
  const char* fromTo = data_->FROM.Text;
  CopyCityPart(origin_, fromTo);
  if (const char* slash = std::strchr(fromTo, '/'); slash != nullptr) CopyCityPart(destination_, slash + 1);
  SearchRoutes("CRouteSelectionPage::InitialisePageDisplay");
}

void CRouteSelectionPage::SearchRoutes(const char* logName) {
  const std::string directory = shared_ != nullptr ? std::string(generic_sim::RecordText(shared_->CompanyRoutes)) : "";
  directory_.SetDirectory(directory.c_str());
  WriteLog(("Looking for Company Route in : " + directory).c_str());
  std::array<CompanyRouteEntry, kMaxRoutes> found{};
  CompanyRouteRequest request;
  request.origin = origin_.data();
  request.destination = destination_.data();
  request.maximum = kMaxRoutes;
  request.out = found.data();
  SetProcessingFlag(side_, 1);
  routeCount_ = directory_.ListRoutesForCityPair(request);
  SetProcessingFlag(side_, 0);
  if (routeCount_ > kMaxRoutes) routeCount_ = kMaxRoutes;
  routes_ = found;
  char text[160];
  std::snprintf(text, sizeof text, "%s for -> %s and %s ", logName, origin_.data(), destination_.data());
  WriteLog(text);
  if (routeCount_ == -1) {
    WriteLog(directory_.GetErrorText());
    SetUserMessage(directory_.GetErrorText());
  }
}

void CRouteSelectionPage::ShowTitle() {
  if (data_ == nullptr || !data_->FROM.Entered) return;
  char text[64];
  const char* lead = IsSecondary() ? "SEC   " : "      ";
  if (routeCount_ < 1) {
    std::snprintf(text, sizeof text, "%s%.10s", lead, data_->FROM.Text);
  } else {
    std::snprintf(text, sizeof text, "%s%.10s    %d/%d", lead, data_->FROM.Text, selectedIndex_ + 1, routeCount_);
  }
  SendText(0, McduTitleOf(text, MCDU_WHITE));
}

void CRouteSelectionPage::ShowPageText() { SendPageText(McduPageTextOf({{McduDataLine(5), "<RETURN"}}), MCDU_WHITE); }

void CRouteSelectionPage::ShowData() {
  if (routeCount_ >= 1) {
    ShowReturnInsertLine();
    ShowRouteId();
    ShowRouteSummary();
  } else {
    ShowNoRoute();
  }
}

void CRouteSelectionPage::ShowNoRoute() { SendTextAt(0, false, "NONE", MCDU_WHITE); }

void CRouteSelectionPage::ShowRouteId() {
  char id[sizeof(CompanyRouteEntry::routeId) + 1] = {};
  std::memcpy(id, routes_[static_cast<size_t>(selectedIndex_)].routeId, sizeof(CompanyRouteEntry::routeId));
  SendTextAt(0, false, id, MCDU_GREEN);
}

void CRouteSelectionPage::ShowRouteSummary() {
  const bool changed = HasCityPairChanged();
  const bool refresh = changed || refresh_;
  refresh_ = false;
  if (refresh) {
    SetProcessingFlag(side_, 1);
    const char* summary = directory_.GetRouteSummary(selectedIndex_);
    SetProcessingFlag(side_, 0);
    // A file that cannot be read, or has no summary line, shows no summary:
    // the lines of the route shown before are not this route's.
    const bool found = summary != nullptr && std::strstr(summary, "Summary=") != nullptr;
    summary_ = found ? summary : nullptr;
    BuildListLines(found ? summary : "");
  }
  ShowListLines(1, 5, 0);
}

bool CRouteSelectionPage::HasCityPairChanged() {
  const bool changed = !EqualIgnoringBlanks(origin_.data(), previousOrigin_.data()) ||
                       !EqualIgnoringBlanks(destination_.data(), previousDestination_.data());
  previousOrigin_ = origin_;
  previousDestination_ = destination_;
  return changed;
}
