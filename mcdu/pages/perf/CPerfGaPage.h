#pragma once
// The PERF GO AROUND page: the go-around thrust reduction, acceleration and
// engine-out acceleration heights above the end of the route, the F, S and
// green-dot speeds of the go-around, and the phase prompts or the
// approach-phase activation.
#include <array>
#include <cstdint>

#include "mcdu/pages/perf/CClbDesPage.h"

class CPerfGaPage : public CClbDesPage {
 public:
  static constexpr double kDefaultThrRed = 457.2;  // m, 1500 ft
  static constexpr double kDefaultAcc = 609.6;     // m, 2000 ft
  static constexpr double kLowest = 121.92;        // m, 400 ft
  static constexpr double kHighest = 3044.952;     // m, 9990 ft

  CPerfGaPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void SetUpKeyTables() override;
  void ShowData() override;
  void UpdateSharedData() override;
  void EnterThrRedAcc(const char* text);
  // THR RED, ACC and ENG OUT ACC heights (m).
  std::array<double, 3> GetHeights() const { return {thrRed_, acc_, engOutAcc_}; }

 private:
  int32_t HandleKey(int32_t key, const char* text, int32_t currentPage);
  int32_t OwnId() const;

  double thrRed_ = 0.0;
  double acc_ = 0.0;
  double engOutAcc_ = 0.0;
};
