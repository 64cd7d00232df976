#include "mcdu/pages/perf/CMcduPage.h"

#include <array>

namespace {
const char* const kSourceIdent = "%Z% McduMenus OV2761:01 CMcduPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduMenus OV2761:01 CMcduPage.h $Revision: 1.1 $ ";

// Even lines on the label rows, odd lines on the data rows; the second line's
// digits are the pattern as it stands.
constexpr std::array<const char*, 12> kPattern = {
    "0---  above line 1 ----3", "<12345678 LSK 1 6789012>", "----  abo9012345e 2 ----",
    "<XXXXXXXX LSK 2 XXXXXXX>", "----  above line 3 -----", "<XXXXXXXX LSK 3 XXXXXXX>",
    "----  above line 4 -----", "<XXXXXXXX LSK 4 XXXXXXX>", "----  above line 5 -----",
    "<XXXXXXXX LSK 5 XXXXXXX>", "----  above line 6 -----", "<XXXXXXXX LSK 6 XXXXXXX>"};
}  // namespace

CMcduPage::CMcduPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) {}

int32_t CMcduPage::Update(int32_t currentPage) {
  for (size_t line = 0; line < kPattern.size(); ++line)
    SendTextAt(static_cast<int32_t>(line / 2), line % 2 == 0, kPattern[line], MCDU_WHITE);
  return currentPage;
}
