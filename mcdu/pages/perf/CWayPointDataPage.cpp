/*
 * Shows a database ident entry and, once one is entered, the positions found under it. LookUp
 * fills the shared item table and the count of points found; ShowData reads both when it next
 * draws the page.
 */
#include "mcdu/pages/perf/CWayPointDataPage.h"

#include "mcdu/McduLineBuilder.h"
#include "navdb/WayPointManager.h"

namespace {
const char* const kSourceIdent = "%Z% DataPages OV2762:01 CWayPointDataPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% DataPages OV2762:01 CWayPointDataPage.h $Revision: 1.1 $ ";
}  // namespace

CWayPointDataPage::CWayPointDataPage() : CLookUpDataPage(kSourceIdent, kHeaderIdent) {}

void CWayPointDataPage::ShowData() {
  SendText(McduTitleOf("WAYPOINT", MCDU_WHITE));
  static const McduPageText text = McduPageTextOf({{McduLabelLine(0), " IDENT"}});
  SendTextLines(text, MCDU_WHITE, MCDU_WHITE);
  ShowEntryOrDefault(&data_->WptDataEntry, McduLineAt(0, 0, "", MCDU_GREEN, true), "@@@@@@@");
  if (!data_->WptDataEntry.Entered) return;
  SendText(McduLineAt(1, 5, "LAT/LONG", MCDU_WHITE, false, true));
  // Row 0 belongs to the ident, so positions start at row 1: a count of 2 fills rows 1 and 2.
  for (int32_t i = 0; i < found_ && i < kMaxPoints; ++i) {
    const DataPageItem& item = data_->WptDataItems[i];
    ShowPosition(1 + i, item.Latitude, item.Longitude);
  }
}

void CWayPointDataPage::LookUp() {
  if (wayPointManager_ == nullptr) return;
  if (!wayPointManager_->IsInDataBase(data_->WptDataEntry.Text)) {
    RejectEntry();
    return;
  }
  found_ = FillItems(data_->WptDataEntry.Text, data_->WptDataItems, kMaxPoints);
}
