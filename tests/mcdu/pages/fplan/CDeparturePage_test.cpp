// DEPARTURES page through the headless MCDU driver: the runway list of a
// six-runway origin, scrolled; SID lists for "ALL", lettered and "B"
// sections; the temporary SID erased or inserted with its V2 point; the
// departure ILS data; the secondary instance inserting at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mcdu/pages/fplan/CDeparturePage.h"
#include "tests/mcdu/pages/fplan/ProcedureFiles.h"
#include "tests/mcdu/pages/fplan/RevisionDriverFixture.h"

namespace {

// ZZSX 09L: threshold 50.005 N 4.98 E, course 090, 3000 m.
constexpr double kThresholdLatitude = 50.005;
constexpr double kThresholdLongitude = 4.98;
constexpr double kRunwayLength = 3000.0;

// Both plans get the same route and data here, so a test can work on either one and compare it
// with the other. The GetState values these tests meet are 1 for the runway list, 2 for the SID
// list, 4 after a line without a SID and 5 once the SID is inserted.
class DeparturePageTest : public RevisionDriverTest {
 protected:
  void SetUp() override {
    RevisionDriverTest::SetUp();
    // ALFA1A for every runway, its first fix 40 m beyond runway length +
    // 4000 m; BRAV1B for 09L only, 40 m short of it; CHAR1C for both 27s;
    // DELT1D for 09R.
    const TestPoint far = DestinationPoint(kThresholdLatitude, kThresholdLongitude, 90.0, kRunwayLength + 4040.0);
    // Measured from the threshold, far lies at 7040 m and near at 6960 m, so the two first fixes
    // bracket the 7000 m limit that decides whether a V2 point is made.
    const TestPoint near = DestinationPoint(kThresholdLatitude, kThresholdLongitude, 90.0, kRunwayLength + 3960.0);
    const TestPoint east = DestinationPoint(kThresholdLatitude, kThresholdLongitude, 90.0, 40000.0);
    const TestPoint west = DestinationPoint(kThresholdLatitude, kThresholdLongitude, 270.0, 30000.0);
    std::string text = "; test SIDs\n";
    // The third field of a section header selects the runways: ALL, one lettered runway, or B for
    // both letters of a number. The SID list tests depend on this mix.
    text += "[ZZSX/ALFA1A/ALL/ALF]\n" + LegLine(1, "SXA01", far, 90.0) + LegLine(2, "SXA02", east, 90.0) + "\n";
    text += "[ZZSX/BRAV1B/RW09L/BRV]\n" + LegLine(1, "SXB01", near, 90.0) + LegLine(2, "SXB02", east, 90.0) + "\n";
    text += "[ZZSX/CHAR1C/RW27B/CHR]\n" + LegLine(1, "SXC01", west, 270.0) + "\n";
    text += "[ZZSX/DELT1D/RW09R/DLT]\n" + LegLine(1, "SXD01", east, 90.0) + "\n";
    const std::string path = WriteTestFile("revpages_sid.dat", text);
    // The path has to be in the shared data before a test presses a runway key, because choosing a
    // runway makes the page read its SIDs.
    std::snprintf(driver.Shared().SidFile, sizeof(driver.Shared().SidFile), "%s", path.c_str());
    for (int plan : {kAct, kSec}) {
      Route(plan).ClearFlightPlan();
      driver.Host().BuildPlan(plan, "ZZSX", {"BIBAX"}, "LFPG");
      FmcSharedData& data = Data(plan);
      // Without this flag the page lists no runways, even when ORIG holds an airport.
      data.FROM.Entered = true;
      std::snprintf(data.ORIG, sizeof(data.ORIG), "ZZSX");
      // Stored in metres, 1828.8 here, and shown by the page in feet as 6000.
      data.TransitionAltitude = 6000.0 * 0.3048;
    }
  }
  CDeparturePage& Page(int plan) {
    return *DriverPage<CDeparturePage>(driver, plan == kSec ? FMC_SEC_DEPART_PAGE : FMC_DEPART_PAGE);
  }
};

// Each runway takes two screen lines, so four of the six fit and the list can start at index 0, 1
// or 2.
TEST_F(DeparturePageTest, RunwayListScrollsOneLineAtATimeToTheLastFour) {
  Open(FMC_DEPART_PAGE);
  ExpectLines(driver.Lines(), {"  DEPARTURES FROM ZZSX  ",
                               "RNY       SID      TRANS",
                               "                    6000",
                               "    AVAILABLE RNWYS     ",
                               "{ILS09L      3000M      ",
                               "   090       ISXL/109.10",
                               "{ILS27R      3000M      ",
                               "   270       ISXR/109.30",
                               "{   09R      2500M      ",
                               "   090                  ",
                               "{   27L      2500M      ",
                               "   270                  ",
                               "<RETURN                 ",
                               ""});
  EXPECT_EQ(Page(kAct).GetRunwayCount(), 6);
  const std::string title = driver.AttributeLines()[0];
  EXPECT_EQ(title.substr(18, 4), "gggg") << title;  // the origin in small green
  driver.Press("UP");
  EXPECT_EQ(driver.Lines()[4], "{ILS27R      3000M      ");
  driver.Press("UP");
  driver.Press("UP");  // already at the last four
  EXPECT_EQ(driver.Lines()[4], "{   09R      2500M      ");
  EXPECT_EQ(driver.Lines()[8], "{    04      2000M      ");
  EXPECT_EQ(driver.Lines()[9], "   040                  ");
  EXPECT_EQ(driver.Lines()[10], "{    22      2000M      ");
  // Two presses return from index 2 to the top; the third must have no effect.
  driver.Press("DOWN");
  driver.Press("DOWN");
  driver.Press("DOWN");
  EXPECT_EQ(driver.Lines()[4], "{ILS09L      3000M      ");
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
}

TEST_F(DeparturePageTest, SidListsFollowTheRunwaySections) {
  struct Case {
    int scroll;  // UP presses before the runway key
    const char* key;
    const char* runway;
    std::vector<std::string> sids;
  };
  // Keys 2L to 5L pick the four visible runways. After two UP presses these are 09R, 27L, 04 and
  // 22, which puts 04 on 4L.
  const Case cases[] = {
      {0, "2L", "09L", {"ALFA1A", "BRAV1B"}},  // ALL and the lettered section
      {0, "4L", "09R", {"ALFA1A", "DELT1D"}},  // the other letter
      {0, "3L", "27R", {"ALFA1A", "CHAR1C"}},  // a B section for 27R ...
      {0, "5L", "27L", {"ALFA1A", "CHAR1C"}},  // ... and 27L
      {2, "4L", "04", {"ALFA1A"}},             // a runway only ALL serves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runway);
    // The previous case leaves its runway chosen, so this also relies on opening the page to bring
    // back the runway list.
    Open(FMC_DEPART_PAGE);
    for (int i = 0; i < c.scroll; ++i) driver.Press("UP");
    driver.Press(c.key);
    ASSERT_EQ(Page(kAct).GetState(), 2);
    const std::vector<std::string> lines = driver.Lines();
    // Pads to the three columns of the display, so "04" becomes " 04". A name longer than three
    // characters would wrap the unsigned subtraction.
    const std::string shown = std::string(3 - std::string(c.runway).size(), ' ') + c.runway;  // "%3s"
    EXPECT_EQ(lines[2], shown + std::string(17, ' ') + "6000");
    EXPECT_EQ(lines[3], "    AVAILABLE SIDS      ");
    // All four rows are compared, the unused ones with 24 blanks, so a SID listed for the wrong
    // runway fails the case too.
    for (size_t i = 0; i < 4; ++i) {
      const std::string expected = i < c.sids.size() ? "{" + c.sids[i] : "";
      EXPECT_EQ(lines[4 + 2 * i], (expected + std::string(24, ' ')).substr(0, 24)) << i;
    }
    EXPECT_EQ(lines[12], "<ERASE                  ");
    EXPECT_EQ(std::string(Data(kAct).DepartureRunway), shown);
  }
}

// The screen looks the same whether the list is kept or read again, so the read counter is what
// tells them apart. Only a change of runway may raise it.
TEST_F(DeparturePageTest, SameRunwayAgainDoesNotRereadTheFile) {
  Open(FMC_DEPART_PAGE);
  driver.Press("2L");  // 09L
  EXPECT_EQ(Page(kAct).GetSidReadCount(), 1);
  driver.Press("6L");  // back to the runways
  EXPECT_EQ(Page(kAct).GetState(), 1);
  driver.Press("2L");  // 09L again
  EXPECT_EQ(Page(kAct).GetSidReadCount(), 1);
  driver.Press("6L");
  driver.Press("3L");  // 27R
  EXPECT_EQ(Page(kAct).GetSidReadCount(), 2);
}

TEST_F(DeparturePageTest, EraseCutsTheTemporarySidAndInsertAddsTheV2Point) {
  Open(FMC_DEPART_PAGE);
  driver.Press("2L");  // 09L
  driver.Press("2L");  // ALFA1A
  EXPECT_EQ(driver.Lines()[2], "09L       ALFA1A    6000");
  EXPECT_EQ(driver.Lines()[12], "<ERASE           INSERT*");
  EXPECT_EQ(Names(kAct), (std::vector<std::string>{"ZZSX09L", "SXA01", "SXA02", "BIBAX", "LFPG", "---"}));
  EXPECT_EQ(Types(kAct)[1], TEMP_SID_WAYPOINT);
  // Erasing goes back to the runway list and removes both SID fixes, but the origin keeps its
  // runway in the name ZZSX09L.
  driver.Press("6L");  // ERASE
  EXPECT_EQ(Page(kAct).GetState(), 1);
  EXPECT_EQ(Names(kAct), (std::vector<std::string>{"ZZSX09L", "BIBAX", "LFPG", "---"}));

  driver.Press("2L");
  driver.Press("2L");
  driver.Press("6R");  // INSERT
  EXPECT_EQ(Page(kAct).GetState(), 5);
  EXPECT_EQ(driver.Lines()[12], "<RETURN                 ");
  // The V2 point goes between the origin and SXA01, because that fix is 7040 m from the threshold.
  // The temporary type has become the permanent SID type.
  const std::vector<std::string> names = Names(kAct);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[1], "X09L");
  EXPECT_EQ(names[2], "SXA01");
  EXPECT_EQ(Types(kAct)[1], V2_WAYPOINT);
  EXPECT_EQ(Types(kAct)[2], SID_WAYPOINT);
  // The departure ILS of 09L.
  const FmcSharedData& data = Data(kAct);
  // Frequency and identifier are those listed beside 09L, and list index 0 is its place among the
  // runways.
  EXPECT_TRUE(data.ILS_SET);
  EXPECT_FALSE(data.ILS_MAN);
  EXPECT_DOUBLE_EQ(data.ILS_FREQ, 109.10);
  EXPECT_STREQ(data.ILS_ID, "ISXL");
  EXPECT_EQ(data.ILS_T_IND, data.ILS_M_IND);
  EXPECT_EQ(data.ILS_L_IND, -1);
  EXPECT_EQ(data.IlsRunwayListIndex, 0);
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
}

