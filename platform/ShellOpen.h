#pragma once
// Opens a document or a web page with the desktop's default handler, as a
// double click in the file manager would. Nothing goes through a shell: a
// local path becomes a file URL, a web address is handed over as it is.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct ShellOpenResult {
  bool opened = false;
  int errorNumber = 0;    // errno-style reason when not opened
  std::string errorText;  // the system's text for it
};

// target: a path (backslashes are separators, "..\" is relative to the
// program directory) or an http:// or https:// address. A path must name an
// existing file.
ShellOpenResult ShellOpen(std::string_view target);

// Prints a document: starts "lp" with the file's absolute path (an argument
// vector, no shell). With processId the caller keeps the process and ends it
// with EndStartedProgram; without, it is reaped when it ends.
ShellOpenResult ShellPrint(std::string_view path, int* processId = nullptr);

// Starts a companion program beside the running one ("Tarnwick.exe"), as
// a shell "open" of a program name does. processId as above.
ShellOpenResult ShellStartProgram(std::string_view programName, int* processId = nullptr);

// True when the target names a program of the system (a bare name ending in
// ".exe", any case) rather than a document.
bool IsProgramName(std::string_view target);

// Ends a program whose process was kept: SIGTERM, then it is reaped. False
// when there was no such process.
bool EndStartedProgram(int processId);

// The URL that ShellOpen hands to the desktop for the target ("" when none).
std::string ShellOpenUrl(std::string_view target);

// Tests replace the desktop: the handler receives the URL and answers whether
// it opened. An empty handler restores the desktop.
using ShellOpenHandler = std::function<bool(const std::string& url)>;
void SetShellOpenHandler(ShellOpenHandler handler);

}  // namespace platform
