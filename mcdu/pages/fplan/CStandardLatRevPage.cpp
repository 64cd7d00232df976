/*
 * Runs one update of the lateral revision page: it draws the waypoint at data_->LatRevSlot, then
 * turns at most one key press into a route edit or the id of the next page. While the
 * duplicate-name choice in entry_ is open, Update gives it the whole cycle and draws nothing
 * itself. Otherwise it draws, takes the scratchpad and passes the latched key to ActOnKey, which
 * edits at once or follows target_. A typed latitude and longitude goes straight to the route
 * manager, while names and places go through entry_ for the database lookup.
 */
#include "mcdu/pages/fplan/CStandardLatRevPage.h"

#include <cstdio>
#include <cstring>

#include "fms/route/CRouteManager.h"
#include "mcdu/McduLineBuilder.h"
#include "mcdu/pages/fplan/LatRevScreen.h"

namespace {

const char kSourceIdent[] = "%Z% StandardLatRevPage OV2807:02 StandardLatRevPage $Revision: 1.9 $ ";
const char kHeaderIdent[] = "%Z% StandardLatRevPage OV2807:02 StandardLatRevPage.h $Revision: 1.3 $ ";

}  // namespace

CStandardLatRevPage::CStandardLatRevPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {
  entryTypes_ = {};
  entryTypes_[0][1] = 7;   // 1R FIX INFO
  entryTypes_[2][0] = 7;   // 3L HOLD
  entryTypes_[3][1] = 17;  // 4R NEW DEST: handled by the page
  entryTypes_[4][1] = 7;   // 5R AIRWAYS
  entryTypes_[5][0] = 8;   // 6L RETURN
}

bool CStandardLatRevPage::InitialiseWayPointEntry() {
  McduPageInitData init{side_, static_cast<uint8_t>(secondary_ ? 1 : 0), data_, wayPointManager_, airportManager_,
                        runwayManager_, routeManager_, performanceManager_};
  entryInitialised_ = entry_.Initialise(shared_, init);
  return entryInitialised_;
}

int32_t CStandardLatRevPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr || routeManager_ == nullptr) return currentPage;
  if (!tablesSetUp_) {
    EnableAllKeys();
    tablesSetUp_ = true;
  }
  // A failed initialisation is tried again on the next update.
  if (!entryInitialised_) InitialiseWayPointEntry();
  if (!entry_.IsIdle()) {
    // The chooser owns the screen and the keys until it closes.
    entry_.UpdateChoice(key, currentPage);
    // The key state is followed here too, so a key still held when the choice closes does not act
    // on this page in the next update.
    keyReleased_ = key == 0;
    if (!entry_.IsIdle()) return currentPage;
    // A cancelled choice also ends here, with IsDone false, so no revision is marked.
    if (entry_.IsDone()) MarkRevision();
    return lastEntryType_ == kPlaceBearingDistance ? currentPage : FlightPlanPageId();
  }
  if (key == 0) xingLatch_ = false;
  Draw();
  SetScratchpad(scratchpad);
  // LatchedKey needs the state left by the previous update, so keyReleased_ is renewed only
  // afterwards. After a release, the keys 5, 5, 0 act as 5, 0, 0: a held key acts once.
  const int32_t acted = lat_rev::LatchedKey(key, keyReleased_);
  keyReleased_ = key == 0;
  return ActOnKey(acted, currentPage);
}

void CStandardLatRevPage::Draw() {
  // A failed read leaves a default record, so the name and position of an earlier waypoint are not
  // shown again.
  if (!routeManager_->GetWayPointData(data_->LatRevSlot, &revised_)) revised_ = waypoint{};
  lat_rev::ShowTitle(*this, revised_.Name, MCDU_WHITE);
  SendPageText(McduPageTextLines({"", "", "         LL XING/INCR/NO", "", "               NEXT WPT", "<HOLD",
                                  "               NEW DEST", "", "", secondary_ ? "" : "                AIRWAYS>", "",
                                  "<RETURN"}),
               MCDU_WHITE);
  if (revised_.UniqueId != 0) lat_rev::ShowPosition(*this, revised_.Latitude, revised_.Longitude, 4);
  ShowFixInfoPrompt();
  ShowXingField(1);
  SendText(McduDataAt(2, 19, "[  ]", MCDU_CYAN));
  ShowEnableAltnPrompt();
  char ident[5] = {};
  McduCopyName(ident, data_->NewDestination.NewDestIdent);
  // Fewer than four characters count as no new destination, and the empty brackets are shown.
  if (std::strlen(ident) < 4) {
    SendText(McduDataAt(3, 18, "[    ]", MCDU_CYAN));
  } else {
    SendText(McduDataAt(3, 18, ident, MCDU_GREEN));
  }
}

