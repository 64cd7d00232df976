// The screen writer into a heap shared record: raw bytes at the record's
// offsets, the refusals, titles, arrows and whole page texts.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/McduTestFixture.h"

namespace {

McduTextLine Text(int32_t row, int32_t column, const char* text, bool label = false, uint8_t colour = MCDU_GREEN,
                  bool large = true) {
  McduTextLine line{};
  for (size_t i = 0; i < sizeof(line.Text) && text[i] != '\0'; ++i) line.Text[i] = text[i];
  line.Colour = colour;
  line.Large = large;
  line.Row = row;
  line.Column = column;
  line.LabelRow = label;
  return line;
}

class ScreenWriter : public McduFixture {
 protected:
  const uint8_t* RecordBytes() const { return reinterpret_cast<const uint8_t*>(&const_cast<ScreenWriter*>(this)->Shared()); }
};

// Screen image of side s at 63168 + 700 s: data row r at +66 + 50 r, label
// row r at +400 + 50 r, a cell being the character then the attribute.
TEST_F(ScreenWriter, RawBytesAtTheRecordOffsetsForBothSidesAndFits) {
  for (int fit : {8, 11}) {
    for (int side = 0; side < 2; ++side) {
      std::memset(static_cast<void*>(&Shared()), 0, sizeof(OV_P_0001_02_genericSim));
      Shared().Aircraft = fit;
      CMcduBasePage page;
      InitPage(page, side);
      ASSERT_TRUE(page.SendText(Text(2, 3, "AB")));                          // data row 2, green large
      ASSERT_TRUE(page.SendText(Text(4, 0, "C", true, MCDU_CYAN, false)));  // label row 4, cyan small
      const uint8_t* bytes = RecordBytes();
      const size_t base = 63168 + 700 * static_cast<size_t>(side);
      const size_t data = base + 66 + 50 * 2 + 2 * 3;
      EXPECT_EQ(bytes[data], 'A') << fit << "/" << side;
      EXPECT_EQ(bytes[data + 1], 6);
      EXPECT_EQ(bytes[data + 2], 'B');
      EXPECT_EQ(bytes[data + 3], 6);
      const size_t label = base + 400 + 50 * 4;
      EXPECT_EQ(bytes[label], 'C');
      EXPECT_EQ(bytes[label + 1], 20);
      // The other side and the second copy are untouched: the executive copies it.
      const size_t other = 63168 + 700 * static_cast<size_t>(1 - side) + 66 + 50 * 2 + 6;
      EXPECT_EQ(bytes[other], 0);
      EXPECT_EQ(bytes[109168 + 700 * static_cast<size_t>(side) + 66 + 50 * 2 + 6], 0);
      page.SetProcessingFlag(side, 1);
      EXPECT_EQ(bytes[base + 370], 1);
      page.SetScreenFlag(1, 3);
      EXPECT_EQ(bytes[base + 12], 3);
    }
  }
}

TEST_F(ScreenWriter, RowWriterTable) {
  struct Case {
    const char* name;
    int32_t row;
    bool label;
    int32_t column;
    const char* text;
    bool written;
    const char* error;  // the "what" line of the refusal
  };
  const Case cases[] = {
      {"column 20 with four characters", 0, false, 20, "ABCD", true, ""},
      {"column 21 with four characters", 0, false, 21, "ABCD", false, "String too Far over to right"},
      {"whole line", 5, true, 0, "123456789012345678901234", true, ""},
      {"25 characters", 1, false, 0, "1234567890123456789012345", false, "String too Far over to right"},
      {"negative column", 1, false, -1, "AB", false, "String starts past left side"},
      {"row 6", 6, false, 0, "AB", false, "Invalid Row\n>6<"},
      {"row -1", -1, true, 0, "AB", false, "Negative Row\n>-1<"},
  };
  for (const Case& c : cases) {
    CMcduBasePage page;
    InitPage(page, 0);
    std::memset(&Screen(0), 0, sizeof(McduScreenData));
    const std::string before = Rows(0);
    const bool written = page.SendText(Text(c.row, c.column, c.text, c.label));
    EXPECT_EQ(written, c.written) << c.name;
    if (!c.written) {
      EXPECT_EQ(Rows(0), before) << c.name;
      EXPECT_EQ(page.GetMessage(), std::string("CMcduBasePage::SendText\n") + c.error) << c.name;
    }
  }
}

TEST_F(ScreenWriter, WritesOnlyItsCellsAndKeepsCell24Empty) {
  CMcduBasePage page;
  InitPage(page, 1);
  ASSERT_TRUE(page.SendText(Text(3, 0, "<RETURN          INSERT*", false, MCDU_WHITE)));
  Screen(1).LabelRows[3][24].Character = 'x';  // a stray byte the next write puts right
  ASSERT_TRUE(page.SendText(Text(3, 2, "AB", true, MCDU_CYAN, false)));
  EXPECT_EQ(mcdu_dump::DumpRow(Screen(1).DataRows[3], "D3"), "D3|<RETURN          INSERT*|WWWWWWWWWWWWWWWWWWWWWWWW");
  EXPECT_EQ(mcdu_dump::DumpRow(Screen(1).LabelRows[3], "L3"), "L3|  AB                    |..cc....................");
  ExpectCleanScreen(1);
}

TEST_F(ScreenWriter, UnboundPageWritesNothing) {
  CMcduBasePage page;
  EXPECT_FALSE(page.SendText(Text(0, 0, "A")));
  EXPECT_EQ(page.GetMessage(), "CMcduBasePage::SendText\nShared Memory Not Yet Set");
  McduTitleLine title{};
  EXPECT_FALSE(page.SendText(title));
  EXPECT_FALSE(page.SendText(0, MCDU_WHITE));
}

TEST_F(ScreenWriter, TitlesAndArrows) {
  CMcduBasePage page;
  InitPage(page, 0);
  McduTitleLine title{};
  std::strcpy(title.Text, "INIT");
  title.Colour = MCDU_WHITE;
  ASSERT_TRUE(page.SendText(title));
  EXPECT_EQ(mcdu_dump::DumpRow(Screen(0).Title, "TT"), "TT|          INIT          |wwwwwwwwwwwwwwwwwwwwwwww");
  // A five-character title also starts at 10.
  std::strcpy(title.Text, "PROG1");
  ASSERT_TRUE(page.SendText(title));
  EXPECT_EQ(mcdu_dump::RowText(Screen(0).Title), "          PROG1         ");
  // A second text without blanking the title, and the arrows at 23.
  std::strcpy(title.Text, "F-PLN");
  ASSERT_TRUE(page.SendText(0, title));
  McduTextLine at = Text(0, 16, "AT", false, MCDU_GREEN, false);
  ASSERT_TRUE(page.SendTitleText(at));
  ASSERT_TRUE(page.SendText(1, MCDU_WHITE));
  EXPECT_FALSE(page.SendText(2, MCDU_WHITE));
  EXPECT_EQ(mcdu_dump::DumpRow(Screen(0).Title, "TT"), "TT|F-PLN           AT     }|wwwwwwwwwwwwwwwwggwwwwww");
  ExpectCleanScreen(0);
}

TEST_F(ScreenWriter, ColumnTitleWritersRefuseTextsPastColumn23) {
  CMcduBasePage page;
  InitPage(page, 0);
  McduTitleLine title{};
  std::strcpy(title.Text, "ABCD");
  title.Colour = MCDU_WHITE;
  EXPECT_TRUE(page.SendText(20, title));
  EXPECT_FALSE(page.SendText(21, title));
  EXPECT_EQ(mcdu_dump::RowText(Screen(0).Title), "                    ABCD");
  McduTextLine more = Text(0, 21, "ABCD");
  EXPECT_FALSE(page.SendTitleText(more));
  // The centred title of 25 characters starts at 0 and loses its last one.
  std::strcpy(title.Text, "");
  std::memcpy(title.Text, "1234567890123456789012345", 25);
  EXPECT_TRUE(page.SendText(title));
  EXPECT_EQ(mcdu_dump::RowText(Screen(0).Title), "123456789012345678901234");
  EXPECT_EQ(Screen(0).Title[24].Character, '\0');
}

TEST_F(ScreenWriter, PageTextOverwritesEveryCellAndCopiesTextAsCharacters) {
  CMcduBasePage page;
  InitPage(page, 0);
  McduPageText text{};
  for (auto& line : text) std::memset(line.data(), ' ', kMcduColumns);
  std::memcpy(text[0].data(), " CO RTE", 7);
  std::memcpy(text[1].data(), "%s%n%d", 6);  // copied, never used as a format
  std::memcpy(text[11].data(), "<RETURN", 7);
  ASSERT_TRUE(page.SendTextLines(text, MCDU_WHITE, MCDU_CYAN));
  const char* expected =
      "TT|                        |........................\n"
      "L0| CO RTE                 |wwwwwwwwwwwwwwwwwwwwwwww\n"
      "D0|%s%n%d                  |CCCCCCCCCCCCCCCCCCCCCCCC\n"
      "L1|                        |wwwwwwwwwwwwwwwwwwwwwwww\n"
      "D1|                        |CCCCCCCCCCCCCCCCCCCCCCCC\n"
      "L2|                        |wwwwwwwwwwwwwwwwwwwwwwww\n"
      "D2|                        |CCCCCCCCCCCCCCCCCCCCCCCC\n"
      "L3|                        |wwwwwwwwwwwwwwwwwwwwwwww\n"
      "D3|                        |CCCCCCCCCCCCCCCCCCCCCCCC\n"
      "L4|                        |wwwwwwwwwwwwwwwwwwwwwwww\n"
      "D4|                        |CCCCCCCCCCCCCCCCCCCCCCCC\n"
      "L5|                        |wwwwwwwwwwwwwwwwwwwwwwww\n"
      "D5|<RETURN                 |CCCCCCCCCCCCCCCCCCCCCCCC\n";
  EXPECT_EQ(Rows(0), expected);
  ASSERT_TRUE(page.SendPageText(text, MCDU_GREEN));
  EXPECT_EQ(mcdu_dump::DumpRow(Screen(0).LabelRows[0], "L0"), "L0| CO RTE                 |gggggggggggggggggggggggg");
  ExpectCleanScreen(0);
}

}  // namespace
