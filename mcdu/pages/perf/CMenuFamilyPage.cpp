#include "mcdu/pages/perf/CMenuFamilyPage.h"

#include "mcdu/McduLineBuilder.h"

CMenuFamilyPage::CMenuFamilyPage(const char* sourceIdent, const char* headerIdent)
    : CMcduBasePage(sourceIdent, headerIdent) {}

void CMenuFamilyPage::SetMenuKeys(std::initializer_list<MenuKey> keys) {
  for (const MenuKey& entry : keys) {
    if (entry.key < LSK_L01 || entry.key > LSK_R06) continue;
    const size_t row = static_cast<size_t>((entry.key - 1) % kMcduRows);
    const size_t column = entry.key <= LSK_L06 ? 0 : 1;
    entryTypes_[row][column] = entry.entryType;
    targets_[static_cast<size_t>(entry.key)] = entry.target;
  }
}

int32_t CMenuFamilyPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  ShowTitle();
  SendPageText(PageText(), TextColour());
  ShowData();
  UpdateSharedData();
  if (readsScratchpad_) SetScratchpad(scratchpad);
  const int32_t next = PageForKey(key, currentPage);
  HandleSlewKey(key);
  armed_ = key == LSK_NOT_PRESSED;
  return next;
}

// A key with no entry type does nothing, whatever target the page lists.
int32_t CMenuFamilyPage::PageForKey(int32_t key, int32_t currentPage) {
  if (key == LSK_NOT_PRESSED) {
    DoLineSelectKey(key, nullptr);  // releases the key latch for the next press
    return currentPage;
  }
  if (!armed_ || key < LSK_L01 || key > LSK_R06) return currentPage;
  const int32_t type = DoLineSelectKey(key, nullptr);
  const bool counts = onlyTypeEight_ ? type == 8 : (type == 7 || type == 8);
  const int32_t target = targets_[static_cast<size_t>(key)];
  return counts ? target : currentPage;
}

void CMenuFamilyPage::ShowCentredTitle(const char* text, uint8_t colour) { SendText(McduTitleOf(text, colour)); }

void CMenuFamilyPage::ShowLargeText(int32_t row, int32_t column, bool labelRow, const char* text, uint8_t colour,
                                    bool large) {
  SendText(McduLineAt(row, column, text, colour, large, labelRow));
}
