#include "lib/Ini_File_Reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {
std::unique_ptr<Ini_File_Reader> ReaderOver(const std::string& text) {
  auto reader = std::make_unique<Ini_File_Reader>();
  reader->OpenStream(std::make_unique<std::istringstream>(text), "test.ini");
  return reader;
}

const char* kIni =
    "; settings [DIRECTORY_PATHS] of the trainer\n"
    "  LogFilePath =   C:\\Program Files\\Logs  \n"
    "Rate\t=\t3 0\n"
    "Scale = -2.5\n"
    "Big = 70000\n"
    "Note = see [x] here\n"
    "After = 1\n"
    "[OPTIONS]\n"
    "Flag = True\n"
    "Ten = 10\n"
    "No = false\n"
    "Caps = FALSE\n"
    "Yes = yes\n"
    "Zero = 0\n"
    "Win = value\r\n";
}  // namespace

TEST(IniFileReader, KeyInsideALongerLineStartsItsSectionAndTextKeepsInnerBlanks) {
  auto reader = ReaderOver(kIni);
  std::string path;
  ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "LogFilePath", path));
  EXPECT_EQ(path, "C:\\Program Files\\Logs  ");
  char buffer[8] = "old";
  ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "LogFilePath", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "C:\\Prog");  // bounded to the buffer
  char wide[64];
  ASSERT_TRUE(reader->LookForValueWithoutBlanks("DIRECTORY_PATHS", "LogFilePath", wide, sizeof wide));
  EXPECT_STREQ(wide, "C:\\ProgramFiles\\Logs");
}

TEST(IniFileReader, NumbersHaveTheirBlanksRemovedBeforeConversion) {
  auto reader = ReaderOver(kIni);
  int32_t rate = 0;
  ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "Rate", rate));
  EXPECT_EQ(rate, 30);
  double scale = 0;
  ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "Scale", scale));
  EXPECT_EQ(scale, -2.5);
  float scaleF = 0;
  ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "Scale", scaleF));
  EXPECT_EQ(scaleF, -2.5f);
  int16_t low = 0;
  ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "Big", low));
  EXPECT_EQ(low, static_cast<int16_t>(70000 - 65536));
}

TEST(IniFileReader, BooleanFormsFollowTheTextAndTheDigitOne) {
  auto reader = ReaderOver(kIni);
  const struct {
    const char* item;
    bool expected;
  } cases[] = {{"Flag", true}, {"Ten", true}, {"No", false}, {"Caps", false}, {"Yes", false}, {"Zero", false}};
  for (const auto& c : cases) {
    bool value = !c.expected;
    ASSERT_TRUE(reader->LookForValue("OPTIONS", c.item, value)) << c.item;
    EXPECT_EQ(value, c.expected) << c.item;
  }
}

TEST(IniFileReader, SectionEndsAtTheNextBracketUnlessThatLineIsTheItem) {
  auto reader = ReaderOver(kIni);
  std::string value;
  ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "Note", value));
  EXPECT_EQ(value, "see [x] here");
  value = "kept";
  EXPECT_FALSE(reader->LookForValue("DIRECTORY_PATHS", "After", value));
  EXPECT_EQ(value, "kept");
  EXPECT_EQ(reader->GetMessage(),
            "Ini_File_Reader::LookForValue\nDid not find Item <After> under Key [DIRECTORY_PATHS]\nin file \ntest.ini");
  EXPECT_FALSE(reader->LookForValue("DIRECTORY_PATHS", "Flag", value));
}

TEST(IniFileReader, MissingKeyGivesTheKeyMessage) {
  auto reader = ReaderOver(kIni);
  int32_t value = 5;
  EXPECT_FALSE(reader->LookForValue("JOY_STICK", "PITCH_SENS", value));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(reader->GetMessage(), "Ini_File_Reader::LookForValue\nDid not find Key [JOY_STICK]\nin file \ntest.ini");
}

TEST(IniFileReader, CarriageReturnOfWindowsLineEndsIsNotPartOfTheValue) {
  auto reader = ReaderOver(kIni);
  std::string value;
  ASSERT_TRUE(reader->LookForValue("OPTIONS", "Win", value));
  EXPECT_EQ(value, "value");
}

