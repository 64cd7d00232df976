#pragma once
// The PERF APPR page: the destination QNH, temperature, wind and transition
// altitude, the landing configuration, MDA or DH, VAPP (computed or the
// pilot's) and VLS, and the F, S and green-dot speeds of the approach.
#include <cstdint>

#include "mcdu/pages/perf/CClbDesPage.h"

class CApproachPage : public CClbDesPage {
 public:
  static constexpr double kQnhBoxesWithin = 333288.744309;  // m, 180 NM
  static constexpr double kMdaCeiling = 1524.0;             // m, 5000 ft

  CApproachPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override;

 private:
  int32_t HandleKey(int32_t key, const char* text, int32_t currentPage);
  void EnterWind(const char* text);
  void EnterMda(const char* text);
  void EnterDh(const char* text);
  void ShowLeftColumn();
  void ShowRightColumn();
  void CalculateSpeeds();
  int32_t OwnId() const;
};
