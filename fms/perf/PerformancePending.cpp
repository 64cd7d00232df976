// Operations the update cycle and the phase passes call whose passes are
// built with the descent predictions, the descent monitor, fuel planning, the
// managed speeds and RTA, the approach speeds and the performance side of the
// step altitudes. Until then each leaves the plan and the records as they are.
#include "fms/perf/CPerformanceManager.h"




void CPerformanceManager::UpdateRta() {}
