// RTA (74) on the fixture plan: the waypoint with its type rule, the RTA time
// kinds and the day it falls on, the error display, ETT before take-off and
// the periodic clearing; the page's updates are called directly where the
// managers' frames would move the waypoint's ETA.
#include <cstdlib>
#include <ctime>

#include "mcdu/pages/fplan/CRtaPage.h"
#include "navdb/CWayPoint.h"
#include "tests/mcdu/pages/fplan/RouteFilesPageTest.h"

namespace {

// Keeps a direct pointer to the page the driver opened, so a test can set an ETA and call Update
// itself with no driver frame in between. Tests that need frames, for the scratchpad message or
// the periodic clearing, go through driver_ instead.
class RtaPageTest : public RouteFilesPageTest {
 protected:
  // The plan and the record are filled before the page opens, and message_ is bound so that the
  // refusal texts can be read back.
  void SetUp() override {
    RouteFilesPageTest::SetUp();
    BuildFixturePlan(kAct);
    Data().UserMessage = &message_;
    Data().Input.FmgsPhase = FMS_POF_PREFLIGHT;
    // The record holds m/s and the page cuts the fraction: 150 m/s is 291.6 kt and shows as 291.
    Data().ManagedClimbCas = 150.0;   // 291 kt
    Data().ManagedClimbMach = 0.78;
    Data().ManagedCruiseCas = 140.0;  // 272 kt
    Data().ManagedCruiseMach = 0.82;
    page_ = DriverPage<CRtaPage>(driver_, FMC_RTA_PAGE);
    ASSERT_NE(page_, nullptr);
    driver_.GoToPage(FMC_RTA_PAGE);
  }
  // An update without a key redraws the page and also counts as the release of the last key.
  // Without it, Key could not press the same line key twice in a row, because a held key acts
  // once.
  void Show() { page_->Update(LSK_NOT_PRESSED, "", FMC_RTA_PAGE); }
  void Key(int32_t key, const char* text) {
    page_->Update(key, text, FMC_RTA_PAGE);
    Show();
  }
  CWayPoint* Bibax() { return Route().GetWayPoint(2); }

