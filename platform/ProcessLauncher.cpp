/*
 * Turns a program name or a START line into a child process beside the running program.
 * RunStartCommand splits the line and passes the words to StartCompanionProgram, which gets a
 * checked path from CompanionProgramPath and spawns it through StartProgram. Failures come back as
 * errno values in LaunchResult. Each started child needs one WaitForProgram: StartCompanionProgram
 * arranges it on a detached thread, while direct callers of StartProgram do it themselves.
 */
#include "platform/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <thread>

#include "platform/Paths.h"

// POSIX leaves this declaration to the program; the child receives this environment.
extern char** environ;

namespace platform {
namespace {
bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

std::string_view WithoutExeSuffix(std::string_view name) {
  constexpr std::string_view suffix = ".exe";
  // A bare ".exe" is left whole, and its dot then makes CompanionProgramPath refuse it.
  if (name.size() > suffix.size()) {
    const std::string_view tail = name.substr(name.size() - suffix.size());
    bool same = true;
    for (size_t i = 0; i < suffix.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(tail[i])) == suffix[i];
    }
    if (same) return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t') ++pos;
    if (pos > start) words.emplace_back(text.substr(start, pos - start));
  }
  return words;
}

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }
}  // namespace

std::string CompanionProgramPath(std::string_view programName) {
  const std::string_view base = WithoutExeSuffix(programName);
  if (base.empty()) return {};
  for (char c : base) {
    // Refusing separators and dots keeps the joined path inside the program's directory.
    if (!IsNameCharacter(c)) return {};
  }
  const std::string directory = ProgramDirectory();
  const std::string exact = JoinPath(directory, base);
  if (IsExecutable(exact)) return exact;
  std::string lower(base);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // This second choice is returned unchecked; if it does not exist either, posix_spawn reports the
  // error.
  return JoinPath(directory, lower);
}

LaunchResult StartProgram(const std::string& absolutePath, const std::vector<std::string>& arguments) {
  LaunchResult result;
  result.path = absolutePath;
  // ProgramDirectory falls back to ".", and a path built from that is refused here.
  if (absolutePath.empty() || absolutePath.front() != '/') {
    result.error = EINVAL;
    return result;
  }
  std::string name(FileNamePart(absolutePath));
  std::vector<char*> argv;
  argv.push_back(name.data());
  // posix_spawn takes non-const pointers, so the arguments are copied. The copies are complete
  // before their addresses are taken and outlive the call.
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so errno is not consulted.
  const int error = posix_spawn(&pid, absolutePath.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    result.error = error;
    return result;
  }
  result.started = true;
  result.pid = pid;
  return result;
}

LaunchResult StartCompanionProgram(std::string_view programName, const std::vector<std::string>& arguments) {
  const std::string path = CompanionProgramPath(programName);
  if (path.empty()) {
    LaunchResult refused;
    refused.error = EINVAL;
    return refused;
  }
  LaunchResult result = StartProgram(path, arguments);
  if (result.started) {
    // Nobody waits for a companion program; reap it so it leaves no zombie.
    std::thread([pid = result.pid] { WaitForProgram(pid); }).detach();
  }
  return result;
}

LaunchResult RunStartCommand(std::string_view commandLine) {
  // Words split at blanks and tabs only; quotes have no special meaning.
  std::vector<std::string> words = SplitWords(commandLine);
  if (words.size() < 2 || words[0] != "START") {
    LaunchResult refused;
    refused.error = EINVAL;
    return refused;
  }
  // Copied out before the erase destroys the word. "START Halcrest.exe a b" leaves "a" and "b" as
  // arguments.
  const std::string program = words[1];
  words.erase(words.begin(), words.begin() + 2);
  return StartCompanionProgram(program, words);
}

int WaitForProgram(int pid) {
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, 0) == pid) break;
    // An interrupted wait is repeated; other errors, such as a child already reaped, give -1.
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal has no exit status and also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
