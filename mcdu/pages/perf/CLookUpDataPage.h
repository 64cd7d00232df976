#pragma once
// Base of the WAYPOINT, NAVAID and RUNWAY data pages: one ident entered on
// 1L and looked up in the navigation database. Every update draws the page
// first and looks the entry up after the keys, so a new entry shows its
// result from the next update on. The page never changes by itself.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"

class CLookUpDataPage : public CMcduBasePage {
 public:
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void SetUpKeyTables() override;

  // Runs after the display while the entry is entered.
  virtual void LookUp() = 0;

 protected:
  CLookUpDataPage(const char* sourceIdent, const char* headerIdent);
  // The entry field of 1L, in the active plan's record.
  virtual McduEntryField* EntryField() = 0;
  // After the line keys, once per press.
  virtual void HandleSlewKey(int32_t /*key*/) {}
  // The unknown ident: the scratchpad message and the entry back to its boxes.
  void RejectEntry();
  // The class text of a database record kind: "NDB", "ILS", "VOR", "RNW",
  // "FIX", any other "?".
  static const char* ClassText(int32_t kind);
  // Fills at most max items (max <= 4) from the points named like the text;
  // the count stops at the first -1 and at max.
  int32_t FillItems(const char* text, DataPageItem* items, int32_t max);
  // Latitude at 0, a white "/" at 8 and the longitude at 9 on a data row.
  void ShowPosition(int32_t row, double latitude, double longitude);
};
