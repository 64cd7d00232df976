// ROUTE SELECTION (46 / 77) and ALTN ROUTE SELECTION (70) through the
// headless MCDU driver over tests/data/CompanyRoutes: EDDM-LFPG holds three
// routes (R1 to R3), KIAD-EDDM six (K1 to K6, K4 without a summary line),
// LFPG-EDDM one (ALT1).
#include <filesystem>
#include <string>
#include <vector>

#include "mcdu/pages/fplan/CAltnRteSelPage.h"
#include "mcdu/pages/fplan/CRouteSelectionPage.h"
#include "tests/mcdu/pages/fplan/RouteFilesPageTest.h"

namespace {

class RouteSelectionPageTest : public RouteFilesPageTest {
 protected:
  // The whole screen of one route: the title, the route's name on data row
  // 0, its summary from data row 1 on, the RETURN and INSERT prompts.
  static std::vector<std::string> RouteScreen(const std::string& title, const std::string& name,
                                              const std::vector<std::string>& summary) {
    std::vector<std::string> lines{title, "", name, ""};
    lines.insert(lines.end(), summary.begin(), summary.end());
    lines.resize(12, "");
    lines.push_back("<RETURN          INSERT*");
    lines.push_back("");
    return lines;
  }
};

TEST_F(RouteSelectionPageTest, ThreeRoutesSlewAndInsert) {
  SetFromTo("EDDM/LFPG");
  Open(FMC_RTE_SEL_PAGE);
  ExpectScreen(RouteScreen("      EDDM/LFPG    1/3", "R1", {"  EDDM KOPUL BIBAX  LFPG"}));
  EXPECT_EQ(Attributes(2).substr(0, 2), "GG");
  EXPECT_EQ(Attributes(4), std::string(24, 'g'));
  EXPECT_EQ(Attributes(12).substr(0, 8), "WWWWWWWW");

  // Slew right twice: R3; a third press stays on the last route.
  driver_.Press("RIGHT");
  ExpectScreen(RouteScreen("      EDDM/LFPG    2/3", "R2", {"  EDDM   ABB   BNE   DVR", " LAMSO KOPUL BIBAX  LFPG"}));
  driver_.Press("RIGHT");
  driver_.Press("RIGHT");
  // The longer summary of R2 is gone.
  ExpectScreen(RouteScreen("      EDDM/LFPG    3/3", "R3", {"  EDDM LAMSO  LFPG"}));
  driver_.Press("LEFT");
  EXPECT_EQ(Line(2), Pad("R2"));

  // 6R records R2 for the INIT page and goes back.
  Open(FMC_INIT_PAGE);
  Open(FMC_RTE_SEL_PAGE);
  // Re-entry: the search again, first route and its own summary.
  EXPECT_EQ(Line(0), Pad("      EDDM/LFPG    1/3"));
  EXPECT_EQ(Line(2), Pad("R1"));
  EXPECT_EQ(Line(4), Pad("  EDDM KOPUL BIBAX  LFPG"));
  driver_.Press("RIGHT");
  driver_.Press("6R");
  EXPECT_STREQ(Data().CoRouteId, "R2");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
  // INIT takes the chosen route as its CO RTE entry.
  EXPECT_FALSE(Data().CoRouteChosen);
  EXPECT_STREQ(Data().CoRoute.Text, "R2");
  EXPECT_EQ(Data(kSec).CoRouteId[0], '\0');
}

TEST_F(RouteSelectionPageTest, SixRoutesCountFiveAndAFileWithoutSummaryShowsNone) {
  SetFromTo("KIAD/EDDM");
  Open(FMC_RTE_SEL_PAGE);
  EXPECT_EQ(Line(0), Pad("      KIAD/EDDM    1/5"));
  for (int i = 0; i < 2; ++i) driver_.Press("RIGHT");
  EXPECT_EQ(Line(2), Pad("K3"));
  EXPECT_EQ(Line(4), Pad("  KIAD   K3A   K3B  EDDM"));
  // K4 has no summary line: none is shown, and not the lines of K3.
  driver_.Press("RIGHT");
  EXPECT_EQ(Line(2), Pad("K4"));
  for (int row = 3; row <= 11; ++row) EXPECT_EQ(Line(row), Pad("")) << row;
  for (int i = 0; i < 3; ++i) driver_.Press("RIGHT");
  EXPECT_EQ(Line(0), Pad("      KIAD/EDDM    5/5"));
  EXPECT_EQ(Line(2), Pad("K5"));
  EXPECT_EQ(Line(4), Pad("  KIAD   K5A   K5B  EDDM"));
}

TEST_F(RouteSelectionPageTest, NoDirectoryOrNoRouteShowsNone) {
  struct Case {
    const char* name;
    std::string directory;
    const char* fromTo;
    bool userMessage;
  };
  const Case cases[] = {
      {"missing directory", TestRoutesDirectory() + "/missing", "EDDM/LFPG", true},
      {"no route of the pair", TestRoutesDirectory(), "EGLL/KIAD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    McduDriver driver;
    ASSERT_TRUE(driver.ok());
    std::snprintf(driver.Shared().CompanyRoutes, sizeof(driver.Shared().CompanyRoutes), "%s", c.directory.c_str());
    McduEntryField& from = driver.Host().Data(kAct).FROM;
    std::snprintf(from.Text, sizeof from.Text, "%s", c.fromTo);
    from.Entered = true;
    UserMessageArea message{};
    driver.Host().Data(kAct).UserMessage = &message;
    driver.GoToPage(FMC_RTE_SEL_PAGE);
    driver.Tick();
    const std::vector<std::string> lines = driver.Lines();
    EXPECT_EQ(lines[0], Pad(std::string("      ") + c.fromTo));
    EXPECT_EQ(lines[2], Pad("NONE"));
    EXPECT_EQ(lines[12], Pad("<RETURN"));
    EXPECT_EQ(message.Pending != 0, c.userMessage);
    if (c.userMessage) {
      EXPECT_NE(std::string(message.Text).find("missing"), std::string::npos) << message.Text;
    }
    driver.Press("6R");
    EXPECT_EQ(driver.GetCurrentPage(), FMC_RTE_SEL_PAGE);
    EXPECT_FALSE(driver.Host().Data(kAct).CoRouteChosen);
  }
}

TEST_F(RouteSelectionPageTest, UnreadableFileShowsNoSummary) {
  ScratchDirectory routes("unreadable_routes");
  routes.CopyFrom(TestRoutesDirectory());
  // A listed name whose file cannot be opened: a link to nothing.
  std::filesystem::create_symlink(routes.path() / "gone.Flp", routes.path() / "EDDM_LFPG_R25.Flp");
  SetRoutesDirectory(routes.str());
  SetFromTo("EDDM/LFPG");
  Open(FMC_RTE_SEL_PAGE);
  EXPECT_EQ(Line(0), Pad("      EDDM/LFPG    1/4"));
  driver_.Press("RIGHT");
  EXPECT_EQ(Line(2), Pad("R2"));
  driver_.Press("RIGHT");
  EXPECT_EQ(Line(2), Pad("R25"));
  EXPECT_EQ(Line(4), Pad(""));
  EXPECT_EQ(Line(5), Pad(""));
}

TEST_F(RouteSelectionPageTest, ChangedCityPairOnReentryRebuilds) {
  SetFromTo("KIAD/EDDM");
  Open(FMC_RTE_SEL_PAGE);
  EXPECT_EQ(Line(4), Pad("  KIAD   K1A   K1B  EDDM"));
  Open(FMC_INIT_PAGE);
  SetFromTo("EDDM/LFPG");
  Open(FMC_RTE_SEL_PAGE);
  EXPECT_EQ(Line(0), Pad("      EDDM/LFPG    1/3"));
  EXPECT_EQ(Line(4), Pad("  EDDM KOPUL BIBAX  LFPG"));
}

TEST_F(RouteSelectionPageTest, SecondaryInstanceWritesSecondaryRecordOnly) {
  SetFromTo("EDDM/LFPG", kSec);
  Open(FMC_SEC_RTE_SEL_PAGE);
  EXPECT_EQ(Line(0), Pad("SEC   EDDM/LFPG    1/3"));
  driver_.Press("RIGHT");
  driver_.Press("RIGHT");
  // Staying on the page keeps the selection.
  driver_.Wait(5);
  EXPECT_EQ(Line(2), Pad("R3"));
  driver_.Press("6R");
  EXPECT_STREQ(Data(kSec).CoRouteId, "R3");
  EXPECT_TRUE(Data(kSec).CoRouteChosen);
  EXPECT_EQ(Data(kAct).CoRouteId[0], '\0');
  EXPECT_FALSE(Data(kAct).CoRouteChosen);
}

TEST_F(RouteSelectionPageTest, OneRouteSlewsStayAtFirst) {
  // The alternate pair LFPG-EDDM holds one route.
  SetFromTo("EGLL/LFPG");
  std::memcpy(Data().AltnDestIdent, "LFPG", 5);
  std::memcpy(Data().AlternateList[6].Ident, "EDDM", 5);
  Open(FMC_ALTN_RTE_SEL_PAGE);
  ExpectScreen(RouteScreen("   LFPG / EDDM", "ALT1", {"  LFPG LAMSO  EDDM"}));
  driver_.Press("LEFT");
  driver_.Press("RIGHT");
  EXPECT_EQ(Line(2), Pad("ALT1"));
  driver_.Press("6R");
  EXPECT_STREQ(Data().AlternateRouteId, "ALT1");
  EXPECT_EQ(Data().AlternateRouteChosen, 1);
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
  // Cleared by the next update of ALTN ROUTE SELECTION.
  Open(FMC_ALTN_RTE_SEL_PAGE);
  EXPECT_EQ(Data().AlternateRouteChosen, 0);
  driver_.Press("6L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
}

TEST_F(RouteSelectionPageTest, LineKeyActsOncePerPress) {
  SetFromTo("KIAD/EDDM");
  Open(FMC_RTE_SEL_PAGE);
  driver_.Press("RIGHT", 10);
  EXPECT_EQ(Line(2), Pad("K2"));
  // Garbage in the scratchpad is no entry on this page.
  driver_.Type("A/..-+9");
  driver_.Press("1L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_RTE_SEL_PAGE);
  Open(FMC_INIT_PAGE);
  Open(FMC_RTE_SEL_PAGE);
  driver_.Press("6L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
}

}  // namespace
