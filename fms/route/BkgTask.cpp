// Background-task base: the state machine every FIX INFO search runs on.
#include "fms/route/BkgnTask.h"

#include "lib/TextFunctions.h"

CBkgnTask::CBkgnTask(const char* headerIdent, const char* sourceIdent) {
  SafeStrCopy(headerIdent_.data(), headerIdent != nullptr ? headerIdent : "", static_cast<int>(headerIdent_.size()));
  SafeStrCopy(sourceIdent_.data(), sourceIdent != nullptr ? sourceIdent : "", static_cast<int>(sourceIdent_.size()));
}

void CBkgnTask::Initialise(FmcSharedData* data, CRouteManager* manager) {
  data_ = data;
  manager_ = manager;
  stepIndex_ = 0;
  wayPointCount_ = 0;
  initialised_ = true;
}

void CBkgnTask::RunStep() {
  switch (state_) {
    case 1: OnStart(); break;
    case 2: OnWorking(); break;
    case 3: OnFound(); break;
    case 4: OnNotFound(); break;
    case 5: OnDone(); break;
    default: break;
  }
}
