/*
 * Opens documents and web addresses, prints files and starts companion programs, reporting each
 * outcome as a ShellOpenResult with an error number and text. ShellOpen checks local targets on
 * disk, converts the target with ShellOpenUrl and hands the URL to the installed handler or else
 * to the desktop. ShellPrint and ShellStartProgram both end in Started, which decides who reaps
 * the child. A caller that asks for the process id takes over that duty, and EndStartedProgram can
 * fulfil it.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"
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

// A started program: kept for the caller, or reaped in the background.
ShellOpenResult Started(const LaunchResult& launch, int* processId) {
  // A failed launch without an error number still yields a real error.
  if (!launch.started) return Failure(launch.error != 0 ? launch.error : ENOENT);
  if (processId) {
    *processId = launch.pid;
  } else {
    std::thread([pid = launch.pid] { WaitForProgram(pid); }).detach();
  }
  return {true, 0, {}};
}

bool EndsWithExe(std::string_view name) {
  // At least one character must precede the suffix, so ".exe" alone does not count.
  if (name.size() < 5) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && (tail[1] == 'e' || tail[1] == 'E') && (tail[2] == 'x' || tail[2] == 'X') &&
         (tail[3] == 'e' || tail[3] == 'E');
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
    // Checking here gives the caller the precise reason, such as ENOENT, which a failed open would
    // not.
    if (stat(ResolveConfiguredPath(target).c_str(), &info) != 0) return Failure(errno);
    if (S_ISDIR(info.st_mode)) return Failure(EISDIR);
  }
  const std::string url = ShellOpenUrl(target);
  if (url.empty()) return Failure(EINVAL);
  bool opened = false;
  if (Handler()) {
    opened = Handler()(url);
  } else {
    // Needed only for the desktop route; with a handler installed no application object is created
    // here.
    EnsureApplication();
    // The text is already fully encoded, so strict parsing takes it without corrections.
    opened = QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
  }
  if (!opened) return {false, ENOEXEC, "No application is associated with the file"};
  return {true, 0, {}};
}

// Judges only the form: "a b.exe" passes here, yet ShellStartProgram refuses it for its blank.
bool IsProgramName(std::string_view target) {
  return EndsWithExe(target) && target.find('/') == std::string_view::npos &&
         target.find('\\') == std::string_view::npos;
}

ShellOpenResult ShellPrint(std::string_view path, int* processId) {
  const std::string resolved = ResolveConfiguredPath(path);
  struct stat info {};
  // An empty path skips stat, so its error is set directly instead of read from errno.
  if (path.empty() || stat(resolved.c_str(), &info) != 0) return Failure(path.empty() ? ENOENT : errno);
  if (S_ISDIR(info.st_mode)) return Failure(EISDIR);
  // An absolute path never reads as an option of lp.
  const std::string absolute = QFileInfo(QString::fromStdString(resolved)).absoluteFilePath().toStdString();
  // Success means that lp started, not that the file was printed.
  return Started(StartProgram("/usr/bin/lp", {absolute}), processId);
}

ShellOpenResult ShellStartProgram(std::string_view programName, int* processId) {
  const std::string path = CompanionProgramPath(programName);
  if (path.empty()) return Failure(EINVAL);
  // StartCompanionProgram would reap the child itself and compete with a caller who keeps the
  // process id.
  return Started(StartProgram(path, {}), processId);
}

bool EndStartedProgram(int processId) {
  // For kill, 0 or a negative number addresses whole groups of processes, so those are refused.
  if (processId <= 0 || kill(processId, SIGTERM) != 0) return false;
  // Blocks until the program has ended and reaps it, so the id must come from a start that
  // returned it to the caller.
  WaitForProgram(processId);
  return true;
}

// An empty handler brings back the desktop route.
void SetShellOpenHandler(ShellOpenHandler handler) { Handler() = std::move(handler); }

}  // namespace platform
