/*
 * Joins the control classes to the Qt widgets behind them. The constructors connect widget signals
 * to the stored handlers, and the setters and getters reach the widget through WidgetOf and a
 * cast, doing nothing or returning 0 or false if the cast fails. Methods that act as the user
 * drive the widget where they can, so that its signals run the same handlers. The scroll bar
 * differs from the trackbar in that its handler, not Qt, settles the position.
 */
#include "platform/InputControls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

#include "platform/DialogInternals.h"

namespace platform {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whatever is not a step, a page or an end of the range counts as ThumbTrack, which is how a
// dragged thumb (SliderMove) arrives. SliderNoAction would land there too, so the caller drops it
// beforehand.
ScrollAction FromSliderAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollAction::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::LineRight;
    case QAbstractSlider::SliderPageStepSub: return ScrollAction::PageLeft;
    case QAbstractSlider::SliderPageStepAdd: return ScrollAction::PageRight;
    case QAbstractSlider::SliderToMinimum: return ScrollAction::Left;
    case QAbstractSlider::SliderToMaximum: return ScrollAction::Right;
    default: return ScrollAction::ThumbTrack;
  }
}

}  // namespace

SpinnerWidget::SpinnerWidget(QWidget* parent) : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this)) {
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {up, down}) {
    arrow->setAutoRepeat(true);  // a held arrow keeps stepping
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  // The arrows refuse the focus and the spinner itself takes it, so the Up and Down keys reach
  // keyPressEvent here.
  setFocusPolicy(Qt::StrongFocus);
}

// A handled key returns without the base class, which would ignore the event and let it travel on
// to the parent. Without a report function the arrow keys take that ordinary path as well.
void SpinnerWidget::keyPressEvent(QKeyEvent* event) {
  if (report && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    report(event->key() == Qt::Key_Up ? -1 : 1);
    return;
  }
  QWidget::keyPressEvent(event);
}

void SpinnerWidget::resizeEvent(QResizeEvent* event) {
  const int half = height() / 2;
  up->setGeometry(0, 0, width(), half);
  // The lower arrow takes the odd pixel: a height of 15 splits into 7 and 8, leaving no gap.
  down->setGeometry(0, half, width(), height() - half);
  QWidget::resizeEvent(event);
}

TrackbarWidget::TrackbarWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void TrackbarWidget::mouseReleaseEvent(QMouseEvent* event) {
  // The base class ends the drag first, so the handler finds the slider already released.
  QSlider::mouseReleaseEvent(event);
  if (released) released();
}