  UserMessageArea message_{};
  CRtaPage* page_ = nullptr;
};

TEST_F(RtaPageTest, EmptyPageInPreflightAndInCruise) {
  Show();
  ExpectScreen({"           RTA", " AT", " [     ]", " MANAGED", " 291/.78", " ACTUAL MODE", "SELECTED", "", "", "", "",
                "                   ETT", "<RETURN         [     ]*", ""});
  EXPECT_EQ(Attributes(4).substr(1, 7), "ccccccc");
  Data().Input.FmgsPhase = FMS_POF_CRUISE;
  Data().Input.SpeedManaged = 1;
  // 12 * 3600 + 34 * 60 + 56 = 45296, which reads 12:34:56 in the field that holds the ETT before
  // take-off.
  Data().CurrentUtc = 45296;
  Show();
  EXPECT_EQ(Line(4), Pad(" 272/.82"));
  EXPECT_EQ(Line(6), Pad("MANAGED"));
  EXPECT_EQ(Line(11), Pad("                   UTC"));
  EXPECT_EQ(Line(12), Pad("<RETURN         12:34:56"));
  // ETT only in preflight.
  Key(LSK_R06, "103000");
  EXPECT_EQ(Data().Rta.EttSet, 0);
  EXPECT_EQ(page_->Update(LSK_L06, "", FMC_RTA_PAGE), FMC_FPLAN_PAGE);
  EXPECT_EQ(page_->Update(LSK_L06, "", FMC_RTA_PAGE), FMC_RTA_PAGE);  // held: once per press
}

TEST_F(RtaPageTest, WaypointTimeAndError) {
  Key(LSK_L01, "BIBAX");
  ASSERT_EQ(Data().Rta.WaypointSet, 1);
  EXPECT_EQ(Data().Rta.WaypointId, Route().GetWayPointUniqueId(2));
  EXPECT_EQ(Line(1), Pad(" AT       DIST     RTA"));
  EXPECT_EQ(Line(2).substr(0, 9), " BIBAX   ");
  EXPECT_EQ(Line(2).substr(16), "[     ]*");

  Bibax()->SetEta(45600);  // 12:40:00
  // The sign picks the kind: 3 for '-', 2 for none and 4 for '+'. 12:30:00 is 45000 s, ten minutes
  // before the ETA.
  Key(LSK_R01, "-123000");
  EXPECT_EQ(Data().Rta.Kind, 3);
  EXPECT_STREQ(Data().Rta.TimeText, "-12:30:00");
  EXPECT_EQ(Data().Rta.RtaTime, 45000);
  EXPECT_TRUE(Bibax()->HasRta());
  EXPECT_EQ(Line(2).substr(15), "-12:30:00");
  EXPECT_EQ(Attributes(2).substr(15), "GGGGGGGGG");
  EXPECT_EQ(Line(3), Pad(" MANAGED           ETA"));
  EXPECT_EQ(Line(4), Pad(" 291/.78        12:40:00"));

  // An error beyond 59:19 is shown as 59:19, '-' for an RTA before the ETA.
  Bibax()->SetEta(45000 + 5000);
  Show();
  EXPECT_EQ(Line(5), Pad(" ACTUAL MODE   RTA ERROR"));
  EXPECT_EQ(Line(6), Pad("SELECTED         -59:19"));
  EXPECT_EQ(Attributes(6).substr(17, 6), "aaaaaa");

  // The same waypoint again: the RTA is deleted, the waypoint kept.
  Key(LSK_L01, "BIBAX");
  EXPECT_EQ(Data().Rta.WaypointSet, 1);
  EXPECT_EQ(Data().Rta.TimeSet, 0);
  EXPECT_FALSE(Bibax()->HasRta());
  EXPECT_EQ(Line(2).substr(16), "[     ]*");
  // The frames give the message time to reach the scratchpad line, row 13.
  driver_.Wait(10);
  EXPECT_EQ(Line(13).substr(0, 11), "RTA DELETED");
}

// An entry has no date, so the page picks the day that brings it closest to the ETA. With an ETA
// of 85800 (23:50), 00:30 on the same day is 84000 s away but on the next day 2400 s, hence 86400
// + 1800 = 88200.
TEST_F(RtaPageTest, TheRtaFallsOnTheDayNearerTheEta) {
  struct Case {
    const char* entry;
    int32_t eta;
    int32_t kind;
    int32_t rta;
    const char* text;
  };
  const Case cases[] = {
      {"-123000", 45600, 3, 45000, "-12:30:00"},
      {"003000", 85800, 2, 86400 + 1800, " 00:30:00"},
      {"+003000", 86400 + 85800, 4, 2 * 86400 + 1800, "+00:30:00"},
      {"120000", 0, 2, 43200, " 12:00:00"},
      // Twelve hours either way: the next day.
      {"000000", 43200, 2, 86400, " 00:00:00"},
  };
  const char* previous = std::getenv("TZ");
  // Copied at once, because the setenv calls below may invalidate the pointer getenv returned.
  const std::string saved = previous != nullptr ? previous : "";
  // The times are UTC seconds, so zones far ahead of and far behind UTC must give the same
  // results.
  for (const char* zone : {"UTC", "Pacific/Kiritimati", "America/Los_Angeles"}) {
    setenv("TZ", zone, 1);
    tzset();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone) + " " + c.entry);
      // The remainder takes the day off the expected time and leaves the time of day as typed:
      // 88200 % 86400 = 1800.
      EXPECT_EQ(CRtaPage::RtaTimeNearEta(c.rta % 86400, c.eta), c.rta);
      Key(LSK_L01, "KOPUL");
      // The ETA has to be in place before 1R, since the day is chosen from it when the time is
      // entered.
      Route().GetWayPoint(1)->SetEta(c.eta);
      Key(LSK_R01, c.entry);
      EXPECT_EQ(Data().Rta.Kind, c.kind);
      EXPECT_EQ(Data().Rta.RtaTime, c.rta);
      EXPECT_STREQ(Data().Rta.TimeText, c.text);
      // The next case must not start with the RTA of this one.
      page_->ClearRta();
    }
  }
  setenv("TZ", saved.c_str(), 1);
  tzset();
}

