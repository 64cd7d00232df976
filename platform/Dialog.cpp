/*
 * Builds a fixed-size Qt dialog window from places given in dialog units, runs it and reports its
 * state as text. An Add method creates a Qt widget as a child of the window, MakeImpl places and
 * wraps it, and controls_ keeps the resulting control, so the window owns the widgets while the
 * dialog owns the control objects. A close travels from the window's reject() to Impl::Cancel(),
 * then to the cancel handler or to EndDialog(); End() records the result, tells the end handler
 * and calls done(), which lets RunModal() return. StateText() walks the same controls to describe
 * them line by line, and WriteStateFile() puts that account on disk. As with Qt widgets in
 * general, all of this belongs on the application's GUI thread.
 */
#include "platform/Dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Application.h"
#include "platform/DialogInternals.h"
#include "platform/QtDrawing.h"

namespace platform {
namespace {

// Refresh() skips its work at 24 ms since the last pass and does it at 25. The type is that of
// QElapsedTimer::elapsed().
constexpr qint64 kRefreshMilliseconds = 25;

// Each of the four numbers is rounded on its own, so edges can differ by a pixel from a converted
// edge: x=1 and width=1 give 2 + 2 = 4 pixels, while 2 units convert to (12 + 2) / 4 = 3.
QRect ToPixels(DialogRect place) {
  return QRect(DialogUnitsToPixelsX(place.x), DialogUnitsToPixelsY(place.y),
               DialogUnitsToPixelsX(place.width), DialogUnitsToPixelsY(place.height));
}

// The size is passed along because a string_view need not end in a null character.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// These words are the kind= values of StateText(), so changing one changes what readers of the
// state file must look for.
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::StaticText: return "static";
    case ControlKind::Button: return "button";
    case ControlKind::ProgressBar: return "progress";
    case ControlKind::Picture: return "picture";
    case ControlKind::ListView: return "listview";
    case ControlKind::ComboBox: return "combobox";
    case ControlKind::GroupBox: return "groupbox";
    case ControlKind::Spinner: return "spinner";
    case ControlKind::Trackbar: return "trackbar";
    case ControlKind::CheckBox: return "checkbox";
    case ControlKind::EditBox: return "edit";
    case ControlKind::ScrollBar: return "scrollbar";
  }
  // Reached only by a value that none of the cases names.
  return "control";
}

// One line per item: backslashes and line breaks of texts are escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The backslash is doubled so that the two stay distinguishable: a line break becomes \n,
    // while a backslash followed by the letter n becomes \\n.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// A colour as 0xRRGGBB, the way screenshots are read.
unsigned ColourAsRgb(ColourRef colour) {
  // A ColourRef has red in its low byte and blue in its third, so the outer two swap and green
  // stays: 0x123456 becomes 0x563412. Bits above the third byte are dropped.
  return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// The columns, rows and entries of lists and combos, one line each.
void ItemLines(const Control& control, std::ostringstream& out) {
  // Controls that are neither lists nor combos fall through both casts and add no lines.
  if (const auto* list = dynamic_cast<const ListView*>(&control)) {
    for (int column = 0; column < list->ColumnCount(); ++column) {
      out << "listcolumn id=" << control.Id() << " column=" << column << " width=" << list->ColumnWidth(column)
          << " title=" << Escaped(list->ColumnTitle(column)) << '\n';
    }
    for (int row = 0; row < list->RowCount(); ++row) {
      const PixelRect place = list->RowGeometry(row);
      out << "listrow id=" << control.Id() << " row=" << row << " selected=" << (list->IsItemSelected(row) ? 1 : 0)
          << " rect=" << place.x << ',' << place.y << ',' << place.width << ',' << place.height << " cells=";
      for (int column = 0; column < list->ColumnCount(); ++column) {
        // Tabs go between cells only: the first column has index 0 and gets none in front.
        out << (column ? "\t" : "") << Escaped(list->ItemText(row, column));
      }
      out << '\n';
    }
  } else if (const auto* combo = dynamic_cast<const ComboBox*>(&control)) {
    for (int index = 0; index < combo->Count(); ++index) {
      const PixelRect place = combo->DroppedEntryGeometry(index);
      out << "comboentry id=" << control.Id() << " index=" << index << " screenrect=" << place.x << ',' << place.y
          << ',' << place.width << ',' << place.height << " text=" << Escaped(combo->ItemText(index)) << '\n';
    }
  }
}

// Expects a widget whose parent is already the dialog's window, since the geometry is relative to
// the parent. The Impl holds only a QPointer: it does not own the widget, and it turns null when
// the window deletes its children.
std::unique_ptr<Control::Impl> MakeImpl(QWidget* widget, DialogRect place) {
  widget->setGeometry(ToPixels(place));
  auto impl = std::make_unique<Control::Impl>();
  impl->widget = widget;
  return impl;
}

}  // namespace

