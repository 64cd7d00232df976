/*
 * Turns a typed ident into a waypoint in the route, at once or after a choice that lasts over
 * several updates. Enter and EnterPlace differ only in where the ident comes from; both go through
 * Start to LookUp, which inserts a single match or leaves choicePending_ set. The owner must then
 * call UpdateChoice until IsIdle, and reads IsDone to learn whether a point went in.
 */
#include "mcdu/pages/fplan/CWayPointEntry.h"

#include <cstring>

#include "fms/route/CRouteManager.h"
#include "lib/ConfigControl.h"
#include "mcdu/pages/fplan/PbdAtDataBasePoint.h"
#include "navdb/WayPointEnums.h"
#include "navdb/WayPointManager.h"

namespace {
constexpr const char* kCppIdent = "%Z% WayPointEntry CWayPointEntry source $Revision: 1.0 $ ";
constexpr const char* kHIdent = "%Z% WayPointEntry CWayPointEntry header $Revision: 1.0 $ ";
constexpr double kNoReference = -99.0;
}  // namespace

// -1 marks an empty place in the list; zeros would read as waypoint ids.
CWayPointEntry::CWayPointEntry() { candidateIds_.fill(-1); }

void CWayPointEntry::ReportRevision() {
  ConfigControlRevisionString(kCppIdent);
  ConfigControlRevisionString(kHIdent);
}

bool CWayPointEntry::Enter(int32_t slot, const WayPointEntryRequest& request) {
  usePlace_ = false;
  return Start(slot, request);
}

bool CWayPointEntry::EnterPlace(int32_t slot, const WayPointEntryRequest& request, const PbdEntry& place) {
  // Kept as a copy, because the bearing and distance are needed again when a choice ends in a
  // later update.
  place_ = place;
  place_.Place[sizeof(place_.Place) - 1] = '\0';
  usePlace_ = true;
  return Start(slot, request);
}

bool CWayPointEntry::Start(int32_t slot, const WayPointEntryRequest& request) {
  chooser_.Initialise(request.Shared, request.Side, request.Data, request.WayPoints);
  insertionSlot_ = slot;
  temporary_ = request.Temporary;
  entryKind_ = request.EntryKind;
  // Reset before the checks below, so a refused entry also drops an earlier result or pending
  // choice.
  done_ = false;
  notFound_ = false;
  choicePending_ = false;
  const bool hasText = request.Scratchpad != nullptr && request.Scratchpad->HasEntry &&
                       request.Scratchpad->Text[0] != '\0';
  if (!hasText || request.ClrPending || insertionSlot_ < 1) return false;

  char ident[10] = {};
  if (usePlace_) {
    CopyIdent(ident, place_.Place);
  } else {
    CopyIdent(ident, request.Scratchpad->Text);
  }
  // A temporary entry takes its kind from the method called. A permanent one keeps the request's
  // kind, so a place entry must ask for kPlaceBearingDistance or the place itself is inserted.
  if (temporary_) entryKind_ = usePlace_ ? kPlaceBearingDistance : kName;
  LookUp(ident);
  return done_;
}

void CWayPointEntry::LookUp(const char* ident) {
  if (wayPointManager_ == nullptr) return;
  wayPointManager_->FindWayPoints(ident, candidateIds_.data(), CChooseNavAidPage::kCandidates);
  if (candidateIds_[0] == -1) {
    if (temporary_) {
      PbdEntry place = place_;
      place.Kind = 1;  // the fallback inserts a temporary point
      if (CreatePbdWaypointAtPlace(entryKind_, insertionSlot_, ident, place)) return;
    }
    ShowNotInDataBase(ident);
    notFound_ = true;
    return;
  }
  // The ids fill the list from the front: 412, -1 is a single match, while 412, 87, -1 needs a
  // choice.
  if (candidateIds_[1] == -1) {
    InsertChosen(candidateIds_[0]);
    return;
  }
  choicePending_ = true;
  chosenId_ = -1;
}

void CWayPointEntry::InsertChosen(int32_t id) {
  if (routeManager_ == nullptr) return;
  if (entryKind_ == kPlaceBearingDistance) {
    done_ = InsertPbdAtDataBasePoint(*this, routeManager_, insertionSlot_, id, place_, temporary_);
    return;
  }
  const int slot = temporary_ ? routeManager_->InsertWayPoint(insertionSlot_, id, TEMPORAY_WAYPOINT)
                              : routeManager_->InsertWayPoint(insertionSlot_, id);
  // A negative slot means that the route took no point.
  done_ = slot >= 0;
}

bool CWayPointEntry::UpdateChoice(int32_t key, int32_t /*pageId*/) {
  if (!choicePending_) {
    chooser_.SetReferencePosition(kNoReference, 0.0);
    return false;
  }
  chosenId_ = chooser_.Update(key, wayPointManager_, candidateIds_);
  if (chosenId_ == CChooseNavAidPage::kNothingChosen) return true;
  choicePending_ = false;
  if (chosenId_ != CChooseNavAidPage::kCancelled) InsertChosen(chosenId_);
  chosenId_ = -1;
  return true;
}
