/*
 * Keeps the wind levels of the last descent and offers them to the climb table. history_ is the
 * page's own copy; StoreHistory writes it to the plan's history table, from which ShowLevels
 * draws, so it has to be stored before the page is drawn. Both bottom keys lead to the climb page,
 * but 6R first replaces the climb levels.
 */
#include "mcdu/pages/perf/CWindHistoryPage.h"

#include <cstring>

#include "mcdu/McduLineBuilder.h"

namespace {

const char* const kSourceIdent = "%Z% McduWind CWindHistoryPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduWind CWindHistoryPage.h $Revision: 1.1 $ ";

WindLevel BuiltInLevel(double direction, double speed, double altitude, const char* text) {
  WindLevel level{};
  level.Direction = direction;
  level.Speed = speed;
  level.Level = altitude;
  std::strncpy(level.Text, text, sizeof(level.Text) - 1);
  level.Entered = true;  // used; not entered by the pilot, so small
  return level;
}

}  // namespace

CWindHistoryPage::CWindHistoryPage() : CWindPage(kSourceIdent, kHeaderIdent) { LoadDefaultWinds(); }

void CWindHistoryPage::LoadDefaultWinds() {
  history_ = {};
  // Speeds are in m/s and altitudes in metres: 1524 m is 5000 ft, hence FL050. A direction is held
  // as the reciprocal of the one displayed, so 50 shows as 230.
  history_[0] = BuiltInLevel(50.0, 10.288912667709276, 1524.0000000060961, "FL050");
  history_[1] = BuiltInLevel(55.0, 14.404477734792986, 4572.000000018288, "FL150");
  history_[2] = BuiltInLevel(55.0, 16.976705901720305, 7620.00000003048, "FL250");
  // Two, though three levels are used: all three show and no boxes follow.
  historyCount_ = 2;
}

void CWindHistoryPage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  entryTypes_[5][0] = 8;
  entryTypes_[5][1] = 8;
  targetPages_[LSK_L06] = FMC_WIND_CLB_PAGE;
  targetPages_[LSK_R06] = FMC_WIND_CLB_PAGE;
  EnableAllKeys();
  tablesSetUp_ = true;
}

void CWindHistoryPage::TakeDescentWinds() {
  if (data_ == nullptr) return;
  for (int32_t i = 0; i < kWindLevels; ++i) history_[static_cast<size_t>(i)] = data_->PhaseWinds[kDescent][i];
  // The count is taken along with the levels because ShowWindLevel uses it to decide which rows
  // appear.
  historyCount_ = data_->WND_DES;
  StoreHistory();
}

void CWindHistoryPage::StoreHistory() {
  if (data_ == nullptr) return;
  for (int32_t i = 0; i < kWindLevels; ++i) data_->PhaseWinds[kHistory][i] = history_[static_cast<size_t>(i)];
  data_->WND_HIST = historyCount_;
  stored_ = true;
}

int32_t CWindHistoryPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (!setUpDone_) {
    StoreHistory();
    SetUpKeyTables();
    setUpDone_ = true;
  }
  if (data_ == nullptr) return currentPage;
  SendText(McduTitleOf("HISTORY WIND", MCDU_WHITE));
  SendPageText(McduPageTextOf({}), MCDU_WHITE);
  ShowLevels(kHistory, MCDU_CYAN);
  if (latch_ && key == LSK_R06) {
    // The whole climb table is overwritten, free rows included, so no earlier climb level
    // survives.
    for (int32_t i = 0; i < kWindLevels; ++i) data_->PhaseWinds[kClimb][i] = history_[static_cast<size_t>(i)];
    data_->WND_CLB = historyCount_;
  }
  SetScratchpad(scratchpad);
  int32_t next = currentPage;
  if (latch_) next = ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  return next;
}
