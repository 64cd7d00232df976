#pragma once
// The ELEC AC and ELEC DC pages of the wide-body system display and the
// single ELEC page of the narrow-body one: generator, bus and battery values
// of the record's electrical areas, a few turned into states by fixed
// limits, and the wide-body bus-tie configuration packed into a word.
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

class SdElectricalPages {
 public:
  static constexpr int32_t kElecAcPageId = 9;
  static constexpr int32_t kElecDcPageId = 10;
  static constexpr int32_t kNarrowBodyElecPageId = 21;

  explicit SdElectricalPages(OV_P_0001_02_genericSim* record) : record_(record) {}

  void ElecAc();
  void ElecDc();
  void NarrowBodyElec();
  static uint16_t BusTieWord(bool tie1, bool tie2, int32_t selector1, int32_t selector2);

 private:
  bool Emergency() const;
  void NarrowBodyBatteries(SdNarrowBodyElecPage& page) const;

  OV_P_0001_02_genericSim* record_;
};
