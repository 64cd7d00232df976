// OV_ShellOpenFile with a program name: the banner program, built beside
// this test, stands in for any companion program.
#include "lib/OV_ShellOpenFile.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/SharedMemory.h"

namespace {

TEST(ShellOpenFileProgram, AProgramNameStartsTheProgramBesideThisOneAndKeepsIt) {
  const std::string name = "PelmoraShellOpenTest_" + std::to_string(getpid());
  setenv("PELMORA_SHM_NAME", name.c_str(), 1);  // a record of its own
  OV_ShellOpenFile shell("Halcrest.exe", nullptr);
  ASSERT_TRUE(shell.ShowHelpFile(true, "open")) << shell.GetErrorText();
  const int process = shell.GetProcessHandle();
  ASSERT_GT(process, 0);
  EXPECT_EQ(kill(process, 0), 0);  // running
  EXPECT_TRUE(shell.CloseLaunchedProcess(process));
  EXPECT_EQ(shell.GetProcessHandle(), 0);
  EXPECT_FALSE(shell.CloseLaunchedProcess(process));  // already ended and reaped
  platform::SharedMemory::Unlink(name);
  unsetenv("PELMORA_SHM_NAME");
}

TEST(ShellOpenFileProgram, OnlyBareProgramNamesStartPrograms) {
  OV_ShellOpenFile unknown("NoSuchProgram.exe", nullptr);
  EXPECT_FALSE(unknown.ShowHelpFile());
  EXPECT_NE(unknown.GetMessage().find("NoSuchProgram.exe"), std::string::npos);
  OV_ShellOpenFile path("..\\Halcrest.exe", nullptr);  // a path names a document: missing here
  EXPECT_FALSE(path.ShowHelpFile());
}

}  // namespace
