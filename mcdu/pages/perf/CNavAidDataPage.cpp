#include "mcdu/pages/perf/CNavAidDataPage.h"

#include <cstdio>

#include "mcdu/McduLineBuilder.h"
#include "navdb/WayPointManager.h"

namespace {
const char* const kSourceIdent = "%Z% DataPages OV2762:01 CNavAidDataPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% DataPages OV2762:01 CNavAidDataPage.h $Revision: 1.1 $ ";
}  // namespace

CNavAidDataPage::CNavAidDataPage() : CLookUpDataPage(kSourceIdent, kHeaderIdent) {}

void CNavAidDataPage::HandleSlewKey(int32_t key) {
  if (key == ARROW_L) --selected_;
  if (key == ARROW_R) ++selected_;
}

void CNavAidDataPage::ShowData() {
  // The selection wraps on every update.
  if (selected_ < 0) selected_ = found_ - 1;
  if (selected_ > found_ - 1) selected_ = 0;
  if (selected_ < 0) selected_ = 0;
  ShowTitle();
  static const McduPageText text = McduPageTextOf({{McduLabelLine(0), " IDENT"},
                                                     {McduLabelLine(1), " CLASS"},
                                                     {McduLabelLine(3), " FREQ"},
                                                     {McduLabelLine(4), " ELEV"},
                                                     {McduLabelLine(5), " FIG OF MERIT"}});
  SendTextLines(text, MCDU_WHITE, MCDU_WHITE);
  ShowEntryOrDefault(&data_->NavaidDataEntry, McduLineAt(0, 0, "", MCDU_GREEN, true), "@@@@");
  if (data_->NavaidDataEntry.Entered && found_ > 0) ShowSelected();
}

void CNavAidDataPage::ShowTitle() {
  if (found_ < 2 || !data_->NavaidDataEntry.Entered) {
    SendText(McduTitleOf("NAVAID", MCDU_WHITE));
    return;
  }
  // The centred title and the counter at column 20 as one title row.
  char title[48];
  std::snprintf(title, sizeof title, "         NAVAID     %d/%d", selected_ + 1, found_);
  SendText(0, McduTitleOf(title, MCDU_WHITE));
}

void CNavAidDataPage::ShowSelected() {
  const DataPageItem& item = data_->NavaidDataItems[selected_];
  char text[32];
  SendText(McduLineAt(1, 0, item.Class, MCDU_GREEN, true));
  SendText(McduLineAt(2, 5, "LAT/LONG", MCDU_WHITE, false, true));
  ShowPosition(2, item.Latitude, item.Longitude);
  std::snprintf(text, sizeof text, "%6.2f", item.Frequency);
  SendText(McduLineAt(3, 0, text, MCDU_GREEN, true));
  std::snprintf(text, sizeof text, "% 5d", static_cast<int32_t>(item.Elevation));
  SendText(McduLineAt(4, 0, text, MCDU_GREEN, true));
  std::snprintf(text, sizeof text, "% 4d nm", static_cast<int32_t>(item.FigureOfMerit));
  SendText(McduLineAt(5, 0, text, MCDU_GREEN, true));
}

void CNavAidDataPage::LookUp() {
  if (wayPointManager_ == nullptr) return;
  if (!wayPointManager_->IsInDataBase(data_->NavaidDataEntry.Text)) {
    RejectEntry();
    return;
  }
  found_ = FillItems(data_->NavaidDataEntry.Text, data_->NavaidDataItems, kMaxNavaids);
}
