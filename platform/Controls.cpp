/*
 * Carries the toolkit-neutral control calls over to the Qt widget behind each control. A method
 * fetches the widget through WidgetOf and casts it to the Qt class it needs; a missing widget or a
 * failed cast leaves a setter without effect on the screen and gives a getter an empty or zero
 * answer. Texts, ranges and states live in the widget and are read back from it, while click
 * handlers, edges and bar colours are kept in the control object.
 */
#include "platform/Controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

#include "platform/DialogInternals.h"
#include "platform/QtDrawing.h"

#include <QIcon>
#include <QPixmap>

namespace platform {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The colour a bar shows before any is set: the system's default.
constexpr ColourRef kDefaultBarColour = 0xFF000000u;

}  // namespace

Control::Control(int id, std::unique_ptr<Impl> impl) : id_(id), impl_(std::move(impl)) {}

// Defined here rather than in the header because unique_ptr can only delete Impl where its full
// definition is known.
Control::~Control() = default;

void Control::SetText(std::string_view text) {
  QWidget* widget = WidgetOf(*this);
  // The named classes are siblings in Qt, so their order is free, but the plain QWidget case
  // matches everything and has to stay last.
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(ToQString(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(ToQString(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(ToQString(text));
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    box->setTitle(ToQString(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // A combo's text chooses an entry instead of renaming one. A text that matches no entry gives
    // -1, which leaves nothing chosen, and the selection handler is not run.
    combo->setCurrentIndex(combo->findText(ToQString(text), Qt::MatchExactly));
  } else if (widget) {
    widget->setWindowTitle(ToQString(text));
  }
}

void Control::SetToolTip(std::string_view text) {
  if (QWidget* widget = WidgetOf(*this)) {
    widget->setToolTip(ToQString(text));
    widget->setAccessibleName(ToQString(text));
  }
}

std::string Control::ToolTip() const {
  const QWidget* widget = WidgetOf(*this);
  return widget ? widget->toolTip().toStdString() : std::string();
}

std::string Control::Text() const {
  QWidget* widget = WidgetOf(*this);
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
  // Without this line a list view would answer with its window title, which is no text the user
  // sees in it.
  if (qobject_cast<QTreeWidget*>(widget)) return {};
  return widget ? widget->windowTitle().toStdString() : std::string();
}

void Control::SetEnabled(bool enabled) {
  if (QWidget* widget = WidgetOf(*this)) widget->setEnabled(enabled);
}

bool Control::IsEnabled() const {
  QWidget* widget = WidgetOf(*this);
  // Qt also answers false here while a parent of the widget is disabled.
  return widget && widget->isEnabled();
}

void Control::SetVisible(bool visible) {
  if (QWidget* widget = WidgetOf(*this)) widget->setVisible(visible);
}

bool Control::IsVisible() const {
  QWidget* widget = WidgetOf(*this);
  // isHidden reads the control's own state; isVisible would be false for every control until the
  // dialog is on screen.
  return widget && !widget->isHidden();
}

PixelRect Control::Geometry() const {
  QWidget* widget = WidgetOf(*this);
  if (!widget) return {};
  const QRect rect = widget->geometry();
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool Control::ShowsWholeText() const {
  QWidget* widget = WidgetOf(*this);
  if (!widget) return false;
  const QFontMetrics metrics(widget->font());
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const QRect area = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // Line breaks at the end show nothing.
    QString text = label->text();
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    // The height of 1 << 20 leaves the text room to grow downward, so only the width causes
    // wrapping. In an area 100 wide and 30 high, a text wrapped to 28 pixels fits and one wrapped
    // to 42 does not.
    const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), flags, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // The frame and its padding take about a character's width at each side.
    const int padding = 2 * metrics.averageCharWidth();
    // With an average character of 7 pixels the padding is 14, so a text 60 wide needs a button of
    // at least 74; a font 16 high needs 20.
    return metrics.horizontalAdvance(button->text()) + padding <= button->width() &&
           metrics.height() + 4 <= button->height();
  }
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    // The tick box and its gap take about three characters.
    return metrics.horizontalAdvance(box->text()) + 3 * metrics.averageCharWidth() <= box->width();
  }
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    return metrics.horizontalAdvance(box->title()) + 2 * metrics.averageCharWidth() <= box->width();
  }
  // A combo 120 wide and 24 high with 7-pixel characters leaves 120 - 24 - 14 = 82 pixels for an
  // entry. An empty combo is judged by its height alone.
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // Each entry beside the drop-down arrow, which takes about a line's height.
    const int room = combo->width() - combo->height() - 2 * metrics.averageCharWidth();
    for (int i = 0; i < combo->count(); ++i) {
      if (metrics.horizontalAdvance(combo->itemText(i)) > room) return false;
    }
    return metrics.height() + 4 <= combo->height();
  }
  if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    // Every title and cell inside its column, with the cell's margins.
    const int margin = 2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 2;
    // The count of added columns comes from the property that ListView::AddColumn keeps, because
    // Qt's own count is 1 before any column is added.
    const int columns = tree->property("pelmoraColumns").toInt();
    for (int column = 0; column < columns; ++column) {
      const int width = tree->columnWidth(column) - margin;
      if (metrics.horizontalAdvance(tree->headerItem()->text(column)) > width) return false;
      for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        if (metrics.horizontalAdvance(tree->topLevelItem(row)->text(column)) > width) return false;
      }
    }
    return true;
  }
  // Other widgets, such as progress bars, have no text that could be cut off.
  return true;
}

