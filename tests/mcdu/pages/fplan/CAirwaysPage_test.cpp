// AIRWAYS page through the headless MCDU driver: airways joined at a fix of
// the intercept file and at a computed crossing, the fixes inserted from the
// revised waypoint to the final TO as temporary waypoints, ERASE, INSERT*,
// RETURN, and the messages of a mismatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mcdu/pages/fplan/CAirwaysPage.h"
#include "tests/mcdu/pages/fplan/ProcedureFiles.h"
#include "tests/mcdu/pages/fplan/RevisionDriverFixture.h"

namespace {

constexpr int kKopul = 1;

class AirwaysPageTest : public RevisionDriverTest {
 protected:
  void SetUp() override {
    RevisionDriverTest::SetUp();
    // ZA1 starts at KOPUL; ZB2 leaves it at ZAP02 (named in the intercept
    // file); ZC3 crosses ZB2 between ZBQ01 and ZBQ02; ZD4 lies far away.
    const std::string airways =
        "Airways: test\n"
        "EUR,ZA1,1,KOPUL,51.350000,0.600000,150,195,1,l\n"
        "EUR,ZA1,2,ZAP01,51.200000,1.000000,150,195,1,l\n"
        "EUR,ZA1,3,ZAP02,51.050000,1.400000,150,195,1,l\n"
        "EUR,ZA1,4,ZAP03,50.900000,1.800000,150,195,1,l\n"
        "EUR,ZB2,1,ZAP02,51.050000,1.400000,150,195,1,l\n"
        "EUR,ZB2,2,ZBQ01,50.700000,1.600000,150,195,1,l\n"
        "EUR,ZB2,3,ZBQ02,50.400000,1.800000,150,195,1,l\n"
        "EUR,ZC3,1,ZCR01,50.600000,1.300000,150,195,1,l\n"
        "EUR,ZC3,2,ZCR02,50.500000,2.000000,150,195,1,l\n"
        "EUR,ZC3,3,ZCR03,50.450000,2.400000,150,195,1,l\n"
        "EUR,ZD4,1,ZDS01,52.500000,3.000000,150,195,1,l\n"
        "EUR,ZD4,2,ZDS02,52.600000,3.500000,150,195,1,l\n";
    const std::string intercepts =
        ";Airway intercepts: test\n"
        "ZB2|EUR|1|ZA1|3|ZAP02|51.050000|1.400000\n";
    OV_P_0001_02_genericSim& shared = driver.Shared();
    std::snprintf(shared.AirwaysFile, sizeof(shared.AirwaysFile), "%s",
                  WriteTestFile("revpages_awy.dat", airways).c_str());
    std::snprintf(shared.AirwaysInterceptFile, sizeof(shared.AirwaysInterceptFile), "%s",
                  WriteTestFile("revpages_awyint.dat", intercepts).c_str());
    Data(kAct).LatRevSlot = kKopul;
    Data(kAct).OriginDestOctant = 2;  // eastbound
    Open(FMC_AIRWAYS_PAGE);
  }
  void Key(const char* key, const std::string& text) {
    Enter(text);
    driver.Press(key);
  }
  std::string Line(int i) { return driver.Lines()[static_cast<size_t>(i)]; }
  CAirwaysPage& Page() { return *DriverPage<CAirwaysPage>(driver, FMC_AIRWAYS_PAGE); }
};

TEST_F(AirwaysPageTest, NamedAndComputedInterceptsThenTheFinalTo) {
  const std::string blank(24, ' ');
  ExpectLines(driver.Lines(), {"    AIRWAYS FROM  KOPUL ", "VIA                     ", "[   ]                   ", blank,
                               blank, blank, blank, blank, blank, blank, blank, blank, "<RETURN                 ", ""});
  Key("1L", "ZA1");
  EXPECT_EQ(Line(1), "VIA               TO    ");
  EXPECT_EQ(Line(2), "ZA1              [   ]  ");
  EXPECT_EQ(Line(4), "[   ]                   ");

  Key("2L", "ZB2");  // joined at ZAP02, the intercept file's fix
  EXPECT_EQ(Line(2), "ZA1              ZAP02  ");
  EXPECT_EQ(Line(3), "                  TO    ");
  EXPECT_EQ(Line(4), "ZB2              [   ]  ");
  EXPECT_FALSE(Page().Row(1).Intercept);

  Key("3L", "ZC3");  // crosses ZB2 between its fixes
  EXPECT_EQ(Line(4), "ZB2              XZC3   ");
  EXPECT_EQ(Line(6), "ZC3              [   ]  ");
  EXPECT_EQ(Line(8), "[   ]                   ");
  EXPECT_TRUE(Page().Row(2).Intercept);
  EXPECT_STREQ(Page().Row(1).ExitFix, "ZBQ01");  // the end of the crossing segment nearer ZAP02
  EXPECT_STREQ(Page().Row(2).EntryFix, "ZCR02");  // the eastern end, on the way
  // The crossing by hand, in the latitude/longitude plane:
  //   ZB2: lat = 50.70 - 1.5 (lon - 1.60); ZC3: lat = 50.60 - (lon - 1.30) / 7.
  const double lon = (50.70 + 2.40 - 50.60 - 1.30 / 7.0) / (1.5 - 1.0 / 7.0);
  const double lat = 50.60 - (lon - 1.30) / 7.0;
  EXPECT_NEAR(Page().Row(2).InterceptLongitude, lon, 1e-6);
  EXPECT_NEAR(Page().Row(2).InterceptLatitude, lat, 1e-6);
  EXPECT_TRUE(Names(kAct) == (std::vector<std::string>{"EGLL", "KOPUL", "BIBAX", "LAMSO", "LFPG", "---"}));

  Key("3R", "ZCR03");
  EXPECT_TRUE(Page().IsPending());
  EXPECT_EQ(Line(6), "ZC3              ZCR03  ");
  EXPECT_EQ(driver.AttributeLines()[6].substr(17, 5), "CCCCC");  // the final TO large
  EXPECT_EQ(driver.AttributeLines()[4].substr(17, 4), "cccc");   // the others small
  EXPECT_EQ(Line(8), blank);
  EXPECT_EQ(Line(12), "<-ERASE          INSERT*");
  EXPECT_EQ(Names(kAct), (std::vector<std::string>{"EGLL", "KOPUL", "ZAP01", "ZAP02", "ZBQ01", "XZC3", "ZCR02",
                                                   "ZCR03", "BIBAX", "LAMSO", "LFPG", "---"}));
  const std::vector<int32_t> types = Types(kAct);
  for (int slot = 2; slot <= 7; ++slot) EXPECT_EQ(types[static_cast<size_t>(slot)], TEMPORAY_WAYPOINT) << slot;
  EXPECT_TRUE(Data(kAct).TemporaryRevision);
  double latitude = Route(kAct).GetWayPoint(5)->GetLatitude();
  double longitude = Route(kAct).GetWayPoint(5)->GetLongitude();
  EXPECT_NEAR(latitude, lat, 1e-6);
  EXPECT_NEAR(longitude, lon, 1e-6);

  driver.Press("6R");  // INSERT*
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
  EXPECT_FALSE(Data(kAct).TemporaryRevision);
  EXPECT_NE(Types(kAct)[2], TEMPORAY_WAYPOINT);
}

TEST_F(AirwaysPageTest, OneRightKeyTwiceWhilePendingInsertsOnce) {
  Key("1L", "ZA1");
  Key("1R", "ZAP03");
  const std::vector<std::string> after = {"EGLL", "KOPUL", "ZAP01", "ZAP02", "ZAP03", "BIBAX", "LAMSO", "LFPG", "---"};
  EXPECT_EQ(Names(kAct), after);
  Key("1R", "ZAP03");
  EXPECT_EQ(Names(kAct), after);
  Key("1L", "ZB2");  // no new first airway while pending either
  EXPECT_EQ(Line(2), "ZA1              ZAP03  ");
}

TEST_F(AirwaysPageTest, EraseKeepsTheTemporaryWaypointsAndReturnGoesBack) {
  Key("1L", "ZA1");
  Key("1R", "ZAP02");
  driver.Press("6L");  // ERASE
  EXPECT_EQ(driver.GetCurrentPage(), FMC_AIRWAYS_PAGE);
  EXPECT_FALSE(Page().IsPending());
  EXPECT_EQ(Line(2), "[   ]                   ");
  EXPECT_EQ(Line(12), "<RETURN                 ");
  EXPECT_EQ(Names(kAct), (std::vector<std::string>{"EGLL", "KOPUL", "ZAP01", "ZAP02", "BIBAX", "LAMSO", "LFPG", "---"}));
  EXPECT_TRUE(Data(kAct).TemporaryRevision);
  driver.Press("6L");  // RETURN
  EXPECT_EQ(driver.GetCurrentPage(), FMC_FPLAN_PAGE);
}

TEST_F(AirwaysPageTest, MismatchesAndMissingInterceptsAreRefused) {
  struct Case {
    const char* key;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"1L", "ZD4", "AWY/WPT MISMATCH"},    // KOPUL is not on ZD4
      {"1L", "ZA1", nullptr},
      {"2L", "ZD4", "NO INTERCEPT FOUND"},  // ZD4 never meets ZA1
      {"1R", "ZBQ01", "AWY/WPT MISMATCH"},  // not on the airway looked up last
      {"3L", "ZB2", nullptr},               // no row above with a VIA: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.text);
    Key(c.key, c.text);
    if (c.message != nullptr) {
      EXPECT_NE(Scratchpad().find(c.message), std::string::npos) << Scratchpad();
    }
  }
  EXPECT_EQ(Line(2), "ZA1              [   ]  ");
  EXPECT_EQ(Line(4), "[   ]                   ");
  EXPECT_EQ(Names(kAct), (std::vector<std::string>{"EGLL", "KOPUL", "BIBAX", "LAMSO", "LFPG", "---"}));
}

TEST_F(AirwaysPageTest, LeavingAndComingBackResetsTheRows) {
  Key("1L", "ZA1");
  Open(FMC_AIRWAYS_PAGE);
  EXPECT_EQ(Line(2), "[   ]                   ");
  EXPECT_FALSE(Data(kAct).Airways[0].Via.Entered);
}

}  // namespace