TEST_F(RtaPageTest, RefusedWaypointsAndTimes) {
  Key(LSK_L01, "ZZZZZ");
  EXPECT_EQ(Data().Rta.WaypointSet, 0);
  EXPECT_STREQ(message_.Text, "Waypoint >ZZZZZ< not in the flight plan ");
  EXPECT_EQ(Data().MessageRequests[0].NotAllowed, 1);
  // Reset by hand, so that the second refusal has to raise the flag itself.
  Data().MessageRequests[0].NotAllowed = 0;
  Key(LSK_L01, "LFPG");
  EXPECT_EQ(Data().Rta.WaypointSet, 0);
  EXPECT_EQ(std::string(message_.Text).rfind("Waypoint >LFPG< of type ", 0), 0u) << message_.Text;
  EXPECT_NE(std::string(message_.Text).find(" not allowed for RTA"), std::string::npos);
  EXPECT_EQ(Data().MessageRequests[0].NotAllowed, 1);
  // 1R without a waypoint does nothing; bad times change nothing.
  Key(LSK_R01, "120000");
  EXPECT_EQ(Data().Rta.TimeSet, 0);
  Key(LSK_L01, "BIBAX");
  // In turn: letters among the digits, hour 25, minute 60, no digits at all, and two signs.
  for (const char* bad : {"12AB56", "250000", "126000", "/", "+-1"}) {
    SCOPED_TRACE(bad);
    Key(LSK_R01, bad);
    EXPECT_EQ(Data().Rta.TimeSet, 0);
  }
}

TEST_F(RtaPageTest, EttBeforeTakeOff) {
  Data().CurrentUtc = 36000;
  Key(LSK_R06, "103000");
  EXPECT_EQ(Data().Rta.EttSet, 1);
  EXPECT_EQ(Data().Rta.Ett, 37800);
  EXPECT_EQ(Line(12), Pad("<RETURN         10:30:00"));
  EXPECT_EQ(Attributes(12).substr(16), "MMMMMMMM");
  // Clearing the RTA keeps the ETT.
  Key(LSK_L01, "BIBAX");
  page_->ClearRta();
  EXPECT_EQ(Data().Rta.EttSet, 1);
}

TEST_F(RtaPageTest, ClearedAtTheNextTickWhenTheWaypointLosesItsRta) {
  Key(LSK_L01, "BIBAX");
  Bibax()->SetEta(45600);
  Key(LSK_R01, "124500");
  ASSERT_EQ(Data().Rta.TimeSet, 1);
  // Another page shown; the F-PLN clears the waypoint's constraints.
  driver_.GoToPage(FMC_FPLAN_PAGE);
  driver_.Tick();
  // Leaving the page and running a frame does not clear the RTA; the clearing below comes from the
  // waypoint having lost its own.
  EXPECT_EQ(Data().Rta.TimeSet, 1);
  Bibax()->CancelRta();
  driver_.Tick();
  EXPECT_EQ(Data().Rta.TimeSet, 0);
  EXPECT_EQ(Data().Rta.WaypointSet, 0);
  EXPECT_EQ(Data().Rta.WaypointId, -1);
  // The cleared record goes back to kind 2, the kind of an entry without a sign.
  EXPECT_EQ(Data().Rta.Kind, 2);
}

}  // namespace
