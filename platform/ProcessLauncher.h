#pragma once
// Starts the system's companion programs. A program is started by absolute
// path from the directory of the running program, with an argument vector
// (posix_spawn), never through a shell, so nothing in a name or argument can
// change what runs.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LaunchResult {
  bool started = false;
  int pid = -1;
  int error = 0;  // errno when not started
  std::string path;  // the program file that was (or would have been) started
};

// The file of a companion program beside the running program: "Halcrest.exe"
// and "Halcrest" name <program directory>/Halcrest, or, when that does not
// exist, <program directory>/halcrest. Empty when the name holds anything but
// letters, digits, '_', '-' and one trailing ".exe".
std::string CompanionProgramPath(std::string_view programName);

// Starts the program file at an absolute path; argv[0] is its file name,
// then the arguments. The child is not waited for unless WaitForProgram is called.
LaunchResult StartProgram(const std::string& absolutePath, const std::vector<std::string>& arguments);

// Starts a companion program by name (see CompanionProgramPath) with the
// arguments. A program started here is reaped in the background when it ends.
LaunchResult StartCompanionProgram(std::string_view programName,
                                   const std::vector<std::string>& arguments = {});

// A command line "START <program> [arguments...]" as the ini files give it: starts the
// program beside the running one with the words after its name as arguments.
// Anything else is refused (error EINVAL).
LaunchResult RunStartCommand(std::string_view commandLine);

// Waits for a program started by StartProgram; its exit status, or -1.
int WaitForProgram(int pid);

}  // namespace platform
