#include "mcdu/pages/fplan/CFltPlanSavePage.h"

#include <cstring>
#include <string>

#include "fms/route/CRouteManager.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/McduLineBuilder.h"

CFltPlanSavePage::CFltPlanSavePage()
    : CMcduBasePage("%Z% FltPlanSavePage.cpp $Revision: 1.0 $", "%Z% CFltPlanSavePage.h $Revision: 1.0 $") {}

void CFltPlanSavePage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  entryTypes_[0][0] = 1;   // 1L: the route name
  entryTypes_[1][0] = 12;  // 2L: mark the save request
  if (data_ != nullptr) {
    entryFields_[LSK_L01] = &data_->SaveRouteName;
    entryFields_[LSK_L02] = &data_->SaveRequest;
  }
  EnableAllKeys();
  tablesSetUp_ = true;
}

int32_t CFltPlanSavePage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!tablesSetUp_) {
    SetUpKeyTables();
    lineSelectEnable_[LSK_L02] = false;
  }
  SendText(McduTitleOf("FLT PLAN SAVE", MCDU_WHITE));
  SendPageText(McduPageTextOf({}), MCDU_WHITE);
  ShowData();
  SetScratchpad(scratchpad);
  // A key acts once per press; every update without one releases the
  // latch of the key tables.
  if ((armed_ || key == LSK_NOT_PRESSED) && data_ != nullptr) {
    // The name ends up in a file name: only letters, digits and '-', 1 to 9
    // characters, so it stays inside the directory and lists as typed.
    if (key == LSK_L01 && scratchpad_.HasEntry && !CFltPlanAccess::IsValidSaveName(scratchpad_.Text)) {
      ShowFormatError();
    } else {
      ProcessKey(key, entryFields_, targetPages_, currentPage);
    }
  }
  armed_ = key == LSK_NOT_PRESSED;
  return currentPage;
}

void CFltPlanSavePage::ShowData() {
  if (data_ == nullptr) return;
  McduEntryField& name = data_->SaveRouteName;
  ShowTextEntryField(&name, McduLineAt(0, 0, "", MCDU_YELLOW, true), kNameCells);
  if (name.Entered) {
    SendText(McduLineAt(1, 0, "<", MCDU_WHITE, true));
    SendText(McduLineAt(1, 1, "SAVE FLIGHT PLAN", MCDU_GREEN, true));
  }
  lineSelectEnable_[LSK_L02] = name.Entered;
  if (data_->SaveRequest.Entered) RunSave();
  if (savedCountdown_ > 0) {
    SendText(McduLineAt(4, 5, "FLIGHT PLAN SAVED", MCDU_CYAN, false));
    --savedCountdown_;
  }
}

void CFltPlanSavePage::RunSave() {
  SetProcessingFlag(side_, 1);
  const std::string directory = shared_ != nullptr ? std::string(generic_sim::RecordText(shared_->CompanyRoutes)) : "";
  char name[kMcduTextSize] = {};
  std::memcpy(name, data_->SaveRouteName.Text, kMcduColumns);
  const bool saved = routeManager_ != nullptr && fileAccess_.SaveAsCompanyRoute(directory, name, *routeManager_);
  if (saved) {
    savedCountdown_ = kSavedUpdates;
    WriteLog(fileAccess_.GetErrorText());
    data_->SaveRequest.Entered = false;
    data_->SaveRouteName.Entered = false;
  } else {
    ShowSaveError(routeManager_ == nullptr ? "No flight plan to save" : fileAccess_.GetErrorText());
  }
  SetProcessingFlag(side_, 0);
}

// The reason in pieces of 24 characters on data rows 2 to 4: what failed and
// its detail, without the first part (the name of the operation), so that
// the reason fits; the line break before the detail shows as a blank.
void CFltPlanSavePage::ShowSaveError(const char* text) {
  std::string reason = text != nullptr ? text : "";
  if (const size_t lineBreak = reason.find('\n'); lineBreak != std::string::npos) reason.erase(0, lineBreak + 1);
  for (char& c : reason) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  for (int32_t piece = 0; piece < 3; ++piece) {
    const size_t start = static_cast<size_t>(piece) * kMcduColumns;
    if (start >= reason.size()) break;
    const std::string part = reason.substr(start, kMcduColumns);
    SendText(McduLineAt(2 + piece, 0, part.c_str(), MCDU_CYAN, true));
  }
}
