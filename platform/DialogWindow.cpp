// The dialog's window: cancel handling, the client area's own paint and the
// mouse events on it.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/DialogInternals.h"
#include "platform/QtDrawing.h"

namespace platform {
namespace {

bool IsInside(const QWidget& window, QPoint point) { return window.rect().contains(point); }

}  // namespace

DialogWindow::DialogWindow(Dialog& owner) : owner_(owner) {}

void DialogWindow::reject() { owner_.GetImpl().Cancel(); }

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (owner_.escapeIgnored_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
  if (!owner_.onPaint_) {
    QDialog::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setClipRegion(event->region());
  {
    auto context = MakePainterDeviceContext(painter);
    owner_.onPaint_(*context);
  }
  ++owner_.paintCount_;
}

// Presses and wheel turns anywhere on the client area are reported. The
// window system sends the release to the window that had the press even when
// the pointer has left it; without a capture of our own such a release is not
// ours to report.
void DialogWindow::Deliver(const MouseEvent& event) {
  if (!owner_.onMouse_) return;
  const bool release = event.action == MouseAction::LeftUp || event.action == MouseAction::RightUp;
  if (release && !IsInside(*this, QPoint(event.x, event.y))) return;
  owner_.onMouse_(event);
}

namespace {

bool ButtonAction(const QMouseEvent& event, bool press, MouseAction* action) {
  if (event.button() == Qt::LeftButton) {
    *action = press ? MouseAction::LeftDown : MouseAction::LeftUp;
  } else if (event.button() == Qt::RightButton) {
    *action = press ? MouseAction::RightDown : MouseAction::RightUp;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void DialogWindow::mousePressEvent(QMouseEvent* event) {
  MouseAction action;
  const QPoint at = event->position().toPoint();
  if (ButtonAction(*event, true, &action)) Deliver({action, at.x(), at.y(), 0});
  QDialog::mousePressEvent(event);
}

void DialogWindow::mouseReleaseEvent(QMouseEvent* event) {
  MouseAction action;
  const QPoint at = event->position().toPoint();
  if (ButtonAction(*event, false, &action)) Deliver({action, at.x(), at.y(), 0});
  QDialog::mouseReleaseEvent(event);
}

// A second press in quick succession is a press too.
void DialogWindow::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void DialogWindow::wheelEvent(QWheelEvent* event) {
  if (!owner_.onMouse_) {
    QDialog::wheelEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  Deliver({MouseAction::Wheel, at.x(), at.y(), event->angleDelta().y()});
  event->accept();
}

void Dialog::PressEscape() {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(impl_->window, &press);
}

// The window's own path past the system's event objects.
void Dialog::SendMouse(const MouseEvent& event) { impl_->window->Deliver(event); }

}  // namespace platform