TEST(IniFileReader, PresenceTestComparesWholeLinesUnderTheKey) {
  auto reader = ReaderOver("[A]\n  Lone Item \nx=1\n[B]\nOther\n");
  EXPECT_TRUE(reader->IsItemPresent("A", "LoneItem"));
  EXPECT_FALSE(reader->IsItemPresent("A", "Other"));
  EXPECT_FALSE(reader->IsItemPresent("C", "LoneItem"));
}

TEST(IniFileReader, LongLinesAreReadAsSeveralLines) {
  // 1100 characters of value: the rest after 1023 characters is a line of its own.
  const std::string text = "[K]\nItem=" + std::string(1100, 'v') + "\n";
  auto reader = ReaderOver(text);
  std::string value;
  ASSERT_TRUE(reader->LookForValue("K", "Item", value));
  EXPECT_EQ(value.size(), 1023u - 5u);
}

TEST(IniFileReader, OpenFailuresNameTheFile) {
  Ini_File_Reader reader;
  EXPECT_FALSE(reader.OpenFile(""));
  EXPECT_EQ(reader.GetMessage(), "Ini_File_Reader::OpenFile\nIni_File_Reader::OpenFile - File Name Given was NULL");
  const std::string missing = std::string(testing::TempDir()) + "no_such.ini";
  EXPECT_FALSE(reader.OpenFile(missing));
  EXPECT_EQ(reader.GetMessage(),
            "SettingsFileClass::OpenFileForReading\nNo such file or directory\n" + missing);
}

TEST(IniFileReader, ReadsAFile) {
  const std::string path = std::string(testing::TempDir()) + "reader_test.ini";
  std::ofstream(path) << "[S]\nA = 7\n";
  Ini_File_Reader reader;
  ASSERT_TRUE(reader.OpenFile(path));
  int32_t a = 0;
  EXPECT_TRUE(reader.LookForValue("S", "A", a));
  EXPECT_EQ(a, 7);
  // Each lookup rewinds: the same item again, then an earlier one.
  EXPECT_TRUE(reader.LookForValue("S", "A", a));
}

// Lookups in any order and again give what a scan from the key would find:
// an item's first line under its key, nothing past the section's end, and a
// reopened reader the new text's values.
TEST(IniFileReader, RepeatedLookupsInAnyOrderFindTheFirstLineOfTheirSection) {
  auto reader = ReaderOver("[A]\nX = 1\nY = 2\nX = 3\n[B]\nX = 4\nZ = 5\n[A] again\nZ = 6\n");
  const struct {
    const char* key;
    const char* item;
    int value;  // -1: not found
  } lookups[] = {{"A", "X", 1}, {"B", "X", 4}, {"A", "Y", 2}, {"A", "Z", -1}, {"B", "Z", 5},
                 {"A", "X", 1}, {"B", "Y", -1}, {"C", "X", -1}, {"B", "X", 4}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& l : lookups) {
      int32_t value = -1;
      EXPECT_EQ(reader->LookForValue(l.key, l.item, value), l.value >= 0) << l.key << " " << l.item;
      EXPECT_EQ(value, l.value) << l.key << " " << l.item;
    }
  }
  reader->OpenStream(std::make_unique<std::istringstream>("[A]\nX = 7\n"), "second.ini");
  int32_t value = 0;
  ASSERT_TRUE(reader->LookForValue("A", "X", value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(reader->LookForValue("B", "X", value));
}

// A reader of optional items finds the same values and leaves the error
// text alone on a miss; a reader that reports misses names each one.
TEST(IniFileReader, QuietMissesLeaveTheErrorTextAndFindTheSameValues) {
  for (const bool quiet : {false, true}) {
    auto reader = ReaderOver(kIni);
    reader->SetQuietMisses(quiet);
    reader->SetErrorText("earlier");
    std::string value = "kept";
    EXPECT_FALSE(reader->LookForValue("DIRECTORY_PATHS", "Missing", value));
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(reader->GetMessage(),
              quiet ? "earlier"
                    : "Ini_File_Reader::LookForValue\nDid not find Item <Missing> under Key [DIRECTORY_PATHS]\nin file \ntest.ini");
    EXPECT_FALSE(reader->LookForValue("JOY_STICK", "PITCH_SENS", value));
    EXPECT_EQ(reader->GetMessage() == "earlier", quiet);
    ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "Rate", value));
    EXPECT_EQ(value, "3 0");
    int32_t rate = 0;
    ASSERT_TRUE(reader->LookForValue("DIRECTORY_PATHS", "Rate", rate));
    EXPECT_EQ(rate, 30);
  }
}
