/*
 * Exercises a text file wrapper in its write, append, read and read-write modes, and on text held
 * in memory. Tests that check the bytes on disk first let the object close, by scope or by
 * reopening, because written text may sit in a buffer until then. Failures are read from
 * GetErrorText(), which joins the method, the reason and the file name with line breaks.
 */
#include "lib/SettingsFileClass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include "tests/lib/ReadWholeFile.h"

namespace {
class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests do not share a file. Removing it first keeps the rest
    // of an aborted run out of the append and read-write cases.
    path_ = testing::TempDir() + "/settings_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};
}  // namespace

TEST_F(SettingsFileTest, WritesLinesFormattedLinesAndBoolSettings) {
  {
    // The inner block ends the object's life, which flushes and closes the file before it is read
    // back.
    SettingsFileClass file(path_, SettingsFileClass::kModeWrite);
    ASSERT_TRUE(file.IsOpen());
    // Writes no line break of its own; the empty WriteLine() after it ends the line.
    EXPECT_TRUE(file.WriteToSettingsFile("<Start Of Flight Plan>"));
    EXPECT_TRUE(file.WriteLine(""));
    EXPECT_TRUE(file.WriteFormattedLine("ORIG     = %s", "EGLL"));
    EXPECT_TRUE(file.WriteFormattedLine("CRZ_ALT  = %f", 10668.0));
    EXPECT_TRUE(file.WriteBoolSetting("QNH_SET", false));
    EXPECT_TRUE(file.WriteBoolSetting("ALT_SET", true));
    // Plain text is not treated as a format, so the percent sign comes through unchanged.
    EXPECT_TRUE(file.WriteLine(std::string("100% as text")));
  }
  EXPECT_EQ(ReadWholeFile(path_),
            "<Start Of Flight Plan>\nORIG     = EGLL\nCRZ_ALT  = 10668.000000\nQNH_SET = FALSE\nALT_SET = TRUE\n"
            "100% as text\n");
}

TEST_F(SettingsFileTest, FormattedLinesAreCutTo1024Characters) {
  {
    SettingsFileClass file(path_.c_str(), SettingsFileClass::kModeWrite);
    // The cut applies to the text alone: the line break is added after the 1024 characters, making
    // 1025 bytes. The plain write below gets none.
    EXPECT_TRUE(file.WriteFormattedLine("%s", std::string(1500, 'x').c_str()));
    EXPECT_TRUE(file.WriteToSettingsFile(std::string(1500, 'y')));
  }
  EXPECT_EQ(ReadWholeFile(path_), std::string(1024, 'x') + "\n" + std::string(1024, 'y'));
}

