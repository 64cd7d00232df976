#pragma once
// ARRIVALS: the destination's runways as ILS or RNAV approaches, three at a
// time; choosing one enters the approach (tuning its ILS on the active plan)
// and moves on to ARRIVAL STAR.
#include <array>
#include <cstdint>

#include "lib/OV_Remember.h"
#include "mcdu/pages/fplan/CArrivalTopPage.h"

class CArivalPage : public CArrivalTopPage {
 public:
  static constexpr int kLines = 3;

  CArivalPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  // Tunes the ILS of the approach at the list index unless the pilot's own
  // ILS entry disagrees with it ("RNWY MISMATCH").
  void SetApproachIls(int32_t index);
  // The page's list and the APPR, STAR and TRANS selections cleared (the VIA
  // stays).
  void Reset() override;
  void GetRunways();
  void SetUpKeyTables() override;

 private:
  // Title columns of the destination: after "ARRIVALS TO" and after the
  // longer "SEC ARRIVALS TO".
  static constexpr int32_t kDestinationColumn = 17;
  static constexpr int32_t kSecDestinationColumn = 19;

  void ShowDestination();
  void ShowApproachLines(int32_t key);
  void SelectApproach(int32_t key);

  OV_Remember remember_;
  int32_t runwayCount_ = 0;
  std::array<int32_t, kLines> lineIndex_{-1, -1, -1};
  std::array<char, 8> approachText_{};
};
