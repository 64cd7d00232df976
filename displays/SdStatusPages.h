#pragma once
// The STATUS and C/B pages of the system display: the inoperative-systems
// list the display system owns, as rows, and its second text table.
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

class CInopSystem;

class SdStatusPages {
 public:
  static constexpr int32_t kStatusPageId = 19;
  static constexpr int32_t kCircuitBreakerPageId = 12;

  SdStatusPages(OV_P_0001_02_genericSim* record, CInopSystem& inop) : record_(record), inop_(inop) {}

  void Status();
  void CircuitBreakers();

 private:
  OV_P_0001_02_genericSim* record_;
  CInopSystem& inop_;
};
