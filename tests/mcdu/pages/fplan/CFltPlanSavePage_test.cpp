// FLT PLAN SAVE (33) through the headless MCDU driver, saving into a private
// CompanyRoutes directory.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fms/route/CFltPlanAccess.h"
#include "mcdu/pages/fplan/CFltPlanSavePage.h"
#include "navdb/WayPointManager.h"
#include "tests/mcdu/pages/fplan/RouteFilesPageTest.h"

namespace {

// Each test works in its own scratch folder. SetUp runs the base set-up first, then points the
// company routes directory at the folder and builds the fixture plan, so a save writes there and
// the folder starts empty. The tests put a name in with 1L, request the save with 2L, and compare
// the screen, the shared data and the folder.
class FltPlanSavePageTest : public RouteFilesPageTest {
 protected:
  void SetUp() override {
    RouteFilesPageTest::SetUp();
    SetRoutesDirectory(routes_.str());
    BuildFixturePlan();
  }
  // The directory iterator gives entries in no specified order, and subfolders are listed too.
  // Comparing the whole list is therefore reliable while the folder holds at most one entry, as it
  // does wherever the tests call this.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(routes_.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }
  // A file that cannot be opened yields an empty string here, not an error, so a missing file
  // shows up as a text mismatch.
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The Index field in a saved file is compared with the first id this lookup finds, so the
  // expected text does not depend on the order of the database.
  static int DatabaseId(const char* name) {
    WayPointManager wayPoints;
    int ids[4] = {-1, -1, -1, -1};
    wayPoints.FindWayPoints(name, ids, 4);
    return ids[0];
  }
  ScratchDirectory routes_{"save_routes"};
};

TEST_F(FltPlanSavePageTest, SavesTheActivePlanAsACompanyRouteAndShowsSaved) {
  Open(FMC_FLT_SAVE_PAGE);
  ExpectScreen({"      FLT PLAN SAVE", "", "@@@@@@@@@@@@", "", "", "", "", "", "", "", "", "", "", ""});
  EXPECT_EQ(Attributes(2), "YYYYYYYYYYYYWWWWWWWWWWWW");
  // 2L without a name does nothing.
  driver_.Press("2L");
  driver_.Wait(2);
  EXPECT_TRUE(Files().empty());

  driver_.Type("LON-PAR1");
  driver_.Press("1L");
  ExpectScreen({"      FLT PLAN SAVE", "", "LON-PAR1", "", "<SAVE FLIGHT PLAN", "", "", "", "", "", "", "", "", ""});
  // Column 0 is the prompt's '<' in W; the sixteen characters of "SAVE FLIGHT PLAN" follow in G,
  // which makes the 17 columns compared.
  EXPECT_EQ(Attributes(4).substr(0, 17), "WGGGGGGGGGGGGGGGG");
  driver_.Press("2L");
  ExpectScreen({"      FLT PLAN SAVE", "", "@@@@@@@@@@@@", "", "", "", "", "", "", "", "     FLIGHT PLAN SAVED", "", "", ""});
  EXPECT_EQ(Attributes(10).substr(5, 17), std::string(17, 'c'));
  // The file name joins origin, destination and entered name with underscores. The assertion stops
  // the test here, because the content check below needs this file.
  ASSERT_EQ(Files(), std::vector<std::string>{"EGLL_LFPG_LON-PAR1.Flp"});
  char kopul[96], bibax[96], lamso[96];
  std::snprintf(kopul, sizeof kopul, "Name=KOPUL|Index=%d|Lat=51.350000|Long=0.600000|Airway= \n", DatabaseId("KOPUL"));
  std::snprintf(bibax, sizeof bibax, "Name=BIBAX|Index=%d|Lat=50.700000|Long=1.400000|Airway= \n", DatabaseId("BIBAX"));
  std::snprintf(lamso, sizeof lamso, "Name=LAMSO|Index=%d|Lat=49.800000|Long=2.100000|Airway= \n", DatabaseId("LAMSO"));
  EXPECT_EQ(ReadFile(routes_.path() / "EGLL_LFPG_LON-PAR1.Flp"),
            std::string("<Start Of Flight Plan>\nOrigin=EGLL\nDestination=LFPG\nSummary=EGLL|KOPUL|BIBAX|LAMSO|LFPG|\n") +
                kopul + bibax + lamso +
                "<End Of Flight Plan>\n");

  // The saved message lasts ten updates after a save.
  auto* page = DriverPage<CFltPlanSavePage>(driver_, FMC_FLT_SAVE_PAGE);
  ASSERT_NE(page, nullptr);
  // The page is now called directly, so that one call is one update and the life of the message
  // can be counted exactly. An update without a key separates the name entry from the save key.
  page->Update(LSK_L01, "AGAIN", FMC_FLT_SAVE_PAGE);
  page->Update(LSK_NOT_PRESSED, "", FMC_FLT_SAVE_PAGE);
  page->Update(LSK_L02, "", FMC_FLT_SAVE_PAGE);
  // Updates 1 to 10 after the save still show the message and update 11 finds the row blank, so
  // the loop checks both sides of the limit.
  for (int update = 1; update <= 11; ++update) {
    SCOPED_TRACE(update);
    page->Update(LSK_NOT_PRESSED, "", FMC_FLT_SAVE_PAGE);
    EXPECT_EQ(Line(10), Pad(update <= 10 ? "     FLIGHT PLAN SAVED" : ""));
  }
  EXPECT_TRUE(std::filesystem::exists(routes_.path() / "EGLL_LFPG_AGAIN.Flp"));

  // ROUTE SELECTION lists it and the file loads into a plan.
  SetFromTo("EGLL/LFPG");
  Open(FMC_RTE_SEL_PAGE);
  EXPECT_EQ(Line(0), Pad("      EGLL/LFPG    1/2"));
  // AGAIN was saved second but is expected on the first page, so the list does not follow the
  // order of saving.
  EXPECT_EQ(Line(2), Pad("AGAIN"));
  driver_.Press("RIGHT");
  EXPECT_EQ(Line(2), Pad("LON-PAR1"));
  CFltPlanAccess access;
  // The file is loaded into the secondary plan, so the active plan it was saved from is not what
  // gets inspected. The loop below checks that the three names are present, not their order.
  ASSERT_TRUE(access.LoadCompanyRoute((routes_.path() / "EGLL_LFPG_LON-PAR1.Flp").string(), Route(kSec)));
  access.LoadIntoRoute(Route(kSec), &Data(kSec));
  const std::vector<std::string> loaded = PlanNames(kSec);
  for (const char* name : {"KOPUL", "BIBAX", "LAMSO"})
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << name;
}

TEST_F(FltPlanSavePageTest, NamesThatWouldLeaveTheDirectoryOrNotListAreRefused) {
  Open(FMC_FLT_SAVE_PAGE);
  // A valid name is stored first, so that a refused entry can be seen to leave it in place,
  // neither replacing nor clearing it.
  driver_.Type("GOOD");
  driver_.Press("1L");
  auto* page = DriverPage<CFltPlanSavePage>(driver_, FMC_FLT_SAVE_PAGE);
  ASSERT_NE(page, nullptr);
  // The list covers separators, dot names, blanks, the underscore that also joins the parts of the
  // file name, and a ten-character name, one over the longest accepted.
  for (const char* name : {"/", "..", ".", "A B", " ", "ABCDEFGHIJ", "A_B", "../X", "A/B"}) {
    SCOPED_TRACE(name);
    // The flag is cleared on each pass; otherwise the refusal of an earlier name would satisfy the
    // check for this one.
    Data().MessageRequests[0].FormatError = 0;
    page->Update(LSK_L01, name, FMC_FLT_SAVE_PAGE);
    page->Update(LSK_NOT_PRESSED, "", FMC_FLT_SAVE_PAGE);
    EXPECT_STREQ(Data().SaveRouteName.Text, "GOOD");
    EXPECT_EQ(Data().MessageRequests[0].FormatError, 1);
  }
  // Through the keys: the message reaches the scratchpad.
  driver_.Type("..");
  driver_.Press("1L");
  driver_.Wait(10);
  EXPECT_EQ(Line(13).substr(0, 12), "FORMAT ERROR");
  EXPECT_TRUE(Files().empty());
  // Nine characters are accepted.
  page->Update(LSK_L01, "ABCDEFGHI", FMC_FLT_SAVE_PAGE);
  EXPECT_STREQ(Data().SaveRouteName.Text, "ABCDEFGHI");
}

TEST_F(FltPlanSavePageTest, FailuresShowTheReasonAndTheSaveIsRetried) {
  // An empty plan: the reason fills one row.
  Route().ClearFlightPlan();
  Open(FMC_FLT_SAVE_PAGE);
  driver_.Type("X1");
  driver_.Press("1L");
  driver_.Press("2L");
  EXPECT_EQ(Line(6), Pad("Nothing To save"));
  EXPECT_EQ(Line(8), Pad(""));
  EXPECT_EQ(Attributes(6), "CCCCCCCCCCCCCCCWWWWWWWWW");
  // 2L is pressed once in this test. The request stays marked after a failure, and the steps below
  // rely on later updates trying the same save again without another key.
  EXPECT_TRUE(Data().SaveRequest.Entered);
  EXPECT_TRUE(Files().empty());

  // A plan whose origin has no 4-letter ident to name the file: two rows.
  BuildFixturePlan();
  waypoint start = Route().GetWayPoint(0)->Record();
  std::snprintf(start.Name, sizeof start.Name, "%s", "AB1");
  start.Type = FIRST_WAYPOINT;
  Route().SetStartWayPoint(&start);
  driver_.Wait(1);
  // The reason is cut at 24 columns, not at a word: "No origin or destination" fills the row
  // exactly, so the next row starts with the blank. In the same way "cannot" is split after "can"
  // further down.
  EXPECT_EQ(Line(6), Pad("No origin or destination"));
  EXPECT_EQ(Line(8), Pad(" to name the file"));
  EXPECT_TRUE(Files().empty());

  // A directory that does not exist: three rows; once it is there the
  // request still marked saves by itself.
  BuildFixturePlan();
  SetRoutesDirectory(routes_.str() + "/later");
  driver_.Wait(2);
  EXPECT_EQ(Line(6), Pad("The flight plan file can"));
  EXPECT_EQ(Line(8).substr(0, 14), "not be opened ");
  // The third row of the reason is also the row of the saved message. Its text is not compared,
  // just that something is there; after the successful retry the saved message takes its place.
  EXPECT_NE(Line(10), Pad(""));
  std::filesystem::create_directory(routes_.path() / "later");
  driver_.Tick();
  EXPECT_TRUE(std::filesystem::exists(routes_.path() / "later" / "EGLL_LFPG_X1.Flp"));
  EXPECT_FALSE(Data().SaveRequest.Entered);
  EXPECT_EQ(Line(10), Pad("     FLIGHT PLAN SAVED"));
  EXPECT_EQ(Line(6), Pad(""));
}

}  // namespace
