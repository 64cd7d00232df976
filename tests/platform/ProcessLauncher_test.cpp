#include "platform/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/Paths.h"

TEST(ProcessLauncher, CompanionProgramsLiveBesideTheRunningProgram) {
  const std::string dir = platform::ProgramDirectory();
  EXPECT_EQ(platform::CompanionProgramPath("Halcrest.exe"), dir + "/halcrest");
  EXPECT_EQ(platform::CompanionProgramPath("HALCREST.EXE"), dir + "/halcrest");
  EXPECT_EQ(platform::CompanionProgramPath("test_platform"), dir + "/test_platform");
  for (const char* bad : {"../bin/halcrest", "/bin/sh", "a b", "x;rm", "$(id)", "", ".exe"}) {
    EXPECT_EQ(platform::CompanionProgramPath(bad), "") << bad;
  }
}

TEST(ProcessLauncher, ArgumentsReachTheProgramUninterpreted) {
  const std::string marker = std::string(testing::TempDir()) + "launcher_marker";
  std::filesystem::remove(marker);
  // Through a shell this would create the marker file.
  auto result = platform::StartProgram("/bin/echo", {"$(touch " + marker + ")", ";", "touch", marker});
  ASSERT_TRUE(result.started);
  EXPECT_EQ(platform::WaitForProgram(result.pid), 0);
  EXPECT_FALSE(std::filesystem::exists(marker));

  result = platform::StartProgram("/usr/bin/test", {"a b", "=", "a b"});
  ASSERT_TRUE(result.started);
  EXPECT_EQ(platform::WaitForProgram(result.pid), 0);
}

TEST(ProcessLauncher, RefusesWhatIsNotAStartCommandOrAnAbsolutePath) {
  EXPECT_EQ(platform::StartProgram("echo", {}).error, EINVAL);
  EXPECT_EQ(platform::RunStartCommand("Halcrest.exe").error, EINVAL);
  EXPECT_EQ(platform::RunStartCommand("START").error, EINVAL);
  EXPECT_EQ(platform::RunStartCommand("START ../../bin/sh").error, EINVAL);
  const auto missing = platform::RunStartCommand("START NoSuchCompanion.exe");
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.error, ENOENT);
}

TEST(ProcessLauncher, StartCommandStartsTheProgramBesideThisOne) {
  const auto result = platform::RunStartCommand("START test_platform --gtest_filter=NoSuchTest.None");
  EXPECT_TRUE(result.started);
  EXPECT_GT(result.pid, 0);
  EXPECT_EQ(result.path, platform::ProgramDirectory() + "/test_platform");
}
