// The report-style list view, the drop-down combo and the group box: rows,
// selection and double clicks, entries and choices, whole texts, the state
// lines, and the painted selection.
#include <gtest/gtest.h>

#include <string>

#include "platform/Application.h"
#include "platform/Dialog.h"

namespace {

using platform::Dialog;

// Starts every test with a list of three columns and no rows. The dialog holds the control; list_
// just points to it and is valid as long as dialog_ lives.
class ListControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    list_ = &dialog_.AddListView(1000, {4, 4, 300, 120});
    list_->AddColumn("Company Route", 200);
    list_->AddColumn("ICAO", 50);
    list_->AddColumn("File", 150);
  }
  Dialog dialog_{"Lists", 320, 200};
  platform::ListView* list_ = nullptr;
};

TEST_F(ListControlsTest, RowsInsertWithTheirCellsAndSelection) {
  EXPECT_EQ(list_->ColumnCount(), 3);
  EXPECT_EQ(list_->ColumnTitle(1), "ICAO");
  EXPECT_EQ(list_->ColumnWidth(0), 200);
  EXPECT_EQ(list_->InsertItem(0, "RTE1", true), 0);
  EXPECT_TRUE(list_->SetItemText(0, 1, "EGCC"));
  // The return value is the index the row really got: asked for 5 with one row present, it is 1.
  EXPECT_EQ(list_->InsertItem(5, "001", true), 1) << "past the end appends";
  // Inserting at the front moves the other rows down together with their cells and selection: RTE1
  // goes from 0 to 1 and 001 from 1 to 2, which is why rows 1 and 2 are selected below.
  EXPECT_EQ(list_->InsertItem(0, "FIRST"), 0);
  EXPECT_FALSE(list_->SetItemText(0, 3, "no such column"));
  // A negative index is refused with -1 and adds no row, unlike one past the end.
  EXPECT_EQ(list_->InsertItem(-1, "x"), -1);
  EXPECT_EQ(list_->RowCount(), 3);
  EXPECT_EQ(list_->ItemText(1, 0), "RTE1");
  EXPECT_EQ(list_->ItemText(1, 1), "EGCC");
  EXPECT_EQ(list_->SelectedRows(), (std::vector<int>{1, 2}));
  list_->DeleteAllItems();
  EXPECT_EQ(list_->RowCount(), 0);
  EXPECT_TRUE(list_->SelectedRows().empty());
}

