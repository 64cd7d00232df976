// INIT company routes on the MCDU fixture's CompanyRoutes directory: the six
// load steps over six updates with the processing flag around the file work,
// the plan and INIT values the file brings, an unknown name, and names of
// 12 characters and more.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/mcdu/pages/perf/CInitPageTestSupport.h"
#include "tests/support/McduTestFixture.h"
#include "tests/support/mcdu_driver/McduScreenText.h"

namespace {

constexpr double kFeet = 0.3048;

// INIT with the processing byte seen at the moment the file is read.
class ProbeInitPage : public CInitPage {
 public:
  int reads = 0;
  int processingDuringRead = -1;
  std::string lastPath;

 protected:
  bool ReadCompanyRouteFile(const std::string& path) override {
    ++reads;
    lastPath = path;
    processingDuringRead = shared_->McduScreen[side_].Processing;
    return CInitPage::ReadCompanyRouteFile(path);
  }
};

class InitCompanyRouteTest : public InitPageTest {
 protected:
  void SetUp() override {
    InitPageTest::SetUp();
    ASSERT_TRUE(probe_.Initialise(&driver_.Shared(), driver_.InitData(RouteTestHost::kAct)));
  }
  int Update(int32_t key = LSK_NOT_PRESSED, const char* text = "") {
    const int next = probe_.Update(key, text, FMC_INIT_PAGE);
    EXPECT_EQ(driver_.Shared().McduScreen[0].Processing, 0);
    return next;
  }
  ProbeInitPage probe_;
};

TEST_F(InitCompanyRouteTest, SixStepsOverSixUpdatesBuildThePlanFromTheFile) {
  Update();
  EXPECT_EQ(Act().CoRouteState, 1);
  Update(LSK_L01, "INITA");
  EXPECT_TRUE(Act().CoRoute.Entered);
  const int expectedStates[] = {2, 3, 4, 5, 6, 6, 6};
  for (int state : expectedStates) {
    Update();
    EXPECT_EQ(Act().CoRouteState, state);
    if (state == 3) {
      EXPECT_EQ(probe_.reads, 1);
      EXPECT_EQ(probe_.processingDuringRead, 1);
      EXPECT_EQ(probe_.lastPath, McduFixture::CompanyRoutesDirectory() + "/EGLL_LFPG_INITA.Flp");
      EXPECT_STREQ(Act().FROM.Text, "EGLL/LFPG");
      EXPECT_TRUE(Act().FROM.Entered);
    }
  }
  EXPECT_EQ(probe_.reads, 1);
  EXPECT_EQ(PlanNames(), (std::vector<std::string>{"EGLL", "---", "KOPUL", "BIBAX", "LFPG", "---"}));
  EXPECT_STREQ(Act().FLVL.Text, "FL350");
  EXPECT_TRUE(Act().FLVL.Entered);
  EXPECT_NEAR(Act().CRZ_ALT, 35000 * kFeet, 0.01);
  EXPECT_STREQ(Act().FLNBR.Text, "PEL12");
  EXPECT_TRUE(Act().FLNBR.Entered);
  EXPECT_EQ(Act().COST_IDX.Integer, 85);
  EXPECT_TRUE(Act().COST_IDX.Entered);
}

TEST_F(InitCompanyRouteTest, LoadedRouteOnTheScreen) {
  ShowInit();
  Enter("INITA", "1L");
  driver_.Wait(10);
  const std::vector<std::string> expected = {
      "          INIT         }",                            //
      "CO ROUTE         FROM/TO", "INITA          EGLL/LFPG",  //
      "ALTN ROUTE          ALTN", "------             ---- ",  //
      "FLT NBR                 ", "PEL12                   ",  //
      "LAT                 LONG", "5128.2N        00027.7W ",  //
      "COST INDEX              ", " 85                WIND>",  //
      "CRZ FL/TEMP        TROPO", "FL350 /-54         36089",  //
      "NEW CRZ ALT FL350       "};
  EXPECT_EQ(Screen(driver_.Lines()), Screen(expected));
  EXPECT_EQ(Attr(2).substr(0, 5), "CCCCC");
}

TEST_F(InitCompanyRouteTest, CostIndexOfTheFileIsLimitedAndTheExtensionMatchedInAnyCase) {
  Update(LSK_L01, "INITB");
  for (int i = 0; i < 6; ++i) Update();
  EXPECT_EQ(Act().CoRouteState, 6);
  EXPECT_STREQ(Act().FROM.Text, "EDDM/KIAD");
  EXPECT_EQ(Act().COST_IDX.Integer, 999);
  EXPECT_STREQ(Act().FLVL.Text, "FL390");
  EXPECT_EQ(PlanNames(), (std::vector<std::string>{"EDDM", "---", "LAMSO", "KIAD", "---"}));
}

TEST_F(InitCompanyRouteTest, UnknownNameIsReportedAndWithdrawn) {
  ShowInit();
  Enter("NOSUCH", "1L");
  driver_.Wait(4);
  EXPECT_EQ(Line(13), "NOSUCH NOT FOUND        ");
  EXPECT_FALSE(Act().CoRoute.Entered);
  EXPECT_EQ(Act().CoRouteState, 1);
  EXPECT_EQ(Line(2).substr(0, 12), "@@@@@@@@@@@@");
  EXPECT_EQ(driver_.Shared().McduScreen[0].Processing, 0);
  // It stays withdrawn: no second attempt while the name is unchanged.
  Update();
  Update();
  EXPECT_EQ(probe_.reads, 0);
  EXPECT_EQ(Act().CoRouteState, 1);
}

TEST_F(InitCompanyRouteTest, LongNamesAreCutToTwelveCharactersAndLoadOnce) {
  // The first 12 characters name the route (blanks do not count); the copies
  // stay terminated, so the name compares equal on every later update and
  // the route loads once.
  Update(LSK_L01, "INITA       XYZ");
  for (int i = 0; i < 12; ++i) Update();
  EXPECT_STREQ(Act().CoRouteName, "INITA       ");
  EXPECT_STREQ(Act().LastCoRouteName, "INITA       ");
  EXPECT_EQ(Act().CoRouteState, 6);
  EXPECT_EQ(probe_.reads, 1);
  EXPECT_STREQ(Act().FLNBR.Text, "PEL12");
}

TEST_F(InitCompanyRouteTest, LongUnknownNameIsReportedByItsFirstTwelveCharacters) {
  ShowInit();
  Enter("ABCDEFGHIJKLMNOPQRSTUVWX", "1L");
  driver_.Wait(4);
  EXPECT_EQ(Line(13), "ABCDEFGHIJKL NOT FOUND  ");
  EXPECT_STREQ(Act().CoRouteName, "ABCDEFGHIJKL");
  EXPECT_STREQ(Act().LastCoRouteName, "ABCDEFGHIJKL");
  EXPECT_EQ(Act().CoRouteState, 1);
  EXPECT_FALSE(Act().CoRoute.Entered);
}

TEST_F(InitCompanyRouteTest, EmptyScratchpadAtOneLeftCopiesTheName) {
  ShowInit();
  Enter("INITA", "1L");
  driver_.Wait(10);
  ASSERT_TRUE(driver_.Press("CLR", 40));
  driver_.Wait(2 * CMessages::kCheckSteps);
  ASSERT_TRUE(driver_.Press("1L"));
  EXPECT_EQ(Line(13).substr(0, 5), "INITA");
  EXPECT_STREQ(Act().CoRoute.Text, "INITA");
}

// ---- Route selection, new pairs and the scratchpad message ----

// INSERT* on ROUTE SELECTION loads the chosen route as a CO RTE entry would.
TEST_F(InitCompanyRouteTest, RouteSelectionInsertLoadsTheChosenRoute) {
  ShowInit();
  Enter("EDDM/LFPG", "1R");
  ASSERT_EQ(driver_.GetCurrentPage(), FMC_RTE_SEL_PAGE);
  ASSERT_TRUE(driver_.Press("RIGHT"));
  ASSERT_EQ(Line(2).substr(0, 2), "R2");
  ASSERT_TRUE(driver_.Press("6R"));
  ASSERT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
  driver_.Wait(10);
  EXPECT_TRUE(Act().CoRoute.Entered);
  EXPECT_FALSE(Act().CoRouteChosen) << "taken once";
  EXPECT_EQ(Act().CoRouteState, 6);
  EXPECT_EQ(Line(2), "R2             EDDM/LFPG");
  EXPECT_EQ(Attr(2).substr(0, 2), "CC");
  EXPECT_EQ(PlanNames(), (std::vector<std::string>{"EDDM", "---", "LAMSO", "LFPG", "---"}));
  EXPECT_TRUE(Act().OriginEntered);
}

// A route file that cannot be read is refused as an unknown name is, and
// the plan the trainee had stays.
TEST_F(InitCompanyRouteTest, UnreadableRouteFileIsNotFoundAndKeepsThePlan) {
  const std::filesystem::path directory = std::filesystem::path(testing::TempDir()) / "init_unreadable_routes";
  std::filesystem::create_directories(directory);
  std::ofstream(directory / "EGLL_LFPG_BAD.Flp") << "[Company Route]\nVersion=1\nOrigin=EG";
  std::ofstream(directory / "EGLL_LFPG_GARB.Flp") << "\x01\x02 not a route\n\xff\xfe";
  generic_sim::CopyToField(driver_.Shared().CompanyRoutes, directory.string());
  const std::vector<std::string> plan = PlanNames();
  for (const char* name : {"BAD", "GARB"}) {
    SCOPED_TRACE(name);
    ShowInit();
    Enter(name, "1L");
    driver_.Wait(4);
    EXPECT_EQ(Line(13), mcdu_screen::Pad(std::string(name) + " NOT FOUND"));
    EXPECT_FALSE(Act().CoRoute.Entered);
    EXPECT_EQ(Line(2).substr(0, 12), "@@@@@@@@@@@@");
    EXPECT_EQ(PlanNames(), plan);
    ASSERT_TRUE(driver_.Press("CLR", 40));
    driver_.Wait(2 * CMessages::kCheckSteps);
  }
}

// A new pair after a company route clears the route and gets the plan of
// its own origin and destination.
TEST_F(InitCompanyRouteTest, NewFromToAfterACompanyRouteBuildsItsOwnPlan) {
  ShowInit();
  Enter("INITA", "1L");
  driver_.Wait(10);
  ASSERT_EQ(PlanNames(), (std::vector<std::string>{"EGLL", "---", "KOPUL", "BIBAX", "LFPG", "---"}));
  ASSERT_TRUE(driver_.Press("CLR", 40));
  driver_.Wait(2 * CMessages::kCheckSteps);
  Enter("EGLL/EDDM", "1R");
  EXPECT_FALSE(Act().CoRoute.Entered);
  EXPECT_EQ(Act().CoRouteName[0], '\0');
  ShowInit();
  EXPECT_EQ(Line(2).substr(0, 12), "@@@@@@@@@@@@");
  ASSERT_TRUE(driver_.Press("FPLN"));
  driver_.Wait(4);
  EXPECT_EQ(PlanNames(), (std::vector<std::string>{"EGLL", "---", "EDDM", "---"}));
  EXPECT_TRUE(Act().OriginEntered);
}

// The performance manager waits for an origin: INIT gives it with an
// accepted pair and takes it back when the pair is withdrawn.
TEST_F(InitCompanyRouteTest, AnAcceptedPairIsTheOriginThePredictionsWaitFor) {
  Act().OriginEntered = false;
  ShowInit();
  Enter("EGLL/LFPG", "1R");
  ShowInit();
  EXPECT_TRUE(Act().OriginEntered);
  Enter("EGLL/XXXX", "1R");
  driver_.Wait(2);
  EXPECT_FALSE(Act().FROM.Entered);
  EXPECT_FALSE(Act().OriginEntered);
}

// While the scratchpad shows a message, a line-select key hands the page no
// entry and the first typed character replaces the message.
TEST_F(InitCompanyRouteTest, AShownMessageIsNeverAnEntry) {
  ShowInit();
  Enter("INITA", "1L");
  driver_.Wait(10);
  ASSERT_EQ(Line(13), "NEW CRZ ALT FL350       ");
  ASSERT_TRUE(driver_.Press("3L"));
  driver_.Wait(2);
  EXPECT_STREQ(Act().FLNBR.Text, "PEL12") << "the message is not the flight number";
  ASSERT_TRUE(driver_.Type("PEL34"));
  EXPECT_EQ(Line(13), "PEL34                   ");
  ASSERT_TRUE(driver_.Press("3L"));
  EXPECT_STREQ(Act().FLNBR.Text, "PEL34");
}

}  // namespace