// SXB01 at 6960 m must follow the origin directly. The loop over the types also rules out a V2
// point further along the plan.
TEST_F(DeparturePageTest, FirstFixJustShortOfTheMarginGetsNoV2Point) {
  Open(FMC_DEPART_PAGE);
  driver.Press("2L");  // 09L
  driver.Press("3L");  // BRAV1B
  driver.Press("6R");
  const std::vector<std::string> names = Names(kAct);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[1], "SXB01");
  for (int32_t type : Types(kAct)) EXPECT_NE(type, V2_WAYPOINT);
}

TEST_F(DeparturePageTest, LineWithoutASidInsertsNothing) {
  Open(FMC_DEPART_PAGE);
  driver.Press("2L");  // 09L: two SIDs
  // Taken after the runway key, so the comparison covers only what the empty SID line does.
  const std::vector<std::string> before = Names(kAct);
  driver.Press("4L");
  EXPECT_EQ(Page(kAct).GetState(), 4);
  EXPECT_EQ(driver.Lines()[2], "09L                 6000");
  EXPECT_EQ(Names(kAct), before);
}

// The test SID file has sections for ZZSX only, so EGLL finds none. Pressing the key of the
// message line then records NONE as the selection.
TEST_F(DeparturePageTest, OriginWithoutSidsAndWithoutFromTo) {
  for (int plan : {kAct, kSec}) {
    Route(plan).ClearFlightPlan();
    driver.Host().BuildPlan(plan, "EGLL", {"BIBAX"}, "LFPG");
    std::snprintf(Data(plan).ORIG, sizeof(Data(plan).ORIG), "EGLL");
  }
  Open(FMC_DEPART_PAGE);
  driver.Press("2L");
  EXPECT_EQ(driver.Lines()[3], "      NO SIDS AVAILABLE ");
  EXPECT_EQ(driver.Lines()[12], "<RETURN                 ");
  driver.Press("2L");
  EXPECT_EQ(driver.Lines()[2], "09L       NONE      6000");

  // ORIG still holds EGLL, yet the title loses its airport. RETURN is gone as well, so 6L must
  // leave the page where it is.
  Data(kAct).FROM.Entered = false;
  Open(FMC_DEPART_PAGE);
  // The selection made before stays shown.
  const std::string blank(24, ' ');
  ExpectLines(driver.Lines(), {"  DEPARTURES FROM       ", "RNY       SID      TRANS", "09L       NONE      6000",
                               blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, ""});
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_DEPART_PAGE);
}

