#pragma once
// DEPARTURES page: the pilot picks the departure runway of the origin and a
// SID from it. The runway becomes the plan's start waypoint at once, the
// SID's legs go in as temporary waypoints, and INSERT makes them permanent
// with a V2 pseudo waypoint; the secondary plan inserts the SID at once.
//
// States: 0 entry, 1 runway list, 2 SID list, 4 SID chosen, 5 inserted (3 is
// not used). Each visit starts again at state 0.
#include <array>
#include <cstdint>

#include "fms/route/CFltPlanAccess.h"
#include "lib/OV_Remember.h"
#include "mcdu/CMcduBasePage.h"
#include "navdb/RunwayManager.h"

class CDeparturePage : public CMcduBasePage {
 public:
  static constexpr int kMaxRunways = 10;
  static constexpr int kMaxSids = 20;
  static constexpr int kLines = 4;
  static constexpr double kV2MinimumBeyondRunway = 4000.0;  // m past the runway end to the first SID fix
  static constexpr double kV2BeyondRunway = 2000.0;         // m past the runway end where V2 stands
  static constexpr double kV2Height = 200.0;                // m above the threshold
  static constexpr double kV2Speed = 65.0;                  // m/s

  struct RunwayItem {
    int32_t Index;  // runway database index
    RunwayRecord Runway;
  };

  CDeparturePage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void Reset() override;
  void GetRunways();
  void GetSid(int32_t index);
  void InsertTheSelection();

  int32_t GetState() const { return state_; }
  int32_t GetRunwayCount() const { return runwayCount_; }
  int32_t GetSelectedRunway() const { return selectedRunway_; }
  int32_t GetSelectedSid() const { return selectedSid_; }
  int32_t GetSidCount() const { return request_.Count; }
  int32_t GetSidReadCount() const { return sidReads_; }

 private:
  int32_t OwnPageId() const { return secondary_ ? FMC_SEC_DEPART_PAGE : FMC_DEPART_PAGE; }
  int32_t FlightPlanPageId() const { return secondary_ ? FMC_SEC_FPLAN_PAGE : FMC_FPLAN_PAGE; }
  void ShowTitle();
  void ShowSelectionLine();
  void RunwayListState(int32_t key);
  void SidListState(int32_t key);
  void SidChosenState(int32_t key);
  int32_t InsertedState(int32_t key, int32_t currentPage);
  void SelectRunway(int32_t listIndex);
  void ReadSidList();
  void WriteDepartureIls();
  const RunwayItem* SelectedRunway() const;
  static int32_t LineOfKey(int32_t key) { return key >= LSK_L02 && key <= LSK_L05 ? key - LSK_L02 : -1; }

  CFltPlanAccess access_;
  OV_Remember runwayWatch_;
  int32_t state_ = 0;
  int32_t runwayCount_ = 0;
  std::array<RunwayItem, kMaxRunways> runways_{};
  std::array<int32_t, kLines> lineIndex_{};
  int32_t selectedRunway_ = -1;
  int32_t selectedSid_ = -1;
  ProcedureListRequest request_{};
  std::array<ProcedureListEntry, kMaxSids> sids_{};
  bool sidListRead_ = false;
  bool sidFileUnreadable_ = false;
  bool sidInsertFailed_ = false;
  bool returnToFlightPlan_ = false;
  bool noRunways_ = true;
  bool noSids_ = false;
  int32_t sidReads_ = 0;  // SID file reads, for the tests
};
