#pragma once
// What the CMS list pages share: five items at a time from the scroll
// offset (the slew keys step it), each a cyan label and a green value on a
// data row, "<RETURN" back to the CMS menu on 6L.
#include <array>
#include <cstdint>
#include <string>

#include "mcdu/CMcduBasePage.h"

class CCmsListPage : public CMcduBasePage {
 public:
  static constexpr int32_t kShownItems = 5;
  static constexpr int32_t kValueColumn = 10;

  CCmsListPage(const char* sourceIdent, const char* headerIdent, int32_t maxOffset);
  int32_t GetOffset() const { return offset_; }
  // The data row (0..5) an item is drawn on, -1 when it is not shown.
  int32_t RowOfItem(int32_t item) const;

 protected:
  // One item's label and value, and the column of the value.
  struct Item {
    std::string label;
    std::string value;
    int32_t column = kValueColumn;
  };
  virtual int32_t ItemCount() const = 0;
  virtual Item GetItem(int32_t item) = 0;

  // The shared steps of an Update, in order.
  void Scroll(int32_t key);
  void ShowStaticText();
  void ShowItems();
  int32_t HandleKeys(int32_t key, int32_t currentPage);
  void RequestSlew();
  void ShowCentredTitle(const char* text);

 private:
  int32_t maxOffset_;
  int32_t offset_ = 0;
  std::array<int32_t, 20> lineMap_{};
};
