#include "lib/InputFileClass.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {
int OpenDescriptorCount() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

class InputFileTest : public testing::Test {
 protected:
  void SetUp() override { InputFileClass::ResetSharedStream(); }
  void TearDown() override { InputFileClass::ResetSharedStream(); }

  std::string WriteFile(const std::string& name, const std::string& contents) {
    const std::string path = testing::TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }
};
}  // namespace

TEST_F(InputFileTest, ReadsLinesKeepingNewLinesThenFalse) {
  const std::string path = WriteFile("input_lines.txt", "EGLL|51.47|-0.45\nEHAM|52.3|4.76\nLAST");
  InputFileClass reader;
  ASSERT_TRUE(reader.OpenInputFileByPath(path.c_str()));
  char line[InputFileClass::kLineSize];
  ASSERT_TRUE(reader.ReadFromInputFile(line));
  EXPECT_STREQ(line, "EGLL|51.47|-0.45\n");
  std::string text;
  ASSERT_TRUE(reader.ReadFromInputFile(text));
  EXPECT_EQ(text, "EHAM|52.3|4.76\n");
  ASSERT_TRUE(reader.ReadFromInputFile(line));
  EXPECT_STREQ(line, "LAST");
  EXPECT_FALSE(reader.ReadFromInputFile(line));
  EXPECT_STREQ(line, "LAST");  // unchanged at end of file
  EXPECT_TRUE(reader.OpenSucceeded());
}

TEST_F(InputFileTest, LongLinesComeInPiecesOf1023) {
  const std::string path = WriteFile("input_long.txt", std::string(2500, 'x') + "\n");
  InputFileClass reader;
  ASSERT_TRUE(reader.OpenNamedInputFile(path));
  std::string piece;
  ASSERT_TRUE(reader.ReadFromInputFile(piece));
  EXPECT_EQ(piece.size(), 1023u);
  ASSERT_TRUE(reader.ReadFromInputFile(piece));
  EXPECT_EQ(piece.size(), 1023u);
  ASSERT_TRUE(reader.ReadFromInputFile(piece));
  EXPECT_EQ(piece, std::string(454, 'x') + "\n");
}

// A caller's buffer smaller than a line is filled to its own size, never past it.
TEST_F(InputFileTest, ReadingIntoASmallBufferStaysWithinIt) {
  InputFileClass reader;
  reader.OpenInputText("ABCDEFGHIJKLMNOP\n");
  char buffer[12];
  buffer[8] = '#';
  buffer[9] = '#';
  ASSERT_TRUE(reader.ReadFromInputFile(buffer, 8));
  EXPECT_STREQ(buffer, "ABCDEFG");
  EXPECT_EQ(buffer[8], '#');
  ASSERT_TRUE(reader.ReadFromInputFile(buffer, 8));
  EXPECT_STREQ(buffer, "HIJKLMN");
}

TEST_F(InputFileTest, NumberOfLinesCountsReadAttemptsAndRewinds) {
  InputFileClass reader;
  ASSERT_TRUE(reader.OpenInputText("a\nb\nc\n", "three.txt"));
  EXPECT_EQ(reader.GetNumberOfLines(), 4);
  char line[16];
  ASSERT_TRUE(reader.ReadFromInputFile(line));
  EXPECT_STREQ(line, "a\n");
  InputFileClass closed;
  InputFileClass::ResetSharedStream();
  EXPECT_EQ(closed.GetNumberOfLines(), 0);
  EXPECT_EQ(std::string(closed.GetErrorText()), "InputFileClass::GetNumberOfLines\nFile not opened yet");
}

TEST_F(InputFileTest, OpenFailuresAreReported) {
  InputFileClass reader;
  EXPECT_FALSE(reader.OpenInputFileByPath(""));
  EXPECT_EQ(std::string(reader.GetErrorText()), "InputFileClass::OpenInputFile\nNo valid File name given :>\n");
  const std::string missing = testing::TempDir() + "/no_such_input.dat";
  EXPECT_FALSE(reader.OpenInputFileByPath(missing.c_str()));
  EXPECT_FALSE(reader.OpenSucceeded());
  EXPECT_EQ(std::string(reader.GetErrorText()),
            "InputFileClass::OpenInputFile\nNo such file or directory\n" + missing);
  EXPECT_STREQ(reader.GetFileName(), missing.c_str());
}

TEST_F(InputFileTest, ReadBeforeOpenIsReportedOncePerObject) {
  InputFileClass reader;
  char line[16];
  EXPECT_FALSE(reader.ReadFromInputFile(line));
  EXPECT_EQ(std::string(reader.GetErrorText()),
            "InputFileClass::ReadFromInputFile\nTrying to read before file is opened\n");
  reader.SetErrorText("later");
  EXPECT_FALSE(reader.ReadFromInputFile(line));
  EXPECT_STREQ(reader.GetErrorText(), "later");
}

TEST_F(InputFileTest, DestructorClosesTheFileTheReaderOpened) {
  const std::string path = WriteFile("input_close.txt", "x\n");
  const int before = OpenDescriptorCount();
  {
    InputFileClass reader;
    ASSERT_TRUE(reader.OpenInputFileByPath(path.c_str()));
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
  InputFileClass after;
  char line[8];
  EXPECT_FALSE(after.ReadFromInputFile(line));
}

// Opening a file while another is open used to leave the old stream open for
// the rest of the process; it is closed when replaced.
TEST_F(InputFileTest, OpeningAnotherFileClosesTheStreamItReplaces) {
  const std::string first = WriteFile("input_first.txt", "first\n");
  const std::string second = WriteFile("input_second.txt", "second\n");
  const int before = OpenDescriptorCount();
  InputFileClass a;
  InputFileClass b;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(a.OpenInputFileByPath(first.c_str()));
    ASSERT_TRUE(b.OpenInputFileByPath(second.c_str()));
  }
  EXPECT_EQ(OpenDescriptorCount(), before + 1);
  char line[16];
  ASSERT_TRUE(a.ReadFromInputFile(line));  // the shared stream is the last one opened
  EXPECT_STREQ(line, "second\n");
}

TEST_F(InputFileTest, InitialisedObjectsShareTheOpenFile) {
  const std::string path = WriteFile("input_shared.txt", "one\ntwo\n");
  char line[16];
  {
    InputFileClass first(path);
    ASSERT_TRUE(first.OpenSucceeded());
    {
      InputFileClass second(std::string("ignored_while_open.txt"));
      ASSERT_TRUE(second.ReadFromInputFile(line));
      EXPECT_STREQ(line, "one\n");
    }
    // The second user leaving does not close the file the first still reads.
    ASSERT_TRUE(first.ReadFromInputFile(line));
    EXPECT_STREQ(line, "two\n");
  }
  InputFileClass after;
  EXPECT_FALSE(after.ReadFromInputFile(line));
}

TEST_F(InputFileTest, BackslashPathsAreSeparators) {
  const std::string path = WriteFile("input_backslash.txt", "x\n");
  std::string windows = path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  InputFileClass reader;
  EXPECT_TRUE(reader.OpenInputFileByPath(windows.c_str())) << reader.GetErrorText();
}
