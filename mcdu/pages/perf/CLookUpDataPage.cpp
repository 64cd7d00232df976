#include "mcdu/pages/perf/CLookUpDataPage.h"

#include <array>
#include <cstdio>

#include "lib/TextFormats.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/WayPointManager.h"

CLookUpDataPage::CLookUpDataPage(const char* sourceIdent, const char* headerIdent)
    : CMcduBasePage(sourceIdent, headerIdent) {}

void CLookUpDataPage::SetUpKeyTables() {
  EnableAllKeys();
  for (auto& row : entryTypes_) row = {0, 0};
  targetPages_.fill(0);
  entryFields_.fill(nullptr);
  entryTypes_[0][0] = 1;
  entryFields_[LSK_L01] = EntryField();
}

int32_t CLookUpDataPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr) return currentPage;
  if (!tablesSetUp_) {
    SetUpKeyTables();
    tablesSetUp_ = true;
  }
  ShowData();
  SetScratchpad(scratchpad);
  if (previousKeyNone_ || key == LSK_NOT_PRESSED) {
    ProcessKey(key, entryFields_, targetPages_, currentPage);
    if (previousKeyNone_) HandleSlewKey(key);
  }
  previousKeyNone_ = key == LSK_NOT_PRESSED;
  if (EntryField()->Entered) LookUp();
  return currentPage;
}

void CLookUpDataPage::RejectEntry() {
  SetMessage("NOT IN DATA BASE");
  McduEntryField* field = EntryField();
  field->Entered = false;
  field->Changed = true;
}

void CLookUpDataPage::ShowPosition(int32_t row, double latitude, double longitude) {
  std::array<char, kLatLonTextSize + 1> text{};
  FormatLatLonDdmm(text.data(), latitude, 0);
  SendText(McduLineAt(row, 0, text.data(), MCDU_GREEN, true));
  SendText(McduLineAt(row, 8, "/", MCDU_WHITE, true));
  text.fill('\0');
  FormatLatLonDdmm(text.data(), longitude, 1);
  SendText(McduLineAt(row, 9, text.data(), MCDU_GREEN, true));
}

const char* CLookUpDataPage::ClassText(int32_t kind) {
  switch (kind) {
    case 1: return "NDB";
    case 2: return "ILS";
    case 3: return "VOR";
    case 8: return "RNW";
    case 20: return "FIX";
    default: return "?";
  }
}

int32_t CLookUpDataPage::FillItems(const char* text, DataPageItem* items, int32_t max) {
  std::array<int32_t, 4> ids{};
  ids.fill(-1);
  if (wayPointManager_ == nullptr || max < 0 || max > 4) return 0;
  if (!wayPointManager_->FindWayPoints(text, ids.data(), max)) return 0;
  int32_t count = 0;
  while (count < max && ids[static_cast<size_t>(count)] != -1) {
    NavAidRecord record{};
    if (!wayPointManager_->GetWayPoint(ids[static_cast<size_t>(count)], &record)) break;
    DataPageItem& item = items[count];
    item = DataPageItem{};
    std::snprintf(item.Name, sizeof(item.Name), "%.24s", record.name);
    std::snprintf(item.Class, sizeof(item.Class), "%s", ClassText(record.kind));
    item.Frequency = record.frequency / 100.0;
    // The station table carries no elevation: the word in its place is 0.
    item.Elevation = record.spare0;
    item.FigureOfMerit = record.range;
    item.Latitude = record.latitude;
    item.Longitude = record.longitude;
    ++count;
  }
  return count;
}
