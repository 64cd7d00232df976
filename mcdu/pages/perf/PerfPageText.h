#pragma once
// Writers the performance pages share: one text placed at a row and column,
// the centred title, and the page ids of a plan.
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduTextLine.h"

namespace perf_text {

// Rows 1 to 6 from the top as the screen tables number them.
bool Put(CMcduBasePage& page, int32_t row, bool labelRow, int32_t column, const char* text, uint8_t colour,
         bool large);
inline bool PutLabel(CMcduBasePage& page, int32_t row, int32_t column, const char* text, uint8_t colour) {
  return Put(page, row, true, column, text, colour, false);
}
inline bool PutData(CMcduBasePage& page, int32_t row, int32_t column, const char* text, uint8_t colour,
                    bool large) {
  return Put(page, row, false, column, text, colour, large);
}
// The title with "SEC " before it on a secondary page, centred.
bool PutTitle(CMcduBasePage& page, const char* title, uint8_t colour);

// The id of a primary page within the page's own plan: the secondary copy
// of the INIT, PERF and STEP ALTS pages on a secondary page, else the id.
int32_t PlanPage(const CMcduBasePage& page, int32_t primaryId);

}  // namespace perf_text
