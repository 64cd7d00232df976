// Turn values of the performance side: the turns are flown and drawn from the
// route's own turn geometry, so nothing is adjusted here; the operation stays
// for callers that ask for it and the module reports its revision.
#include "fms/perf/CPerformanceManager.h"

void CPerformanceManager::UpdateTurnValues() {}
