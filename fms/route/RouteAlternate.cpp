// The alternate behind the END_OF_ROUTE marker: the destination again as the
// alternate's origin, the alternate route, and the alternate airport; and the
// copy of the alternate route into the main plan for NEW DEST.
#include <cstring>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "lib/TextFunctions.h"

namespace {

constexpr int32_t kAlternateOriginIndex = 99996;
constexpr size_t kMaxCopiedAlternateWaypoints = 48;

void SetRecordText(char* out, size_t size, const char* text) {
  std::memset(out, 0, size);
  if (text != nullptr) SafeStrCopy(out, text, static_cast<int>(size));
}

}  // namespace

void CRouteManager::DeleteAlternate() {
  int32_t originId = -1;
  int32_t alternateId = -1;
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w == nullptr) continue;
    if (w->GetType() == ALTN_ORIGIN_WAYPOINT) originId = w->GetUniqueId();
    if (w->GetType() == ALTERNATE_WAYPOINT) alternateId = w->GetUniqueId();
  }
  CutWayPointsOfType(ALTN_ROUTE_WAYPOINT);
  DeleteThisWayPoint(originId);
  DeleteThisWayPoint(alternateId);
}

void CRouteManager::AddAlternateOrigin() {
  const CWayPoint* destination = GetDestinationWayPoint();
  if (destination == nullptr) return;
  const double altitude = destination->GetEstAlt();
  ProcedureLegRecord leg{};
  leg.Slot = GetEndOfRouteSlot() + 1;  // 0 without an END_OF_ROUTE marker
  std::memcpy(leg.Name, destination->Record().Name, sizeof(leg.Name));
  leg.DataBaseIndex = kAlternateOriginIndex;
  leg.Latitude = destination->GetLatitude();
  leg.Longitude = destination->GetLongitude();
  const int before = wayPointIndex_;
  InsertSidWayPoint(leg);
  if (wayPointIndex_ == before) return;
  CWayPoint* origin = GetWayPoint(leg.Slot);
  if (origin == nullptr) return;
  origin->SetPhase(POF_RUNWAY);
  origin->SetType(ALTN_ORIGIN_WAYPOINT);
  origin->SetTgtAlt(altitude, AT_ALT);
  origin->SetEstAlt(altitude);
}

int CRouteManager::AddAlnernateWayPoint() {
  SetRouteChange("AddAlnernateWayPoint", false);
  const int slot = GetEndOfRouteSlot() + 2;
  if (data_ == nullptr || !CanInsertAt(slot)) return -1;
  waypoint record{};
  std::memcpy(record.Name, data_->Alternate.Ident, sizeof(record.Name));
  record.Name[sizeof(record.Name) - 1] = '\0';
  record.Type = ALTERNATE_WAYPOINT;
  record.Phase = POF_APPROACH;
  record.AltConstraint = NO_CSTR;
  record.Latitude = data_->Alternate.Latitude;
  record.Longitude = data_->Alternate.Longitude;
  record.TgtAlt = data_->Alternate.Elevation;
  record.DataBaseIndex = kPseudoIndex;
  CWayPoint* w = CreateNewWayPoint(&record);
  if (w == nullptr) return -1;
  ShiftSlotsUp(slot);
  SetSlot(slot, w);
  IncrementWayPointIndex();
  RefreshFromTo();
  log_.Printf("WaypointIndex now at %d", wayPointIndex_);
  return slot;
}

int CRouteManager::GetAlternateSlot() {
  int slot = -1;
  waypoint record{};
  const int count = GetWayPointIndex();
  for (int i = 0; i < count; ++i) {
    if (GetWayPointData(i, &record) && record.Type == ALTERNATE_WAYPOINT) slot = i;
  }
  return slot;
}

void CRouteManager::InsertAltRouteWayPoint(int slot, const RoutePointItem& item) {
  waypoint record{};
  std::memcpy(record.Name, item.Name, sizeof(record.Name));
  record.Name[sizeof(record.Name) - 1] = '\0';
  std::memcpy(record.Airway, item.Airway, sizeof(record.Airway));
  record.Airway[sizeof(record.Airway) - 1] = '\0';
  record.Latitude = item.Latitude;
  record.Longitude = item.Longitude;
  log_.Printf("CRouteManager::InsertAltRouteWayPoint->Inserting Awy Alt Wpt %s at slot %d", record.Name, slot);
  InsertAltRouteRecord(slot, &record);
}

void CRouteManager::InsertAltRouteWayPoint(int slot, int32_t dataBaseIndex) {
  SetRouteChange("InsertWayPoint", true);
  NavAidRecord item{};
  if (!wayPoints_.GetWayPoint(dataBaseIndex, &item)) {
    log_.Printf("WaypointIndex now at %d", wayPointIndex_);
    return;
  }
  waypoint record{};
  SetRecordText(record.Name, sizeof(record.Name), WayPointManager::IsFixId(dataBaseIndex) ? item.name : item.ident);
  record.Latitude = item.latitude;
  record.Longitude = item.longitude;
  log_.Printf("CRouteManager::InsertAltRouteWayPoint->Inserting Alt Wpt %s at slot %d", record.Name, slot);
  InsertAltRouteRecord(slot, &record);
}

void CRouteManager::InsertAltRouteRecord(int slot, waypoint* record) {
  if (record == nullptr || !CanInsertAt(slot)) return;
  record->UniqueId = 0xFFFF;
  record->AltConstraint = NO_CSTR;
  record->Type = ALTN_ROUTE_WAYPOINT;
  record->Phase = POF_CRUISE;
  record->TgtAlt = 0.0;
  record->TgtIASSpd = 0.0;
  record->Eta = 0;
  record->DataBaseIndex = kLatLonWayPointIndex;
  CWayPoint* w = CreateNewWayPoint(record);
  if (w == nullptr) return;
  ShiftSlotsUp(slot);
  SetSlot(slot, w);
  w->SetSlot(static_cast<uint16_t>(slot));
  IncrementWayPointIndex();
  RefreshFromTo();
  log_.Printf("WaypointIndex now at %d", wayPointIndex_);
}

void CRouteManager::CopyAlternateRouteToPlan(int slot) {
  const int count = GetWayPointIndex();
  if (slot < 0 || slot > count) return;
  std::vector<int32_t> ids;
  for (int i = 0; i < count && ids.size() < kMaxCopiedAlternateWaypoints; ++i) {
    const CWayPoint* w = GetWayPoint(i);
    if (w != nullptr && w->GetType() == ALTN_ROUTE_WAYPOINT) ids.push_back(w->GetUniqueId());
  }
  const double groundSpeed = data_ != nullptr ? data_->Input.GroundSpeed : 0.0;
  for (const int32_t id : ids) {
    CWayPoint* w = AcquireWayPoint(id);
    if (w == nullptr || w->GetType() != ALTN_ROUTE_WAYPOINT) continue;
    waypoint record{};
    std::memcpy(record.Name, w->Record().Name, sizeof(record.Name));
    record.Latitude = w->GetLatitude();
    record.Longitude = w->GetLongitude();
    record.Type = STANDARD_WAYPOINT;
    record.Phase = POF_CRUISE;
    record.AltConstraint = NO_CSTR;
    record.TgtIASSpd = groundSpeed;
    InsertWayPoint(&record, slot);
    ++slot;
  }
}