TEST_F(ListControlsTest, DoubleClickOnARowSelectsItAloneAndOnTheEmptyPartKeepsTheSelection) {
  int clicks = 0;
  list_->SetOnDoubleClick([&] { ++clicks; });
  for (const char* name : {"A", "B", "C"}) list_->InsertItem(list_->RowCount(), name, true);
  // -1 stands for the empty part below the rows: the handler still runs, but the three selected
  // rows stay selected.
  list_->DoubleClick(-1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list_->SelectedRows().size(), 3u);
  list_->DoubleClick(1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list_->SelectedRows(), (std::vector<int>{1}));
  list_->SetEnabled(false);
  // A disabled list ignores the double click, so the count stays at 2.
  list_->DoubleClick(0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ListControlsTest, ColumnsSeenWholeOnlyWhenTheyFit) {
  Dialog wide("Wide", 400, 200);
  // The columns need 400 pixels. The control has 402, but the frame and scroll bar take more than
  // the 2 left over.
  platform::ListView& narrow = wide.AddListView(2, {0, 100, 268, 100});  // 402 pixels less frame and scroll bar
  narrow.AddColumn("A", 200);
  narrow.AddColumn("B", 200);
  EXPECT_FALSE(narrow.ShowsAllColumns());
  platform::ListView& roomy = wide.AddListView(1, {0, 0, 300, 100});  // 450 pixels
  roomy.AddColumn("A", 200);
  roomy.AddColumn("B", 200);
  EXPECT_TRUE(roomy.ShowsAllColumns());
  roomy.InsertItem(0, "short");
  EXPECT_TRUE(roomy.ShowsWholeText());
  // Sixty wide letters cannot fit a 200-pixel column; one cut cell is enough to make the whole
  // list answer false, though its columns still fit.
  roomy.SetItemText(0, 1, std::string(60, 'W'));
  EXPECT_FALSE(roomy.ShowsWholeText());
}

TEST_F(ListControlsTest, SelectedRowsPaintInTheSelectionColourAboveTheBase) {
  list_->InsertItem(0, "A", true);
  list_->InsertItem(1, "B", true);
  dialog_.Show();
  dialog_.Refresh();
  const platform::PixelRect last = list_->RowGeometry(1);
  // With a height of 0 both sample points below would fall on the same pixel row.
  ASSERT_GT(last.height, 0);
  // 190 pixels in is still inside the first column, 200 wide, but well clear of the one-letter
  // text, so the plain row colour is read.
  EXPECT_EQ(dialog_.RenderedPixel(last.x + 190, last.y + last.height / 2), list_->SelectionColour());
  // Three heights down from the last row lies beyond all rows, where the base colour shows.
  EXPECT_EQ(dialog_.RenderedPixel(last.x + 190, last.y + 3 * last.height), list_->BaseColour());
  EXPECT_NE(list_->SelectionColour(), list_->BaseColour());
  dialog_.Hide();
}

TEST(ComboBoxTest, EntriesChoicesAndTheHandler) {
  platform::EnsureApplication();
  Dialog dialog("Combo", 200, 100);
  platform::ComboBox& combo = dialog.AddComboBox(1008, {4, 4, 60, 12});
  int changes = 0;
  combo.SetOnSelectionChange([&] { ++changes; });
  EXPECT_EQ(combo.AddString("EGLL"), 0);
  EXPECT_EQ(combo.InsertString(0, "EGCC"), 0);
  // An index past the end appends, as in the list view, giving EGCC, EGLL, LFPG.
  EXPECT_EQ(combo.InsertString(9, "LFPG"), 2);
  EXPECT_EQ(combo.CurrentSelection(), -1) << "adding entries chooses none";
  // Setting the selection from code does not run the change handler; Choose acts as the user would
  // and does. An index out of range or a disabled combo makes Choose do nothing.
  combo.SetCurrentSelection(1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(combo.Text(), "EGLL");
  combo.Choose(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.CurrentSelection(), 2);
  combo.Choose(7);
  EXPECT_EQ(changes, 1);
  combo.SetEnabled(false);
  combo.Choose(0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(combo.ShowsWholeText());
  // The long entry is not the chosen one, yet the answer turns false: the entries of the drop-down
  // list are judged too.
  combo.AddString(std::string(30, 'W'));
  EXPECT_FALSE(combo.ShowsWholeText());
  combo.ResetContent();
  EXPECT_EQ(combo.Count(), 0);
}

TEST(GroupBoxTest, TitleAndStateLines) {
  platform::EnsureApplication();
  Dialog dialog("Groups", 300, 100);
  platform::GroupBox& box = dialog.AddGroupBox(-1, {4, 4, 80, 40}, "Departures");
  EXPECT_EQ(box.Text(), "Departures");
  EXPECT_TRUE(box.ShowsWholeText());
  platform::ComboBox& combo = dialog.AddComboBox(1008, {8, 16, 60, 12});
  combo.AddString("EGCC");
  platform::ListView& list = dialog.AddListView(1000, {90, 4, 200, 80});
  list.AddColumn("Company Route", 100);
  list.InsertItem(0, "RTE1", true);
  const std::string state = dialog.StateText();
  EXPECT_NE(state.find("kind=groupbox"), std::string::npos) << state;
  EXPECT_NE(state.find("entries=1 current=-1 dropped=0"), std::string::npos) << state;
  // The drop-down is closed, so its entries have no place on the screen and report an empty
  // rectangle.
  EXPECT_NE(state.find("comboentry id=1008 index=0 screenrect=0,0,0,0 text=EGCC\n"), std::string::npos) << state;
  // Here selected= gives the index of the selected row, 0, and not a count; in the listrow line
  // selected=1 is a flag.
  EXPECT_NE(state.find("rows=1 selected=0 "), std::string::npos) << state;
  EXPECT_NE(state.find("listcolumn id=1000 column=0 width=100 title=Company Route\n"), std::string::npos) << state;
  EXPECT_NE(state.find("listrow id=1000 row=0 selected=1"), std::string::npos) << state;
}

}  // namespace
