#pragma once
// Inside the platform layer only: the Qt widgets behind Dialog and its
// controls. No header outside platform/ includes this one.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <functional>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace platform {

struct Control::Impl {
  QPointer<QWidget> widget;
};

// The dialog's window: the close box and Escape come to the owner's cancel
// handling instead of ending the window directly; its client area is painted
// by the owner's paint handler (when set) under the controls, and mouse
// presses, releases and wheel turns on it go to the owner's mouse handler.
class DialogWindow : public QDialog {
 public:
  explicit DialogWindow(Dialog& owner);
  void reject() override;
  // One mouse event to the owner's handler, by the rules of the client area.
  void Deliver(const MouseEvent& event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  Dialog& owner_;
};

// An up-down control: two arrow buttons, and the arrow keys while focused.
class SpinnerWidget : public QWidget {
 public:
  explicit SpinnerWidget(QWidget* parent);
  QToolButton* up;
  QToolButton* down;
  std::function<void(int)> report;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// A slider that tells when the mouse lets go of it, whatever it did before.
class TrackbarWidget : public QSlider {
 public:
  explicit TrackbarWidget(QWidget* parent);
  std::function<void()> released;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

struct Dialog::Impl {
  explicit Impl(Dialog& owner);
  ~Impl();
  void Cancel();

  Dialog& owner;
  DialogWindow* window;  // owned; deleted before the controls
  bool inModalRun = false;
  QElapsedTimer sinceRefresh;  // since the window was last brought up to date
};

// A colour in the "#rrggbb" form of style sheets.
QString StyleColour(ColourRef colour);

// The widget of a control, null once the dialog's window is gone.
inline QWidget* WidgetOf(const Control& control) { return control.GetImpl().widget.data(); }

}  // namespace platform
