#include "mcdu/pages/fplan/CAirwaysPage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/TextFunctions.h"
#include "mcdu/McduLineBuilder.h"

namespace {

const char kSourceIdent[] = "%Z% AirwaysPage OV2808:01 AirwaysPage $Revision: 1.7 $ ";
const char kHeaderIdent[] = "%Z% AirwaysPage OV2808:01 AirwaysPage.h $Revision: 1.3 $ ";

// A text without blanks, at most nine characters.
std::string Compact(const char* text) {
  char copy[32] = {};
  if (text != nullptr) std::snprintf(copy, sizeof(copy), "%s", text);
  RemoveBlanks(copy);
  copy[9] = '\0';
  return copy;
}

}  // namespace

CAirwaysPage::CAirwaysPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}

void CAirwaysPage::Reset() {
  if (data_ != nullptr) {
    for (AirwaysLine& line : data_->Airways) line = AirwaysLine{};
  }
  for (AirwayRow& row : rows_) {
    row.Intercept = false;
    row.FinalTo = false;
  }
  finalToRow_ = -1;
  pending_ = false;
}

int32_t CAirwaysPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr || routeManager_ == nullptr) return currentPage;
  if (!initialised_ || GetPreviousPage() != FMC_AIRWAYS_PAGE) {
    Reset();
    initialised_ = true;
  }
  SetScratchpad(scratchpad);
  if (!routeManager_->GetWayPointData(data_->LatRevSlot, &revised_)) revised_ = waypoint{};

  SendPageText(McduPageTextLines({"VIA", "", "", "", "", "", "", "", "", "", "", "<RETURN"}), MCDU_WHITE);
  SendText(4, McduTitleOf("AIRWAYS FROM", MCDU_WHITE));
  char name[7] = {};
  McduCopyName(name, revised_.Name);
  SendTitleText(McduLineAt(0, 18, name, MCDU_GREEN, true));
  ShowRows();
  if (pending_) ShowEraseInsertPrompt();

  int32_t next = currentPage;
  const char* text = GetScratchpad().Text;
  if (keyReleased_ && key != 0) {
    const int32_t row = (key - 1) % 6;
    if (key == LSK_L01 && !pending_) {
      EnterVia(0, text);
    } else if (key >= LSK_L02 && key <= LSK_L05 && data_->Airways[row - 1].Via.Entered) {
      EnterVia(row, text);
    } else if (key >= LSK_R01 && key <= LSK_R05 && !pending_) {
      // 1R too waits for the pending insertion to be erased or inserted, so
      // its fixes are never inserted twice.
      EnterTo(row, text);
    } else if (key == LSK_L06) {
      if (pending_) {
        pending_ = false;
        Reset();
      } else {
        initialised_ = false;
        next = FMC_PREVIOUS_PAGE;
      }
    } else if (key == LSK_R06 && pending_) {
      // The flag follows the plan only at the route pass: look now.
      routeManager_->CheckForTemporaryWaypoints();
      if (routeManager_->HasTemporaryWaypoints()) {
        routeManager_->InsertTemporaryFlightPlan();
        data_->TemporaryRevision = false;
      }
      next = FMC_PREVIOUS_PAGE;
    }
  }
  keyReleased_ = key == 0;
  return next;
}

int32_t CAirwaysPage::RowsInUse() const {
  int32_t n = 0;
  while (n < kRows && data_->Airways[n].Via.Entered) ++n;
  return n;
}

void CAirwaysPage::ShowRows() {
  const int32_t used = RowsInUse();
  for (int32_t r = 0; r < used; ++r) {
    const AirwaysLine& line = data_->Airways[r];
    SendText(McduLabelAt(r, 18, "TO", MCDU_WHITE));
    char text[26] = {};
    McduCopyName(text, line.Via.Text, 9);
    SendText(McduDataAt(r, 0, text, MCDU_GREEN));
    if (line.To.Entered) {
      McduCopyName(text, line.To.Text, 6);
      SendText(McduDataAt(r, 17, text, MCDU_CYAN, rows_[static_cast<size_t>(r)].FinalTo));
    } else {
      SendText(McduDataAt(r, 17, "[   ]", MCDU_CYAN));
    }
  }
  if (used < kRows && !pending_) SendText(McduDataAt(used, 0, "[   ]", MCDU_CYAN));
}

void CAirwaysPage::SetEntry(McduEntryField& field, const char* text) {
  std::memset(field.Text, 0, sizeof(field.Text));
  McduCopyName(field.Text, text, 9);
  field.Entered = true;
  field.Changed = true;
}

