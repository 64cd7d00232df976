#include "mcdu/pages/fplan/CArivalViaPage.h"

#include "mcdu/McduLineBuilder.h"

namespace {

const char kSourceIdent[] = "%Z% ArivalViaPage OV2810:04 ArivalViaPage $Revision: 1.3 $ ";
const char kHeaderIdent[] = "%Z% ArivalViaPage OV2810:04 ArivalViaPage.h $Revision: 1.1 $ ";

}  // namespace

CArivalViaPage::CArivalViaPage() : CArrivalTopPage(kSourceIdent, kHeaderIdent) {}

void CArivalViaPage::SetUpKeyTables() {
  PrepareTables();
  for (int32_t key : {LSK_L03, LSK_L04, LSK_L05, LSK_L06}) entryTypes_[static_cast<size_t>(key - 1)][0] = 7;
  entryTypes_[5][1] = 7;  // 6R
  const int32_t destination = PageId(FMC_DESTLATREV_PAGE, FMC_SEC_DESTLATREV_PAGE);
  if (secondary_) targetPages_[LSK_L05] = FMC_SEC_DESTLATREV_PAGE;
  targetPages_[LSK_L06] = destination;
  targetPages_[LSK_R06] = destination;
  targetPages_[ARROW_R] = PageId(FMC_ARRIVAL_TRANS_PAGE, FMC_SEC_ARRIVAL_TRANS_PAGE);
}

int32_t CArivalViaPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!tablesSetUp_) SetUpKeyTables();
  if (data_ == nullptr) return currentPage;
  SetScratchpad(scratchpad);
  SendPageText(McduPageTextLines({}), MCDU_WHITE);
  SendText(McduTitleOf(secondary_ ? "SEC APPROACH VIAS" : "APPROACH VIAS", MCDU_WHITE));
  SendText(1, MCDU_WHITE);
  ShowArrivalSelection();
  if (secondary_) {
    ShowReturnPrompt();
  } else {
    ShowEraseInsertPrompt();
  }
  if (!FromToEntered()) return currentPage;
  ScrollList(key, 0, data_->StarCount, 3);
  int32_t next = currentPage;
  if (keyReleased_) {
    if (!secondary_ && key == LSK_L06) ClearArrival();
    if (!secondary_ && key == LSK_R06) InsertArrival();
    if (secondary_ && (key == LSK_L05 || key == LSK_L06)) InsertArrival();
    next = ProcessKey(key, entryFields_, targetPages_, currentPage);
  }
  keyReleased_ = key == 0;
  return next;
}