int32_t CStandardLatRevPage::ActOnKey(int32_t key, int32_t currentPage) {
  result_ = DoLineSelectKey(key, nullptr);
  // Cleared on each call, so a target left by an earlier key cannot change the page.
  target_ = 0;
  switch (key) {
    case LSK_R01: target_ = secondary_ ? 0 : FMC_FIXINFO_PAGE; break;
    case LSK_R02:
      if (!xingLatch_) EnterXingPoint(GetScratchpad().Text);
      xingLatch_ = true;
      return currentPage;
    case LSK_L03: target_ = secondary_ ? FMC_SEC_HOLD_PAGE : FMC_HOLD_PAGE; break;
    case LSK_R03: return NextWaypointEntry(currentPage);
    case LSK_L04: return EnableAlternate() ? FlightPlanPageId() : currentPage;
    case LSK_R04:
      if (!NewDestinationEntry(GetScratchpad().Text)) return currentPage;
      // Only the secondary plan takes the new destination at once; for the active plan nothing is
      // applied here.
      if (secondary_) ApplyNewDestination(data_->NewDestination.NewDestSlot);
      return FlightPlanPageId();
    // The one AIRWAYS page edits the active plan: the secondary plan does not lead there.
    case LSK_R05: target_ = secondary_ ? 0 : FMC_AIRWAYS_PAGE; break;
    case LSK_L06: target_ = FlightPlanPageId(); break;
    default: break;
  }
  // Target 0 means the key leads nowhere, as with 1R and 5R on the secondary plan. The cases that
  // return above do not depend on result_.
  if ((result_ == 7 || result_ == 8) && target_ != 0) return target_;
  return currentPage;
}

void CStandardLatRevPage::MarkRevision() { data_->TemporaryRevision = !secondary_; }

WayPointEntryRequest CStandardLatRevPage::MakeRequest(int32_t kind) {
  WayPointEntryRequest request{};
  request.EntryKind = kind;
  request.Temporary = !secondary_;
  request.ClrPending = data_->ClearSet[side_];
  request.Scratchpad = &GetScratchpad();
  request.Data = data_;
  request.Route = routeManager_;
  request.WayPoints = wayPointManager_;
  request.Shared = shared_;
  request.Side = side_;
  return request;
}

int32_t CStandardLatRevPage::NextWaypointEntry(int32_t currentPage) {
  // The new point goes in after the revised one: with slot 3 revised it is inserted at slot 4.
  const int32_t slot = data_->LatRevSlot + 1;
  const char* text = GetScratchpad().Text;
  lastEntryType_ = GetEntryType(text);
  switch (lastEntryType_) {
    case kLatLon: {
      double latitude = 0.0;
      double longitude = 0.0;
      if (!GetLatLon(&latitude, &longitude, text)) return currentPage;
      char name[8];
      std::snprintf(name, sizeof(name), "LL%02d", AllocatePilotWaypointNumber(0));
      // Keeps at most five characters: number 7 gives LL07 and 123 gives LL123.
      name[5] = '\0';
      PseudoPositionRecord position{};
      position.Slot = slot;
      position.Latitude = latitude;
      position.Longitude = longitude;
      routeManager_->InsertPesudoWaypint(name, secondary_ ? STANDARD_WAYPOINT : TEMPORAY_WAYPOINT, position);
      MarkRevision();
      return FlightPlanPageId();
    }
    case kPlaceBearingDistance: {
      if (!GetPbd(pbd_, text)) return FlightPlanPageId();
      pbd_.Kind = 1;
      // False also covers a choice that has just opened. The page must then stay current, because
      // its next Update runs the chooser.
      if (!entry_.EnterPlace(slot, MakeRequest(CWayPointEntry::kPlaceBearingDistance), pbd_)) return currentPage;
      MarkRevision();
      return FlightPlanPageId();
    }
    case kPlaceBearingPlaceBearing:
      SetColorMessage("FCN NOT AVAILABLE", 3);
      return currentPage;
    case kPlaceDistance: {
      if (!GetPd(pbd_, text)) return FlightPlanPageId();
      CreatePdWaypoint(slot, pbd_, !secondary_);
      return currentPage;
    }
    case kName:
      if (!entry_.Enter(slot, MakeRequest(CWayPointEntry::kName))) return currentPage;
      MarkRevision();
      return FlightPlanPageId();
    default:
      return currentPage;
  }
}
