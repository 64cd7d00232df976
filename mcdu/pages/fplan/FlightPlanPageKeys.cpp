// F-PLN keys: lateral revisions, waypoint entry and deletion, fly-over marks,
// ERASE and INSERT, constraints, vertical revisions and the hold exit, and
// the duplicate choice of a typed name.
#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "fms/route/RoutePointRecords.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "mcdu/pages/fplan/PbdAtDataBasePoint.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"
#include "navdb/WayPointManager.h"

namespace {

// Besides the listed types, all values from COMPUTED_WAYPOINT upwards take the mark, so the order
// of the enumeration matters: a type added after it is accepted without being named here.
bool TakesFlyOver(int32_t type) {
  switch (type) {
    case SID_WAYPOINT:
    case STAR_WAYPOINT:
    case STANDARD_WAYPOINT:
    case RUNWAY_WAYPOINT:
    case ILS_INCPT_WAYPOINT:
    case XING_WAYPOINT:
    case ETP_WAYPOINT:
    case ALTN_ROUTE_WAYPOINT:
    case SPEED_LIMIT_WAYPOINT:
    case V2_WAYPOINT:
      return true;
    default:
      return type >= COMPUTED_WAYPOINT;
  }
}

// The first gate for the right keys. Passing it does not open every function: the two ILS types
// take constraints but no vertical revision, and a hold toggles its exit instead.
bool TakesRightKey(int32_t type) {
  return type == SID_WAYPOINT || type == HOLD_WAYPOINT || type == STAR_WAYPOINT || type == STANDARD_WAYPOINT ||
         type == ILS_INCPT_WAYPOINT || type == ILS_DECEL_WAYPOINT || type == COMPUTED_WAYPOINT;
}

}  // namespace

// Both must hold: CLR is armed on this side and the scratchpad still shows it.
bool CFlightPlanPage::ClrPending() const { return data_->ClearSet[side_] && ScratchpadIsClr(); }

int32_t CFlightPlanPage::HandleKey(int32_t key, int32_t currentPage) {
  const bool sixth = key == LSK_L06 || key == LSK_R06;
  // The left and right keys are numbered in one run of twelve, so the remainder gives the row:
  // LSK_R03 is 8 after LSK_L01, and 8 % 6 is row 2. The sixth keys belong to no waypoint and
  // borrow row 0, whose slot must still be readable for ERASE and INSERT to act.
  const int32_t row = sixth ? 0 : (key - LSK_L01) % 6;
  const int32_t slot = rowSlots_[static_cast<size_t>(row)];
  const int32_t dataBaseIndex = routeManager_->GetDataBaseIndex(slot);
  waypoint record{};
  if (slot < 0 || !routeManager_->GetWayPointData(slot, &record)) return currentPage;
  if (key == LSK_L06) return EraseKey(currentPage);
  if (key == LSK_R06) {
    InsertKey();
    return currentPage;
  }
  // Both sixth keys have returned above, so this comparison alone separates left from right.
  if (key <= LSK_L05) return LeftKey(slot, record, currentPage);
  return RightKey(key, slot, dataBaseIndex, record, currentPage);
}

int32_t CFlightPlanPage::LeftKey(int32_t slot, const waypoint& record, int32_t currentPage) {
  if (NewDestinationPending() || record.Type == ALTN_ORIGIN_WAYPOINT) return currentPage;
  // The order of these tests matters. The fly-over mark and CLR both sit in the scratchpad, so
  // they must be recognised before the general case that takes the text as a waypoint entry.
  if (scratchpad_.HasEntry && scratchpad_.Text[0] == ';') {
    SetFlyOverMark(record);
    return currentPage;
  }
  const int32_t destination = routeManager_->GetDestinationSlot();
  // A row belongs to the alternate by its type or by lying past the destination: with the
  // destination at slot 12, slot 14 does. The answer is kept in a member because MarkAlternate may
  // need it only after a later duplicate choice.
  alternateRevision_ = record.Type == ALTERNATE_WAYPOINT || record.Type == ALTN_ROUTE_WAYPOINT ||
                       (slot >= 1 && destination >= 1 && slot > destination);
  if (ClrPending()) {
    insertionSlot_ = slot;
    routeManager_->CutBetween(slot + 1, slot);
    ResetClr();
    return currentPage;
  }
  if (scratchpad_.HasEntry) {
    // Nothing is inserted before the first row.
    if (slot != rowSlots_[0]) EnterWayPoint(slot);
    return currentPage;
  }
  return LateralRevision(slot, record, currentPage);
}

