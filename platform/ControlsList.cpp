// List views, combo boxes and group boxes over Qt's item views.
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

#include "platform/Controls.h"
#include "platform/DialogInternals.h"
#include "platform/QtDrawing.h"

namespace platform {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Both helpers give null for a missing widget or one of another class, and callers check for that
// before using the result.
QTreeWidget* TreeOf(const Control& control) { return qobject_cast<QTreeWidget*>(WidgetOf(control)); }
QComboBox* ComboOf(const Control& control) { return qobject_cast<QComboBox*>(WidgetOf(control)); }

// Selects a row just inserted. A row added below a selected block joins it,
// so that a list of a thousand selected rows keeps one selection range
// rather than a thousand, each looked through at every paint.
void Select(QTreeWidget& tree, int row) {
  // Expects the row to be in the tree already, so the ranges read here have been moved to their
  // places after the insertion.
  QItemSelectionModel* model = tree.selectionModel();
  const QItemSelection selection = model->selection();
  const int lastColumn = std::max(0, tree.columnCount() - 1);
  // Joining needs a single full-width range that ends directly above the row. With rows 0 to 4
  // selected and row 5 just added, the range becomes 0 to 5; with row 7 added it would not join.
  if (selection.size() == 1 && selection.front().bottom() + 1 == row && selection.front().left() == 0 &&
      selection.front().right() == lastColumn) {
    const QModelIndex top = tree.model()->index(selection.front().top(), 0);
    const QModelIndex bottom = tree.model()->index(row, lastColumn);
    // Clearing first loses nothing, since the new range contains the old one.
    model->select(QItemSelection(top, bottom), QItemSelectionModel::ClearAndSelect);
  } else {
    tree.topLevelItem(row)->setSelected(true);
  }
}

}  // namespace

ListView::ListView(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {
  if (QTreeWidget* tree = TreeOf(*this)) {
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem*, int) {
      if (onDoubleClick_) onDoubleClick_();
    });
  }
}

void ListView::AddColumn(std::string_view title, int widthPixels) {
  QTreeWidget* tree = TreeOf(*this);
  if (!tree) return;
  // A tree starts with one unnamed column; the count of named ones is kept.
  const int column = tree->property("pelmoraColumns").toInt();
  // The first call finds a count of 0 and reuses the column Qt starts with; the second finds 1 and
  // widens the tree to two.
  tree->setColumnCount(std::max(tree->columnCount(), column + 1));
  tree->headerItem()->setText(column, ToQString(title));
  tree->setColumnWidth(column, widthPixels);
  tree->setProperty("pelmoraColumns", column + 1);
}

int ListView::ColumnCount() const {
  QTreeWidget* tree = TreeOf(*this);
  return tree ? tree->property("pelmoraColumns").toInt() : 0;
}

std::string ListView::ColumnTitle(int column) const {
  QTreeWidget* tree = TreeOf(*this);
  // Checked against the count of added columns, so the unnamed column of a new tree is not
  // reported.
  if (!tree || column < 0 || column >= ColumnCount()) return {};
  return tree->headerItem()->text(column).toStdString();
}

int ListView::ColumnWidth(int column) const {
  QTreeWidget* tree = TreeOf(*this);
  return tree && column >= 0 && column < ColumnCount() ? tree->columnWidth(column) : 0;
}

bool ListView::ShowsAllColumns() const {
  QTreeWidget* tree = TreeOf(*this);
  if (!tree) return false;
  int total = 0;
  for (int column = 0; column < ColumnCount(); ++column) total += tree->columnWidth(column);
  // The room left of a vertical scroll bar, whether it is shown yet or not.
  const int room = tree->width() - 2 * tree->frameWidth() - tree->verticalScrollBar()->sizeHint().width();
  // A list 300 wide with a 1-pixel frame and a 16-pixel scroll bar has 282 pixels of room, so
  // columns of 200 and 82 just fit.
  return total <= room;
}

void ListView::DeleteAllItems() {
  // Only the rows go; the header and its columns stay for the next filling.
  if (QTreeWidget* tree = TreeOf(*this)) tree->clear();
}

int ListView::InsertItem(int row, std::string_view text, bool selected) {
  QTreeWidget* tree = TreeOf(*this);
  // A negative row is refused here, whereas ComboBox::InsertString takes it as the end.
  if (!tree || row < 0) return -1;
  const int at = std::min(row, tree->topLevelItemCount());
  auto* item = new QTreeWidgetItem();
  item->setText(0, ToQString(text));
  // The tree owns the item from here on. Selecting has to wait until after this, because the
  // selection belongs to the tree and not to a loose item.
  tree->insertTopLevelItem(at, item);
  if (selected) Select(*tree, at);
  return at;
}

bool ListView::SetItemText(int row, int column, std::string_view text) {
  QTreeWidget* tree = TreeOf(*this);
  QTreeWidgetItem* item = tree ? tree->topLevelItem(row) : nullptr;
  // topLevelItem gives null for a row out of range. The column has to be added before its cells
  // can be filled.
  if (!item || column < 0 || column >= ColumnCount()) return false;
  item->setText(column, ToQString(text));
  return true;
}

std::string ListView::ItemText(int row, int column) const {
  QTreeWidget* tree = TreeOf(*this);
  QTreeWidgetItem* item = tree ? tree->topLevelItem(row) : nullptr;
  return item ? item->text(column).toStdString() : std::string();
}

int ListView::RowCount() const {
  QTreeWidget* tree = TreeOf(*this);
  return tree ? tree->topLevelItemCount() : 0;
}