TEST_F(DeparturePageTest, SecondaryInsertsAtOnceAndLeavesTheActivePlanAlone) {
  const std::vector<std::string> actNames = Names(kAct);
  // A full copy by value, taken before the secondary page opens, to compare with the active data
  // afterwards.
  const FmcSharedData actBefore = Data(kAct);
  Open(FMC_SEC_DEPART_PAGE);
  EXPECT_EQ(driver.Lines()[0].substr(0, 19), "SEC DEPARTURES FROM");
  EXPECT_EQ(driver.Lines()[0].substr(20, 4), "ZZSX");
  driver.Press("2L");
  // Choosing the SID goes straight to state 5, with no temporary SID and no INSERT key in between.
  driver.Press("2L");
  EXPECT_EQ(Page(kSec).GetState(), 5);
  EXPECT_EQ(driver.Lines()[12], "<RETURN                 ");
  const std::vector<std::string> names = Names(kSec);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[1], "X09L");
  EXPECT_EQ(Types(kSec)[2], SID_WAYPOINT);
  // Unlike an insertion in the active plan, this one sets no departure ILS, not even in the
  // secondary plan's own data.
  EXPECT_FALSE(Data(kSec).ILS_SET);
  EXPECT_EQ(Names(kAct), actNames);
  // Compares the bytes from ILS_M_IND up to, but not including, ILS_CRS. The range follows
  // declaration order, so a field moved outside it is no longer checked.
  EXPECT_EQ(std::memcmp(&actBefore.ILS_M_IND, &Data(kAct).ILS_M_IND,
                        offsetof(FmcSharedData, ILS_CRS) - offsetof(FmcSharedData, ILS_M_IND)),
            0);
  driver.Press("6L");
  EXPECT_EQ(driver.GetCurrentPage(), FMC_SEC_FPLAN_PAGE);
}

}  // namespace
