#pragma once
// FIX INFO abeam search of one MCDU side: leg by leg, the first leg of the
// plan onto which the reference fix has a perpendicular foot within 500 km.
#include <cstdint>

#include "fms/route/BkgnTask.h"

class CBkgAbeam : public CBkgnTask {
 public:
  CBkgAbeam();

  // One step for the side (0..1); nothing before Initialise.
  void Run(int32_t side);
  void OnStart() override;
  void OnWorking() override;

  static void ReportRevision();

 private:
  void Fail(const char* text);
  int32_t side_ = 0;
};
