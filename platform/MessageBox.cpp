/*
 * Shows message and about boxes, or hands them to an installed handler instead. Both show
 * functions first pack their arguments into a MessageBoxRequest; if a handler is set it receives
 * the request and no window is made. Otherwise ShowMessageBox runs a QMessageBox and maps its
 * button back to the program's codes, while ShowAboutBox lays out a Dialog of its own and runs it
 * modally.
 */
#include "platform/MessageBox.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/DialogInternals.h"

namespace platform {
namespace {

// The one handler shared by the setter and both show functions. As a local static it is
// constructed on first use, so it is ready even if called during static initialisation. It starts
// empty, which means real windows.
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

QMessageBox::Icon ToQtIcon(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Information: return QMessageBox::Information;
    case MessageBoxIcon::Exclamation: return QMessageBox::Warning;
    case MessageBoxIcon::Error: return QMessageBox::Critical;
    case MessageBoxIcon::Question: return QMessageBox::Question;
    case MessageBoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBoxButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

// Anything other than Cancel, Yes or No counts as OK.
int FromQtButton(int button) {
  switch (button) {
    case QMessageBox::Cancel: return kMessageBoxCancel;
    case QMessageBox::Yes: return kMessageBoxYes;
    case QMessageBox::No: return kMessageBoxNo;
    default: break;
  }
  return kMessageBoxOk;
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* OwnerWindow(Dialog* owner) { return owner ? owner->GetImpl().window : nullptr; }

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

int ShowMessageBox(std::string_view text, std::string_view caption, MessageBoxIcon icon,
                   MessageBoxButtons buttons, Dialog* owner) {
  MessageBoxRequest request{MessageBoxRequest::Kind::Message, std::string(text),
                            std::string(caption), icon, buttons, Bitmap()};
  // Asked before EnsureApplication, so a handler can answer without this function creating the
  // application. Its return value goes to the caller unchanged.
  if (Handler()) return Handler()(request);
  EnsureApplication();
  QMessageBox box(ToQtIcon(icon), caption.empty() ? QApplication::applicationName() : ToQString(caption),
                  ToQString(text), ToQtButtons(buttons), OwnerWindow(owner));
  return FromQtButton(box.exec());
}

void ShowAboutBox(std::string_view caption, const std::vector<std::string>& lines, Dialog* owner) {
  std::string joined;
  for (const auto& line : lines) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  MessageBoxRequest request{MessageBoxRequest::Kind::About, joined, std::string(caption),
                            MessageBoxIcon::Information, MessageBoxButtons::Ok,
                            owner ? owner->Icon() : Bitmap()};
  if (Handler()) {
    Handler()(request);
    return;
  }
  // The About template: the icon at the left, the lines beside it, OK at the right.
  const int height = std::max(40, 12 + 12 * static_cast<int>(lines.size()));
  Dialog about(caption, 235, height);
  // The id -1 is how the picture is found again below, when its image is chosen.
  about.AddPicture(-1, {11, 10, 21, 20});
  int y = 10;
  for (size_t index = 0; index < lines.size(); ++index, y += 12) {
    about.AddStaticText(static_cast<int>(1024 + index), {40, y, 130, 10}, lines[index]);
  }
  Button& ok = about.AddButton(kDialogResultOk, {178, 7, 50, 14}, "OK");
  ok.SetDefault(true);
  // The lambda refers to the local dialog, which outlives it because RunModal below is the last
  // use of both.
  ok.SetOnClick([&about] { about.EndDialog(kDialogResultOk); });
  // The owning program's icon, else the system's information icon.
  if (!request.programIcon.IsNull()) {
    about.ItemAs<PictureControl>(-1)->SetBitmap(request.programIcon);
    about.SetIcon(request.programIcon);
  } else if (auto* icon = qobject_cast<QLabel*>(WidgetOf(*about.Item(-1)))) {
    icon->setPixmap(about.GetImpl().window->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  }
  // The Qt::Dialog flag keeps the box a window of its own; a plain setParent would embed it in the
  // owner. It comes before RunModal because setParent hides the widget.
  if (QWidget* parent = OwnerWindow(owner)) about.GetImpl().window->setParent(parent, Qt::Dialog);
  about.RunModal();
}

}  // namespace platform
