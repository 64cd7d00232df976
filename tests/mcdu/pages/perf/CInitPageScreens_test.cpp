// INIT screens through the headless driver, each written from the page's
// screen table: empty on both plans, after FROM/TO, with a cruise level, with
// the ALIGN IRS prompt and the slew marker on LAT and on LONG.
#include "tests/mcdu/pages/perf/CInitPageTestSupport.h"

namespace {

struct ScreenCase {
  const char* name;
  // Keys and entries before the screen is read: "TYPE:text" types, "IRS"
  // sets every IRS aligning, "WAIT" lets the message checks run, anything
  // else is a key name.
  std::vector<std::string> script;
  std::vector<std::string> lines;  // the 14 lines, each 24 characters
};

const std::vector<ScreenCase>& Cases() {
  static const std::vector<ScreenCase> cases = {
      {"EmptyPrimary",
       {},
       {"          INIT         }",  // title column 10, right arrow at 23
        "CO ROUTE         FROM/TO", "@@@@@@@@@@@@   @@@@/@@@@",  //
        "ALTN ROUTE          ALTN", "------             ---- ",  //
        "FLT NBR                 ", "@@@@@@@@                ",  //
        "LAT                 LONG", "--------       -------- ",  //
        "COST INDEX              ", "@@@                WIND>",  //
        "CRZ FL/TEMP        TROPO", "-----              36089",  //
        "                        "}},
      {"AfterFromTo",
       {"TYPE:EGLL/LFPG", "1R", "INIT"},
       {"          INIT         }",  //
        "CO ROUTE         FROM/TO", "@@@@@@@@@@@@   EGLL/LFPG",  //
        "ALTN ROUTE          ALTN", "------             ---- ",  //
        "FLT NBR                 ", "@@@@@@@@                ",  //
        "LAT                 LONG", "5128.2N        00027.7W ",  //
        "COST INDEX              ", "@@@                WIND>",  //
        "CRZ FL/TEMP        TROPO", "-----              36089",  //
        "                        "}},
      {"CruiseLevelAndCostIndex",
       {"TYPE:120", "5L", "TYPE:ABC123", "3L", "TYPE:FL350", "6L", "WAIT"},
       {"          INIT         }",  //
        "CO ROUTE         FROM/TO", "@@@@@@@@@@@@   @@@@/@@@@",  //
        "ALTN ROUTE          ALTN", "------             ---- ",  //
        "FLT NBR                 ", "ABC123                  ",  //
        "LAT                 LONG", "--------       -------- ",  //
        "COST INDEX              ", "120                WIND>",  //
        "CRZ FL/TEMP        TROPO", "FL350 /-54         36089",  //
        "NEW CRZ ALT FL350       "}},
      {"AlignPromptSlewOnLong",
       {"TYPE:EGLL/LFPG", "1R", "INIT", "IRS", "4R"},
       {"          INIT         }",  //
        "CO ROUTE         FROM/TO", "@@@@@@@@@@@@   EGLL/LFPG",  //
        "ALTN ROUTE          ALTN", "------             ---- ",  //
        "FLT NBR                 ", "@@@@@@@@      ALIGN IRS>",  //
        "LAT               ? LONG", "5128.2N        00027.7W ",  //
        "COST INDEX              ", "@@@                WIND>",  //
        "CRZ FL/TEMP        TROPO", "-----              36089",  //
        "                        "}},
      {"AlignPromptSlewOnLatStepped",
       {"TYPE:EGLL/LFPG", "1R", "INIT", "IRS", "4L", "UP", "UP", "UP"},
       {"          INIT         }",  //
        "CO ROUTE         FROM/TO", "@@@@@@@@@@@@   EGLL/LFPG",  //
        "ALTN ROUTE          ALTN", "------             ---- ",  //
        "FLT NBR                 ", "@@@@@@@@      ALIGN IRS>",  //
        "LAT ?               LONG", "5128.5N        00027.7W ",  //
        "COST INDEX              ", "@@@                WIND>",  //
        "CRZ FL/TEMP        TROPO", "-----              36089",  //
        "                        "}},
  };
  return cases;
}

class InitScreenTest : public InitPageTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(InitScreenTest, ScreenAsTheTableGivesIt) {
  ShowInit();
  for (const std::string& step : GetParam().script) {
    if (step.rfind("TYPE:", 0) == 0) {
      ASSERT_TRUE(driver_.Type(step.substr(5)));
    } else if (step == "WAIT") {
      driver_.Wait(2 * CMessages::kCheckSteps);
    } else if (step == "IRS") {
      SetIrsAligning(true);
      driver_.Wait(2);
    } else {
      ASSERT_TRUE(driver_.Press(step)) << step;
    }
  }
  EXPECT_EQ(Screen(driver_.Lines()), Screen(GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(Init, InitScreenTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(InitPageTest, EmptySecondaryShowsCyanBracketsAndNoAlternate) {
  ShowSecInit();
  const std::vector<std::string> expected = {
      "        SEC INIT       }",                            //
      "CO ROUTE         FROM/TO", "[        ]     [  ]/[  ]",  //
      "ALTN ROUTE          ALTN", "------                  ",  //
      "FLT NBR                 ", "[  ]                    ",  //
      "LAT                 LONG", "--------       -------- ",  //
      "COST INDEX              ", "@@@                WIND>",  //
      "CRZ FL/TEMP        TROPO", "-----              36089",  //
      "                        "};
  EXPECT_EQ(Screen(driver_.Lines()), Screen(expected));
  // Brackets and the cost-index boxes cyan on the secondary page.
  EXPECT_EQ(Attr(2).substr(0, 10), std::string(10, 'C'));
  EXPECT_EQ(Attr(2).substr(15, 9), std::string(9, 'C'));
  EXPECT_EQ(Attr(10).substr(0, 3), "CCC");
}

TEST_F(InitPageTest, EmptyPrimaryColoursAndFonts) {
  ShowInit();
  // Boxes amber and large, the title white, the labels white and small.
  EXPECT_EQ(Attr(2).substr(0, 12), std::string(12, 'A'));
  EXPECT_EQ(Attr(2).substr(15, 9), std::string(9, 'A'));
  EXPECT_EQ(Attr(10).substr(0, 3), "AAA");
  EXPECT_EQ(Attr(0).substr(10, 4), "wwww");
  EXPECT_EQ(Attr(1).substr(0, 8), "wwwwwwww");
  // Entered values turn cyan: the cruise level large, its temperature small.
  Enter("45", "5L");
  Enter("FL350", "6L");
  EXPECT_EQ(Attr(12).substr(0, 5), "CCCCC");
  EXPECT_EQ(Attr(12).substr(6, 4), "cccc");
  EXPECT_EQ(Attr(10).substr(0, 3), "CCC");
}

}  // namespace