void CFlightPlanPage::SetFlyOverMark(const waypoint& record) {
  if (TakesFlyOver(record.Type)) routeManager_->SetFlyOver(record.UniqueId);
}

int32_t CFlightPlanPage::LateralRevision(int32_t slot, const waypoint& record, int32_t currentPage) {
  // Stored before the page changes, since the lateral revision page reads its waypoint from here.
  data_->LatRevSlot = slot;
  int32_t next = currentPage;
  switch (record.Type) {
    case SID_WAYPOINT:
    case STAR_WAYPOINT:
    case STANDARD_WAYPOINT:
    case ALTN_ROUTE_WAYPOINT:
    case COMPUTED_WAYPOINT:
      next = targets_[kEnRouteRevision];
      break;
    case HOLD_WAYPOINT:
      next = targets_[kHold];
      break;
    case END_WAYPOINT:
    case END_RWY_WAYPOINT:
      next = targets_[kDestinationRevision];
      break;
    case RUNWAY_WAYPOINT:
      next = targets_[kDepartureRevision];
      break;
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
      SetColorMessage("TEMPORARY F-PLN EXISTS", 0);
      break;
    default:
      break;
  }
  // These two tests override the switch, and the later one wins. A standard waypoint at slot 1 in
  // the runway phase is first given the en route page, then the FROM page, and ends on the
  // departure page.
  if (slot == 1 && record.Type != HOLD_WAYPOINT) next = targets_[kFromRevision];
  if (record.Phase == POF_RUNWAY && record.Type != END_WAYPOINT && record.Type != END_RWY_WAYPOINT)
    next = targets_[kDepartureRevision];
  return next;
}

int32_t CFlightPlanPage::EraseKey(int32_t /*currentPage*/) {
  if (routeManager_->HasTemporaryWaypoints()) {
    routeManager_->CutTemporaryWayPoints();
    routeManager_->CheckForTemporaryWaypoints();  // the title and prompts follow at once
    data_->TemporaryRevision = false;
  }
  if (NewDestinationPending()) routeManager_->ClearNewDestination();
  // The destination revision page follows whether or not there was anything to erase.
  return targets_[kDestinationRevision];
}

void CFlightPlanPage::InsertKey() {
  // Temporary waypoints and a new destination can both be waiting, and one press takes both: the
  // temporary plan becomes permanent first, then the new destination goes in.
  if (routeManager_->HasTemporaryWaypoints()) {
    routeManager_->InsertTemporaryFlightPlan();
    routeManager_->CheckForTemporaryWaypoints();
    data_->TemporaryRevision = false;
  }
  if (NewDestinationPending()) {
    routeManager_->InsertNewDestination();
    data_->NewDestInserted[side_] = 1;
  }
  if (data_->AlternateClearRequest != 0) ClearAlternateData();
}

int32_t CFlightPlanPage::RightKey(int32_t key, int32_t slot, int32_t dataBaseIndex, const waypoint& record,
                                  int32_t currentPage) {
  if (NewDestinationPending() || !TakesRightKey(record.Type)) return currentPage;
  // Comes before the index check, so a constraint can be cleared on a point that has no database
  // index.
  if (key != LSK_R01 && ClrPending()) {
    routeManager_->ClearConstraint(slot);
    ResetClr();
    return currentPage;
  }
  if (dataBaseIndex == -1) return currentPage;
  // Text in the scratchpad goes first, so on a hold row it is taken as a constraint and the exit
  // is toggled only when the scratchpad is empty.
  if (scratchpad_.HasEntry) {
    DoAltSpdConstraintEntry(scratchpad_, slot);
    return currentPage;
  }
  if (record.Type == HOLD_WAYPOINT) {
    ToggleHoldExit(record);
    return currentPage;
  }
  if (record.Type == ILS_INCPT_WAYPOINT || record.Type == ILS_DECEL_WAYPOINT) return currentPage;
  // The vertical counterpart of LatRevSlot.
  data_->RevisionSlot = slot;
  return targets_[kVerticalRevision];
}