// The lambdas hold this, so the Spinner must stay at its address for as long as its widget can
// signal. Mouse clicks come through the clicked signals and keys through report, and both end in
// Report. With the widget as context object, the connections end when it is destroyed.
Spinner::Spinner(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {
  if (auto* widget = dynamic_cast<SpinnerWidget*>(WidgetOf(*this))) {
    widget->report = [this](int delta) { Report(delta); };
    QObject::connect(widget->up, &QToolButton::clicked, widget, [this] { Report(-1); });
    QObject::connect(widget->down, &QToolButton::clicked, widget, [this] { Report(1); });
  }
}

void Spinner::SetOnDelta(std::function<void(int)> onDelta) { onDelta_ = std::move(onDelta); }

void Spinner::PressUp() {
  // click() does nothing on a disabled button; otherwise it emits clicked, which leads to
  // Report(-1).
  if (auto* widget = dynamic_cast<SpinnerWidget*>(WidgetOf(*this))) widget->up->click();
}

void Spinner::PressDown() {
  if (auto* widget = dynamic_cast<SpinnerWidget*>(WidgetOf(*this))) widget->down->click();
}

void Spinner::Report(int delta) {
  if (onDelta_) onDelta_(delta);
}

Trackbar::Trackbar(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {
  if (auto* widget = dynamic_cast<TrackbarWidget*>(WidgetOf(*this))) widget->released = [this] { Released(); };
}

void Trackbar::SetRange(int lowest, int highest) {
  // A highest below lowest is raised to it, so (10, 5) gives the one-value range 10 to 10.
  if (auto* slider = qobject_cast<QSlider*>(WidgetOf(*this))) slider->setRange(lowest, std::max(lowest, highest));
}

int Trackbar::Minimum() const {
  auto* slider = qobject_cast<QSlider*>(WidgetOf(*this));
  return slider ? slider->minimum() : 0;
}

int Trackbar::Maximum() const {
  auto* slider = qobject_cast<QSlider*>(WidgetOf(*this));
  return slider ? slider->maximum() : 0;
}

void Trackbar::SetPosition(int position) {
  if (auto* slider = qobject_cast<QSlider*>(WidgetOf(*this))) slider->setValue(position);  // Qt keeps it in range
}

int Trackbar::Position() const {
  auto* slider = qobject_cast<QSlider*>(WidgetOf(*this));
  return slider ? slider->value() : 0;
}

void Trackbar::SetOnReleased(std::function<void()> onReleased) { onReleased_ = std::move(onReleased); }

// Moves the thumb between a press and a release, as a drag does. Qt holds the position within the
// range, so 130 in a range of 0 to 100 ends at 100. No mouse event takes place, so
// mouseReleaseEvent does not run and Released has to be called here.
void Trackbar::DragTo(int position) {
  auto* slider = qobject_cast<QSlider*>(WidgetOf(*this));
  if (!slider || !slider->isEnabled()) return;
  slider->setSliderDown(true);
  slider->setSliderPosition(position);
  slider->setSliderDown(false);
  Released();
}

void Trackbar::Released() {
  if (onReleased_) onReleased_();
}

CheckBox::CheckBox(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {
  if (auto* box = qobject_cast<QCheckBox*>(WidgetOf(*this))) {
    // clicked comes from the user and from click(), but not from setChecked, so SetChecked stays
    // silent. The tick has already changed when the handler runs, so IsChecked gives the new
    // state.
    QObject::connect(box, &QCheckBox::clicked, box, [this] {
      if (onClick_) onClick_();
    });
  }
}

void CheckBox::SetChecked(bool checked) {
  if (auto* box = qobject_cast<QCheckBox*>(WidgetOf(*this))) box->setChecked(checked);
}

bool CheckBox::IsChecked() const {
  auto* box = qobject_cast<QCheckBox*>(WidgetOf(*this));
  return box && box->isChecked();
}

void CheckBox::SetOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

void CheckBox::Click() {
  if (auto* box = qobject_cast<QCheckBox*>(WidgetOf(*this))) box->click();
}

EditBox::EditBox(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {}

void EditBox::SetMaxLength(int characters) {
  // 32767 is the limit a QLineEdit starts with, so 0 or less restores Qt's default.
  if (auto* edit = qobject_cast<QLineEdit*>(WidgetOf(*this))) edit->setMaxLength(characters > 0 ? characters : 32767);
}

void EditBox::Type(std::string_view text) {
  auto* edit = qobject_cast<QLineEdit*>(WidgetOf(*this));
  if (!edit || !edit->isEnabled()) return;
  // insert adds at the cursor, so the old text must go first. With a limit of 3, typing "abcd"
  // leaves "abc".
  edit->clear();
  edit->insert(ToQString(text));  // as typed: the length limit holds
}

ScrollBar::ScrollBar(int id, std::unique_ptr<Impl> impl) : Control(id, std::move(impl)) {
  auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this));
  if (!bar) return;
  // Qt has already moved the thumb for the action when it tells us; the
  // handler decides, so the thumb goes back until the handler places it.
  QObject::connect(bar, &QScrollBar::actionTriggered, bar, [this, bar](int action) {
    if (action == QAbstractSlider::SliderNoAction) return;
    // The proposed position must be read before the thumb is put back. With the value at 10 and a
    // single step of 1, a right-arrow click proposes 11, the thumb returns to 10, and the handler
    // gets LineRight with 11. Only if it calls SetPosition(11) does the bar move.
    const int proposed = bar->sliderPosition();
    bar->setSliderPosition(bar->value());
    Report(FromSliderAction(action), proposed);
  });
  // On release the position reported is where the thumb stands by then, after the handler's
  // answers to the tracking reports.
  QObject::connect(bar, &QScrollBar::sliderReleased, bar,
                   [this, bar] { Report(ScrollAction::ThumbPosition, bar->sliderPosition()); });
}

void ScrollBar::SetRange(int lowest, int highest) {
  if (auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this))) bar->setRange(lowest, std::max(lowest, highest));
}

int ScrollBar::Minimum() const {
  auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this));
  return bar ? bar->minimum() : 0;
}

int ScrollBar::Maximum() const {
  auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this));
  return bar ? bar->maximum() : 0;
}

void ScrollBar::SetPosition(int position) {
  if (auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this))) {
    // Clamped once so that thumb and value get the same number: in a range of 0 to 100, 130 puts
    // both at 100.
    const int kept = std::clamp(position, bar->minimum(), bar->maximum());
    bar->setSliderPosition(kept);
    bar->setValue(kept);
  }
}

int ScrollBar::Position() const {
  auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this));
  return bar ? bar->value() : 0;
}

void ScrollBar::SetOnScroll(std::function<void(ScrollAction, int)> onScroll) { onScroll_ = std::move(onScroll); }

// Steps, pages and jumps to an end go through triggerAction, so the slot connected in the
// constructor reports them with the proposed position. The two thumb actions carry no movement of
// their own and are reported directly with the thumb where it is.
void ScrollBar::Scroll(ScrollAction action) {
  auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this));
  if (!bar || !bar->isEnabled()) return;
  switch (action) {
    case ScrollAction::LineLeft: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case ScrollAction::LineRight: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case ScrollAction::PageLeft: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case ScrollAction::PageRight: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case ScrollAction::Left: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case ScrollAction::Right: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case ScrollAction::ThumbTrack:
    case ScrollAction::ThumbPosition: Report(action, bar->sliderPosition()); break;
  }
}

// A drag from 20 to 50 first reports ThumbTrack with 50. If the handler accepts it through
// SetPosition(50), the release then reports ThumbPosition with 50.
void ScrollBar::DragThumbTo(int position) {
  auto* bar = qobject_cast<QScrollBar*>(WidgetOf(*this));
  if (!bar || !bar->isEnabled()) return;
  bar->setSliderDown(true);
  bar->setSliderPosition(position);  // tracking: a move action on the way
  bar->setSliderDown(false);         // the release reports the last position
}

void ScrollBar::Report(ScrollAction action, int thumbPosition) {
  if (onScroll_) onScroll_(action, thumbPosition);
}

}  // namespace platform
