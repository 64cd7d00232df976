// The step-altitude check that sequencing reaches. Its own logic comes with
// the step work; until then a sequenced step is only logged.
#include "fms/route/CRouteManager.h"

void CRouteManager::CheckSequencedStep(CWayPoint* step) {
  log_.Printf("CRouteManager::CheckSequencedStep->Step %s sequenced", step != nullptr ? step->GetName() : "NULL");
}