void ListView::SetItemSelected(int row, bool selected) {
  QTreeWidget* tree = TreeOf(*this);
  if (QTreeWidgetItem* item = tree ? tree->topLevelItem(row) : nullptr) item->setSelected(selected);
}

bool ListView::IsItemSelected(int row) const {
  QTreeWidget* tree = TreeOf(*this);
  QTreeWidgetItem* item = tree ? tree->topLevelItem(row) : nullptr;
  return item && item->isSelected();
}

std::vector<int> ListView::SelectedRows() const {
  std::vector<int> rows;
  // Walking the rows gives list order, whatever order the user selected them in.
  for (int row = 0; row < RowCount(); ++row) {
    if (IsItemSelected(row)) rows.push_back(row);
  }
  return rows;
}

PixelRect ListView::RowGeometry(int row) const {
  QTreeWidget* tree = TreeOf(*this);
  QTreeWidgetItem* item = tree ? tree->topLevelItem(row) : nullptr;
  if (!item) return {};
  const QRect rect = tree->visualItemRect(item);
  if (rect.isEmpty()) return {};
  // The item's rectangle is relative to the scrolled viewport, which begins below the header, so
  // it is mapped to the dialog's window.
  const QPoint topLeft = tree->viewport()->mapTo(tree->window(), rect.topLeft());
  return {topLeft.x(), topLeft.y(), rect.width(), rect.height()};
}

ColourRef ListView::SelectionColour() const {
  QTreeWidget* tree = TreeOf(*this);
  // The Active group gives the colour of a window in use, even while this one is in the
  // background.
  return tree ? FromQRgb(tree->palette().color(QPalette::Active, QPalette::Highlight).rgb()) : 0;
}

ColourRef ListView::BaseColour() const {
  QTreeWidget* tree = TreeOf(*this);
  return tree ? FromQRgb(tree->palette().color(QPalette::Active, QPalette::Base).rgb()) : 0;
}

void ListView::SetOnDoubleClick(std::function<void()> onDoubleClick) { onDoubleClick_ = std::move(onDoubleClick); }

void ListView::DoubleClick(int row) {
  QTreeWidget* tree = TreeOf(*this);
  if (!tree || !tree->isEnabled()) return;
  // Row -1 finds no item, so the selection is left alone and only the handler runs.
  if (QTreeWidgetItem* item = tree->topLevelItem(row)) {
    tree->clearSelection();
    item->setSelected(true);
    tree->setCurrentItem(item);
  }
  if (onDoubleClick_) onDoubleClick_();
}

ComboBox::ComboBox(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {
  if (QComboBox* combo = ComboOf(*this)) {
    // Qt emits activated only for a choice by the user, so changes made by InsertString,
    // SetCurrentSelection or SetText stay silent.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int) {
      if (onChange_) onChange_();
    });
  }
}

int ComboBox::InsertString(int index, std::string_view text) {
  QComboBox* combo = ComboOf(*this);
  if (!combo) return -1;
  const int at = (index < 0 || index > combo->count()) ? combo->count() : index;
  // Read before inserting, because Qt chooses the first entry put into an empty combo; that choice
  // is undone below. With entry 1 chosen, an insertion at 0 makes Qt move the choice to 2, and
  // that shifted index is kept.
  const int selection = combo->currentIndex();
  combo->insertItem(at, ToQString(text));
  combo->setCurrentIndex(selection < 0 ? -1 : combo->currentIndex());  // inserting chooses nothing
  return at;
}

void ComboBox::ResetContent() {
  if (QComboBox* combo = ComboOf(*this)) combo->clear();
}

int ComboBox::Count() const {
  QComboBox* combo = ComboOf(*this);
  return combo ? combo->count() : 0;
}

std::string ComboBox::ItemText(int index) const {
  QComboBox* combo = ComboOf(*this);
  return combo && index >= 0 && index < combo->count() ? combo->itemText(index).toStdString() : std::string();
}

int ComboBox::CurrentSelection() const {
  QComboBox* combo = ComboOf(*this);
  return combo ? combo->currentIndex() : -1;
}

bool ComboBox::IsListShown() const {
  QComboBox* combo = ComboOf(*this);
  return combo && combo->view() && combo->view()->isVisible();
}

PixelRect ComboBox::DroppedEntryGeometry(int index) const {
  QComboBox* combo = ComboOf(*this);
  // IsListShown is false without a combo, so the pointer is valid in the checks after it.
  if (!IsListShown() || index < 0 || index >= combo->count()) return {};
  QAbstractItemView* view = combo->view();
  const QRect rect = view->visualRect(combo->model()->index(index, 0));
  if (rect.isEmpty()) return {};
  // The dropped list is a window of its own, hence screen coordinates instead of the dialog's.
  const QPoint topLeft = view->viewport()->mapToGlobal(rect.topLeft());
  return {topLeft.x(), topLeft.y(), rect.width(), rect.height()};
}

void ComboBox::SetCurrentSelection(int index) {
  // An index out of range clears the choice here, while Choose ignores it and keeps the present
  // one.
  if (QComboBox* combo = ComboOf(*this)) combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void ComboBox::SetOnSelectionChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

void ComboBox::Choose(int index) {
  QComboBox* combo = ComboOf(*this);
  if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count()) return;
  combo->setCurrentIndex(index);
  // Called directly because setCurrentIndex does not emit activated. The index is set first, so
  // the handler reads the new choice; it runs even when the same entry is chosen again.
  if (onChange_) onChange_();
}

GroupBox::GroupBox(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {}

}  // namespace platform
