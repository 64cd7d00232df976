// The LL XING entry, which adds latitude or longitude crossing points to the
// flight plan, and the numbered pilot PD and PBD waypoints.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduEntrySplit.h"
#include "navdb/CWayPoint.h"

namespace {
constexpr const char* kXingHelp = "Expected an Entry of [N,S,E,W]XXX/Y/Z or XXX[N,S,E,W]/Y/Z";
// The start is in whole degrees, so this limit accepts 89 and refuses 90.
constexpr double kMaxXingLatitude = 89.9;
// Longitudes run to 180 degrees; a crossing beyond it names no meridian.
constexpr double kMaxXingLongitude = 180.0;
constexpr int32_t kMaxXingStep = 20;
constexpr int32_t kMaxXingCount = 20;

// EnterXingPoint uses this count to report how many points an insert added. Empty slots are
// skipped.
int CountXingPoints(CRouteManager& route) {
  int count = 0;
  for (int slot = 0; slot < route.GetNumberOfWayPoints(); ++slot) {
    const CWayPoint* point = route.GetWayPoint(slot);
    if (point != nullptr && point->GetType() == XING_WAYPOINT) ++count;
  }
  return count;
}
}  // namespace

// Reads start, step and count, as in W120/10/3, hands them to the route manager and saves them in
// data_.
bool CMcduBasePage::EnterXingPoint(const char* text) {
  if (data_ == nullptr || text == nullptr) return false;
  log_.WriteLine("-------------------------------- XING Point Start -----------------------\n");
  // Read now because XingIncrement is overwritten at the end; nonzero means that an earlier entry
  // was made.
  const bool earlierSet = data_->XingIncrement != 0;
  const mcdu_entry::SlashPieces pieces = mcdu_entry::SplitPieces(text);
  if (pieces.Count < 3) {
    SetUserMessage(kXingHelp);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  const char* first = pieces.Piece[0].data();
  std::memset(data_->XingStart, 0, sizeof(data_->XingStart));
  std::memcpy(data_->XingStart, first, strnlen(first, 4));

  bool north = false, south = false, east = false, west = false;
  int32_t value = 0;
  // Four characters hold a letter and three digits. The letter may stand at either end, since
  // letters and digits are gathered separately: W120 and 120W both give 120 and west.
  for (size_t i = 0; i < 4 && first[i] != '\0'; ++i) {
    const char c = first[i];
    north |= c == 'N';
    south |= c == 'S';
    east |= c == 'E';
    west |= c == 'W';
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  if (!(north || south || east || west)) {
    SetUserMessage(kXingHelp);
    SetColorMessage("FORMAT ERROR", 0);
    return false;
  }
  const bool latitude = north || south;
  // South and west are negative, so W120 starts at -120.
  const double start = (west || south) ? -value : value;
  if (latitude && (start < -kMaxXingLatitude || start > kMaxXingLatitude)) {
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    SetUserMessage("Latitude limited to +/- 90");
    return false;
  }
  if (!latitude && (start < -kMaxXingLongitude || start > kMaxXingLongitude)) {
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    SetUserMessage("Longitude limited to +/- 180");
    return false;
  }
  const int32_t typedStep = std::atoi(pieces.Piece[1].data());
  if (typedStep < -kMaxXingStep || typedStep > kMaxXingStep) {
    SetColorMessage("ENTRY OUT OF RANGE", 0);
    SetUserMessage("For Step size is between 1 and 20 degrees");
    return false;
  }
  const int32_t count = std::atoi(pieces.Piece[2].data());
  if (count < 0 || count > kMaxXingCount) {
    SetColorMessage("ENTRY OUT OF RANGE(20)", 0);
    SetUserMessage("Number of steps is between 1 and 99, limited here to 20");
    return false;
  }
  int32_t step = typedStep;
  // The step follows the hemisphere: W120/10/3 starts at -120 with a step of -10, further west. A
  // negative typed step runs the other way.
  if (west) step = -step;
  if (south) step = -step;

  int added = 0;
  if (routeManager_ != nullptr) {
    // With an earlier entry the base is 0, so the message reports all crossing points in the route
    // after the insert; otherwise it reports the difference.
    const int before = earlierSet ? 0 : CountXingPoints(*routeManager_);
    routeManager_->InsertXingPoints(start, step, count, latitude, earlierSet);
    added = CountXingPoints(*routeManager_) - before;
  }
  UserMessagePrintf("%d Waypoints added to flight plan", added);
  // The step is saved as typed, without the hemisphere's sign.
  data_->XingIncrement = typedStep;
  data_->XingCount = count;
  log_.WriteLine("\n-------------------------------- XING Point End -----------------------\n");
  return true;
}

// The place goes to the route manager by name, without a lookup here. These waypoints are numbered
// under kind 4, the PBD ones under kind 1; number 7 gives PD07.
bool CMcduBasePage::CreatePdWaypoint(int32_t slot, const PbdEntry& record, bool temporary) {
  if (routeManager_ == nullptr) return false;
  char name[7] = {};
  std::snprintf(name, sizeof(name), "PD%02d", AllocatePilotWaypointNumber(4));
  PdRecord place{};
  place.Distance = record.Distance;
  CopyIdent(place.PlaceName, record.Place);
  return routeManager_->InsertPdWaypint(place, slot, name, temporary);
}

// The lookup comes before the numbering, so an unknown place returns false and uses no number.
// Otherwise the result is that of the insert.
bool CMcduBasePage::CreatePbdWaypoint(int32_t slot, const char* place, const PbdEntry& record, bool temporary) {
  if (routeManager_ == nullptr) return false;
  PbdRecord pbd{};
  if (!FindPlace(place, &pbd.Latitude, &pbd.Longitude)) return false;
  std::snprintf(pbd.Name, sizeof(pbd.Name), "PBD%02d", AllocatePilotWaypointNumber(1));
  pbd.Slot = slot;
  pbd.Bearing = record.Bearing;
  pbd.Distance = record.Distance;
  pbd.Temporary = temporary ? 1 : 0;
  return routeManager_->InsertPbdWaypoint(pbd);
}
