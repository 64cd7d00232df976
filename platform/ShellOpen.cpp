#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

#include <cerrno>

#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

namespace platform {
namespace {

ShellOpenHandler& Handler() {
  static ShellOpenHandler handler;
  return handler;
}

bool IsWebAddress(std::string_view target) {
  auto startsWith = [&](std::string_view prefix) {
    if (target.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      const char c = target[i];
      const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      if (lower != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

ShellOpenResult Failure(int errorNumber) {
  return {false, errorNumber, SystemErrorText(errorNumber)};
}

}  // namespace

std::string ShellOpenUrl(std::string_view target) {
  if (target.empty()) return {};
  if (IsWebAddress(target)) {
    const QUrl url(QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size())),
                   QUrl::TolerantMode);
    return url.isValid() ? url.toString(QUrl::FullyEncoded).toStdString() : std::string();
  }
  const std::string path = ResolveConfiguredPath(target);
  const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded).toStdString();
}

ShellOpenResult ShellOpen(std::string_view target) {
  if (target.empty()) return Failure(ENOENT);
  if (!IsWebAddress(target)) {
    struct stat info {};
    if (stat(ResolveConfiguredPath(target).c_str(), &info) != 0) return Failure(errno);
    if (S_ISDIR(info.st_mode)) return Failure(EISDIR);
  }
  const std::string url = ShellOpenUrl(target);
  if (url.empty()) return Failure(EINVAL);
  bool opened = false;
  if (Handler()) {
    opened = Handler()(url);
  } else {
    EnsureApplication();
    opened = QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
  }
  if (!opened) return {false, ENOEXEC, "No application is associated with the file"};
  return {true, 0, {}};
}

void SetShellOpenHandler(ShellOpenHandler handler) { Handler() = std::move(handler); }

}  // namespace platform
