#pragma once
// The process's one GUI application object. Programs and tests that draw,
// measure fonts or open windows call EnsureApplication() first; numbers are
// then formatted and parsed in the C locale whatever Qt set.
namespace platform {

// Creates the application object once (argc/argv may be omitted by tests).
void EnsureApplication(int argc = 0, char** argv = nullptr);
bool HasApplication();
// Runs the event loop until QuitApplication() or the last window closes;
// returns the exit code.
int RunEventLoop();
void QuitApplication(int exitCode = 0);
// Handles pending events once without blocking (tests drive windows with it).
void ProcessPendingEvents();

}  // namespace platform