StaticText::StaticText(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {}

void StaticText::SetEdge(StaticEdge edge) {
  edge_ = edge;
  auto* label = qobject_cast<QLabel*>(WidgetOf(*this));
  if (!label) return;
  switch (edge) {
    case StaticEdge::None: label->setFrameStyle(QFrame::NoFrame); break;
    case StaticEdge::Sunken: label->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case StaticEdge::Etched: label->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
  }
  label->setLineWidth(1);
  // The extra pixel keeps the text off the frame line; it also takes room from the area
  // ShowsWholeText measures.
  label->setMargin(edge == StaticEdge::None ? 0 : 1);
}

Button::Button(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {
  if (auto* button = qobject_cast<QPushButton*>(WidgetOf(*this))) {
    // The lambda holds this object's address, so the Button has to live as long as its widget can
    // be clicked. The handler is looked up at each click, so it may be set or replaced after
    // construction.
    QObject::connect(button, &QPushButton::clicked, button, [this] {
      if (onClick_) onClick_();
    });
  }
}

void Button::SetOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

void Button::Click() {
  // A disabled button ignores the click, as under the mouse.
  if (auto* button = qobject_cast<QPushButton*>(WidgetOf(*this))) button->click();
}

void Button::SetDefault(bool isDefault) {
  if (auto* button = qobject_cast<QPushButton*>(WidgetOf(*this))) button->setDefault(isDefault);
}

void Button::SetBitmap(const Bitmap& bitmap) {
  auto* button = qobject_cast<QPushButton*>(WidgetOf(*this));
  if (!button) return;
  if (bitmap.IsNull()) {
    button->setIcon(QIcon());
    return;
  }
  button->setIcon(QIcon(QPixmap::fromImage(bitmap.Internals()->image)));
  // Without an explicit size Qt would shrink a larger picture to the style's default icon size.
  button->setIconSize(QSize(bitmap.Width(), bitmap.Height()));
}

bool Button::HasBitmap() const {
  auto* button = qobject_cast<QPushButton*>(WidgetOf(*this));
  return button && !button->icon().isNull();
}

ProgressBar::ProgressBar(int id, std::unique_ptr<Impl> impl)
    : Control(id, std::move(impl)), barColour_(kDefaultBarColour) {}

void ProgressBar::SetRange(int lowest, int highest) {
  if (auto* bar = qobject_cast<QProgressBar*>(WidgetOf(*this))) {
    // A reversed range collapses to its lower end: 10 and 5 become 10 to 10. Qt resets a position
    // that falls outside the new range, so set the range before the position.
    bar->setRange(lowest, std::max(lowest, highest));
  }
}

void ProgressBar::SetPosition(int position) {
  if (auto* bar = qobject_cast<QProgressBar*>(WidgetOf(*this))) {
    // Qt ignores a value outside the range; the bar stops at its ends instead.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
  }
}

int ProgressBar::Position() const {
  auto* bar = qobject_cast<QProgressBar*>(WidgetOf(*this));
  return bar ? bar->value() : 0;
}

void ProgressBar::SetBarColour(ColourRef colour) {
  // Clearing the top byte keeps a set colour apart from the default: black is stored as 0, never
  // as 0xFF000000.
  barColour_ = colour & 0x00FFFFFFu;
  // Counts calls, not changes, so setting the same colour twice adds two.
  ++barColourSetCount_;
  if (QWidget* bar = WidgetOf(*this)) {
    // A flat bar of the one colour, in a sunken frame.
    bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; background: #ffffff; }"
                                      "QProgressBar::chunk { background-color: %1; }")
                           .arg(StyleColour(barColour_)));
  }
}

}  // namespace platform
