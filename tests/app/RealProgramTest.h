#pragma once
// The real pelmora program on a virtual X display of its own, with its own
// shared record name, state file, program directory, ini and log folder in a
// temporary folder, driven by xdotool. A test derives from it, calls SetUp first (it skips where Xvfb
// or xdotool is missing), then StartProgram and OpenRecord; TearDown stops the
// program and puts the offscreen platform back.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lib/OV_P_0001_02_Shm.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Application.h"
#include "platform/SharedMemory.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramDirectory.h"
#include "tests/support/WindowState.h"
#include "tests/support/XvfbScreen.h"

namespace test_support {
inline constexpr const char* kXdotool = "/usr/bin/xdotool";
}  // namespace test_support

class RealProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::XvfbScreen::Available() || access(test_support::kXdotool, X_OK) != 0) {
      GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    platform::EnsureApplication();
  }
  void TearDown() override {
    shm_.reset();
    pelmora_.Terminate();
    // A program that is killed leaves its record behind.
    if (!shmName_.empty()) platform::SharedMemory::Unlink(shmName_);
    unsetenv("PELMORA_SHM_NAME");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  // The screen of the given size and the program on it, polled until it says
  // it runs; `name` keeps this test's folder and record apart from others.
  void StartProgram(const std::string& name, int width, int height, int timeoutMs) {
    root_ = testing::TempDir() + name + "_program_" + std::to_string(getpid());
    mkdir(root_.c_str(), 0700);
    stateFile_ = root_ + "/state.txt";
    shmName_ = "/pelmora-" + name + "-" + std::to_string(getpid());
    ASSERT_TRUE(screen_.Start(root_ + "/screen", width, height));
    setenv("DISPLAY", screen_.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("PELMORA_SHM_NAME", shmName_.c_str(), 1);
    const std::string bin = test_support::MakeProgramDirectory(root_, {"pelmora", "halcrest", "tarnwick"});
    ASSERT_FALSE(bin.empty()) << "no program directory in " << root_;
    ASSERT_TRUE(pelmora_.Start(bin + "/pelmora", {"--state-file", stateFile_}));
    ASSERT_TRUE(test_support::PollUntil([&] { return State().LineValue("pelmora", "running") == "1"; }, timeoutMs))
        << "pelmora did not come up";
  }
  // The program's shared record, mapped.
  void OpenRecord() {
    shm_ = std::make_unique<OV_P_0001_02_Shm>(shmName_.c_str());
    record_ = shm_->GetRecord();
    ASSERT_NE(record_, nullptr);
  }

  test_support::WindowState State(const std::string& suffix = "") const {
    return test_support::WindowState::Read(stateFile_ + suffix);
  }
  void Xdotool(const std::vector<std::string>& arguments) {
    int exitCode = -1;
    test_support::RunAndCapture(test_support::kXdotool, arguments, &exitCode);
    ASSERT_EQ(exitCode, 0) << arguments.front();
  }

  std::string root_, stateFile_, shmName_;
  test_support::XvfbScreen screen_;
  test_support::ChildProcess pelmora_;
  std::unique_ptr<OV_P_0001_02_Shm> shm_;
  OV_P_0001_02_genericSim* record_ = nullptr;
};
