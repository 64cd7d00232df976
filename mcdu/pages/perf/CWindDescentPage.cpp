/*
 * Draws the descent wind levels and lets them be edited up to the end of the cruise and again once
 * the flight is done. The phase decides both the freeze and the 4R key back to the cruise winds.
 * Update draws with the frozen state of the previous pass, so the colour follows a phase change
 * one pass later.
 */
#include "mcdu/pages/perf/CWindDescentPage.h"

#include "mcdu/McduLineBuilder.h"

namespace {

const char* const kSourceIdent = "%Z% McduWind CWindDescentPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduWind CWindDescentPage.h $Revision: 1.1 $ ";

const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, " TRU  WIND/ALT          "},
      {2, "                   WIND"},
      {3, "                REQUEST"},
      {6, "                    PREV"},
      {7, "                  PHASE>"},
  });
  return text;
}

}  // namespace

CWindDescentPage::CWindDescentPage() : CWindPage(kSourceIdent, kHeaderIdent) {}

void CWindDescentPage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  entryTypes_[0][1] = 7;
  entryTypes_[3][1] = 7;
  targetPages_[LSK_R04] = secondary_ ? FMC_SEC_WIND_CRZ_PAGE : FMC_WIND_CRZ_PAGE;
  entryTypes_[5][1] = 8;
  EnableAllKeys();
  tablesSetUp_ = true;
}

int32_t CWindDescentPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!setUpDone_) {
    SetUpKeyTables();
    setUpDone_ = true;
  }
  if (data_ == nullptr) return currentPage;
  const int32_t phase = data_->Input.FmgsPhase;
  // Relies on the phase constants from undetermined to cruise being consecutive in flight order.
  const bool beforeDescent = phase >= FMS_POF_UNDETERMINED && phase <= FMS_POF_CRUISE;
  SendText(McduTitleOf(secondary_ ? "SEC DESCENT WIND" : "DESCENT WIND", MCDU_WHITE));
  SendPageText(PageText(), MCDU_WHITE);
  ShowLevels(kDescent, frozen_ ? MCDU_GREEN : MCDU_CYAN);
  // The way back to the cruise winds while the cruise is still ahead.
  pageKeyEnable_[LSK_R04] = beforeDescent;
  if (beforeDescent) SendText(McduLineAt(3, 20, "PREV", MCDU_WHITE, false, true));
  // Done is tested apart from the range so that a finished flight reopens the table.
  frozen_ = !(beforeDescent || phase == FMS_POF_DONE);
  if (!frozen_ && latch_) {
    DoWindClear(kDescent, key, scratchpad);
    DoWindEntry(kDescent, key, scratchpad);
  }
  SetScratchpad(scratchpad);
  int32_t next = currentPage;
  // Runs after the edits, so a press is applied before the page can change.
  if (latch_) next = ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  return next;
}
