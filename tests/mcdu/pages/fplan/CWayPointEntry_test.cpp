// The reusable waypoint entry on the fixture plan (EGLL KOPUL BIBAX LAMSO
// DISC LFPG END): single matches inserted permanent or temporary, the
// duplicate choice, the place fallback and the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "lib/Units.h"
#include "mcdu/pages/fplan/CWayPointEntry.h"
#include "navdb/CWayPoint.h"
#include "navdb/WayPointEnums.h"
#include "tests/support/Haversine.h"
#include "tests/support/McduTestFixture.h"

namespace {

// Drives one reusable entry object against the fixture's active plan. Each test builds a request,
// hands it to Enter or EnterPlace with a target slot, then reads back the route, the entry's state
// and the posted message. The request only carries pointers, so a change shows directly in the
// fixture's route and data. When a name has several matches, Enter returns false and leaves the
// entry not idle, and UpdateChoice then has to run until a key picks a row or cancels.
class WayPointEntryTest : public McduFixture {
 protected:
  void SetUp() override {
    McduFixture::SetUp();
    InitPage(entry_, 0, kAct);
  }
  // The request points at the fixture's one scratchpad_ member, so building a second request
  // replaces the text behind the first. Use each request before making the next. Empty text gives
  // HasEntry false, as with an untouched scratchpad.
  WayPointEntryRequest Request(const char* text, bool temporary, int32_t kind = CWayPointEntry::kName) {
    std::memset(&scratchpad_, 0, sizeof(scratchpad_));
    std::snprintf(scratchpad_.Text, sizeof(scratchpad_.Text), "%s", text);
    scratchpad_.HasEntry = text[0] != '\0';
    WayPointEntryRequest request{};
    request.EntryKind = kind;
    request.Temporary = temporary;
    request.Scratchpad = &scratchpad_;
    request.Data = &Data(kAct);
    request.Route = &Route(kAct);
    request.WayPoints = &WayPoints();
    request.Shared = &Shared();
    request.Side = 0;
    return request;
  }
  // Slots whose record cannot be read are left out, so an index here need not equal the slot
  // number. Equal lists before and after a call show that no named point was added or moved.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int slot = 0; slot < Route(kAct).GetNumberOfWayPoints(); ++slot) {
      waypoint record{};
      if (Route(kAct).GetWayPointData(slot, &record)) names.emplace_back(record.Name);
    }
    return names;
  }
  // EXPECT is used because ASSERT cannot return from a function with a value. A failed read
  // reports the slot and yields a zeroed record.
  waypoint At(int slot) {
    waypoint record{};
    EXPECT_TRUE(Route(kAct).GetWayPointData(slot, &record)) << slot;
    return record;
  }
  std::string PostedText() { return Data(kAct).MessageRequests[0].Text; }

  CWayPointEntry entry_;
  McduScratchpadCopy scratchpad_{};
};

TEST_F(WayPointEntryTest, ASingleMatchIsInsertedPermanentOrTemporary) {
  EXPECT_TRUE(entry_.Enter(2, Request("ABB", false)));
  EXPECT_TRUE(entry_.IsDone());
  EXPECT_STREQ(At(2).Name, "ABB");
  EXPECT_EQ(At(2).Type, STANDARD_WAYPOINT);
  EXPECT_STREQ(At(1).Name, "KOPUL");

  // ABB now holds slot 2, so slot 3 puts BNE directly behind it.
  EXPECT_TRUE(entry_.Enter(3, Request("BNE", true)));
  EXPECT_STREQ(At(3).Name, "BNE");
  EXPECT_EQ(At(3).Type, TEMPORAY_WAYPOINT);
  EXPECT_TRUE(entry_.IsIdle());
}

TEST_F(WayPointEntryTest, NothingHappensWithoutTextWithClrOrBeforeSlotOne) {
  const std::vector<std::string> before = Names();
  // The text alone would match, as the first test shows, so the pending CLR is what causes this
  // refusal.
  WayPointEntryRequest clr = Request("ABB", false);
  clr.ClrPending = true;
  EXPECT_FALSE(entry_.Enter(2, clr));
  // Slot 0 holds the origin EGLL, and nothing may be inserted in front of it.
  EXPECT_FALSE(entry_.Enter(0, Request("ABB", false)));
  EXPECT_FALSE(entry_.Enter(2, Request("", false)));
  EXPECT_EQ(Names(), before);
  EXPECT_TRUE(entry_.IsIdle());
  EXPECT_FALSE(entry_.IsNotFound());
}

TEST_F(WayPointEntryTest, UnknownNamesAreRefusedWithTheirIdent) {
  const std::vector<std::string> before = Names();
  struct Case {
    const char* text;
    bool temporary;
    const char* message;
  };
  // The third case shows both cuts: the name is held to 9 characters, and 9 plus the 17 of " NOT
  // IN DATA BASE" makes 26, which is cut to 24, the width of a screen line.
  const std::vector<Case> cases = {{"XYZQ", false, "XYZQ NOT IN DATA BASE"},
                                   {"QQQ", true, "QQQ NOT IN DATA BASE"},
                                   {"ABCDEFGHIJKL", false, "ABCDEFGHI NOT IN DATA BA"},
                                   {"@#;;*", false, "@#;;* NOT IN DATA BASE"}};
  for (const Case& c : cases) {
    // Emptied for each case, so a message left by the case before cannot satisfy the check.
    Data(kAct).MessageRequests[0] = MessageRequestFlags{};
    EXPECT_FALSE(entry_.Enter(2, Request(c.text, c.temporary))) << c.text;
    EXPECT_TRUE(entry_.IsNotFound()) << c.text;
    EXPECT_EQ(PostedText(), c.message);
    EXPECT_EQ(Names(), before) << c.text;
  }
}

