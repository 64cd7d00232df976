#pragma once
// F-PLN: the flight plan of one MCDU side as a scrolling list and the start
// of every revision of it. Rows 1 to 5 show the plan through the list
// display; row 6 holds the destination line, or the ERASE and INSERT prompts
// while a temporary revision or a new destination is pending. The left keys
// revise a waypoint laterally, insert a typed waypoint, delete one with CLR
// or set its fly-over mark; the right keys enter constraints, clear them,
// open the vertical revision or toggle a hold's exit. The page also builds
// the origin/discontinuity/destination plan once FROM/TO has been entered.
#include <array>
#include <cstdint>

#include "lib/OV_Remember.h"
#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/fplan/CChooseNavAidPage.h"
#include "mcdu/pages/fplan/CShowFlightPlan.h"

class CFlightPlanPage : public CMcduBasePage {
 public:
  // Entry kinds of GetEntryType that the page tells apart.
  static constexpr int32_t kLatLon = 0;
  static constexpr int32_t kPlaceBearingDistance = 1;
  static constexpr int32_t kName = 2;
  static constexpr int32_t kPbdToPbd = 3;
  static constexpr int32_t kPlaceDistance = 4;
  static constexpr int32_t kNoEntry = 5;
  static constexpr int32_t kAutoInsertCalls = 20;

  // Roles of the target page table.
  enum Target : int32_t {
    kDepartureRevision = 0,
    kEnRouteRevision,
    kDestinationRevision,
    kVerticalRevision,
    kFlightPlan,
    kFromRevision,
    kHold,
    kTargetCount
  };

  CFlightPlanPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // After the AIRPORT key page: the list opens at that slot (held to the list).
  void SetTopSlot(int32_t slot);
  void Reset() override;
  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override {}

  int32_t GetTopSlot() const { return topSlot_; }
  bool IsEfobView() const { return efobView_; }
  bool IsChoicePending() const { return choicePending_; }
  int32_t TargetPage(Target role) const { return targets_[static_cast<size_t>(role)]; }

 private:
  // CFlightPlanPage.cpp: the drive, scrolling and drawing.
  void Scroll(int32_t key);
  bool RestoresListPosition(int32_t previousPage) const;
  void AutoInsertTemporaryPlan();
  void ShowTitle();
  void BuildInitialPlan();
  void ShowNewDestinationLines();
  void ShowEraseInsert();
  bool NewDestinationPending() const;

  // FlightPlanPageKeys.cpp: the keys.
  int32_t HandleKey(int32_t key, int32_t currentPage);
  int32_t LeftKey(int32_t slot, const waypoint& record, int32_t currentPage);
  int32_t LateralRevision(int32_t slot, const waypoint& record, int32_t currentPage);
  int32_t EraseKey(int32_t currentPage);
  void InsertKey();
  int32_t RightKey(int32_t key, int32_t slot, int32_t dataBaseIndex, const waypoint& record, int32_t currentPage);
  void ToggleHoldExit(const waypoint& record);
  void SetFlyOverMark(const waypoint& record);
  void EnterWayPoint(int32_t slot);
  void LookUp();
  void InsertCandidate(int32_t id);
  void ApplyChoice();
  void MarkAlternate();
  bool ClrPending() const;

  CShowFlightPlan list_;
  CChooseNavAidPage chooser_;
  int32_t entryKind_ = kNoEntry;
  std::array<char, kMcduTextSize> entryText_{};
  PbdEntry place_{};
  std::array<char, 10> ident_{};
  int32_t insertionSlot_ = -1;
  CShowFlightPlan::RowSlots rowSlots_{0, 1, 2, 3, 4, -1};
  CChooseNavAidPage::CandidateIds candidateIds_{};
  int32_t chosenId_ = -1;
  bool choicePending_ = false;
  bool choicePendingBefore_ = false;
  bool efobView_ = false;
  int32_t wayPointCount_ = 0;
  int32_t topSlot_ = 0;
  OV_Remember originIndex_;
  OV_Remember fromToEntered_;
  bool alternateRevision_ = false;
  bool keyReleased_ = true;
  std::array<int32_t, kTargetCount> targets_{};
  int32_t autoInsertCounter_ = 0;
};
