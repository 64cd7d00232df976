// RADIO NAV through the headless MCDU driver: VOR and NDB tuning by ident
// with the kind filter and the DUPLICATE NAMES chooser, the courses, every
// path of the ILS entry with its frequency and runway checks, the raw ILS
// frequency, and the resets.
#include <cstdio>
#include <cstring>
#include <string>

#include "mcdu/pages/perf/CRadNavPage.h"
#include "navdb/RunwayManager.h"
#include "tests/mcdu/pages/perf/InFlightDriverTest.h"

namespace {

class RadNavTest : public InFlightDriverTest {
 protected:
  void SetUp() override {
    InFlightDriverTest::SetUp();
    page = DriverPage<CRadNavPage>(driver, FMC_RAD_NAV_PAGE);
    ASSERT_NE(page, nullptr);
    std::memcpy(Data().ORIG, "EGLL", 5);
    std::memcpy(Data().DEST, "LFPG", 5);
    Data().ILS_M_IND = -1;
    Data().ILS_T_IND = -1;
    Data().ILS_L_IND = -1;
    driver.SetPosition(51.45, -0.3);  // near EGLL
    driver.SetPhase(FMS_POF_PREFLIGHT);
    driver.Press("RADNAV");
    ASSERT_EQ(driver.GetCurrentPage(), FMC_RAD_NAV_PAGE);
  }
  int RunwayIndex(const char* name) { return driver.InitData(kAct).Runways->FindRunway(name); }
  double RawFrequency() { return driver.Shared().IlsRawFrequency; }
  bool RawValid() { return driver.Shared().IlsRawFrequencyValid != 0; }
  CRadNavPage* page = nullptr;
};

TEST_F(RadNavTest, NothingTunedScreen) {
  ExpectScreen({
      "        RADIO NAV",
      "VOR1/FREQ      FREQ/VOR2",
      "--- /---.--  ---.--/---",
      "CRS                  CRS",
      "[ ]                 [ ]",
      "ILS FREQ",
      "--- /---.--",
      "CRS",
      "[ ]",
      "ADF1/FREQ      FREQ/ADF2",
      "--- /---.--  ---.--/---",
      "",
      "",
  });
  EXPECT_EQ(Attributes(2), "CCCWCCCCCCCWWCCCCCCCCCCW");
  EXPECT_EQ(Attributes(10), "CCCWWCCCCCCWWCCCCCCWCCCW");
}

TEST_F(RadNavTest, ManualAndAutoTunedReceivers) {
  Enter("ABB", "1L");
  Enter("DVR", "1R");
  Enter("AB", "5L");
  // The executive's auto-tuning writes VOR2 as not manual.
  Data().Vor[1].Manual = false;
  driver.Wait(2);
  EXPECT_EQ(Line(2), "ABB /108.45  114.95/DVR ");
  // Pilot tuning large, auto-tuning small; the separators always large.
  EXPECT_EQ(Attributes(2), "CCCWCCCCCCCWWccccccCcccW");
  EXPECT_EQ(Line(4), "  0" + std::string(17, ' ') + "  0 ");
  EXPECT_EQ(Line(10), "AB  /313.00  ---.--/--- ");
  EXPECT_EQ(Data().Adf[0].Frequency, 313.0);
  EXPECT_TRUE(Data().Vor[0].Manual);
  EXPECT_EQ(Data().Vor[0].StationNumber, RouteTestHost::StationIndex("ABB"));
}

TEST_F(RadNavTest, ClearUntunesButKeepsTheStation) {
  Enter("ABB", "1L");
  Enter("123", "2L");
  EXPECT_EQ(Line(4).substr(0, 3), "123");
  ClearWith("1L");
  EXPECT_FALSE(Data().Vor[0].Tuned);
  EXPECT_STREQ(Data().Vor[0].Ident, "ABB");
  EXPECT_EQ(Line(2).substr(0, 11), "--- /---.--");
  EXPECT_EQ(Line(4).substr(0, 3), "[ ]");
}

TEST_F(RadNavTest, IdentOfAnotherKindOrUnknown) {
  Enter("AB", "1L");  // an NDB on a VOR line
  EXPECT_FALSE(Data().Vor[0].Tuned);
  EXPECT_FALSE(driver.Panel().IsMessageShown());
  Enter("KOPUL", "5R");  // a fix
  EXPECT_FALSE(Data().Adf[1].Tuned);
  Enter("XYZ", "1R");
  EXPECT_TRUE(MessageShown("XYZ NOT IN DATA BASE"));
  EXPECT_FALSE(Data().Vor[1].Tuned);
}

TEST_F(RadNavTest, VorAndNdbSharingAnIdentTuneByKind) {
  Enter("MNS", "1L");
  EXPECT_FALSE(page->IsChoosing());
  ASSERT_TRUE(Data().Vor[0].Tuned);
  EXPECT_DOUBLE_EQ(Data().Vor[0].Frequency, 112.35);
  Enter("MNS", "5R");
  EXPECT_FALSE(page->IsChoosing());
  ASSERT_TRUE(Data().Adf[1].Tuned);
  EXPECT_DOUBLE_EQ(Data().Adf[1].Frequency, 385.0);
}

TEST_F(RadNavTest, SeveralStationsOpenTheChooser) {
  Enter("TRI", "1R");
  ASSERT_TRUE(page->IsChoosing());
  EXPECT_EQ(page->GetPendingField(), CRadNavPage::kVor2);
  EXPECT_NE(Line(0).find("DUPLICATE NAMES"), std::string::npos) << Line(0);
  driver.Press("3L");
  driver.Wait(2);
  EXPECT_FALSE(page->IsChoosing());
  ASSERT_TRUE(Data().Vor[1].Tuned);
  EXPECT_STREQ(Data().Vor[1].Ident, "TRI");
  EXPECT_EQ(Line(0), "        RADIO NAV       ");
  const double chosen = Data().Vor[1].Frequency;
  // Cancel: the VOR stays as it was.
  Enter("TRI", "1R");
  ASSERT_TRUE(page->IsChoosing());
  driver.Press("6L");
  driver.Wait(2);
  EXPECT_FALSE(page->IsChoosing());
  EXPECT_DOUBLE_EQ(Data().Vor[1].Frequency, chosen);
  // Two NDBs of one ident, and only the NDBs are offered for an ADF.
  Enter("OY", "5L");
  ASSERT_TRUE(page->IsChoosing());
  driver.Press("2L");
  driver.Wait(2);
  ASSERT_TRUE(Data().Adf[0].Tuned);
  EXPECT_STREQ(Data().Adf[0].Ident, "OY");
}

struct CourseCase {
  const char* text;
  int16_t stored;  // 0: ignored
};

TEST_F(RadNavTest, CoursesFrom1To359) {
  const CourseCase cases[] = {{"1", 1}, {"359", 359}, {"0", 0}, {"360", 0}, {"045", 45}, {"4A", 0}, {"-5", 0}};
  for (const CourseCase& c : cases) {
    Data().Vor[0].Course = 0;
    Data().ILS_CRS = 0;
    Enter(c.text, "2L");
    Enter(c.text, "4L");
    EXPECT_EQ(Data().Vor[0].Course, c.stored) << c.text;
    EXPECT_EQ(Data().ILS_CRS, c.stored) << c.text;
  }
}

TEST_F(RadNavTest, IlsByIdentFromTheRunwayDatabase) {
  Enter("IAA", "3L");
  ASSERT_TRUE(Data().ILS_SET);
  EXPECT_TRUE(Data().ILS_MAN);
  EXPECT_EQ(Data().ILS_M_IND, RunwayIndex("EGLL09L"));
  EXPECT_DOUBLE_EQ(Data().ILS_FREQ, 110.30);
  EXPECT_STREQ(Data().ILS_ID, "IAA");
  // The course is the runway's magnetic bearing, rounded.
  const int expected = static_cast<int>(page->GetLastIlsBearing() + 0.5);
  EXPECT_EQ(Data().ILS_CRS, expected);
  double magnetic = 89.69 - page->GetMagneticVariation();
  if (magnetic < 0.0) magnetic += 360.0;
  EXPECT_NEAR(page->GetLastIlsBearing(), magnetic, 1e-9);
  char course[8];
  std::snprintf(course, sizeof(course), "%3d", expected);
  EXPECT_EQ(Line(6), "IAA /110.30             ");
  EXPECT_EQ(Line(8).substr(0, 3), course);
  EXPECT_EQ(Attributes(6).substr(0, 11), "CCCWCCCCCCC");
}

struct IlsCase {
  const char* text;
  bool tuned;
  const char* message;  // nullptr: none
};

TEST_F(RadNavTest, IlsEntryPaths) {
  const IlsCase cases[] = {
      {"IAA/110.30", true, nullptr},
      {"IAA/110.35", false, "DBASE ERROR IAA 110.35"},
      {"IZZ/110.30", false, "IZZ 110.30 NOT IN DBASE"},
      {"IZZ", false, "IZZ NOT IN DBASE"},
      {"IMNE", false, "ILS OUT OF RANGE IMNE"},
      {"IAA/120.00", false, "FORMAT ERROR"},
      {"IAA/99.95", false, "FORMAT ERROR"},
      {"/120.00", false, "FORMAT ERROR"},
      {"/99.95", false, "FORMAT ERROR"},
      {"/", false, "FORMAT ERROR"},
      {"XAA", false, "FORMAT ERROR"},
      {"IAAAA", false, "FORMAT ERROR"},
      {"CLR", false, "FORMAT ERROR"},
      {"IAA/11A.30", false, "FORMAT ERROR"},
  };
  for (const IlsCase& c : cases) {
    SCOPED_TRACE(c.text);
    Data().ILS_SET = false;
    Data().ILS_MAN = false;
    Data().ILS_M_IND = -1;
    ClearMessage();
    Enter(c.text, "3L");
    EXPECT_EQ(Data().ILS_SET, c.tuned);
    if (c.message != nullptr) {
      EXPECT_TRUE(MessageShown(c.message)) << Scratchpad();
    } else {
      EXPECT_FALSE(driver.Panel().IsMessageShown()) << Scratchpad();
    }
  }
}

TEST_F(RadNavTest, IlsByIdentAtTheExpectedAirportOutOfRange) {
  // IMNE is an ILS of EDDM, far beyond 70 km: taken only as the destination's.
  std::memcpy(Data().DEST, "EDDM", 5);
  driver.SetPhase(FMS_POF_CRUISE);
  Enter("IMNE", "3L");
  ASSERT_TRUE(Data().ILS_SET);
  EXPECT_EQ(Data().ILS_M_IND, RunwayIndex("EDDM08R"));
  EXPECT_DOUBLE_EQ(Data().ILS_FREQ, 108.70);
}

TEST_F(RadNavTest, IlsByFrequencyFromARunwayInRange) {
  // Both EGLL runways use 110.30; the first in range is taken.
  Enter("/110.30", "3L");
  ASSERT_TRUE(Data().ILS_SET);
  const int index = Data().ILS_M_IND;
  EXPECT_TRUE(index == RunwayIndex("EGLL09L") || index == RunwayIndex("EGLL27R")) << index;
  EXPECT_DOUBLE_EQ(Data().ILS_FREQ, 110.30);
  EXPECT_FALSE(RawValid());
  // 114.00 is the top of the band and 100.00 its foot; 100.00 shows as dashes.
  Enter("/114.00", "3L");
  EXPECT_DOUBLE_EQ(Data().ILS_FREQ, 114.0);
  EXPECT_TRUE(RawValid());
  Enter("/100.00", "3L");
  EXPECT_DOUBLE_EQ(Data().ILS_FREQ, 100.0);
  EXPECT_EQ(Line(6).substr(4, 7), "/---.--");
}

TEST_F(RadNavTest, RawFrequencyWithoutARunwayInRange) {
  Data().ILS_M_IND = 7;
  Data().ILS_CRS = 123;
  // 108.70 belongs to EDDM, more than two degrees away.
  Enter("/108.70", "3L");
  EXPECT_TRUE(Data().ILS_SET);
  EXPECT_TRUE(Data().ILS_MAN);
  EXPECT_STREQ(Data().ILS_ID, "     ");
  EXPECT_EQ(Data().ILS_M_IND, 7);
  EXPECT_EQ(Data().ILS_CRS, 123);
  EXPECT_DOUBLE_EQ(RawFrequency(), 108.70);
  EXPECT_TRUE(RawValid());
  EXPECT_EQ(Line(6), "    /108.70             ");
  EXPECT_EQ(Attributes(6).substr(0, 11), "CCCCCCCCCCC");
  // A mistyped entry leaves the receivers on the raw frequency.
  Enter("/120.00", "3L");
  EXPECT_TRUE(MessageShown("FORMAT ERROR"));
  EXPECT_TRUE(RawValid());
  EXPECT_DOUBLE_EQ(RawFrequency(), 108.70);
  Enter("IZZ", "3L");
  EXPECT_TRUE(RawValid());
  // A tuning from the database, or CLR, ends it.
  Enter("IAA", "3L");
  EXPECT_FALSE(RawValid());
  Enter("/109.50", "3L");
  EXPECT_TRUE(RawValid());
  ClearWith("3L");
  EXPECT_FALSE(Data().ILS_SET);
  EXPECT_FALSE(RawValid());
  EXPECT_EQ(Data().ILS_M_IND, -1);
  EXPECT_EQ(Line(6).substr(0, 11), "--- /---.--");
}

TEST_F(RadNavTest, RunwayMismatch) {
  Data().ILS_T_IND = RunwayIndex("EGLL27R");
  ASSERT_GE(Data().ILS_T_IND, 1);
  Enter("IAA", "3L");  // 09L
  EXPECT_TRUE(MessageShown("RWY-ILS MISMATCH"));
  Enter("IRR", "3L");
  EXPECT_FALSE(MessageShown("RWY-ILS MISMATCH"));
  EXPECT_EQ(Data().ILS_M_IND, Data().ILS_T_IND);
  // A raw frequency keeps the runway index it had: no mismatch then.
  Enter("/109.50", "3L");
  EXPECT_FALSE(MessageShown("RWY-ILS MISMATCH"));
  // Without a runway index the frequency is compared with the runway's ILS.
  Data().ILS_M_IND = -1;
  Enter("/109.50", "3L");
  EXPECT_TRUE(MessageShown("RWY-ILS MISMATCH"));
  Data().ILS_M_IND = -1;
  // 110.30 in range: the first runway of that frequency, 09L, not the 27R
  // of the departure.
  Enter("/110.30", "3L");
  EXPECT_EQ(Data().ILS_M_IND, RunwayIndex("EGLL09L"));
  EXPECT_TRUE(MessageShown("RWY-ILS MISMATCH"));
  // From the climb on the arrival runway counts.
  driver.SetPhase(FMS_POF_CLIMB);
  Data().ILS_L_IND = RunwayIndex("EGLL09L");
  Enter("IAA", "3L");
  EXPECT_FALSE(MessageShown("RWY-ILS MISMATCH"));
}

TEST_F(RadNavTest, ResetsKeepThePilotIlsAndClearThePilotTuning) {
  Data().ILS_T_IND = 3;
  Data().ILS_L_IND = 4;
  Enter("IAA", "3L");
  page->ClearIls(2);
  EXPECT_TRUE(Data().ILS_SET);
  EXPECT_EQ(Data().ILS_T_IND, -1);
  EXPECT_EQ(Data().ILS_L_IND, -1);
  Data().ILS_MAN = false;
  Data().ILS_L_IND = 4;
  page->ClearIls(0);
  EXPECT_FALSE(Data().ILS_SET);
  EXPECT_EQ(Data().ILS_M_IND, -1);
  EXPECT_EQ(Data().ILS_L_IND, 4);

  Enter("ABB", "1L");
  Enter("DVR", "1R");
  Data().Vor[1].Manual = false;  // auto-tuned
  Enter("AB", "5R");
  page->ClearTuning(0);
  EXPECT_FALSE(Data().Vor[0].Tuned);
  EXPECT_TRUE(Data().Adf[1].Tuned);
  page->ClearTuning(2);
  EXPECT_TRUE(Data().Vor[1].Tuned);
  EXPECT_FALSE(Data().Adf[1].Tuned);
}

TEST_F(RadNavTest, HeldKeyActsOnceAndGarbageIsHarmless) {
  for (const char* text : {"/", "//", "/.", "...", "I", "I/", "/I", "999999999999", "A/B/C", "-", "+1"}) {
    for (const char* key : {"1L", "1R", "2L", "2R", "3L", "4L", "5L", "5R", "3R", "6R"}) Enter(text, key);
  }
  EXPECT_FALSE(Data().ILS_SET);
  EXPECT_FALSE(Data().Vor[0].Tuned);
  EXPECT_EQ(driver.GetCurrentPage(), FMC_RAD_NAV_PAGE);
  ClearMessage();
  ASSERT_TRUE(driver.Type("TRI"));
  ASSERT_TRUE(driver.Press("1L", 20));
  EXPECT_TRUE(page->IsChoosing());
}

}  // namespace
