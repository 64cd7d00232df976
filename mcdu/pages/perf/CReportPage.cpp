/*
 * Draws a flight report from the active plan and the route manager: the last waypoint passed with
 * the conditions stored for it, the next two waypoints, the top of descent during cruise, and the
 * destination line. Update sends the fixed captions first and the values after them, so a waypoint
 * or top of descent without data simply leaves its values out. The key tables are prepared on the
 * first pass that has data and hold neither entry fields nor target pages.
 */
#include "mcdu/pages/perf/CReportPage.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/NavGeo.h"
#include "lib/Units.h"
#include "mcdu/McduLineBuilder.h"

namespace {

const char* const kSourceIdent = "%Z% McduReport CReportPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduReport CReportPage.h $Revision: 1.1 $ ";

const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, " OVHD        UTC   ALT  "},
      {2, "  TO"},
      {4, "  NEXT"},
      {6, "  SAT    WIND       FOB "},
      {7, "           /"},
      {10, "DEST  UTC   DIST   EFOB "},
  });
  return text;
}

// A name may fill its array with no zero at the end, so the copy is one place longer and zeroed
// first.
template <size_t N>
void NameOf(const char (&field)[N], char (&name)[N + 1]) {
  std::memset(name, 0, N + 1);
  std::memcpy(name, field, strnlen(field, N));
}

// The record's own ETA text, "--:--" when it has none.
std::array<char, 8> EtaText(const waypoint& record) {
  std::array<char, 8> text{};
  const size_t length = strnlen(record.EtaText, sizeof(record.EtaText));
  if (length == 0) {
    // Six bytes include the terminating zero.
    std::memcpy(text.data(), "--:--", 6);
  } else {
    std::memcpy(text.data(), record.EtaText, length);
  }
  return text;
}

}  // namespace

CReportPage::CReportPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}

void CReportPage::SetUpKeyTables() {
  for (auto& row : entryTypes_) row = {0, 0};
  entryFields_.fill(nullptr);
  targetPages_.fill(0);
  EnableAllKeys();
  tablesSetUp_ = true;
}

int32_t CReportPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr) return currentPage;
  if (!setUpDone_) {
    SetUpKeyTables();
    setUpDone_ = true;
  }
  char title[kMcduTextSize] = "----";
  if (data_->FLNBR.Entered) {
    // The dashes are wiped first; otherwise a three-character flight number would keep the fourth
    // dash.
    std::memset(title, 0, sizeof(title));
    std::memcpy(title, data_->FLNBR.Text, strnlen(data_->FLNBR.Text, kMcduColumns));
  }
  SendText(McduTitleOf(title, MCDU_WHITE));
  SendPageText(PageText(), MCDU_WHITE);
  ShowData();
  SetScratchpad(scratchpad);
  // latch_ is true only after a pass without a key, so a key held down is processed once.
  if (latch_) ProcessKey(key, entryFields_, targetPages_, currentPage);
  latch_ = key == 0;
  return currentPage;
}

void CReportPage::ShowData() {
  ShowOverhead();
  ShowWaypointRow(1, 1);
  ShowWaypointRow(2, 2);
  if (data_->Input.FmgsPhase == FMS_POF_CRUISE) ShowTopOfDescent();
  ShowDestinationLine();
}

void CReportPage::ShowOverhead() {
  const LastSequencedBlock& report = data_->OverheadReport;
  // No waypoint has been passed yet, so there are no values to show.
  if (report.SequencedCount == 0) return;
  char name[sizeof(report.Record.Name) + 1];
  NameOf(report.Record.Name, name);
  SendText(McduLineAt(0, 0, name, MCDU_GREEN, true));
  char time[sizeof(report.TimeText) + 1];
  NameOf(report.TimeText, time);
  SendText(McduLineAt(0, 12, time, MCDU_GREEN, true));
  char text[32];
  // Altitude is stored in metres: 10668 is shown as 35000. The cut that follows keeps the text
  // within the columns left from 17 on.
  std::snprintf(text, sizeof(text), "% 5.0f", report.Altitude * units::kFeetPerMetre);
  text[kMcduColumns - 17] = '\0';
  SendText(McduLineAt(0, 17, text, MCDU_GREEN, true));

  std::snprintf(text, sizeof(text), "%+4.0f", report.Temperature);
  text[8] = '\0';
  SendText(McduLineAt(3, 0, text, MCDU_GREEN, true));
  // The stored direction is turned to its reciprocal, so 90 reads 270.
  std::snprintf(text, sizeof(text), "%3d", units::TruncateForDisplay(ReciprocalBearing(report.WindDirection)));
  SendText(McduLineAt(3, 8, text, MCDU_GREEN, true));
  // Converts metres per second to knots and drops the fraction: 30 gives 58.3 and shows 58.
  std::snprintf(text, sizeof(text), "%3d",
                units::TruncateForDisplay(report.WindSpeed / units::kMetresPerSecondPerKnot) % 1000);
  SendText(McduLineAt(3, 12, text, MCDU_GREEN, true));
  // The destination line's form: whole tonnes from 10 on.
  const double tonnes = report.FuelOnBoard / 1000.0;
  // Fuel is stored in kilograms: 12400 shows as 12 and 9400 as 9.4.
  if (tonnes >= 10.0) {
    std::snprintf(text, sizeof(text), "% 4d", static_cast<int32_t>(tonnes) % 1000);
  } else {
    std::snprintf(text, sizeof(text), "% 4.1f", tonnes);
  }
  SendText(McduLineAt(3, 20, text, MCDU_GREEN, true));
}

void CReportPage::ShowWaypointRow(int32_t row, int32_t slot) {
  waypoint record{};
  // If the route has no such waypoint, the row keeps its caption alone.
  if (routeManager_ == nullptr || !routeManager_->GetWayPointData(slot, &record)) return;
  char name[sizeof(record.Name) + 1];
  NameOf(record.Name, name);
  SendText(McduLineAt(row, 0, name, MCDU_GREEN, true));
  SendText(McduLineAt(row, 12, EtaText(record).data(), MCDU_GREEN, true));
  ShowWaypointSpeedAlt(McduSpeedAltLine{row, 19, 0.0}, record);
}

void CReportPage::ShowTopOfDescent() {
  waypoint tod{};
  if (routeManager_ == nullptr || !routeManager_->GetTopOfDescentData(&tod)) return;
  // This caption is sent here and not with the page text, so without a top of descent the whole
  // row stays empty.
  SendText(McduLineAt(4, 0, "T/D    UTC  DIST", MCDU_CYAN, false, true));
  char text[32];
  // Level 90 prints as "FL 90", the same five characters as FL350, which leaves column 5 free
  // before the time.
  std::snprintf(text, sizeof(text), "FL%3d", tod.FlightLevel % 1000);
  SendText(McduLineAt(4, 0, text, MCDU_GREEN, true));
  SendText(McduLineAt(4, 6, EtaText(tod).data(), MCDU_GREEN, true));
  // Converts metres to nautical miles: 185200 shows as 100, right-aligned so that it ends under
  // the DIST caption.
  std::snprintf(text, sizeof(text), "%5.0f", routeManager_->GetDistanceToTopOfDescent() * units::kNauticalMilesPerMetre);
  text[kMcduColumns - 11] = '\0';
  SendText(McduLineAt(4, 11, text, MCDU_GREEN, true));
}