TEST_F(SettingsFileTest, ReadsLinesCutToTheCallersSize) {
  SettingsFileClass file;
  ASSERT_TRUE(file.OpenText("ABCDEFGHIJKLMNOPQRST\nsecond\nthird\n", "fixture"));
  char small[10];
  // Ten bytes hold nine characters and the terminator. The rest of the line, "JKLMNOPQRST", is
  // dropped, so the next read starts at "second".
  ASSERT_TRUE(file.ReadFromSettingsFile(small, sizeof small));
  EXPECT_STREQ(small, "ABCDEFGHI");
  std::string line;
  ASSERT_TRUE(file.ReadFromSettingsFile(line));
  EXPECT_EQ(line, "second\n");
  char whole[1024];
  ASSERT_TRUE(file.ReadFromSettingsFile(whole));
  EXPECT_STREQ(whole, "third\n");
  // At the end: the sized form empties the buffer, the array form leaves it.
  EXPECT_FALSE(file.ReadFromSettingsFile(whole));
  EXPECT_STREQ(whole, "third\n");
  EXPECT_FALSE(file.ReadFromSettingsFile(small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_EQ(std::string(file.GetErrorText()), "SettingsFileClass::ReadFromSettingsFile\nNULL read from file\nfixture");
  // Rewinding also works after the end was reached, and the string form then returns the long line
  // uncut.
  EXPECT_TRUE(file.Rewind());
  ASSERT_TRUE(file.ReadFromSettingsFile(line));
  EXPECT_EQ(line, "ABCDEFGHIJKLMNOPQRST\n");
}

TEST_F(SettingsFileTest, ModesOfTheLibrary) {
  { std::ofstream(path_) << "old\n"; }
  { SettingsFileClass(path_, SettingsFileClass::kModeAppend).WriteLine("appended"); }
  // The temporary is destroyed at the end of its statement, so the file is already closed here.
  EXPECT_EQ(ReadWholeFile(path_), "old\nappended\n");
  { SettingsFileClass(path_, SettingsFileClass::kModeWrite).WriteLine("new"); }
  EXPECT_EQ(ReadWholeFile(path_), "new\n");
  {
    SettingsFileClass both(path_, SettingsFileClass::kModeReadWrite);
    ASSERT_TRUE(both.IsOpen());
    // Read-write opens at the start without emptying the file, so "N" replaces only the first byte
    // of "new". It does not create a missing file, as the next case shows.
    EXPECT_TRUE(both.WriteToSettingsFile("N"));
  }
  EXPECT_EQ(ReadWholeFile(path_), "New\n");
  const std::string missing = path_ + "_missing";
  SettingsFileClass absent(missing, SettingsFileClass::kModeReadWrite);
  EXPECT_FALSE(absent.IsOpen());
  EXPECT_EQ(std::string(absent.GetErrorText()),
            "SettingsFileClass::OpenFileForReadWrite\nNo such file or directory\n" + missing);
  SettingsFileClass reading(missing, SettingsFileClass::kModeRead);
  EXPECT_EQ(std::string(reading.GetErrorText()),
            "SettingsFileClass::OpenFileForReading\nNo such file or directory\n" + missing);
}

TEST_F(SettingsFileTest, BadModeOrEmptyNameOpensNothingSilently) {
  SettingsFileClass badMode(path_, 4);
  EXPECT_FALSE(badMode.IsOpen());
  EXPECT_FALSE(badMode.IsFileOpen());
  // An unknown mode or an empty name leaves no message; only the later read or write on the
  // unopened object sets one.
  EXPECT_STREQ(badMode.GetErrorText(), "");
  SettingsFileClass noName("", SettingsFileClass::kModeWrite);
  EXPECT_FALSE(noName.IsOpen());
  EXPECT_STREQ(noName.GetErrorText(), "");
  EXPECT_FALSE(noName.WriteToSettingsFile("x"));
  EXPECT_EQ(std::string(noName.GetErrorText()), "SettingsFileClass::WriteToSettingsFile\nFile is not opened\n");
  // Filled beforehand to show that a failed read empties the buffer.
  char buffer[4] = "abc";
  EXPECT_FALSE(noName.ReadFromSettingsFile(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(std::string(noName.GetErrorText()), "SettingsFileClass::ReadFromSettingsFile\nFile is not opened\n");
}

TEST_F(SettingsFileTest, WriteErrorIsReported) {
  // On Linux this device opens normally but refuses written data as if the disk were full.
  SettingsFileClass full("/dev/full", SettingsFileClass::kModeWrite);
  ASSERT_TRUE(full.IsOpen());
  // The library buffers the text, so the failure shows once the buffer fills.
  bool failed = false;
  // Stops at the first failure, so the error text checked below belongs to the failing call. 100
  // KB is far more than a usual stream buffer holds.
  for (int i = 0; i < 100 && !failed; ++i) failed = !full.WriteToSettingsFile(std::string(1024, 'x'));
  EXPECT_TRUE(failed);
  EXPECT_EQ(std::string(full.GetErrorText()), "SettingsFileClass::WriteToSettingsFile\nEOF Error On writing\n/dev/full");
}

TEST_F(SettingsFileTest, ReopeningAnObjectClosesItsPreviousFile) {
  const std::string other = path_ + "_other";
  SettingsFileClass file(path_, SettingsFileClass::kModeWrite);
  file.WriteToSettingsFile("first");
  ASSERT_TRUE(file.Open(other.c_str(), SettingsFileClass::kModeWrite));
  // The first file was flushed and closed when the object moved on.
  EXPECT_EQ(ReadWholeFile(path_), "first");
  EXPECT_STREQ(file.GetFileName(), other.c_str());
  file.Close();
  std::remove(other.c_str());
}