QString StyleColour(ColourRef colour) { return ToQColor(colour).name(); }

// EnsureApplication() comes first because Qt cannot create a widget without an application object.
// The Dialog is still under construction here, so the window may only store the reference, which
// is all its constructor does.
Dialog::Impl::Impl(Dialog& dialogOwner) : owner(dialogOwner) {
  EnsureApplication();
  window = new DialogWindow(owner);
  QFont font(QStringLiteral("Liberation Sans"));
  // 8 * 96 / 72 = 10.67, rounded to 11. A size in pixels keeps the text in step with the fixed 6 x
  // 13 base units whatever the screen's resolution. Child widgets inherit this font from the
  // window.
  font.setPixelSize(11);  // 8 pt at 96 dpi
  window->setFont(font);
  // With this policy the window's own action list serves as its context menu, so
  // AddWindowMenuItem() has only to add actions.
  window->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Deleting the window deletes its child widgets too, which clears the QPointers the controls hold.
Dialog::Impl::~Impl() { delete window; }

// A cancel handler replaces the default ending: the dialog then stays open unless the handler
// calls EndDialog() itself.
void Dialog::Impl::Cancel() {
  if (owner.onCancel_) {
    owner.onCancel_();
  } else {
    owner.EndDialog(kDialogResultCancel);
  }
}

Dialog::Dialog(std::string_view caption, int widthUnits, int heightUnits)
    : impl_(std::make_unique<Impl>(*this)) {
  impl_->window->setWindowTitle(ToQString(caption));
  // For example, 200 x 100 units become 1202 / 4 = 300 by 1304 / 8 = 163 pixels. The fixed size
  // keeps the user from resizing the window away from its template.
  impl_->window->setFixedSize(DialogUnitsToPixelsX(widthUnits), DialogUnitsToPixelsY(heightUnits));
}

// Left to themselves the members would go in reverse order of declaration, controls_ before impl_;
// the explicit reset turns that round.
Dialog::~Dialog() {
  impl_.reset();  // the window and its widgets go first; the controls then hold nothing
  controls_.clear();
}

void Dialog::SetCaption(std::string_view caption) { impl_->window->setWindowTitle(ToQString(caption)); }

std::string Dialog::Caption() const { return impl_->window->windowTitle().toStdString(); }

// The copy in icon_ serves Icon() and the size in StateText(). A null bitmap is tested before its
// image is reached for.
void Dialog::SetIcon(const Bitmap& icon) {
  icon_ = icon;
  impl_->window->setWindowIcon(icon.IsNull() ? QIcon() : QIcon(QPixmap::fromImage(icon.Internals()->image)));
}

StaticText& Dialog::AddStaticText(int id, DialogRect place, std::string_view text, StaticEdge edge) {
  auto* label = new QLabel(impl_->window);
  label->setTextFormat(Qt::PlainText);  // texts from records and files are never markup
  label->setText(ToQString(text));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAutoFillBackground(true);  // a static is drawn on the dialog's colour, also over a picture
  auto control = std::make_unique<StaticText>(id, MakeImpl(label, place));
  // Taken before the pointer moves into the vector. The control itself stays where it is on the
  // heap, so the reference remains good when controls_ grows.
  StaticText& result = *control;
  controls_.push_back(std::move(control));
  result.SetEdge(edge);
  return result;
}

Button& Dialog::AddButton(int id, DialogRect place, std::string_view text) {
  auto* button = new QPushButton(ToQString(text), impl_->window);
  auto control = std::make_unique<Button>(id, MakeImpl(button, place));
  Button& result = *control;
  controls_.push_back(std::move(control));
  return result;
}

Button& Dialog::AddPictureButton(int id, DialogRect place) { return AddButton(id, place, ""); }

// Takes ownership and returns a reference that is valid for the dialog's lifetime. The body stands
// in this source file, so other sources cannot instantiate it.
template <class T>
T& Dialog::Adopt(std::unique_ptr<T> control) {
  T& result = *control;
  controls_.push_back(std::move(control));
  return result;
}

Spinner& Dialog::AddSpinner(int id, DialogRect place) {
  return Adopt(std::make_unique<Spinner>(id, MakeImpl(new SpinnerWidget(impl_->window), place)));
}

Trackbar& Dialog::AddTrackbar(int id, DialogRect place) {
  auto* slider = new TrackbarWidget(impl_->window);
  // Positions run from 0 to 100 with a tick every 10, eleven in all; a page step moves two ticks.
  slider->setRange(0, 100);
  slider->setPageStep(20);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(10);
  return Adopt(std::make_unique<Trackbar>(id, MakeImpl(slider, place)));
}

CheckBox& Dialog::AddCheckBox(int id, DialogRect place, std::string_view text) {
  auto* box = new QCheckBox(ToQString(text), impl_->window);
  return Adopt(std::make_unique<CheckBox>(id, MakeImpl(box, place)));
}

EditBox& Dialog::AddEditBox(int id, DialogRect place) {
  auto* edit = new QLineEdit(impl_->window);
  return Adopt(std::make_unique<EditBox>(id, MakeImpl(edit, place)));
}

ScrollBar& Dialog::AddScrollBar(int id, DialogRect place) {
  auto* bar = new QScrollBar(Qt::Horizontal, impl_->window);
  bar->setRange(0, 100);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  return Adopt(std::make_unique<ScrollBar>(id, MakeImpl(bar, place)));
}

ProgressBar& Dialog::AddProgressBar(int id, DialogRect place) {
  auto* bar = new QProgressBar(impl_->window);
  bar->setRange(0, 100);
  // A QProgressBar starts below its minimum, in a state without a value, until one is set.
  bar->setValue(0);
  bar->setTextVisible(false);
  auto control = std::make_unique<ProgressBar>(id, MakeImpl(bar, place));
  ProgressBar& result = *control;
  controls_.push_back(std::move(control));
  return result;
}

PictureControl& Dialog::AddPicture(int id, DialogRect place) {
  auto* label = new QLabel(impl_->window);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto control = std::make_unique<PictureControl>(id, MakeImpl(label, place));
  PictureControl& result = *control;
  controls_.push_back(std::move(control));
  return result;
}

ListView& Dialog::AddListView(int id, DialogRect place) {
  auto* tree = new QTreeWidget(impl_->window);
  tree->setRootIsDecorated(false);
  // Lets the view measure one row and use its height for the rest, which matters with many rows;
  // it holds only while all rows are equally high.
  tree->setUniformRowHeights(true);
  tree->setItemsExpandable(false);
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Otherwise the last column would be widened to fill the view and lose the width it was given.
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(false);
  // The header asks at each paint whether its columns are selected, which
  // looks through every selected row: it gets a selection of its own.
  tree->header()->setHighlightSections(false);
  // The header is made the parent so that this selection model is deleted along with it.
  tree->header()->setSelectionModel(new QItemSelectionModel(tree->model(), tree->header()));
  // Selected rows keep their colour while the list has no focus.
  QPalette palette = tree->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  tree->setPalette(palette);
  auto control = std::make_unique<ListView>(id, MakeImpl(tree, place));
  ListView& result = *control;
  controls_.push_back(std::move(control));
  return result;
}

ComboBox& Dialog::AddComboBox(int id, DialogRect place, int visibleEntries) {
  auto* combo = new QComboBox(impl_->window);
  combo->setEditable(false);
  // Zero or a negative count becomes 1, so that the dropped list shows at least one entry.
  combo->setMaxVisibleItems(std::max(1, visibleEntries));
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto control = std::make_unique<ComboBox>(id, MakeImpl(combo, place));
  ComboBox& result = *control;
  controls_.push_back(std::move(control));
  return result;
}

GroupBox& Dialog::AddGroupBox(int id, DialogRect place, std::string_view title) {
  auto* box = new QGroupBox(ToQString(title), impl_->window);
  // The box goes to the bottom of the window's stack, so it may be added before or after the
  // controls it surrounds.
  box->lower();  // behind the controls placed inside it
  auto control = std::make_unique<GroupBox>(id, MakeImpl(box, place));
  GroupBox& result = *control;
  controls_.push_back(std::move(control));
  return result;
}

void Dialog::Refresh() {
  // Painting after every one of a thousand rows would take longer than the
  // work itself; the window is brought up to date at most every 25 ms.
  if (impl_->sinceRefresh.isValid() && impl_->sinceRefresh.elapsed() < kRefreshMilliseconds) return;
  // Posted events, such as pending layout and repaint requests, are delivered first; then the
  // waiting window system events are handled. Either call can run the program's handlers before
  // Refresh() returns.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  // Started after the work, so the pause counts from its end and slow painting cannot use up the
  // interval. Until the first pass the timer is invalid, and that call goes through at once.
  impl_->sinceRefresh.start();
}

// Ids are not checked when controls are added; with duplicates, the one added first is found.
Control* Dialog::Item(int id) {
  for (auto& control : controls_) {
    if (control->Id() == id) return control.get();
  }
  return nullptr;
}

// Casting const away is sound here because the other overload changes nothing.
const Control* Dialog::Item(int id) const { return const_cast<Dialog*>(this)->Item(id); }

void Dialog::AddWindowMenuItem(std::string_view text, std::function<void()> onChosen) {
  auto* action = new QAction(ToQString(text), impl_->window);
  // The empty text decides first: a handler passed along with it is dropped. A text without a
  // handler gives an entry that does nothing when chosen.
  if (text.empty()) {
    action->setSeparator(true);
  } else if (onChosen) {
    // The window is the connection's context, so the handler cannot be called through it once the
    // window is gone.
    QObject::connect(action, &QAction::triggered, impl_->window, [onChosen] { onChosen(); });
  }
  impl_->window->addAction(action);
}

std::vector<std::string> Dialog::WindowMenuItems() const {
  std::vector<std::string> texts;
  for (QAction* action : impl_->window->actions()) {
    // Separators keep their place in the result as empty strings.
    texts.push_back(action->isSeparator() ? std::string() : action->text().toStdString());
  }
  return texts;
}

bool Dialog::ChooseWindowMenuItem(std::string_view text) {
  const QString wanted = ToQString(text);
  for (QAction* action : impl_->window->actions()) {
    // The whole text must match, including case and any & that marks a shortcut key. The first
    // match wins, and an empty text finds nothing because separators are skipped.
    if (!action->isSeparator() && action->text() == wanted) {
      action->trigger();
      return true;
    }
  }
  return false;
}

void Dialog::SetOnPaint(std::function<void(DeviceContext&)> onPaint) { onPaint_ = std::move(onPaint); }

// Takes client pixels, not dialog units. It only schedules the painting: requests are merged and
// reach the paint handler when events are next processed, for instance in Refresh().
void Dialog::Invalidate(PixelRect rect) {
  impl_->window->update(QRect(rect.x, rect.y, rect.width, rect.height));
}

void Dialog::InvalidateAll() { impl_->window->update(); }

void Dialog::SetOnMouse(std::function<void(const MouseEvent&)> onMouse) { onMouse_ = std::move(onMouse); }

void Dialog::SetOnCancel(std::function<void()> onCancel) { onCancel_ = std::move(onCancel); }

void Dialog::SetOnEnd(std::function<void(int)> onEnd) { onEnd_ = std::move(onEnd); }

void Dialog::RequestClose() {
  // Qt calls reject() for a close event only while the dialog is visible, so a hidden one has to
  // go to Cancel() directly. If the cancel handler leaves the dialog open, the window stays on the
  // screen.
  if (impl_->window->isVisible()) {
    impl_->window->close();  // the close event comes back through reject()
  } else {
    impl_->Cancel();
  }
}

void Dialog::Show() {
  impl_->window->show();
  impl_->window->raise();
}

void Dialog::Hide() { impl_->window->hide(); }

bool Dialog::IsShown() const { return impl_->window->isVisible(); }

int Dialog::RunModal() {
  // Covers a dialog ended before its run, where exec() would wait for an end that has already
  // happened.
  if (ended_) return result_;
  impl_->inModalRun = true;
  impl_->window->exec();  // returns when End() calls done()
  impl_->inModalRun = false;
  return result_;
}

void Dialog::EndDialog(int result) { End(result); }

void Dialog::End(int result) {
  if (ended_) return;
  // Set before the handler runs, so an EndDialog() call from inside the handler returns at once
  // and the first result stands.
  ended_ = true;
  result_ = result;
  // Runs before done(), so a modal run is still inside exec() and the window has not yet been
  // hidden by the ending.
  if (onEnd_) onEnd_(result);
  impl_->window->done(result);
}

PixelRect Dialog::ScreenGeometry() const {
  // Position and size both leave out the frame and title bar, so a client pixel plus this origin
  // is a screen position.
  const QPoint origin = impl_->window->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), impl_->window->width(), impl_->window->height()};
}

