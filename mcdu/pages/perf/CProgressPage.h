#pragma once
// PROG (4): the progress of the active flight. Cruise, optimum and
// recommended maximum levels, a position update at a chosen waypoint (the IRS
// aligned again there), bearing and distance to a chosen waypoint, the
// navigation accuracy and, in descent, the vertical deviation. 1L takes the
// cruise level; 2L leads to REPORT. An ident of several database points
// hands the screen to the DUPLICATE NAMES chooser.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/fplan/CChooseNavAidPage.h"
#include "navdb/NavAidManager.h"

class CProgressPage : public CMcduBasePage {
 public:
  static constexpr int kCandidates = CChooseNavAidPage::kCandidates;
  static constexpr int32_t kFixKind = 20;

  CProgressPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  void ShowData() override;
  // The FCU altitude selection in hundreds of feet: 100 to 410 becomes the
  // cruise level, anything else is ignored.
  void SetCruiseLevelFromFcu(int32_t value);

  bool IsUpdatePending() const { return updatePending_; }
  bool IsBearingSet() const { return bearingSet_; }
  bool IsChoicePending() const { return choicePending_; }
  const NavAidRecord& GetUpdateWaypoint() const { return updateAt_; }
  const NavAidRecord& GetBearingWaypoint() const { return bearingTo_; }
  double GetBearing() const { return bearing_; }    // radians
  double GetDistance() const { return distance_; }  // m

 private:
  bool HandleChoice(int32_t key);
  void HandleEntries(int32_t key);
  void LookUp(bool forBearing);
  void ClearUpdateAt();
  void ClearBearing();
  void ComputeBearingAndDistance();
  void ShowTitle();
  void ShowLevels(int32_t phase);
  void ShowVerticalDeviation();
  void ShowUpdateAt();
  void ShowBearingDistance();
  void ShowAccuracy(int32_t phase);
  static void PlaceName(const NavAidRecord& record, char (&name)[28]);

  CChooseNavAidPage chooser_;
  bool chooserReady_ = false;
  CChooseNavAidPage::CandidateIds candidates_{};
  int32_t chosenId_ = CChooseNavAidPage::kNothingChosen;
  bool choicePending_ = false;
  bool choiceForBearing_ = false;
  bool updatePending_ = false;
  NavAidRecord updateAt_{};
  bool bearingSet_ = false;
  NavAidRecord bearingTo_{};
  double bearing_ = 0.0;
  double distance_ = 0.0;
  bool latch_ = true;
  bool setUpDone_ = false;
};
