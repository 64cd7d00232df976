#pragma once
// The CMS waypoint page: one waypoint of the plan at a time (the left and
// right keys step through them) with its predictions and turn geometry; the
// navigation display centres on it.
#include <cstdint>

#include "mcdu/pages/perf/CCmsListPage.h"
#include "navdb/WayPointRecord.h"

class CWayPoint;

class CCmsWaypointPage : public CCmsListPage {
 public:
  CCmsWaypointPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  int32_t GetWaypointIndex() const { return index_; }

 protected:
  int32_t ItemCount() const override;
  Item GetItem(int32_t item) override;

 private:
  void StepWaypoint(int32_t key);
  void ReadWaypoint();
  void ShowTitle();
  std::string TurnPoint(const double (&position)[2]) const;

  int32_t index_ = 0;
  waypoint record_{};
  double estimatedAltitude_ = 0.0;
  CWayPoint* wayPoint_ = nullptr;
  bool valid_ = false;
};
