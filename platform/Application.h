#pragma once
// The process's one GUI application object. Programs and tests that draw,
// measure fonts or open windows call EnsureApplication() first; numbers are
// then formatted and parsed in the C locale whatever Qt set.
namespace platform {

// Creates the application object once (argc/argv may be omitted by tests).
void EnsureApplication(int argc = 0, char** argv = nullptr);

// Destroys the application object now, while every part of the toolkit it
// uses is still there; the test entry point calls it before it returns.
void DestroyApplication();

// A program's main holds one of these, made before its first window, for as
// long as it runs: the application object is destroyed when main returns.
// Left to the exit handlers it would be destroyed after parts of the toolkit
// it still uses, and the program would fault on the way out.
class ApplicationScope {
 public:
  ApplicationScope(int argc, char** argv);
  ~ApplicationScope();
  ApplicationScope(const ApplicationScope&) = delete;
  ApplicationScope& operator=(const ApplicationScope&) = delete;
};

bool HasApplication();
// Runs the event loop until QuitApplication() or the last window closes;
// returns the exit code.
int RunEventLoop();
void QuitApplication(int exitCode = 0);
// Handles pending events once without blocking (tests drive windows with it).
void ProcessPendingEvents();

}  // namespace platform
