/*
 * Keeps both sides' records in one function-local static, zeroed at first and handed out by
 * reference.
 */
#include "mcdu/McduScrollRecord.h"

namespace {
std::array<McduScrollRecord, 2>& Records() {
  static std::array<McduScrollRecord, 2> records{};
  return records;
}
}  // namespace

McduScrollRecord& mcdu_scroll::Record(int32_t side) { return Records()[side == 1 ? 1 : 0]; }

void mcdu_scroll::ResetAll() { Records() = {}; }
