#pragma once
// The page's copy of the scratchpad text of the current update and the
// values the readers parsed from it.
#include <cstdint>

struct McduScratchpadCopy {
  bool HasEntry;
  char Text[26];  // 25 characters and a terminator
  double Decimal;
  int32_t Integer;
};
