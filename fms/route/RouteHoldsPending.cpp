// The hold pattern and step-altitude operations that sequencing reaches. Their
// own logic (the hold entry and leg state machine, the step check) comes with
// the hold and step work; until then the hold is not flown: a failed entry
// makes the sequencing leave the hold at once, and a sequenced step is only
// logged.
#include "fms/route/CRouteManager.h"

bool CRouteManager::EnterHoldPatern(CWayPoint* hold) {
  log_.Printf("CRouteManager::EnterHoldPatern->No hold pattern for %s", hold != nullptr ? hold->GetName() : "NULL");
  return false;
}

void CRouteManager::SetHoldExit(bool request) {
  if (data_ == nullptr) return;
  data_->HoldSteering.ExitRequested = request ? 1 : 0;
  if (!request) data_->HoldSteering.ExitNow = 0;
}

void CRouteManager::CheckSequencedStep(CWayPoint* step) {
  log_.Printf("CRouteManager::CheckSequencedStep->Step %s sequenced", step != nullptr ? step->GetName() : "NULL");
}
