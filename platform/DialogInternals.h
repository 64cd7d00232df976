#pragma once
// Inside the platform layer only: the Qt widgets behind Dialog and its
// controls. No header outside platform/ includes this one.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace platform {

struct Control::Impl {
  QPointer<QWidget> widget;
};

// The dialog's window: the close box and Escape come to the owner's cancel
// handling instead of ending the window directly.
class DialogWindow : public QDialog {
 public:
  explicit DialogWindow(Dialog& owner);
  void reject() override;

 private:
  Dialog& owner_;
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
