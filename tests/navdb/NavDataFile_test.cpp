#include "navdb/NavDataFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/OV_ErrorReport.h"

namespace {
// What a reader with a buffer of `size` gets for each line of the text: the
// line without its line end, cut to size - 1 characters.
std::vector<std::string> ExpectedLines(const std::string& text, size_t size) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    lines.push_back(line.substr(0, size - 1));
  }
  return lines;
}

std::vector<std::string> ReadAll(NavDataFile& file, int size) {
  std::vector<std::string> lines;
  std::vector<char> buffer(static_cast<size_t>(size));
  while (file.ReadLine(buffer.data(), size)) {
    lines.emplace_back(buffer.data());
    EXPECT_EQ(file.LineLength(), lines.back().size());
    EXPECT_EQ(file.LineNumber(), static_cast<int>(lines.size()));
  }
  return lines;
}

// Lines of every length up to past the input file's 1023 characters, with
// and without carriage returns, enough of them to span many blocks of the
// file; the last one has no line end.
std::string ManyLines() {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    const size_t length = static_cast<size_t>(i * 7 % 1100);
    text += std::string(length, static_cast<char>('a' + i % 26)) + std::to_string(i);
    text += (i % 3 == 0) ? "\r\n" : "\n";
  }
  return text + "last";
}

class NavDataFileTest : public testing::TestWithParam<int> {};

TEST_P(NavDataFileTest, FileAndStreamGiveTheSameCutLines) {
  const int size = GetParam();
  const std::string text = ManyLines();
  const std::string path = testing::TempDir() + "navdatafile_lines_" + std::to_string(size) + ".dat";
  std::ofstream(path, std::ios::binary) << text;
  // The file is read in pieces of at most 1023 characters; a longer line
  // loses the rest, which never comes back as a line of its own.
  const std::vector<std::string> expected = ExpectedLines(text, std::min(size, 1024));

  NavDataFile file;
  OV_ErrorReport report;
  ASSERT_TRUE(file.Open(path.c_str(), report));
  EXPECT_EQ(ReadAll(file, size), expected);

  std::istringstream stream(text);
  NavDataFile attached;
  attached.Attach(stream, "lines");
  EXPECT_EQ(ReadAll(attached, size), ExpectedLines(text, static_cast<size_t>(size)));
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, NavDataFileTest, testing::Values(2, 256, 1024, 2048),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

// Lines right at the room a reader gives, one shorter and one or two longer,
// with one or more carriage returns or none, and lines of carriage returns
// only: cut and trimmed as the model says.
TEST(NavDataFile, LinesAroundTheRoomAreCutAndTrimmed) {
  for (const int size : {16, 256, 1024}) {
    std::string text;
    for (int room = size - 3; room <= size + 1; ++room) {
      for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
        text += std::string(static_cast<size_t>(room), 'k') + end;
        text += std::string(static_cast<size_t>(room - 1), 'k') + "\r" + end;
      }
    }
    text += "\r\n\r\r\n\n";
    const std::string path = testing::TempDir() + "navdatafile_room_" + std::to_string(size) + ".dat";
    std::ofstream(path, std::ios::binary) << text;
    NavDataFile file;
    OV_ErrorReport report;
    ASSERT_TRUE(file.Open(path.c_str(), report));
    EXPECT_EQ(ReadAll(file, size), ExpectedLines(text, static_cast<size_t>(size))) << size;
  }
}

// A line longer than the whole read-ahead block is cut like any long line,
// and the line after it is read whole.
TEST(NavDataFile, LineLongerThanTheBlockIsCut) {
  const std::string path = testing::TempDir() + "navdatafile_long.dat";
  std::ofstream(path, std::ios::binary) << "first\n" << std::string(200000, 'x') << "\r\nnext\n"
                                        << std::string(70000, 'y') << "last";
  NavDataFile file;
  OV_ErrorReport report;
  ASSERT_TRUE(file.Open(path.c_str(), report));
  EXPECT_EQ(ReadAll(file, 2048),
            (std::vector<std::string>{"first", std::string(1023, 'x'), "next", std::string(1023, 'y')}));
}

// Zero bytes in lines all over a file of many blocks: in the kept part of
// a line, behind its cut, at a line's start and end, in a line running over
// a block's end and in one longer than the block. A line is emptied exactly
// when its kept part holds one; every other line comes back as it stands.
TEST(NavDataFile, LinesHoldingAZeroByteAreEmptiedWhereverTheyLie) {
  std::string text;
  for (int i = 0; i < 4000; ++i) {
    std::string line = std::string(static_cast<size_t>(i * 13 % 400), static_cast<char>('a' + i % 26)) +
                       std::to_string(i);
    if (i % 7 == 0) line[static_cast<size_t>(i) % line.size()] = '\0';
    if (i % 11 == 0) line[0] = '\0';
    if (i % 17 == 0) line.back() = '\0';
    if (i == 2000) line = std::string(70000, 'z') + std::string(1, '\0');  // longer than the block, zero cut off
    if (i == 2001) line = std::string(500, 'z') + std::string(1, '\0') + std::string(69500, 'z');
    text += line + "\n";
  }
  const std::string path = testing::TempDir() + "navdatafile_zero_bytes.dat";
  std::ofstream(path, std::ios::binary) << text;
  for (const int size : {256, 1024}) {
    std::vector<std::string> expected;
    size_t emptied = 0;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string kept = text.substr(start, std::min(end - start, static_cast<size_t>(size - 1)));
      const bool damaged = kept.find('\0') != std::string::npos;
      emptied += damaged;
      expected.push_back(damaged ? std::string() : kept);
    }
    ASSERT_GT(emptied, 500u);
    NavDataFile file;
    OV_ErrorReport report;
    ASSERT_TRUE(file.Open(path.c_str(), report));
    EXPECT_EQ(ReadAll(file, size), expected) << size;
  }
}

// The word-wise search finds the first wanted character or the terminator,
// whichever comes first, at every place in and across words, whatever
// stands behind the terminator.
TEST(NavDataFile, FindInLineStopsAtTheFirstCharacterOrTheTerminator) {
  for (size_t start = 0; start < 8; ++start) {
    for (size_t length = 0; length < 24; ++length) {
      for (size_t comma = 0; comma <= length; ++comma) {
        std::string text(start, 'q');
        for (size_t i = 0; i < length; ++i) text += static_cast<char>(i == comma ? ',' : 'a' + i % 26);
        text += std::string(1, '\0') + std::string(NavDataFile::kLinePadding, ',');
        const char* found = NavDataFile::FindInLine(text.c_str() + start, ',');
        const size_t expected = std::min(comma, length);  // the terminator when no comma stands in the line
        ASSERT_EQ(found, text.c_str() + start + expected) << start << " " << length << " " << comma;
      }
    }
  }
}

TEST(NavDataFile, EmptyFileHasNoLines) {
  const std::string path = testing::TempDir() + "navdatafile_empty.dat";
  std::ofstream(path, std::ios::binary) << "";
  NavDataFile file;
  OV_ErrorReport report;
  ASSERT_TRUE(file.Open(path.c_str(), report));
  char buffer[16];
  EXPECT_FALSE(file.ReadLine(buffer, sizeof(buffer)));
  EXPECT_EQ(file.LineNumber(), 0);
}
}  // namespace
