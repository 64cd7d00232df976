// Directory listing over a scratch directory: wildcard without regard to
// case, byte order, directories marked, and the errors of a missing match.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/DirectoryListing.h"
#include "platform/SystemError.h"

namespace {

// Gives the tests a scratch directory named after the running test, so files made by one test do
// not change the entry counts of another.
class DirectoryListingTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = testing::TempDir() + "listing_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(directory_.c_str(), 0700);
  }
  void Touch(const std::string& name) { std::ofstream(directory_ + "/" + name) << "x"; }
  std::string directory_;
};

TEST_F(DirectoryListingTest, MatchesExtensionsWithoutCaseInByteOrderAndMarksDirectories) {
  // Three of these match. "flp" has no dot, and "x.flpx" goes on after the extension, so the
  // pattern must match the whole name.
  for (const char* name : {"b_c_2.flp", "B_C_1.Flp", "A_B_3.FLP", "notes.txt", "flp", "x.flpx"}) Touch(name);
  mkdir((directory_ + "/D_E_dir.Flp").c_str(), 0700);
  const platform::DirectoryListing listing = platform::ListDirectory(directory_, "*.Flp");
  ASSERT_TRUE(listing.ok);
  ASSERT_EQ(listing.entries.size(), 4u);
  EXPECT_EQ(listing.entries[0].name, "A_B_3.FLP");
  EXPECT_EQ(listing.entries[1].name, "B_C_1.Flp");
  EXPECT_EQ(listing.entries[2].name, "D_E_dir.Flp");
  EXPECT_TRUE(listing.entries[2].isDirectory);
  // Byte order puts upper case before lower case, so "b_c_2.flp" comes after "D_E_dir.Flp"; an
  // order without regard to case would put it second.
  EXPECT_EQ(listing.entries[3].name, "b_c_2.flp");
  EXPECT_FALSE(listing.entries[3].isDirectory);
}

TEST_F(DirectoryListingTest, NoMatchGivesTheNotFoundTextAndAMissingDirectoryItsOwn) {
  Touch("notes.txt");
  platform::DirectoryListing listing = platform::ListDirectory(directory_, "*.Flp");
  EXPECT_FALSE(listing.ok);
  EXPECT_EQ(listing.errorNumber, ENOENT);
  EXPECT_EQ(listing.errorText, platform::SystemErrorText(ENOENT));
  // An empty match and a missing directory both give ENOENT; directoryRead is what tells them
  // apart.
  EXPECT_TRUE(listing.directoryRead);
  listing = platform::ListDirectory(directory_ + "/missing", "*");
  EXPECT_FALSE(listing.directoryRead);
  EXPECT_EQ(listing.errorNumber, ENOENT);
  listing = platform::ListDirectory(directory_ + "/notes.txt", "*");
  EXPECT_FALSE(listing.ok);
  EXPECT_EQ(listing.errorNumber, ENOTDIR);
  if (geteuid() != 0) {  // root reads any directory
    // Mode 0000 takes away the right to read the directory, so opening it fails with EACCES for an
    // ordinary user.
    mkdir((directory_ + "/closed").c_str(), 0000);
    listing = platform::ListDirectory(directory_ + "/closed", "*");
    EXPECT_EQ(listing.errorNumber, EACCES);
  }
}

TEST(WildcardTest, PatternsAsATable) {
  // The rows cover the edges of the matcher: '*' may span nothing (".flp"), '?' needs exactly one
  // character ("ac" fails), and an empty pattern does not match "x". For "abcbc" against "a*bc"
  // the '*' must grow past the first "bc", taking "bc" itself, so that the final "bc" meets the
  // end of the name.
  struct Row {
    const char* name;
    const char* pattern;
    bool matches;
  } rows[] = {{"EGLL_LFPG_001.Flp", "*.flp", true}, {"a.FLP", "*.Flp", true}, {".flp", "*.flp", true},
              {"a.flp.bak", "*.flp", false},        {"abc", "a?c", true},      {"ac", "a?c", false},
              {"abcbc", "a*bc", true},              {"", "*", true},           {"x", "", false},
              // A name may hold '*' itself: the pattern's '*' still spans it.
              {"**L*_EG_LF_1.Flp", "*.flp", true},  {"a*", "*", true},         {"*x", "*.flp", false}};
  for (const Row& row : rows) {
    EXPECT_EQ(platform::MatchesWildcard(row.name, row.pattern), row.matches) << row.name << " " << row.pattern;
  }
}

}  // namespace

// A link to nothing is listed as a file; the stat that finds it dangling is no
// read error of the directory.
TEST_F(DirectoryListingTest, LinkToNothingIsListedAndTheListingSucceeds) {
  Touch("A_B_1.Flp");
  // The target "gone" is never created, so following the link fails with ENOENT. That must not
  // reach the result of the listing as a whole.
  ASSERT_EQ(symlink((directory_ + "/gone").c_str(), (directory_ + "/A_B_2.Flp").c_str()), 0);
  const platform::DirectoryListing listing = platform::ListDirectory(directory_, "*.Flp");
  ASSERT_TRUE(listing.ok) << listing.errorText;
  ASSERT_EQ(listing.entries.size(), 2u);
  EXPECT_EQ(listing.entries[1].name, "A_B_2.Flp");
  EXPECT_FALSE(listing.entries[1].isDirectory);
}
