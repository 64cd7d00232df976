#pragma once
// DIR TO: a direct-to from the present position to a waypoint of the plan
// picked from the list (plain, ABEAM PTS, RADIAL IN or RADIAL OUT) or to a
// waypoint typed in (DUPLICATE NAMES when several share the name). A typed
// name is first the plan's waypoint of that name, else a fix or station of
// the database, else an airport (its reference point). Slot 0
// becomes the turn point "T.P" at the present position and the page hands
// over to the F-PLN page. Active plan only.
//
// States: 0 choosing, 1 list waypoint chosen, 2 entered waypoint chosen, 3 done.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/fplan/CChooseNavAidPage.h"
#include "mcdu/pages/fplan/CShowFlightPlan.h"
#include "navdb/WayPointRecord.h"

class CDirPage : public CMcduBasePage {
 public:
  static constexpr double kSeparationLimit = 10000.0;  // m between the two computed intercept points
  static constexpr int32_t kSequencePause = 10;       // frames

  CDirPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override {}

  bool DoDirectToWaypoint();
  bool DoAbeamWaypoint();
  bool DoInboundWaypoint();
  bool DoOutboundWaypoint();
  // Runs the direct-to of the key; true when it succeeded.
  bool CheckForConfirm(int32_t key);
  void MakeTurnPoint();

  int32_t GetState() const { return state_; }
  int32_t GetScrollSlot() const { return scrollSlot_; }

 private:
  void Restart();
  bool PositionValid() const;
  void TakeAircraftTrack();
  void Scroll(int32_t key);
  int32_t UpdateChoice(int32_t key, int32_t currentPage);
  void ChoosingState(int32_t key);
  void ListTargetState(int32_t key);
  void EnteredTargetState(int32_t key);
  void ChooseListTarget(int32_t row);
  void ChoosePlanSlot(int32_t slot);
  // The first waypoint of the name after the FROM waypoint; -1 for none.
  int32_t PlanSlotOfName(const char* name) const;
  void LookUpEnteredTarget();
  void TakeEnteredTarget(int32_t id);
  bool TakeEnteredAirport(const char* icao);
  void ShowList(int32_t firstRow);
  // The radial of the key from the scratchpad (an unsigned integer), else
  // the value kept; false with the range message above 359.
  bool ReadRadial(int32_t* radial, const char* rangeMessage);
  // The intercept of the radial through the list target with the aircraft's
  // track; false with the messages when there is none.
  bool InsertRadialPoint(double course, const char* name, int32_t radial, bool alwaysDiscontinuity);

  CShowFlightPlan list_;
  CChooseNavAidPage chooser_;
  int32_t state_ = 0;
  CShowFlightPlan::RowSlots rowSlots_{-1, -1, -1, -1, -1, -1};
  CChooseNavAidPage::CandidateIds candidateIds_{};
  bool choicePending_ = false;
  int32_t targetId_ = -1;
  bool airportTarget_ = false;  // the entered target is airportRecord_
  waypoint airportRecord_{};
  int32_t waypointCount_ = 0;
  int32_t scrollSlot_ = 0;
  waypoint listTarget_{};
  bool listTargetChosen_ = false;
  int32_t listTargetSlot_ = -1;
  bool enteredTarget_ = false;
  double aircraftTrack_ = 0.0;
};