TEST_F(WayPointEntryTest, ATemporaryNameFoundAsAPlaceIsNoErrorAndNoInsertion) {
  const std::vector<std::string> before = Names();
  // False has two meanings here. Only IsNotFound tells a name that is unknown from one that was
  // found as a place but not inserted.
  EXPECT_FALSE(entry_.Enter(2, Request("LFPG", true)));
  EXPECT_FALSE(entry_.IsNotFound());
  EXPECT_FALSE(entry_.IsDone());
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Data(kAct).MessageRequests[0].TextPending, 0);
}

TEST_F(WayPointEntryTest, SeveralMatchesRunTheChoice) {
  int ids[CChooseNavAidPage::kCandidates];
  // The same search gives the expected order of the candidates, so the row chosen below can be
  // checked by database index; the name is the same for all of them.
  WayPoints().FindWayPoints("OCTET", ids, CChooseNavAidPage::kCandidates);
  EXPECT_FALSE(entry_.Enter(3, Request("OCTET", false)));
  EXPECT_FALSE(entry_.IsIdle());
  EXPECT_TRUE(entry_.UpdateChoice(0, 35));
  EXPECT_EQ(mcdu_dump::RowText(Shared().McduScreen[0].Title), "     DUPLICATE NAMES    ");
  // UpdateChoice returns true also on the call that settles the choice. It returns false only once
  // no choice is running, as the last call of this part shows.
  EXPECT_TRUE(entry_.UpdateChoice(LSK_L02, 35));
  EXPECT_TRUE(entry_.IsIdle());
  EXPECT_TRUE(entry_.IsDone());
  EXPECT_EQ(At(3).DataBaseIndex, ids[1]);
  EXPECT_STREQ(At(3).Name, "OCTET");
  EXPECT_FALSE(entry_.UpdateChoice(0, 35));

  // A choice cancelled with 6L inserts nothing.
  const std::vector<std::string> before = Names();
  entry_.Enter(2, Request("TRI", true));
  EXPECT_TRUE(entry_.UpdateChoice(0, 35));
  EXPECT_TRUE(entry_.UpdateChoice(LSK_L06, 35));
  EXPECT_TRUE(entry_.IsIdle());
  EXPECT_FALSE(entry_.IsDone());
  EXPECT_EQ(Names(), before);
}

TEST_F(WayPointEntryTest, AChosenTemporaryNameIsTemporary) {
  entry_.Enter(2, Request("TRI", true));
  entry_.UpdateChoice(0, 35);
  // Key 3L takes the third candidate. The temporary flag was given with Enter, so it has to
  // survive the updates in between.
  EXPECT_TRUE(entry_.UpdateChoice(LSK_L03, 35));
  EXPECT_STREQ(At(2).Name, "TRI");
  EXPECT_EQ(At(2).Type, TEMPORAY_WAYPOINT);
  EXPECT_NEAR(At(2).Latitude, 30.1, 1e-6);  // the third, southernmost
}

TEST_F(WayPointEntryTest, APlaceBearingDistanceFromADataBasePoint) {
  PbdEntry place{};
  place.Bearing = 90.0;
  // The text gives nautical miles, but the parsed place carries metres.
  place.Distance = 20.0 * units::kMetresPerNauticalMile;
  std::snprintf(place.Place, sizeof(place.Place), "ABB");
  EXPECT_TRUE(entry_.EnterPlace(2, Request("ABB/090/20", false, CWayPointEntry::kPlaceBearingDistance), place));
  const waypoint record = At(2);
  EXPECT_EQ(std::string(record.Name).substr(0, 3), "PBD");
  const double metres = HaversineMetres(50.135139, 1.854694, record.Latitude, record.Longitude);
  // One percent is 0.2 NM here. The distance would fit any direction, so the longitude check below
  // is needed to prove the bearing.
  EXPECT_NEAR(metres, place.Distance, place.Distance * 0.01);
  EXPECT_GT(record.Longitude, 1.854694);  // east of the station
}

TEST_F(WayPointEntryTest, ATemporaryPlaceFallsBackToAnAirport) {
  PbdEntry place{};
  place.Bearing = 180.0;
  place.Distance = 10.0 * units::kMetresPerNauticalMile;
  std::snprintf(place.Place, sizeof(place.Place), "EGLL");
  const int count = Route(kAct).GetNumberOfWayPoints();
  // The fallback inserts the point and still returns false, so a caller cannot take false to mean
  // an unchanged route. The count taken before the call shows the insertion.
  EXPECT_FALSE(entry_.EnterPlace(2, Request("EGLL/180/10", true, CWayPointEntry::kPlaceBearingDistance), place));
  EXPECT_FALSE(entry_.IsNotFound());
  ASSERT_GT(Route(kAct).GetNumberOfWayPoints(), count);
  const waypoint record = At(2);
  EXPECT_EQ(std::string(record.Name).substr(0, 3), "PBD");
  EXPECT_TRUE(CMcduBasePage::IsTemporaryWaypoint(record));
  EXPECT_LT(record.Latitude, 51.4706);  // south of the airport
  EXPECT_NEAR(HaversineMetres(51.4706, -0.461941, record.Latitude, record.Longitude), place.Distance,
              place.Distance * 0.01);
}

}  // namespace