void CAirwaysPage::LogManagerError(const char* text) {
  if (text != nullptr && text[0] != '\0') WriteLog(text);
}

void CAirwaysPage::EnterVia(int32_t row, const char* text) {
  if (row < 0 || row >= kRows) return;
  const std::string airway = Compact(text);
  if (airway.empty()) return;
  if (row == 0) {
    EnterFirstVia(airway);
  } else {
    EnterNextVia(row, airway);
  }
}

void CAirwaysPage::EnterFirstVia(const std::string& airway) {
  AirwayRow& row = rows_[0];
  McduCopyName(row.EntryFix, revised_.Name);
  McduCopyName(row.Airway, airway.c_str());
  AirwayRequest request;
  request.path = shared_ != nullptr ? shared_->AirwaysFile : "";
  request.airway = airway;
  request.entryFix = Compact(row.EntryFix);
  request.fix = request.entryFix;
  if (!airways_.FindAirwayWith(request)) {
    LogManagerError(airways_.GetErrorText());
    SetMessage("AWY/WPT MISMATCH");
    return;
  }
  airways_.GetAirwayData(&airwayData_[0]);
  McduCopyName(row.Airway, request.airway.c_str());
  SetEntry(data_->Airways[0].Via, request.airway.c_str());
  regionCode_ = airways_.GetRegionCode();
}

void CAirwaysPage::EnterNextVia(int32_t row, const std::string& airway) {
  AirwayRow& above = rows_[static_cast<size_t>(row - 1)];
  AirwayRow& current = rows_[static_cast<size_t>(row)];
  InterceptRequest named;
  named.path = shared_ != nullptr ? shared_->AirwaysInterceptFile : "";
  named.firstAirway = airway;
  named.secondAirway = Compact(above.Airway);
  if (intercepts_.ReadInterceptFile(named)) {
    const std::string fix = Compact(named.result.name);
    McduCopyName(above.ExitFix, fix.c_str());
    McduCopyName(current.EntryFix, fix.c_str());
    McduCopyName(current.Airway, airway.c_str());
    SetEntry(data_->Airways[row - 1].To, fix.c_str());
    SetEntry(data_->Airways[row].Via, airway.c_str());
    AirwayRequest request;
    request.path = shared_ != nullptr ? shared_->AirwaysFile : "";
    request.airway = airway;
    request.entryFix = fix;
    request.fix = fix;
    if (airways_.FindAirwayWith(request)) {
      airways_.GetAirwayData(&airwayData_[static_cast<size_t>(row)]);
    } else {
      LogManagerError(airways_.GetErrorText());
    }
    current.Intercept = false;
    return;
  }
  AirwayRequest request;
  request.path = shared_ != nullptr ? shared_->AirwaysFile : "";
  request.airway = airway;
  request.regionCode = regionCode_;
  bool found = airways_.FindAirwayFrom(request);
  if (found) {
    airways_.GetAirwayData(&airwayData_[static_cast<size_t>(row)]);
    found = intercepts_.FindIntercept(airwayData_[static_cast<size_t>(row - 1)], airwayData_[static_cast<size_t>(row)]);
  }
  if (!found) {
    SetMessage("NO INTERCEPT FOUND");
    LogManagerError(intercepts_.GetErrorText());
    return;
  }
  SetComputedIntercept(row, airway);
}

int32_t CAirwaysPage::FixIndex(const AirwayData& data, const char* name) {
  const std::string wanted = Compact(name);
  for (int32_t i = 0; i <= data.lastIndex && i < AirwaysManager::kMaxFixes; ++i) {
    if (Compact(data.fixes[static_cast<size_t>(i)].name) == wanted) return i;
  }
  return -1;
}