// EXIT* arms the exit (the row then offers HOLD*), HOLD* resumes the hold.
void CFlightPlanPage::ToggleHoldExit(const waypoint& record) {
  CWayPoint* hold = routeManager_->AcquireWayPoint(record.UniqueId);
  if (hold == nullptr) return;
  const int32_t status = hold->GetHoldStatus();
  // Status 3 is the armed exit. Arming from 1 or 2 and then resuming ends in 2, so a hold that
  // began at 1 does not go back to it. Other statuses ignore the key.
  if (status == 1 || status == 2) {
    routeManager_->SetHoldExit(true);
    hold->SetHoldStatus(3);
  } else if (status == 3) {
    routeManager_->ResumeHold();
    hold->SetHoldStatus(2);
  }
}

// ---- Waypoint entry ----

void CFlightPlanPage::EnterWayPoint(int32_t slot) {
  // Slot, text and kind are kept in members because a duplicate name is inserted only in a later
  // update, when the scratchpad may have changed.
  insertionSlot_ = slot;
  std::snprintf(entryText_.data(), entryText_.size(), "%.24s", scratchpad_.Text);
  entryKind_ = GetEntryType(entryText_.data());
  switch (entryKind_) {
    case kLatLon: {
      double latitude = 0.0;
      double longitude = 0.0;
      if (!GetLatLon(&latitude, &longitude, entryText_.data())) return;
      char name[10] = {};
      std::snprintf(name, sizeof(name), "LL%02d", AllocatePilotWaypointNumber(0));
      name[4] = '\0';
      PseudoPositionRecord position{};
      position.Slot = insertionSlot_;
      position.Latitude = latitude;
      position.Longitude = longitude;
      // Goes in as a permanent waypoint, unlike a NEXT WPT entry on the active plan, which makes a
      // temporary one.
      routeManager_->InsertPesudoWaypint(name, STANDARD_WAYPOINT, position);
      return;
    }
    case kPlaceBearingDistance:
      if (!GetPbd(place_, entryText_.data())) return;
      place_.Kind = 0;  // a permanent point
      // Only the place is looked up; its bearing and distance wait in place_ until InsertCandidate
      // joins them to the id found.
      CopyIdent(ident_.data(), place_.Place);
      LookUp();
      return;
    case kPbdToPbd:
      SetColorMessage("FCN NOT AVAILABLE", 3);
      return;
    case kPlaceDistance:
      if (GetPd(place_, entryText_.data())) CreatePdWaypoint(insertionSlot_, place_, false);
      return;
    case kNoEntry:
      return;
    default:
      CopyIdent(ident_.data(), entryText_.data());
      LookUp();
  }
}

void CFlightPlanPage::LookUp() {
  if (wayPointManager_ == nullptr) return;
  wayPointManager_->FindWayPoints(ident_.data(), candidateIds_.data(), CChooseNavAidPage::kCandidates);
  if (candidateIds_[0] == -1) {
    // The place may still be one that can be resolved without the database, so the message appears
    // only when that fails too.
    if (!CreatePbdWaypointAtPlace(entryKind_, insertionSlot_, ident_.data(), place_)) ShowNotInDataBase(ident_.data());
    return;
  }
  if (candidateIds_[1] == -1) {
    InsertCandidate(candidateIds_[0]);
    return;
  }
  choicePending_ = true;
  chosenId_ = -1;
}

// Reached at once for a single match and from ApplyChoice for a chosen one, so both are marked for
// the alternate in the same way.
void CFlightPlanPage::InsertCandidate(int32_t id) {
  if (entryKind_ == kPlaceBearingDistance) {
    InsertPbdAtDataBasePoint(*this, routeManager_, insertionSlot_, id, place_, false);
  } else {
    routeManager_->InsertWayPoint(insertionSlot_, id);
  }
  MarkAlternate();
}

void CFlightPlanPage::ApplyChoice() {
  // The chooser is still open: the choice stays pending for the next update.
  if (chosenId_ == CChooseNavAidPage::kNothingChosen) return;
  choicePending_ = false;
  // A cancelled choice closes without touching the route.
  if (chosenId_ != CChooseNavAidPage::kCancelled) InsertCandidate(chosenId_);
  chosenId_ = -1;
}

// A waypoint inserted into the alternate part of the plan becomes an
// alternate-route waypoint, and the alternate route runs on without breaks.
void CFlightPlanPage::MarkAlternate() {
  if (!alternateRevision_) return;
  if (CWayPoint* inserted = routeManager_->GetWayPoint(insertionSlot_); inserted != nullptr)
    inserted->SetType(ALTN_ROUTE_WAYPOINT);
  // Starts at the new point, so discontinuities before it stay.
  routeManager_->DeleteDiscontinuitiesFrom(insertionSlot_);
}
