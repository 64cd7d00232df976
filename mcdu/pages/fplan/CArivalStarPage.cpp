#include "mcdu/pages/fplan/CArivalStarPage.h"

#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/TextFunctions.h"
#include "mcdu/McduLineBuilder.h"

namespace {

const char kSourceIdent[] = "%Z% ArivalStarPage OV2810:03 ArivalStarPage $Revision: 1.4 $ ";
const char kHeaderIdent[] = "%Z% ArivalStarPage OV2810:03 ArivalStarPage.h $Revision: 1.2 $ ";

}  // namespace

CArivalStarPage::CArivalStarPage() : CArrivalTopPage(kSourceIdent, kHeaderIdent) {}

void CArivalStarPage::SetUpKeyTables() {
  PrepareTables();
  for (int32_t key : {LSK_L03, LSK_L04, LSK_L05, LSK_L06}) entryTypes_[static_cast<size_t>(key - 1)][0] = 7;
  const int32_t vias = PageId(FMC_ARRIVAL_VIA_PAGE, FMC_SEC_ARRIVAL_VIA_PAGE);
  targetPages_[LSK_L03] = vias;
  targetPages_[LSK_L04] = vias;
  targetPages_[LSK_L05] = vias;
  targetPages_[LSK_L06] = PageId(FMC_DESTLATREV_PAGE, FMC_SEC_DESTLATREV_PAGE);
  targetPages_[ARROW_R] = vias;
}

int32_t CArivalStarPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!tablesSetUp_) SetUpKeyTables();
  if (data_ == nullptr) return currentPage;
  SetScratchpad(scratchpad);
  SendPageText(McduPageTextLines({}), MCDU_WHITE);
  SendText(McduTitleOf(secondary_ ? "SEC ARRIVAL TO   " : "ARRIVAL TO   ", MCDU_WHITE));
  char dest[5] = {};
  McduCopyName(dest, data_->DEST);
  SendTitleText(McduLineAt(0, 17, dest, MCDU_GREEN, false));
  SendText(1, MCDU_WHITE);
  ShowArrivalSelection();
  SendText(McduLabelAt(2, 0, " STARS    AVAILBLE", MCDU_WHITE));
  if (!secondary_) ShowEraseInsertPrompt();
  if (!FromToEntered()) return currentPage;

  if (GetPreviousPage() != currentPage) {
    ReadStars();
    SetScrollPosition(0);
  }
  ShowStarLines(key);
  if (HasStars()) SelectStar(key);

  int32_t next = currentPage;
  if (keyReleased_) {
    if (!secondary_ && key == LSK_L06) {
      ClearArrival();
      next = HasStars() ? ProcessKey(key, entryFields_, targetPages_, currentPage) : FMC_ARRIVAL_RWY_PAGE;
    } else if (!secondary_ && key == LSK_R06) {
      InsertArrival();
      next = HasStars() ? ProcessKey(key, entryFields_, targetPages_, currentPage) : FMC_ARRIVAL_RWY_PAGE;
    } else {
      next = ProcessKey(key, entryFields_, targetPages_, currentPage);
    }
  }
  keyReleased_ = key == 0;
  return next;
}

void CArivalStarPage::ReadStars() {
  stars_ = {};
  request_ = ProcedureListRequest{};
  if (shared_ != nullptr) std::snprintf(request_.FileName, sizeof(request_.FileName), "%s", shared_->StarFile);
  std::snprintf(request_.Airport, sizeof(request_.Airport), "%s", data_->DEST);
  // The runway of the approach: its text without blanks.
  char runway[26] = {};
  std::memcpy(runway, data_->PendingSelections[kAppr].Text, sizeof(runway) - 1);
  RemoveBlanks(runway);
  std::snprintf(request_.Runway, sizeof(request_.Runway), "%.*s", static_cast<int>(sizeof(request_.Runway) - 1),
                runway);
  request_.Maximum = kMaxStars;
  request_.Count = -1;
  request_.Entries = stars_.data();
  SetProcessingFlag(side_, 1);
  if (!access_.GetStarList(request_)) WriteLog(access_.SidStarReader().GetErrorText());
  SetProcessingFlag(side_, 0);
  ++starReads_;
  starListRead_ = true;
  data_->StarCount = request_.Count < 0 ? 0 : request_.Count;
}

void CArivalStarPage::ShowStarLines(int32_t key) {
  ScrollList(key, 0, data_->StarCount, kLines);
  data_->SlewRequest[side_] = 1;
  for (int32_t k = LSK_L01; k <= LSK_L05; ++k) lineSelectEnable_[static_cast<size_t>(k)] = false;
  lineSelectEnable_[LSK_L06] = true;
  lineSelectEnable_[LSK_R06] = true;
  if (!HasStars()) {
    SendText(McduLabelAt(3, 4, "  NO STARS AVAILABLE", MCDU_CYAN));
    lineIndex_.fill(-1);
    return;
  }
  const int32_t first = GetScrollRecord().First;
  for (int32_t line = 0; line < kLines; ++line) {
    const int32_t index = first + line;
    const bool shown = index >= 0 && index < data_->StarCount && index < kMaxStars;
    lineIndex_[static_cast<size_t>(line)] = shown ? index : -1;
    if (!shown) continue;
    lineSelectEnable_[static_cast<size_t>(LSK_L03 + line)] = true;
    char name[11] = {};
    char section[11] = {};
    McduCopyName(name, stars_[static_cast<size_t>(index)].Name);
    McduCopyName(section, stars_[static_cast<size_t>(index)].Transition);
    char text[32];
    std::snprintf(text, sizeof(text), "%c%s %s", '{', name, section);
    SendText(McduDataAt(line + 2, 0, text, MCDU_CYAN));
  }
}

void CArivalStarPage::SelectStar(int32_t key) {
  if (key < LSK_L03 || key > LSK_L05 || routeManager_ == nullptr) return;
  const int32_t index = lineIndex_[static_cast<size_t>(key - LSK_L03)];
  if (index < 0) return;
  data_->StarPosition = index;
  // A STAR chosen again replaces the legs of the one before.
  routeManager_->CutWayPointsOfType(TEMP_STAR_WAYPOINT);
  SetProcessingFlag(side_, 1);
  if (!access_.InsertStar(index, *routeManager_)) WriteLog(access_.SidStarReader().GetErrorText());
  SetProcessingFlag(side_, 0);
  PendingSelection& star = data_->PendingSelections[kStar];
  std::memset(star.Text, 0, sizeof(star.Text));
  McduCopyName(star.Text, stars_[static_cast<size_t>(index)].Name, 10);
  star.Selected = true;
  star.Second = true;
}
