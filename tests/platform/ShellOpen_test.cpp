#include "platform/ShellOpen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ShellOpenTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetShellOpenHandler([this](const std::string& url) {
      urls_.push_back(url);
      return answer_;
    });
  }
  void TearDown() override { platform::SetShellOpenHandler(nullptr); }
  std::vector<std::string> urls_;
  bool answer_ = true;
};

TEST_F(ShellOpenTest, ALocalFileBecomesAFileUrlWithItsSpecialCharactersEncoded) {
  const std::string path = testing::TempDir() + "Route; rm -rf $HOME &.html";
  std::ofstream(path) << "<html></html>";
  const platform::ShellOpenResult result = platform::ShellOpen(path);
  EXPECT_TRUE(result.opened);
  ASSERT_EQ(urls_.size(), 1u);
  EXPECT_EQ(urls_[0].rfind("file:///", 0), 0u) << urls_[0];
  EXPECT_NE(urls_[0].find("Route;%20rm%20-rf%20$HOME%20&.html"), std::string::npos) << urls_[0];
}

TEST_F(ShellOpenTest, BackslashesAreSeparators) {
  const std::string directory = testing::TempDir();
  std::ofstream(directory + "help.pdf") << "%PDF";
  std::string windowsStyle = directory + "help.pdf";
  for (char& c : windowsStyle) {
    if (c == '/') c = '\\';
  }
  EXPECT_TRUE(platform::ShellOpen(windowsStyle).opened);
  ASSERT_EQ(urls_.size(), 1u);
  EXPECT_EQ(urls_[0], platform::ShellOpenUrl(directory + "help.pdf"));
}

TEST_F(ShellOpenTest, AMissingFileFailsWithTheSystemReasonAndOpensNothing) {
  const platform::ShellOpenResult result = platform::ShellOpen(testing::TempDir() + "absent.chm");
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.errorNumber, ENOENT);
  EXPECT_EQ(result.errorText, "No such file or directory");
  EXPECT_FALSE(platform::ShellOpen("").opened);
  EXPECT_FALSE(platform::ShellOpen(testing::TempDir()).opened);  // a directory is no document
  EXPECT_TRUE(urls_.empty());
}

TEST_F(ShellOpenTest, AWebAddressIsHandedOverAndARefusalIsAFailure) {
  EXPECT_TRUE(platform::ShellOpen("https://example.org/pelmoraupadte.html").opened);
  answer_ = false;
  const platform::ShellOpenResult refused = platform::ShellOpen("http://example.org/a b");
  EXPECT_FALSE(refused.opened);
  EXPECT_FALSE(refused.errorText.empty());
  ASSERT_EQ(urls_.size(), 2u);
  EXPECT_EQ(urls_[0], "https://example.org/pelmoraupadte.html");
  EXPECT_EQ(urls_[1], "http://example.org/a%20b");
}

}  // namespace