ColourRef Dialog::RenderedPixel(int x, int y) const {
  // The grab paints the whole window for a single pixel, so use Render() once to look at many. It
  // also runs the paint handler, when one is set, and so raises PaintCount().
  const QImage image = impl_->window->grab().toImage();
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0xFFFFFFFFu;
  return FromQRgb(image.pixel(x, y));
}

Bitmap Dialog::Render() const {
  return BitmapAccess::Adopt(impl_->window->grab().toImage());
}

// The readers are other programs, so field names and their order act as a format. Free text comes
// last on its line and runs to the line's end, since it may contain spaces.
std::string Dialog::StateText() const {
  std::ostringstream out;
  const PixelRect screen = ScreenGeometry();
  out << "caption=" << Escaped(Caption()) << '\n';
  out << "shown=" << (IsShown() ? 1 : 0) << " ended=" << (ended_ ? 1 : 0) << " result=" << result_
      << " icon=" << icon_.Width() << 'x' << icon_.Height() << '\n';
  out << "screen=" << screen.x << ',' << screen.y << ',' << screen.width << ',' << screen.height
      << '\n';
  for (const auto& control : controls_) {
    const PixelRect place = control->Geometry();
    out << "control id=" << control->Id() << " kind=" << KindName(control->Kind())
        << " visible=" << (control->IsVisible() ? 1 : 0)
        << " enabled=" << (control->IsEnabled() ? 1 : 0) << " rect=" << place.x << ',' << place.y
        << ',' << place.width << ',' << place.height;
    if (const auto* bar = dynamic_cast<const ProgressBar*>(control.get())) {
      char colour[16];
      // Printed as stored, with red in the last two digits, whereas selection and base below go
      // through ColourAsRgb(). The longest value, 0x and eight digits, fits the 16 bytes.
      std::snprintf(colour, sizeof colour, "0x%06X", static_cast<unsigned>(bar->BarColour()));
      out << " position=" << bar->Position() << " colour=" << colour
          << " coloursets=" << bar->BarColourSetCount();
    }
    if (const auto* list = dynamic_cast<const ListView*>(control.get())) {
      out << " rows=" << list->RowCount() << " selected=";
      const std::vector<int> selected = list->SelectedRows();
      // Rows are joined by commas, as in 0,2,5; an empty selection is written as none, so the
      // field always has a value.
      for (size_t i = 0; i < selected.size(); ++i) out << (i ? "," : "") << selected[i];
      if (selected.empty()) out << "none";
      char colours[48];
      std::snprintf(colours, sizeof colours, " selection=0x%06X base=0x%06X", ColourAsRgb(list->SelectionColour()),
                    ColourAsRgb(list->BaseColour()));
      out << " columns=" << list->ColumnCount() << " allcolumns=" << (list->ShowsAllColumns() ? 1 : 0) << colours;
    }
    if (const auto* box = dynamic_cast<const CheckBox*>(control.get())) {
      out << " checked=" << (box->IsChecked() ? 1 : 0);
    }
    if (const auto* bar = dynamic_cast<const Trackbar*>(control.get())) out << " position=" << bar->Position();
    if (const auto* bar = dynamic_cast<const ScrollBar*>(control.get())) out << " position=" << bar->Position();
    if (const auto* button = dynamic_cast<const Button*>(control.get())) {
      out << " picture=" << (button->HasBitmap() ? 1 : 0);
    }
    if (const auto* combo = dynamic_cast<const ComboBox*>(control.get())) {
      out << " entries=" << combo->Count() << " current=" << combo->CurrentSelection()
          << " dropped=" << (combo->IsListShown() ? 1 : 0);
    }
    out << " whole=" << (control->ShowsWholeText() ? 1 : 0);
    out << " text=" << Escaped(control->Text()) << '\n';
    // Item lines follow their control's own line and repeat its id.
    ItemLines(*control, out);
  }
  return out.str();
}

bool Dialog::WriteStateFile(const std::string& path, std::string_view extra) const {
  // Written aside and renamed, so a reader never sees half a file.
  const std::string partial = path + ".partial";
  {
    // The inner block closes the file before the rename. The partial file lies beside the target,
    // which keeps the rename within one directory.
    std::ofstream file(partial, std::ios::trunc);
    if (!file) return false;
    // StateText() ends with a line break, so extra starts on a line of its own; it is written as
    // given, without escaping.
    file << StateText() << extra;
    // Flushing here brings out write errors, such as a full disk, while the target is still
    // untouched. The partial file stays behind in that case.
    if (!file.flush()) return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace platform
