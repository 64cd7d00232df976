#pragma once
// EQUI-TIME POINT: two reference waypoints of the active plan (1L and 3L)
// with bearing, distance and time from the aircraft; once the route manager
// has placed the "(ETP)" waypoint, the values from it to each reference, its
// location and the distance and time to it. Every value is refreshed
// through the route manager just before it is written.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CEquiTimePointPage : public CMcduBasePage {
 public:
  static constexpr int kReferences = 2;

  CEquiTimePointPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void ShowData() override;
  // The entry of reference 0 (1L) or 1 (3L).
  void UpdateRef(int32_t reference, const char* text);

 private:
  void ShowReference(int32_t reference);
  void ShowFromEtp(int32_t reference);
  void ShowEtpLines();
  // Bearing "%d^", whole-NM distance and time (cruise only) at columns 8, 14
  // and 19 of a data row.
  void ShowValues(int32_t row, double bearing, double metres, int32_t seconds);
  bool InCruise() const;

  bool armed_ = true;
};
