#pragma once
// The process-wide values of the MCDU base page, shared by its sources.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

namespace mcdu_values {
struct ProcessWide {
  int32_t previousPage = 0;
  std::array<int32_t, CMcduBasePage::kPilotWaypointKinds> pilotWaypointCounters{};
  McduEntryLimits limits{};
  int32_t aircraftFit = 0;
  double weightUnitFactor = 1.0;
  bool revisionRegistered = false;
};
ProcessWide& Values();
}  // namespace mcdu_values
