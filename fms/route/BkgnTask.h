#pragma once
// Base of the route manager's background tasks: a small state machine whose
// state is reloaded from the FMS data record before every step and whose
// handlers are virtual operations, one per state.
#include <array>
#include <cstdint>

#include "lib/LogFileClass.h"
#include "lib/OV_ErrorReport.h"

struct FmcSharedData;
class CRouteManager;

class CBkgnTask : public OV_ErrorReport {
 public:
  CBkgnTask(const char* headerIdent, const char* sourceIdent);
  virtual ~CBkgnTask() = default;

  virtual void Initialise(FmcSharedData* data, CRouteManager* manager);
  // Runs the handler of the current state: 1 start, 2 working, 3 found,
  // 4 not found, 5 done; any other state runs nothing.
  virtual void RunStep();
  virtual void OnDone() {}
  virtual void OnStart() { stepIndex_ = 0; }
  virtual void OnWorking() { ++stepIndex_; }
  virtual void OnNotFound() {}
  virtual void OnFound() {}

  bool IsInitialised() const { return initialised_; }
  int32_t GetState() const { return state_; }
  int32_t GetStepIndex() const { return stepIndex_; }
  int32_t GetWayPointCount() const { return wayPointCount_; }
  const char* GetHeaderIdent() const { return headerIdent_.data(); }
  const char* GetSourceIdent() const { return sourceIdent_.data(); }

 protected:
  CRouteManager* manager_ = nullptr;
  FmcSharedData* data_ = nullptr;
  bool initialised_ = false;
  int32_t state_ = 0;
  int32_t stepIndex_ = 0;
  int32_t wayPointCount_ = 0;
  LogFileClass log_;

 private:
  std::array<char, 250> headerIdent_{};
  std::array<char, 250> sourceIdent_{};
};
