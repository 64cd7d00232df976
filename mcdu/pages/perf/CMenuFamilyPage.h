#pragma once
// The common Update of the menu and placeholder pages: title, static text,
// the page's extra lines, then at most one page change per key press from
// the page's key table.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/McduTextLine.h"

class CMenuFamilyPage : public CMcduBasePage {
 public:
  // A line-select key of the page: its entry type (7 or 8) and target page.
  struct MenuKey {
    int32_t key;
    int32_t entryType;
    int32_t target;
  };

  CMenuFamilyPage(const char* sourceIdent, const char* headerIdent);
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  bool IsArmed() const { return armed_; }

 protected:
  // Sets the entry type and target of each listed key; other keys do nothing.
  void SetMenuKeys(std::initializer_list<MenuKey> keys);
  // Only a page change of type 8 counts (the placeholder pages).
  void SetOnlyTypeEight() { onlyTypeEight_ = true; }
  // The placeholders never read the scratchpad.
  void SetIgnoresScratchpad() { readsScratchpad_ = false; }

  virtual void ShowTitle() = 0;
  virtual const McduPageText& PageText() const = 0;
  virtual uint8_t TextColour() const { return MCDU_WHITE; }
  // After the line keys: the slew keys of pages with sub-pages.
  virtual void HandleSlewKey(int32_t /*key*/) {}

  void ShowCentredTitle(const char* text, uint8_t colour);
  void ShowLargeText(int32_t row, int32_t column, bool labelRow, const char* text, uint8_t colour, bool large);

 private:
  int32_t PageForKey(int32_t key, int32_t currentPage);

  std::array<int32_t, kKeyCount> targets_{};
  bool onlyTypeEight_ = false;
  bool readsScratchpad_ = true;
  bool armed_ = true;
};
