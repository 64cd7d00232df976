#pragma once
// CRUISE WIND AT a waypoint (63, secondary copy 88): the cruise levels, the
// waypoint being the revised one of the F-PLN page, and a SAT/ALT shown on
// the page only.
#include <array>
#include <cstdint>

#include "mcdu/pages/perf/CWindPage.h"

class CWindCruisePage : public CWindPage {
 public:
  CWindCruisePage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  int32_t LevelRows() const override { return 4; }

  // The 5L entry: "nn/FLnnn" first, then "/FLnnn" or a SAT alone.
  void UpdateSatAlt(const char* text);
  int32_t GetWaypointId() const { return waypointId_; }
  int32_t GetSat() const { return sat_; }
  bool IsSatAltEntered() const { return satAltEntered_; }

 protected:
  int32_t CruiseWaypointId() const override { return waypointId_; }

 private:
  void ShowTitle();
  bool ReadSat(const char* text);
  bool ReadAltitude(const char* text);

  int32_t waypointId_ = -1;
  int32_t sat_ = 0;
  std::array<char, 7> satAltitude_{};
  bool satAltEntered_ = false;
};
