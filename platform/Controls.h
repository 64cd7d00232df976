#pragma once
// The controls of a dialog: static texts, push buttons, progress bars,
// picture controls, report-style list views, drop-down combos and group boxes, each known by the id it has in its dialog. A control is
// created and owned by its Dialog (platform/Dialog.h); callers keep plain
// pointers or references, valid while the dialog lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ColourRef.h"

namespace platform {

class Bitmap;

// A rectangle in pixels: client coordinates of the dialog, or of the screen
// where a function says so.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

enum class ControlKind {
  StaticText, Button, ProgressBar, Picture, ListView, ComboBox, GroupBox,
  Spinner, Trackbar, CheckBox, EditBox, ScrollBar
};

// The frame of a static text.
enum class StaticEdge { None, Sunken, Etched };

class Control {
 public:
  struct Impl;  // the window-system side, defined inside the platform layer

  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return id_; }
  virtual ControlKind Kind() const = 0;

  void SetText(std::string_view text);
  std::string Text() const;
  void SetEnabled(bool enabled);
  bool IsEnabled() const;
  void SetVisible(bool visible);
  bool IsVisible() const;  // not hidden (whether the dialog itself is shown or not)
  // The name the pointer shows over the control and assistive tools read:
  // a picture button's words.
  void SetToolTip(std::string_view text);
  std::string ToolTip() const;
  PixelRect Geometry() const;  // in the dialog's client area
  // Whether the whole text is seen: wrapped at the control's width (a static
  // text, its closing line breaks left out) or on one line (a button, a group
  // box's title, every entry of a combo, every column title and cell of a
  // list view within its column), it fits inside the control. Layouts are checked with it against the longest
  // texts they must show.
  bool ShowsWholeText() const;

  Impl& GetImpl() { return *impl_; }
  const Impl& GetImpl() const { return *impl_; }

 protected:
  Control(int id, std::unique_ptr<Impl> impl);

 private:
  int id_;
  std::unique_ptr<Impl> impl_;
};

class StaticText : public Control {
 public:
  StaticText(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::StaticText; }

  void SetEdge(StaticEdge edge);
  StaticEdge Edge() const { return edge_; }

 private:
  StaticEdge edge_ = StaticEdge::None;
};

class Button : public Control {
 public:
  Button(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::Button; }

  // Runs on every click by the user and on Click().
  void SetOnClick(std::function<void()> onClick);
  // Clicks the button as the user would: nothing while it is disabled.
  void Click();
  // The default button answers the Enter key.
  void SetDefault(bool isDefault);
  // A picture button shows the bitmap (at its own size) in place of a text;
  // an empty bitmap takes the picture away.
  void SetBitmap(const Bitmap& bitmap);
  bool HasBitmap() const;

 private:
  std::function<void()> onClick_;
  friend struct ButtonClickRelay;
};

// A horizontal bar filled by its position within its range (0..100 unless set).
class ProgressBar : public Control {
 public:
  ProgressBar(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::ProgressBar; }

  void SetRange(int lowest, int highest);
  // Kept inside the range.
  void SetPosition(int position);
  int Position() const;
  // The colour of the filled part.
  void SetBarColour(ColourRef colour);
  ColourRef BarColour() const { return barColour_; }
  // How many times a bar colour was set (windows that recolour on events
  // are checked with it).
  int BarColourSetCount() const { return barColourSetCount_; }

 private:
  ColourRef barColour_;
  int barColourSetCount_ = 0;
};

// A picture control showing a bitmap at its natural size.
class PictureControl : public Control {
 public:
  PictureControl(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::Picture; }

  // Shows the bitmap (a copy); an empty bitmap clears the control.
  void SetBitmap(const Bitmap& bitmap);
  void ClearBitmap();
  bool HasBitmap() const;
  int BitmapWidth() const;
  int BitmapHeight() const;
  // How many times a bitmap was put on the control.
  int BitmapSetCount() const { return bitmapSetCount_; }

 private:
  int bitmapSetCount_ = 0;
};

// A list of rows in columns under a header (a report-style list view); any
// number of rows can be selected. Rows are numbered from 0 in list order.
class ListView : public Control {
 public:
  ListView(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::ListView; }

  // Adds a column at the end, its width in pixels.
  void AddColumn(std::string_view title, int widthPixels);
  int ColumnCount() const;
  std::string ColumnTitle(int column) const;
  int ColumnWidth(int column) const;
  // Whether every column is seen whole inside the list (no sideways scroll).
  bool ShowsAllColumns() const;

  void DeleteAllItems();
  // Inserts a row before `row` (at the end when row is past it) with the
  // first column's text; the row's index, -1 when none was inserted.
  int InsertItem(int row, std::string_view text, bool selected = false);
  bool SetItemText(int row, int column, std::string_view text);
  std::string ItemText(int row, int column) const;
  int RowCount() const;

  void SetItemSelected(int row, bool selected);
  bool IsItemSelected(int row) const;
  std::vector<int> SelectedRows() const;  // in row order
  // The row's place in the dialog's client area (empty when not shown).
  PixelRect RowGeometry(int row) const;
  // The colours of a selected row and of the list's empty part.
  ColourRef SelectionColour() const;
  ColourRef BaseColour() const;

  // Runs on a double click by the user (on a row) and on DoubleClick.
  void SetOnDoubleClick(std::function<void()> onDoubleClick);
  // A double click as the user makes it: on a row, that row alone becomes
  // selected first; with row -1 (the empty part) the selection stays.
  void DoubleClick(int row);

 private:
  std::function<void()> onDoubleClick_;
};

// A drop-down list of entries of which one (or none, -1) is chosen.
class ComboBox : public Control {
 public:
  ComboBox(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::ComboBox; }

  // Inserts before `index` (at the end when -1 or past it); the entry's index.
  int InsertString(int index, std::string_view text);
  int AddString(std::string_view text) { return InsertString(-1, text); }
  void ResetContent();
  int Count() const;
  std::string ItemText(int index) const;
  int CurrentSelection() const;  // -1 when none
  bool IsListShown() const;      // the dropped list is open
  // An entry's place in the dropped list, in screen pixels (empty while closed).
  PixelRect DroppedEntryGeometry(int index) const;
  // Chooses the entry without telling the handler (-1: none).
  void SetCurrentSelection(int index);

  // Runs when the user chooses an entry, and on Choose.
  void SetOnSelectionChange(std::function<void()> onChange);
  // Chooses the entry as the user would: nothing while disabled.
  void Choose(int index);

 private:
  std::function<void()> onChange_;
};

// A frame with a title around other controls (they are placed separately).
class GroupBox : public Control {
 public:
  GroupBox(int id, std::unique_ptr<Impl> impl);
  ControlKind Kind() const override { return ControlKind::GroupBox; }
};

}  // namespace platform
