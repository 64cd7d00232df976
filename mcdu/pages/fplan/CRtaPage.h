#pragma once
// RTA (74, active plan only): a required time of arrival at one waypoint of
// the active plan (1L), its time with an optional sign (1R) and, before
// take-off, the estimated take-off time (6R). The RTA is kept in step in
// three places: the record's RTA block, the waypoint and the performance
// manager. Times are seconds of the UTC day.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CRtaPage : public CMcduBasePage {
 public:
  static constexpr int32_t kDay = 86400;
  static constexpr int32_t kLargestError = 3559;  // s, shown as 59:19

  CRtaPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // Every tick, whatever page is shown: an RTA whose waypoint, still in the
  // plan, lost it (its constraints cleared, or sequenced) is cleared.
  void PeriodicUpdate();
  void ClearRta();
  void SetRtaWaypoint(const char* text);
  void SetRtaTime(const char* text);
  void SetEtt(const char* text);
  void ShowData() override;

  // The RTA of the entered time of day: on the ETA's day or the next,
  // whichever is nearer the ETA (the next on a tie).
  static int32_t RtaTimeNearEta(int32_t timeOfDay, int32_t eta);

 private:
  void ShowWaypointLine();
  void ShowSpeedLines();
  void ShowEtaAndError();
  void ShowUtcOrEtt();
  void ClearBlock();
  static bool IsAllowedType(int32_t type);

  bool keyReleased_ = true;
};
