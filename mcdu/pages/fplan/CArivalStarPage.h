#pragma once
// ARRIVAL STAR: the destination's STARs for the chosen approach's runway,
// three at a time; choosing one inserts its legs as temporary STAR
// waypoints and moves on to APPROACH VIAS. ERASE and INSERT act on the whole
// arrival (active plan).
#include <array>
#include <cstdint>

#include "lib/OV_Remember.h"
#include "mcdu/pages/fplan/CArrivalTopPage.h"

class CArivalStarPage : public CArrivalTopPage {
 public:
  static constexpr int kLines = 3;
  static constexpr int kMaxStars = 20;

  CArivalStarPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;
  void ReadStars();
  int32_t GetStarReadCount() const { return starReads_; }

 private:
  void ShowStarLines(int32_t key);
  void SelectStar(int32_t key);
  bool HasStars() const { return data_->StarCount >= 1; }

  OV_Remember remember_;
  bool starListRead_ = false;
  std::array<ProcedureListEntry, kMaxStars> stars_{};
  ProcedureListRequest request_{};
  std::array<int32_t, kLines> lineIndex_{-1, -1, -1};
  int32_t starReads_ = 0;
};
