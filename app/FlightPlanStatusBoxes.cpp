#include "app/FlightPlanStatusBoxes.h"

#include "app/PelmoraWindowInterface.h"

bool FlightPlanStatusBoxes::IsFrozen(const PelmoraWindowInterface& window) {
  return window.IsChecked(pelmora_ids::kFlightPlanReady);
}

bool FlightPlanStatusBoxes::Show(PelmoraWindowInterface& window, const FmcFlightPlanStatus& status) {
  if (status.PredictionsEnabled) {
    // A ready plan has every input, whatever the last status the boxes
    // showed (the weights often complete it in the same update): all seven
    // freeze ticked.
    for (int id : kBoxes) window.SetCheck(id, true);
    return true;
  }
  const int32_t missing = status.Missing;
  window.SetCheck(pelmora_ids::kOriginSet, (missing & kOriginMissing) == 0);
  window.SetCheck(pelmora_ids::kCrzFltLevelSet, (missing & kCruiseLevelMissing) == 0);
  window.SetCheck(pelmora_ids::kCostIndexSet, (missing & kCostIndexMissing) == 0);
  window.SetCheck(pelmora_ids::kFlightPlanAvailable, (missing & kPlanMissing) == 0);
  if ((missing & kRouteUpdateBusy) == 0) window.SetCheck(pelmora_ids::kRouteUpdatesStarted, true);
  window.SetCheck(pelmora_ids::kWeightsEntered, (missing & kWeightsMissing) == 0);
  return false;
}
