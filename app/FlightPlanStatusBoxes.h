#pragma once
// The seven "Flight Plan Status" check boxes of the main dialog, ticked from
// the FMC's flight-plan status: one box per input the FMC still misses, and
// "Flight Plan Ready" once predictions are enabled, after which the boxes
// stay as they are.
#include "fms/exec/CDualFmc.h"

class PelmoraWindowInterface;

class FlightPlanStatusBoxes {
 public:
  // The FMC's missing-input bits.
  static constexpr int32_t kOriginMissing = 0x01;
  static constexpr int32_t kCruiseLevelMissing = 0x02;
  static constexpr int32_t kCostIndexMissing = 0x04;
  static constexpr int32_t kPlanMissing = 0x08;
  static constexpr int32_t kRouteUpdateBusy = 0x10;
  static constexpr int32_t kWeightsMissing = 0x20;

  // True once "Flight Plan Ready" shows its tick: the FMC is not asked again.
  static bool IsFrozen(const PelmoraWindowInterface& window);
  // Ticks the boxes from the status; true when the plan is ready (only
  // "Flight Plan Ready" is then touched). "Route Updates Started" gains its
  // tick when the route update is idle and otherwise keeps it.
  static bool Show(PelmoraWindowInterface& window, const FmcFlightPlanStatus& status);
};
