// The screen dump: a hand-built image reads back as written, and every kind
// of forbidden content is reported.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/McduScreenDump.h"

namespace {

// Written by hand: a white title "INIT", a cyan small label, a green large
// value, an amber box pair and a magenta small mark.
const char kHandScreen[] =
    "LeftLights=0 RightLights=1 SlewArrows=1 ScreenPowered=1 Processing=0 Message=\"FORMAT ERROR\" MessageColour=1\n"
    "TT|          INIT          |wwwwwwwwwwwwwwwwwwwwwwww\n"
    "L0| CO RTE                 |.cccccc.................\n"
    "D0|@@@@@@@@@@              |AAAAAAAAAA..............\n"
    "L1|                        |........................\n"
    "D1|FL350                   |GGGGG...................\n"
    "L2|                        |........................\n"
    "D2|                        |........................\n"
    "L3|                       *|.......................m\n"
    "D3|                        |........................\n"
    "L4|                        |........................\n"
    "D4|                        |........................\n"
    "L5|                        |........................\n"
    "D5|<RETURN                 |WWWWWWW.................\n";

TEST(McduScreenDump, HandBuiltImageRoundTrips) {
  McduScreenData screen{};
  std::string error;
  ASSERT_TRUE(mcdu_dump::ParseScreen(kHandScreen, &screen, &error)) << error;
  EXPECT_EQ(mcdu_dump::DumpScreen(screen), kHandScreen);
  EXPECT_TRUE(mcdu_dump::CheckScreen(screen).empty());
  // The letters stand for the attribute bytes of the record.
  EXPECT_EQ(screen.Title[10].Character, 'I');
  EXPECT_EQ(screen.Title[10].Attribute, MCDU_WHITE + 1);
  EXPECT_EQ(screen.Title[0].Attribute, MCDU_WHITE + 1);
  EXPECT_EQ(screen.LabelRows[0][1].Attribute, MCDU_CYAN);
  EXPECT_EQ(screen.DataRows[0][0].Attribute, MCDU_AMBER + 2);
  EXPECT_EQ(screen.DataRows[1][0].Attribute, MCDU_GREEN + 2);
  EXPECT_EQ(screen.LabelRows[3][23].Attribute, MCDU_MAGENTA);
  EXPECT_EQ(screen.DataRows[2][0].Character, '\0');
  EXPECT_EQ(screen.RightLights, 1);
  EXPECT_STREQ(screen.Message, "FORMAT ERROR");
}

TEST(McduScreenDump, MalformedTextIsRefused) {
  McduScreenData screen{};
  std::string error;
  std::string text = kHandScreen;
  text[text.find("GGGGG")] = 'x';  // no such colour letter
  EXPECT_FALSE(mcdu_dump::ParseScreen(text, &screen, &error));
  EXPECT_NE(error.find("D1"), std::string::npos);
  EXPECT_FALSE(mcdu_dump::ParseScreen("nothing", &screen, &error));
}

TEST(McduScreenDump, EachForbiddenContentIsReported) {
  struct Case {
    const char* name;
    void (*spoil)(McduScreenData&);
    const char* report;
  };
  const Case cases[] = {
      {"title bit on a data row", [](McduScreenData& s) { s.DataRows[2][3] = {'X', MCDU_GREEN + 1}; },
       "D2 column 3: title bit outside the title row"},
      {"title bit on a label row", [](McduScreenData& s) { s.LabelRows[0][0] = {'X', MCDU_WHITE + 1}; },
       "L0 column 0: title bit outside the title row"},
      {"title cell without its bit", [](McduScreenData& s) { s.Title[5] = {'X', MCDU_WHITE}; },
       "TT column 5: title cell without the title bit"},
      {"bit 5", [](McduScreenData& s) { s.DataRows[0][1] = {'X', MCDU_GREEN | 32}; },
       "D0 column 1: attribute bits 5 to 7 set"},
      {"bit 7", [](McduScreenData& s) { s.LabelRows[5][23] = {'X', 128 | MCDU_WHITE}; },
       "L5 column 23: attribute bits 5 to 7 set"},
      {"character in cell 24", [](McduScreenData& s) { s.DataRows[5][24].Character = 'Z'; },
       "D5 column 24: character in cell 24"},
      {"character in the title's cell 24", [](McduScreenData& s) { s.Title[24].Character = ' '; },
       "TT column 24: character in cell 24"},
      {"no colour", [](McduScreenData& s) { s.DataRows[1][0] = {'X', 2}; }, "D1 column 0: attribute without a colour"},
  };
  for (const Case& c : cases) {
    McduScreenData screen{};
    c.spoil(screen);
    const std::vector<std::string> problems = mcdu_dump::CheckScreen(screen);
    ASSERT_EQ(problems.size(), 1u) << c.name;
    EXPECT_EQ(problems[0], c.report) << c.name;
  }
}

}  // namespace