void CAirwaysPage::SetComputedIntercept(int32_t row, const std::string& airway) {
  AirwayIntercept crossing{};
  intercepts_.GetResult(&crossing);
  AirwayRow& above = rows_[static_cast<size_t>(row - 1)];
  AirwayRow& current = rows_[static_cast<size_t>(row)];
  current.Intercept = true;
  current.InterceptLatitude = crossing.latitude;
  current.InterceptLongitude = crossing.longitude;
  McduCopyName(current.Airway, airway.c_str());
  char name[16];
  std::snprintf(name, sizeof(name), "X%s", airway.c_str());
  McduCopyName(current.InterceptName, name);

  // The upper airway is left at the end of its crossing segment nearer its
  // entry fix.
  const int32_t entry = FixIndex(airwayData_[static_cast<size_t>(row - 1)], above.EntryFix);
  const int32_t first = std::abs(crossing.firstStart.index - entry);
  const int32_t second = std::abs(crossing.firstEnd.index - entry);
  McduCopyName(above.ExitFix, first >= second ? crossing.firstEnd.name : crossing.firstStart.name);

  // The new airway is joined at the end of its crossing segment that lies on
  // the way to the destination.
  const AirwaySegmentEnd& a = crossing.secondStart;
  const AirwaySegmentEnd& b = crossing.secondEnd;
  const AirwaySegmentEnd* join = nullptr;
  switch (data_->OriginDestOctant) {
    case 0: case 1: case 7: join = b.latitude >= a.latitude ? &b : &a; break;
    case 2: join = b.longitude >= a.longitude ? &b : &a; break;
    case 3: case 4: case 5: join = a.latitude <= b.latitude ? &a : &b; break;
    case 6: join = a.longitude <= b.longitude ? &a : &b; break;
    default: break;
  }
  if (join != nullptr) McduCopyName(current.EntryFix, join->name);
  SetEntry(data_->Airways[row - 1].To, current.InterceptName);
  SetEntry(data_->Airways[row].Via, airway.c_str());
}

void CAirwaysPage::EnterTo(int32_t row, const char* text) {
  if (row < 0 || row >= kRows) return;
  const std::string fix = Compact(text);
  if (fix.empty()) return;
  if (!airways_.ContainsFix(fix.c_str())) {
    SetMessage("AWY/WPT MISMATCH");
    return;
  }
  pending_ = true;
  SetEntry(data_->Airways[row].To, fix.c_str());
  McduCopyName(rows_[static_cast<size_t>(row)].ExitFix, fix.c_str());
  for (int32_t r = row; r >= 0; --r) {
    InsertAirwayFixes(r);
    InsertInterceptFix(r);
  }
  finalToRow_ = row;
  rows_[static_cast<size_t>(row)].FinalTo = true;
}

int32_t CAirwaysPage::InsertionSlot(const char* failureLog) {
  waypoint revised{};
  const int32_t slot = routeManager_->GetWayPointData(data_->LatRevSlot, &revised) ? data_->LatRevSlot + 1 : 0;
  if (slot < 1) {
    WriteLog(failureLog);
    return -1;
  }
  return slot;
}

void CAirwaysPage::InsertAirwayFixes(int32_t row) {
  if (!pending_) return;
  AirwayRow& r = rows_[static_cast<size_t>(row)];
  AirwayRequest request;
  request.path = shared_ != nullptr ? shared_->AirwaysFile : "";
  request.airway = Compact(r.Airway);
  request.entryFix = Compact(r.EntryFix);
  request.exitFix = Compact(r.ExitFix);
  if (!airways_.FindAirway(request)) {
    LogManagerError(airways_.GetErrorText());
    return;
  }
  AirwayData& list = fixLists_[static_cast<size_t>(row)];
  fixCount_ = airways_.GetAirwayFixes(&list, r.Intercept);
  McduCopyName(list.name, airways_.GetAirwayName());
  int32_t slot = InsertionSlot("Insertion Slot for airways < 1");
  if (slot < 0) return;
  for (int32_t i = 0; i < fixCount_ && i < AirwaysManager::kMaxFixes; ++i) {
    const AirwayFix& fix = list.fixes[static_cast<size_t>(i)];
    char line[64];
    std::snprintf(line, sizeof(line), "Inserting %.9s into slot %d", fix.name, slot);
    WriteLog(line);
    RoutePointItem item{};
    McduCopyName(item.Airway, list.name);
    McduCopyName(item.Name, fix.name);
    item.Latitude = fix.latitude;
    item.Longitude = fix.longitude;
    routeManager_->InsertLatLongWayPoint(slot, item);
    ++slot;
  }
  routeManager_->UpdateWholeRoute();
  data_->TemporaryRevision = true;
}

void CAirwaysPage::InsertInterceptFix(int32_t row) {
  const AirwayRow& r = rows_[static_cast<size_t>(row)];
  if (!r.Intercept) return;
  const int32_t slot = InsertionSlot("Insertion Slot for FMC calculated Fix < 1");
  if (slot < 0) return;
  char line[64];
  std::snprintf(line, sizeof(line), "Inserting %.9s into slot %d", r.InterceptName, slot);
  WriteLog(line);
  RoutePointItem item{};
  McduCopyName(item.Airway, " ");
  McduCopyName(item.Name, r.InterceptName);
  item.Latitude = r.InterceptLatitude;
  item.Longitude = r.InterceptLongitude;
  routeManager_->InsertLatLongWayPoint(slot, item);
  routeManager_->UpdateWholeRoute();
}
