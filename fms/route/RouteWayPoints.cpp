// Waypoint objects of a plan: creation with a unique id, deletion, emptying
// the whole table, inheritance from the previous slot, and the insertion
// pattern every editing operation follows.
#include <cstring>
#include <new>

#include "fms/route/CRouteManager.h"
#include "fms/route/RouteAllocation.h"

namespace {
int gFailAllocations = 0;
}  // namespace

void RouteAllocationFailures(int count) { gFailAllocations = count < 0 ? 0 : count; }

bool CRouteManager::UniqueIdInUse(uint16_t id) const {
  for (int i = 0; i < kSlots; ++i) {
    const CWayPoint* w = slots_[static_cast<size_t>(i)];
    if (w != nullptr && w->GetUniqueId() == id) return true;
  }
  return false;
}

uint16_t CRouteManager::TakeUniqueId() {
  // After a wrap from 65535 the counter passes over 0 (the present position's
  // id) and every id a waypoint of the plan still carries.
  for (int tries = 0; tries < 65536 && (uniqueId_ == 0 || UniqueIdInUse(uniqueId_)); ++tries) ++uniqueId_;
  const uint16_t id = uniqueId_;
  ++uniqueId_;
  return id;
}

CWayPoint* CRouteManager::AllocateWayPoint(const char* name) {
  CWayPoint* wayPoint = nullptr;
  if (gFailAllocations > 0) {
    --gFailAllocations;
  } else {
    wayPoint = new (std::nothrow) CWayPoint();
  }
  if (wayPoint != nullptr) return wayPoint;
  log_.Printf("CRouteManager::CreateNewWayPoint -> Unable to create waypoint for %s", name);
  // The spare stands in once; it is in at most one slot at a time.
  if (spareInUse_) return nullptr;
  spareInUse_ = true;
  return &spare_;
}

CWayPoint* CRouteManager::CreateNewWayPoint(waypoint* record) {
  if (record == nullptr) return nullptr;
  char name[sizeof(record->Name) + 1] = {};
  std::memcpy(name, record->Name, sizeof(record->Name));
  CWayPoint* wayPoint = AllocateWayPoint(name);
  if (wayPoint == nullptr) return nullptr;
  record->UniqueId = TakeUniqueId();
  wayPoint->SetWayPointData(record);
  log_.Printf("CRouteManager::CreateNewWayPoint ->Created waypoint for %s with Unique Id of %d", name,
              record->UniqueId);
  AdjustForOffset(record, wayPoint);
  wayPoint->SetMagVar(terrain_.GetMagVar(record->Latitude, record->Longitude));
  return wayPoint;
}

bool CRouteManager::IsOwnedWayPoint(const CWayPoint* wayPoint) const {
  return wayPoint != nullptr && wayPoint != &ppos_ && wayPoint != &start_ && wayPoint != &end_ &&
         wayPoint != &spare_;
}

void CRouteManager::DeleteWayPoint(CWayPoint* wayPoint) {
  if (wayPoint == nullptr) return;
  if (wayPoint->IsHoldUpdatable()) ResetHoldFlags();
  log_.Printf("CRouteManager::DeleteWayPoint->Deleting waypoint %s ", wayPoint->GetName());
  if (wayPoint == &spare_) {
    spare_ = CWayPoint();
    spareInUse_ = false;
    return;
  }
  if (IsOwnedWayPoint(wayPoint)) delete wayPoint;
}

void CRouteManager::DeleteAllWayPoints() {
  for (int i = 0; i < kSlots; ++i) {
    DeleteWayPoint(slots_[static_cast<size_t>(i)]);
    slots_[static_cast<size_t>(i)] = nullptr;
  }
  uniqueId_ = secondary_ ? kSecFirstId : kActFirstId;
}

bool CRouteManager::InheritPreviousSlot(int slot) {
  if (slot < 1) {
    log_.Printf("CRouteManager::InheritPreviousSlot -> Cant inherit from FROM to TO WAYPPOINT Slot %d", slot);
    return false;
  }
  CWayPoint* wayPoint = GetWayPoint(slot);
  if (wayPoint == nullptr) {
    log_.Printf("CRouteManager::InheritPreviousSlot -> Null waypoint for Slot %d", slot);
    return false;
  }
  CWayPoint* previous = GetWayPoint(slot - 1);
  if (previous == nullptr) {
    log_.Printf("CRouteManager::InheritPreviousSlot -> Null waypoint for previous to Slot %d", slot);
    return false;
  }
  switch (previous->GetType()) {
    case HOLD_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
    case HOLD_FIX_WAYPOINT:
      previous->InheritStepData(wayPoint);
      break;
    case STANDARD_WAYPOINT:
    case XING_WAYPOINT:
    case COMPUTED_WAYPOINT:
      previous->InheritStepData(wayPoint);
      previous->InheritTgtAlt(wayPoint);
      previous->InheritSpeedAndFuel(wayPoint);
      break;
    default:
      break;
  }
  return true;
}

bool CRouteManager::CanInsertAt(int slot) {
  if (wayPointIndex_ >= kMaxWayPoints) {
    log_.Printf("CRouteManager::InsertWayPoint->Flight plan full with %d waypoints, nothing inserted at slot %d",
                wayPointIndex_, slot);
    return false;
  }
  if (slot < 0 || slot > wayPointIndex_) {
    log_.Printf("CRouteManager::InsertWayPoint->Slot %d outside the plan of %d waypoints", slot, wayPointIndex_);
    return false;
  }
  return true;
}

int CRouteManager::InsertAtSlot(CWayPoint* wayPoint, int slot) {
  if (wayPoint == nullptr) return -1;
  ShiftSlotsUp(slot);
  SetSlot(slot, wayPoint);
  IncrementWayPointIndex();
  // The refresh inside SetSlot ran before the count took the new waypoint in,
  // so a waypoint appended at slot 0 or 1 would otherwise not be FROM or TO.
  RefreshFromTo();
  log_.Printf("WaypointIndex now at %d", wayPointIndex_);
  return wayPointIndex_;
}
