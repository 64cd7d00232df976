#pragma once
// VERT REV AT a waypoint (50, secondary copy 102): the speed and altitude
// constraints of the waypoint the F-PLN page revised, the climb or descent
// speed limit, at a cruise waypoint a constant-Mach segment, and the way to
// the wind page of the waypoint's phase, STEP ALTS, RTA and F-PLN.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CVerticalRevisionPage : public CMcduBasePage {
 public:
  static constexpr double kMinMach = 0.6;   // exclusive
  static constexpr double kMaxMach = 0.86;  // exclusive

  CVerticalRevisionPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void ShowReturnPrompt() override;
  void ShowData() override;
  void SetTargetPages();

  int32_t GetWaypointId() const { return waypointId_; }
  bool IsSpeedLimitPending() const { return pendingSpeedLimit_; }
  double GetPendingSpeed() const { return pendingSpeed_; }
  double GetPendingAltitude() const { return pendingAltitude_; }
  bool ArePromptsShown() const { return promptsShown_; }

 private:
  void HandleKey(int32_t key);
  int32_t NextPage(int32_t key, int32_t currentPage) const;
  void EnterSpeedLimit();
  void EnterSpeedConstraint(int32_t slot);
  void EnterAltitudeConstraint(int32_t slot);
  void EnterMachSegment();
  void EnterEndWaypoint();
  void SendSpeedLimit(bool climb);
  bool ReadMach(const char* text, double* mach);
  bool TakeStartWaypoint(const char* name);
  bool IsClearEntry() const;
  void ShowTitle();
  void ShowSpeedLimitLine(bool climb);
  void ShowConstraintLines();
  void ShowMachLines();
  double ConstraintAltitude() const;
  int32_t AltitudeErrorFeet() const;

  int32_t climbWindPage_ = FMC_WIND_CLB_PAGE;
  int32_t cruiseWindPage_ = FMC_WIND_CRZ_PAGE;
  int32_t descentWindPage_ = FMC_WIND_DES_PAGE;
  int32_t flightPlanPage_ = FMC_FPLAN_PAGE;
  int32_t stepAltsPage_ = FMC_STEP_ALTS_PAGE;
  int32_t rtaPage_ = FMC_RTA_PAGE;
  int32_t waypointId_ = -1;
  waypoint record_{};
  bool found_ = false;
  double pendingSpeed_ = 0.0;     // m/s
  double pendingAltitude_ = 0.0;  // m
  bool pendingSpeedLimit_ = false;
  bool promptsShown_ = false;
  bool latch_ = true;
};
