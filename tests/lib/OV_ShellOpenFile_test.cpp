/*
 * Checks how a help file path is built, bounded and handed to the desktop, with a recording
 * handler in place of the real one so that nothing is launched. The fixture installs the handler
 * and writes a small document; the tests then compare the recorded URLs, or the error text when
 * opening fails.
 */
#include "lib/OV_ShellOpenFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ShellOpen.h"

namespace {

class ShellOpenFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, so TearDown() must remove it before the fixture is
    // destroyed.
    platform::SetShellOpenHandler([this](const std::string& url) {
      urls_.push_back(url);
      return true;
    });
    directory_ = testing::TempDir();
    // Paths below add their own separator; a trailing slash here would double it in the expected
    // URLs.
    if (directory_.back() == '/') directory_.pop_back();
    std::ofstream(directory_ + "/Pelmora Help.pdf") << "%PDF";
  }
  void TearDown() override { platform::SetShellOpenHandler(nullptr); }
  std::vector<std::string> urls_;
  std::string directory_;
};

TEST_F(ShellOpenFileTest, WithoutAFileItFailsWithItsMessage) {
  OV_ShellOpenFile shell;
  EXPECT_FALSE(shell.IsHelpAvailable());
  EXPECT_FALSE(shell.ShowHelpFile());
  EXPECT_STREQ(shell.GetErrorText(), "OV_ShellOpenFile::ShowHelpFile\nCalled before Help Info available");
  EXPECT_FALSE(shell.ShowHelpFile(true, "open"));
  // A refused call must not reach the desktop handler at all.
  EXPECT_TRUE(urls_.empty());
}

TEST_F(ShellOpenFileTest, OpensAFullPathWithTheDesktopHandler) {
  OV_ShellOpenFile shell((directory_ + "/Pelmora Help.pdf").c_str(), nullptr);
  ASSERT_TRUE(shell.ShowHelpFile()) << shell.GetErrorText();
  ASSERT_EQ(urls_.size(), 1u);
  EXPECT_EQ(urls_[0], "file://" + directory_ + "/Pelmora%20Help.pdf");
  EXPECT_EQ(shell.GetProcessHandle(), 0);  // the desktop's handler is not ours to keep
}

TEST_F(ShellOpenFileTest, DirectoryAndFileAreJoinedWithABackslashSeparator) {
  OV_ShellOpenFile shell(directory_.c_str(), "Pelmora Help.pdf", nullptr);
  EXPECT_EQ(std::string(shell.GetFile()), directory_ + "\\Pelmora Help.pdf");
  EXPECT_EQ(std::string(shell.GetDirectory()), directory_);
  ASSERT_TRUE(shell.ShowHelpFile()) << shell.GetErrorText();
  // The stored path keeps its backslash, while the URL has a forward slash there and %20 for the
  // space.
  EXPECT_EQ(urls_.at(0), "file://" + directory_ + "/Pelmora%20Help.pdf");
}

TEST_F(ShellOpenFileTest, LongPartsStayInsideTheirFields) {
  const std::string longDirectory(700, 'd');
  OV_ShellOpenFile shell(longDirectory.c_str(), "help.pdf", nullptr);
  EXPECT_EQ(std::string(shell.GetDirectory()), std::string(511, 'd'));
  // The 700-character directory alone fills the 511 characters of the file field, so neither the
  // separator nor "help.pdf" appears.
  EXPECT_EQ(std::string(shell.GetFile()), std::string(511, 'd'));
  shell.SetHelpFile(std::string(600, 'f').c_str(), nullptr);
  EXPECT_EQ(std::string(shell.GetFile()), std::string(511, 'f'));
}

TEST_F(ShellOpenFileTest, AMissingDocumentFailsWithTheSystemMessageAndTheFile) {
  const std::string missing = directory_ + "/absent.chm";
  OV_ShellOpenFile shell(missing.c_str(), nullptr);
  EXPECT_FALSE(shell.ShowHelpFile());
  EXPECT_EQ(shell.GetMessage(), "OV_ShellOpenFile::ShowHelpFile\nNo such file or directory\n" + missing);
  EXPECT_FALSE(shell.ShowHelpFile(true, "edit"));  // no such action here
  EXPECT_NE(shell.GetMessage().find("edit"), std::string::npos);
  EXPECT_TRUE(urls_.empty());
}

}  // namespace
