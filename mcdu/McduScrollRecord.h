#pragma once
// The list-scroll state of one MCDU side, shared by every page of that side
// (process-wide): the position the slew keys move, its bounds, the first item
// shown and the six item indices shown from it.
#include <array>
#include <cstdint>

struct McduScrollRecord {
  int32_t Position;
  int32_t Lowest;
  int32_t Highest;
  int32_t First;
  std::array<int32_t, 6> Shown;  // First .. First + 5
};

namespace mcdu_scroll {
// The record of a side (0 or 1; other values give side 0's).
McduScrollRecord& Record(int32_t side);
// Both sides back to zero (tests, and the process-wide reset of the pages).
void ResetAll();
}  // namespace mcdu_scroll
