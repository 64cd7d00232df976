// ALTERNATES (69 / 99) through the headless MCDU driver on the fixture plan
// EGLL ... LFPG: the OTHER ALTN EDDM with its track, distance and extra fuel,
// selection, ERASE, INSERT with the alternate company route, NO ALTN; the
// track's degree ring as the screen drawing paints it.
#include <cmath>
#include <fstream>

#include "mcdu/pages/fplan/CAlternatePage.h"
#include "tests/mcdu/pages/fplan/RouteFilesPageTest.h"
#include "tests/support/Haversine.h"
#include "tests/support/McduScreenPixels.h"
#include "ui/CockpitColours.h"

namespace {

constexpr double kLfpgLatitude = 49.012798, kLfpgLongitude = 2.55;
constexpr double kEddmLatitude = 48.353802, kEddmLongitude = 11.7861;

// Initial great-circle bearing from point 1 to point 2, degrees 0..360.
double InitialBearing(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double y = std::sin((lon2 - lon1) * kRad) * std::cos(lat2 * kRad);
  const double x = std::cos(lat1 * kRad) * std::sin(lat2 * kRad) -
                   std::sin(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos((lon2 - lon1) * kRad);
  return std::fmod(std::atan2(y, x) / kRad + 360.0, 360.0);
}

class AlternatePageTest : public RouteFilesPageTest {
 protected:
  void SetUp() override {
    RouteFilesPageTest::SetUp();
    BuildFixturePlan(kAct);
    BuildFixturePlan(kSec);
    SetFromTo("EGLL/LFPG", kAct);
    SetFromTo("EGLL/LFPG", kSec);
  }
  // ALTERNATES entered from INIT.
  void OpenFromInit(int32_t init = FMC_INIT_PAGE, int32_t id = FMC_ALTERNATE_PAGE) {
    Open(init);
    Open(id);
  }
  void EnterOther(const char* ident) {
    driver_.Type(ident);
    driver_.Press("3L");
  }
  int SlotOfType(int plan, int type) {
    for (int slot = 0; slot < Route(plan).GetNumberOfWayPoints(); ++slot) {
      if (Route(plan).GetWayPoint(slot)->GetType() == type) return slot;
    }
    return -1;
  }
};

TEST_F(AlternatePageTest, NoAlternateScreen) {
  OpenFromInit();
  ExpectScreen({"  ALTERNATES FOR LFPG",
                "ALTN              CO RTE",
                "NONE",
                "        TRK EXTRA   DIST",
                "",
                "        OTHER ALTN",
                "[   ]",
                "",
                " NO ALTN",
                "",
                "",
                "",
                "<RETURN",
                ""});
  EXPECT_EQ(Attributes(0).substr(13, 8), "wwwwGGGG");
  EXPECT_EQ(Attributes(6).substr(0, 5), "CCCCC");
  driver_.Press("4L");
  driver_.Press("6R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
  driver_.Press("6L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
}

TEST_F(AlternatePageTest, OtherAlternateTrackDistanceFuelThenSelectEraseAndInsert) {
  OpenFromInit();
  EnterOther("EDDM");
  // The page opens ALTN ROUTE SELECTION at the same update.
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTN_RTE_SEL_PAGE);
  const AlternateListEntry& other = Data().AlternateList[6];
  // Independent references: the track is the course on arrival (the reverse
  // path's initial course + 180) and the distance a haversine.
  const double arrival = std::fmod(InitialBearing(kEddmLatitude, kEddmLongitude, kLfpgLatitude, kLfpgLongitude) + 180.0, 360.0);
  EXPECT_NEAR(other.Track, std::floor(arrival), 1.0);
  const double nm = HaversineMetres(kLfpgLatitude, kLfpgLongitude, kEddmLatitude, kEddmLongitude) * 0.0005400722438832728;
  EXPECT_NEAR(other.Distance, std::floor(nm), 1.0);
  EXPECT_DOUBLE_EQ(other.ExtraFuel, 35.0 * other.Distance);

  driver_.Press("6L");  // back to ALTERNATES
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
  ExpectScreen({"  ALTERNATES FOR LFPG",
                "ALTN              CO RTE",
                "NONE",
                "        TRK EXTRA   DIST",
                "",
                "        OTHER ALTN",
                "<-EDDM  099^12.9   368NM",
                "",
                " NO ALTN",
                "",
                "",
                "",
                "<RETURN",
                ""});
  EXPECT_EQ(Attributes(6), "GGGGGGWWGGGGGGGGWWWGGGgg");

  // Selected: temporary, yellow, ERASE / INSERT.
  driver_.Press("3L");
  EXPECT_EQ(Line(2), Pad("EDDM"));
  EXPECT_EQ(Attributes(2).substr(0, 4), "YYYY");
  EXPECT_EQ(Line(6), Pad("  EDDM  099^12.9   368NM"));
  EXPECT_EQ(Line(8), Pad("<-NO ALTN"));
  EXPECT_EQ(Line(12), Pad("<-ERASE          INSERT*"));
  EXPECT_EQ(Attributes(12), std::string(24, 'A'));
  // ERASE brings back what was active: no alternate.
  driver_.Press("6L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
  EXPECT_STREQ(Data().AlternateIdent, "NONE");
  EXPECT_EQ(Data().AlternateState, 1);
  EXPECT_EQ(SlotOfType(kAct, ALTERNATE_WAYPOINT), -1);

  Open(FMC_ALTERNATE_PAGE);
  EXPECT_EQ(Line(6), Pad("<-EDDM  099^12.9   368NM"));
  driver_.Type("200");
  driver_.Press("3R");
  driver_.Press("3L");
  driver_.Press("6R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
  EXPECT_EQ(Data().AlternateState, 2);
  EXPECT_EQ(Data().AlternateInserted, 1);
  EXPECT_DOUBLE_EQ(Data().AlternateLegFuel, 7.0);
  EXPECT_EQ(Data().AlternateLegTime, 2057);
  const int origin = SlotOfType(kAct, ALTN_ORIGIN_WAYPOINT);
  const int alternate = SlotOfType(kAct, ALTERNATE_WAYPOINT);
  ASSERT_GE(origin, 0);
  ASSERT_GT(alternate, origin);
  EXPECT_EQ(PlanNames(kAct)[static_cast<size_t>(alternate)], "EDDM");

  // ERASE after a later selection returns to the inserted alternate.
  Open(FMC_ALTERNATE_PAGE);
  EXPECT_EQ(Line(2), Pad("EDDM"));
  EXPECT_EQ(Attributes(2).substr(0, 4), "GGGG");
  EXPECT_EQ(Line(8), Pad("<-NO ALTN"));
  driver_.Press("3L");
  driver_.Press("6L");
  EXPECT_EQ(Data().AlternateState, 2);
  EXPECT_STREQ(Data().AlternateIdent, "EDDM");

  // NO ALTN removes it from the plan and empties the list.
  Open(FMC_ALTERNATE_PAGE);
  driver_.Press("4L");
  EXPECT_EQ(Data().AlternateState, 1);
  EXPECT_EQ(SlotOfType(kAct, ALTERNATE_WAYPOINT), -1);
  EXPECT_EQ(SlotOfType(kAct, ALTN_ORIGIN_WAYPOINT), -1);
  EXPECT_EQ(Line(6), Pad("[   ]"));
  EXPECT_EQ(Line(8), Pad(" NO ALTN"));
}


TEST_F(AlternatePageTest, TrackDrawsTheGreenDegreeRing) {
  OpenFromInit();
  EnterOther("EDDM");
  driver_.Press("6L");  // back from ALTN ROUTE SELECTION
  ASSERT_EQ(Line(6).substr(8, 4), "099^");
  McduScreenPixels pixels(driver_.Panel(), driver_.Shared());
  pixels.Draw();
  // The "^" after the track (data row 2, column 11): a hollow 4 x 4 ring two
  // pixels below the cell top, green; nothing else of the cell is green.
  const platform::Rect cell = pixels.DataCell(2, 11);
  EXPECT_TRUE(pixels.InksOutline(cell, {cell.left, cell.top + 2, cell.left + 4, cell.top + 6}, kColourGreen));
}
TEST_F(AlternatePageTest, OtherAltnDistanceEntries) {
  struct Case {
    const char* entry;
    int distance;
    const char* row;  // data row 2 once the entry is taken
    bool outOfRange;
  };
  const Case cases[] = {
      {"5", 368, "<-EDDM  099^12.9   368NM", false},
      {"200", 200, "<-EDDM  099^ 7.0   200NM", false},
      {"1000", 1000, "<-EDDM  099^35.0   1000", false},
      {"1001", 1001, "<-EDDM  099^35.0  1001", false},
      {"9999", 9999, "<-EDDM  099^350.0 9999", false},
      {"10000", 368, "<-EDDM  099^12.9   368NM", true},
      {"A1", 368, "<-EDDM  099^12.9   368NM", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    OpenFromInit();
    EnterOther("EDDM");
    driver_.Press("6L");
    driver_.Type(c.entry);
    driver_.Press("3R");
    EXPECT_EQ(Data().AlternateList[6].Distance, c.distance);
    EXPECT_DOUBLE_EQ(Data().AlternateList[6].ExtraFuel, 35.0 * c.distance);
    EXPECT_EQ(Line(6), Pad(c.row));
    if (c.outOfRange) {
      driver_.Wait(10);
      EXPECT_EQ(Line(13).substr(0, 18), "ENTRY OUT OF RANGE");
    }
    driver_.Press("CLR", 40);
  }
}

TEST_F(AlternatePageTest, UnknownAirportAndOtherLengths) {
  OpenFromInit();
  EnterOther("ZZZZ");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
  driver_.Wait(10);
  EXPECT_EQ(Line(13).substr(0, 22), "ZZZZ NOT IN DATA BASE ");
  EXPECT_EQ(Line(6), Pad("[   ]"));
  driver_.Press("CLR", 40);
  for (const char* garbage : {"EDD", "EDDMX", "/.-+", "12345678"}) {
    SCOPED_TRACE(garbage);
    EnterOther(garbage);
    EXPECT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
    EXPECT_EQ(Line(6), Pad("[   ]"));
    driver_.Press("CLR", 40);
  }
}

TEST_F(AlternatePageTest, AlternateCompanyRouteInsertedWithTheAlternate) {
  OpenFromInit();
  EnterOther("EDDM");
  ASSERT_EQ(driver_.GetCurrentPage(), FMC_ALTN_RTE_SEL_PAGE);
  EXPECT_EQ(Line(0), Pad("   LFPG / EDDM"));
  driver_.Press("6R");
  ASSERT_EQ(driver_.GetCurrentPage(), FMC_ALTERNATE_PAGE);
  EXPECT_EQ(Data().AlternateRouteChosen, 1);
  driver_.Press("3L");
  driver_.Press("6R");
  const std::vector<std::string> names = PlanNames(kAct);
  const int origin = SlotOfType(kAct, ALTN_ORIGIN_WAYPOINT);
  const int alternate = SlotOfType(kAct, ALTERNATE_WAYPOINT);
  ASSERT_GE(origin, 0);
  ASSERT_EQ(alternate, origin + 2);
  EXPECT_EQ(names[static_cast<size_t>(origin + 1)], "LAMSO");
}

// A route id that another city pair uses too, in a file first in byte
// order: the route listed for LFPG-EDDM is the one inserted.
TEST_F(AlternatePageTest, AlternateRouteOfASharedIdIsTheListedPairs) {
  ScratchDirectory routes("altn_shared_id_routes");
  routes.CopyFrom(TestRoutesDirectory());
  std::ofstream(routes.path() / "EDDF_LOWW_ALT1.Flp")
      << "[Company Route ALT1 EDDF-LOWW]\nVersion=1\nOrigin=EDDF\nDestination=LOWW\nSummary=EDDF|OTHER|LOWW|\n"
      << "Name=OTHER|Index=130000|Lat=48.500000|Long=13.000000\n";
  SetRoutesDirectory(routes.str());
  OpenFromInit();
  EnterOther("EDDM");
  ASSERT_EQ(driver_.GetCurrentPage(), FMC_ALTN_RTE_SEL_PAGE);
  ASSERT_EQ(Line(2), Pad("ALT1"));
  driver_.Press("6R");
  driver_.Press("3L");
  driver_.Press("6R");
  const std::vector<std::string> names = PlanNames(kAct);
  const int origin = SlotOfType(kAct, ALTN_ORIGIN_WAYPOINT);
  ASSERT_GE(origin, 0);
  ASSERT_EQ(SlotOfType(kAct, ALTERNATE_WAYPOINT), origin + 2);
  EXPECT_EQ(names[static_cast<size_t>(origin + 1)], "LAMSO");
}

TEST_F(AlternatePageTest, MissingAlternateRouteIsReportedAndTheAlternateStays) {
  OpenFromInit();
  EnterOther("EDDM");
  driver_.Press("6L");
  std::snprintf(Data().AlternateRouteId, sizeof Data().AlternateRouteId, "%s", "NOSUCH");
  Data().AlternateRouteChosen = 1;
  driver_.Press("3L");
  driver_.Press("6R");
  driver_.Wait(10);
  EXPECT_EQ(Line(13).substr(0, 16), "NOSUCH NOT FOUND");
  EXPECT_GE(SlotOfType(kAct, ALTERNATE_WAYPOINT), 0);
}

// An alternate route file that cannot be read as a route is not loaded: its
// message, and the alternate goes in without the waypoints of another file.
TEST_F(AlternatePageTest, UnreadableAlternateRouteIsReportedAndNothingOfItLoaded) {
  ScratchDirectory routes("unreadable_alternate_routes");
  routes.CopyFrom(TestRoutesDirectory());
  std::ofstream(routes.path() / "LFPG_EDDM_ALT1.Flp", std::ios::trunc) << "[Company Route ALT1]\nVersion=1\nOrig";
  SetRoutesDirectory(routes.str());
  OpenFromInit();
  EnterOther("EDDM");
  driver_.Press("6L");
  std::snprintf(Data().AlternateRouteId, sizeof Data().AlternateRouteId, "%s", "ALT1");
  Data().AlternateRouteChosen = 1;
  driver_.Press("3L");
  driver_.Press("6R");
  driver_.Wait(10);
  EXPECT_EQ(Line(13).substr(0, 13), "ALT1 NOT READ");
  const int origin = SlotOfType(kAct, ALTN_ORIGIN_WAYPOINT);
  const int alternate = SlotOfType(kAct, ALTERNATE_WAYPOINT);
  ASSERT_GE(origin, 0);
  EXPECT_EQ(alternate, origin + 1) << "no route waypoint between them";
}

TEST_F(AlternatePageTest, SecondaryInstanceWritesSecondaryRecordAndStays) {
  OpenFromInit(FMC_SEC_INIT_PAGE, FMC_SEC_ALTERNATE_PAGE);
  EXPECT_EQ(Line(0), Pad("SEC ALTERNATES   LFPG"));
  EnterOther("EDDM");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_ALTERNATE_PAGE);
  EXPECT_STREQ(Data(kSec).AlternateList[6].Ident, "EDDM");
  EXPECT_EQ(Data(kAct).AlternateList[6].Ident[0], '\0');
  driver_.Press("3L");
  driver_.Press("6R");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_INIT_PAGE);
  EXPECT_GE(SlotOfType(kSec, ALTERNATE_WAYPOINT), 0);
  EXPECT_EQ(SlotOfType(kAct, ALTERNATE_WAYPOINT), -1);
  EXPECT_EQ(Data(kAct).AlternateState, 1) << "the active record keeps its none value";
}

TEST_F(AlternatePageTest, ReturnsToItsPlansInitUntilEnteredFromInitOrDestLatRev) {
  Open(FMC_ALTERNATE_PAGE);
  driver_.Press("6L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_INIT_PAGE);
  Open(FMC_SEC_FPLAN_PAGE);
  Open(FMC_SEC_ALTERNATE_PAGE);
  driver_.Press("6L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_SEC_INIT_PAGE);
  Open(FMC_DESTLATREV_PAGE);
  Open(FMC_ALTERNATE_PAGE);
  driver_.Press("6L");
  EXPECT_EQ(driver_.GetCurrentPage(), FMC_DESTLATREV_PAGE);
}

}  // namespace
