/*
 * Answers waypoint look-ups by id or by text from a station table and a fix table, so that callers
 * see one id space. An id is sorted by its range and then passed to the table that owns it; a text
 * is sorted by its length. Fix slots are turned into ids on the way out and back into slots on the
 * way in, while station slots serve as ids unchanged. The tables are filled by the two Read
 * methods, whose failure texts are taken over as this object's own.
 */
#include "navdb/WayPointManager.h"

#include <algorithm>
#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"

namespace {
const char* const kWayPointManagerIdent = "%Z% WayPointManager OV2310:01 WayPointManager $Revision: 1.4 $ ";
const char* const kWayPointManagerHeaderIdent = "%Z% WayPointManager OV2310:02 WayPointManager $Revision: 1.2 $ ";
constexpr size_t kFixNameSearch = 4;  // texts this long or longer name fixes

static_assert(CNavAidManager::kMaxStations <= WayPointManager::kFixIdBase, "station ids stay below the fix ids");
// kFixIdEnd + 1 is the highest id FixId() gives out, for the fix displaced by the lat/lon marker,
// so that id is the one to compare.
static_assert(WayPointManager::kFixIdEnd + 1 < kPseudoWayPointIndex, "fix ids stay below the pseudo marker");
}  // namespace

WayPointManager::WayPointManager() { ReportRevision(); }
WayPointManager::~WayPointManager() = default;

void WayPointManager::ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "WayPointManager", {kWayPointManagerIdent, kWayPointManagerHeaderIdent});
}

bool WayPointManager::ReadFixDataBase(const char* path) {
  if (fixes_.ReadFixDataBase(path)) return true;
  SetErrorText(fixes_.GetErrorText());
  return false;
}

bool WayPointManager::ReadNavDataBase(const char* directory) {
  if (stations_.ReadDataBase(directory)) return true;
  SetErrorText(stations_.GetErrorText());
  return false;
}

bool WayPointManager::GetWayPoint(int32_t id, NavAidRecord* out) const {
  if (out == nullptr) return false;
  if (IsStationId(id)) return stations_.CopyNavAidRecord(id, out);
  FixRecord fix{};
  // The id is checked before the slot is used; on failure out has not been touched.
  if (!IsFixId(id) || !fixes_.GetFix(FixIndexOf(id), &fix)) return false;
  SafeStrCopy(out->name, fix.name, sizeof(out->name));
  out->kind = kFixKind;
  out->latitude = fix.latitude;
  out->longitude = fix.longitude;
  return true;
}

int WayPointManager::CountWayPoints(const char* text, int* ids, int max) const {
  if (ids == nullptr || max < 1) return 0;
  std::fill_n(ids, max, -1);
  if (text == nullptr) return 0;
  if (std::strlen(text) >= kFixNameSearch) {
    fixes_.FindFixesByName(text, ids, max);
    std::for_each(ids, ids + max, [](int& id) {
      // Unused entries stay -1. Slot 5 becomes 20005, but slot 79998 would land on the airport
      // marker 99998, so the conversion goes through FixId() and not a plain addition.
      if (id > -1) id = FixId(id);
    });
  } else {
    stations_.FindNavAidsByIdent(text, ids, max);
  }
  return static_cast<int>(std::count_if(ids, ids + max, [](int id) { return id > -1; }));
}

bool WayPointManager::FindWayPoints(const char* text, int* ids, int max) const {
  return CountWayPoints(text, ids, max) > 0;
}

bool WayPointManager::IsInDataBase(const char* text) {
  if (text == nullptr) return false;
  if (std::strlen(text) < kFixNameSearch) return stations_.IdentExists(text);
  return fixes_.SearchFix(text);
}

int32_t WayPointManager::GetWayPointKind(int32_t id) const {
  if (IsStationId(id)) {
    const NavAidRecord* station = stations_.GetNavAidEntry(id);
    return station ? station->kind : kUnknownKind;
  }
  FixRecord fix{};
  return (IsFixId(id) && fixes_.GetFix(FixIndexOf(id), &fix)) ? kFixKind : kUnknownKind;
}
