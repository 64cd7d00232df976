/*
 * Owns the process's single QApplication and guards the calls that need one. EnsureApplication()
 * creates it on first use, and after DestroyApplication() a later call creates a new one. Quitting
 * and event processing do nothing while no application exists.
 */
#include "platform/Application.h"

#include <QApplication>

#include <clocale>
#include <memory>

namespace platform {
namespace {
std::unique_ptr<QApplication>& Instance() {
  static std::unique_ptr<QApplication> app;
  return app;
}
}  // namespace

void EnsureApplication(int argc, char** argv) {
  // An application made elsewhere counts too; the arguments are then ignored.
  if (QApplication::instance()) return;
  // Qt keeps references to argc and argv for the application's lifetime.
  static int storedArgc = 1;
  static char programName[] = "pelmora";
  static char* defaultArgv[] = {programName, nullptr};
  // Static storage outlives the call, as Qt's references require.
  static char** storedArgv = defaultArgv;
  if (argc > 0 && argv) {
    storedArgc = argc;
    storedArgv = argv;
  }
  Instance() = std::make_unique<QApplication>(storedArgc, storedArgv);
  // Must follow the construction, since QApplication may set the locale itself.
  std::setlocale(LC_NUMERIC, "C");
}

ApplicationScope::ApplicationScope(int argc, char** argv) { EnsureApplication(argc, argv); }

void DestroyApplication() { Instance().reset(); }

ApplicationScope::~ApplicationScope() { DestroyApplication(); }

bool HasApplication() { return QApplication::instance() != nullptr; }

int RunEventLoop() {
  EnsureApplication();
  return QApplication::exec();
}

void QuitApplication(int exitCode) {
  if (QApplication::instance()) QApplication::exit(exitCode);
}

void ProcessPendingEvents() {
  if (QApplication::instance()) QApplication::processEvents();
}

}  // namespace platform
