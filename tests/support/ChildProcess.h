#pragma once
// Programs started by tests: spawned with an argument vector (no shell),
// watched without blocking, and ended when the test is done with them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

class ChildProcess {
 public:
  ChildProcess() = default;
  // Adopts a process started elsewhere (a child of this process).
  explicit ChildProcess(int pid) : pid_(pid) {}
  ~ChildProcess() { Terminate(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // path is absolute; argv[0] becomes the path. stdoutFd, when given, takes
  // the child's standard output.
  bool Start(const std::string& path, const std::vector<std::string>& arguments, int stdoutFd = -1) {
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    pid_ = pid;
    exited_ = false;
    return true;
  }

  int Pid() const { return pid_; }

  bool IsRunning() {
    if (pid_ < 0 || exited_) return false;
    int status = 0;
    const pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == pid_) {
      exited_ = true;
      status_ = status;
      return false;
    }
    return result == 0;
  }

  // Waits (bounded) for the process to end by itself.
  bool WaitForExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (IsRunning()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exited_;
  }
  bool ExitedNormally() const { return exited_ && WIFEXITED(status_); }
  int ExitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  // The signal that ended the process, 0 when none did.
  int TermSignal() const { return exited_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

  void Terminate() {
    if (!IsRunning()) return;
    kill(pid_, SIGTERM);
    if (!WaitForExit(3000)) {
      kill(pid_, SIGKILL);
      WaitForExit(3000);
    }
  }

 private:
  int pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// Polls until the condition holds or the time is up.
inline bool PollUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Runs a program to its end and returns what it wrote to standard output.
inline std::string RunAndCapture(const std::string& path, const std::vector<std::string>& arguments,
                                 int* exitCode = nullptr) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  ChildProcess child;
  const bool started = child.Start(path, arguments, pipeFds[1]);
  close(pipeFds[1]);
  std::string output;
  if (started) {
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
    child.WaitForExit(10000);
    if (exitCode) *exitCode = child.ExitCode();
  }
  close(pipeFds[0]);
  return output;
}

}  // namespace test_support
