#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Paths, BackslashesAreSeparatorsAndJoinUsesOne) {
  EXPECT_EQ(platform::NormaliseSeparators("a\\b\\c.txt"), "a/b/c.txt");
  EXPECT_EQ(platform::JoinPath("/x/y\\", "\\z.ini"), "/x/y/z.ini");
  EXPECT_EQ(platform::JoinPath("/x", "navdb\\fix.dat"), "/x/navdb/fix.dat");
  EXPECT_EQ(platform::JoinPath("", "f"), "f");
}

TEST(Paths, DotDotBackslashIsRelativeToTheProgramDirectory) {
  const std::string dir = platform::ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(platform::ResolveConfiguredPath("..\\data\\Pelmora.ini"), dir + "/data/Pelmora.ini");
  EXPECT_EQ(platform::ResolveConfiguredPath("/abs\\file"), "/abs/file");
  EXPECT_EQ(platform::ResolveConfiguredPath("plain"), "plain");
}

TEST(Paths, LogDirectoryFallsBackFromIniToEnvironmentToTmp) {
  platform::SetLogDirectory("");
  setenv("PELMORA_LOG_DIR", "/var/log/pel/", 1);
  EXPECT_EQ(platform::LogDirectory(), "/var/log/pel");
  unsetenv("PELMORA_LOG_DIR");
  setenv("TMPDIR", "/scratch", 1);
  EXPECT_EQ(platform::LogDirectory(), "/scratch");
  unsetenv("TMPDIR");
  EXPECT_EQ(platform::LogDirectory(), "/tmp");
  platform::SetLogDirectory("C:\\Logs\\");
  EXPECT_EQ(platform::LogDirectory(), "C:/Logs");
  EXPECT_EQ(platform::BuiltInLocation("C:\\Temp\\VostrelLog,.txt"), "C:/Logs/VostrelLog,.txt");
  platform::SetLogDirectory("");
}
