/*
 * Draws the climb wind levels and hands line-key input to the shared wind entry and clear code
 * while the phase leaves them editable. Update draws first, then works out the frozen state, then
 * edits the levels, and last lets ProcessKey choose the next page. A key acts once, because the
 * latch opens again only after a pass with key 0.
 */
#include "mcdu/pages/perf/CWindClimbPage.h"

#include "mcdu/McduLineBuilder.h"

namespace {

const char* const kSourceIdent = "%Z% McduWind CWindClimbPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduWind CWindClimbPage.h $Revision: 1.1 $ ";

const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, " TRU  WIND/ALT          "},
      {2, "                   WIND"},
      {3, "                REQUEST"},
      {8, "                    NEXT"},
      {9, "                  PHASE>"},
  });
  return text;
}

}  // namespace

CWindClimbPage::CWindClimbPage() : CWindPage(kSourceIdent, kHeaderIdent) {}

void CWindClimbPage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  entryTypes_[0][1] = 7;
  targetPages_[LSK_R01] = FMC_WIND_HIST_PAGE;
  entryTypes_[4][1] = 7;
  // Update builds the tables once, so secondary_ must have its value before the first call.
  targetPages_[LSK_R05] = secondary_ ? FMC_SEC_WIND_CRZ_PAGE : FMC_WIND_CRZ_PAGE;
  entryTypes_[5][1] = 8;
  EnableAllKeys();
  tablesSetUp_ = true;
}

int32_t CWindClimbPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!setUpDone_) {
    SetUpKeyTables();
    setUpDone_ = true;
  }
  if (data_ == nullptr) return currentPage;
  // Switched off on each pass and back on by ShowHistoryPrompt, so 1R works only while the prompt
  // stands.
  pageKeyEnable_[LSK_R01] = false;
  historyPrompt_ = false;
  SendText(McduTitleOf(secondary_ ? "SEC CLIMB WIND" : "CLIMB WIND", MCDU_WHITE));
  SendPageText(PageText(), MCDU_WHITE);
  ShowLevels(kClimb, frozen_ ? MCDU_GREEN : MCDU_CYAN);
  if (!secondary_ && data_->Input.FmgsPhase == FMS_POF_PREFLIGHT) ShowHistoryPrompt();
  const int32_t phase = data_->Input.FmgsPhase;
  frozen_ = !(phase == FMS_POF_UNDETERMINED || phase == FMS_POF_PREFLIGHT || phase == FMS_POF_TAKEOFF ||
              phase == FMS_POF_DONE);
  if (!frozen_ && latch_) {
    // Clear acts on CLR text and entry skips it, so one press does one or the other.
    DoWindClear(kClimb, key, scratchpad);
    DoWindEntry(kClimb, key, scratchpad);
  }
  SetScratchpad(scratchpad);
  int32_t next = currentPage;
  if (latch_) next = ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  return next;
}

void CWindClimbPage::ShowHistoryPrompt() {
  SendText(McduLineAt(0, 17, "HSITORY", MCDU_WHITE, false, true));
  SendText(McduLineAt(0, 19, "WIND", MCDU_GREEN, true));
  SendText(McduLineAt(0, 23, ">", MCDU_WHITE, true));
  pageKeyEnable_[LSK_R01] = true;
  historyPrompt_ = true;
}
