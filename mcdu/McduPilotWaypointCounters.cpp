/*
 * Copies the page base's counters to and from the route side by forwarding both calls to
 * CMcduBasePage. This class adds no state of its own, so every instance reaches the same counters.
 */
#include "mcdu/McduPilotWaypointCounters.h"

#include "mcdu/CMcduBasePage.h"

static_assert(McduPilotWaypointCounters::kCounters == CMcduBasePage::kPilotWaypointKinds,
              "the route side saves exactly the page base's counters");

std::array<int32_t, CPilotWaypointCounters::kCounters> McduPilotWaypointCounters::GetPilotWaypointCounters() const {
  std::array<int32_t, kCounters> counters{};
  CMcduBasePage::GetPilotWaypointCounters(counters);
  return counters;
}

void McduPilotWaypointCounters::RestorePilotWaypointCounters(const std::array<int32_t, kCounters>& counters) {
  CMcduBasePage::RestorePilotWaypointCounters(counters);
}
