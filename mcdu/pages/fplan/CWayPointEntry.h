#pragma once
// A reusable waypoint entry: looks a typed name (or the place of a
// place/bearing/distance entry) up in the navigation database, inserts a
// single match at once as a permanent or a temporary waypoint, and runs the
// DUPLICATE NAMES choice when several points share the name.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/fplan/CChooseNavAidPage.h"

// What the owner hands over with each entry.
struct WayPointEntryRequest {
  int32_t EntryKind;  // 1 place/bearing/distance, otherwise a name
  bool Temporary;     // insert as a temporary waypoint
  bool ClrPending;    // CLR waits for a key: do nothing
  const McduScratchpadCopy* Scratchpad;
  FmcSharedData* Data;
  CRouteManager* Route;  // the owner's; the entry inserts through the managers it was initialised with
  WayPointManager* WayPoints;
  OV_P_0001_02_genericSim* Shared;
  int32_t Side;
};

class CWayPointEntry : public CMcduBasePage {
 public:
  static constexpr int32_t kPlaceBearingDistance = 1;
  static constexpr int32_t kName = 2;

  CWayPointEntry();

  void ReportRevision() override;
  // True when this call inserted a waypoint.
  bool Enter(int32_t slot, const WayPointEntryRequest& request);
  // The same with the place ident of the owner's place/bearing/distance
  // record looked up instead of the scratchpad text.
  bool EnterPlace(int32_t slot, const WayPointEntryRequest& request, const PbdEntry& place);
  // While a choice is pending the call belongs to the chooser: its result is
  // applied and the answer is true. Otherwise false.
  bool UpdateChoice(int32_t key, int32_t pageId);
  bool IsIdle() const { return !choicePending_; }

  bool IsDone() const { return done_; }
  bool IsNotFound() const { return notFound_; }
  CChooseNavAidPage& Chooser() { return chooser_; }

 private:
  bool Start(int32_t slot, const WayPointEntryRequest& request);
  void LookUp(const char* ident);
  void InsertChosen(int32_t id);

  PbdEntry place_{};
  bool usePlace_ = false;
  int32_t entryKind_ = kName;
  int32_t insertionSlot_ = -1;
  CChooseNavAidPage::CandidateIds candidateIds_{};
  bool choicePending_ = false;
  int32_t chosenId_ = -1;
  CChooseNavAidPage chooser_;
  bool done_ = false;
  bool notFound_ = false;
  bool temporary_ = false;
};
