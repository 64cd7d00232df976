/*
 * Checks the id space that puts radio stations and fixes behind one number. Stations use their
 * table slot as id and fixes start at 20000, so GetWayPoint and GetWayPointKind can tell the table
 * from the range. Name searches go by length instead: the two- and three-letter texts here lead to
 * stations, longer ones to fixes. Both tables are static and are therefore emptied around the
 * tests. The last test fills the fix table to show that ids stay unique and clear of the marker
 * values.
 */
#include "navdb/WayPointManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Loads three stations and three fixes. The stations end up ordered from north to south: AP at
// 52.1 in slot 0, LON at 51.5 in slot 1 and ABCD at 50.0 in slot 2. The fixes get the ids 20000 to
// 20002.
class WayPointManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CNavAidManager::ResetTable();
    CFixManager::ClearFixTable();
    std::istringstream vor("header\nLON 51.5 -0.5 113.60 ;LONDON\nABCD 50.0 1.0 110.0 ;FOUR\n");
    std::istringstream ndb("header\nAP 52.1 -4.5 370 ;ABERPORTH\n");
    ASSERT_TRUE(manager_.Stations().ReadDataBase(vor, ndb));
    std::istringstream fixes("header\nBEGAR|47.9|7.5\nKUDES|47.5|8.8\nABCDE|46.0|7.0\n");
    ASSERT_TRUE(manager_.Fixes().ReadFixDataBase(fixes, "pssfix.dat"));
  }
  void TearDown() override {
    CNavAidManager::ResetTable();
    CFixManager::ClearFixTable();
  }
  WayPointManager manager_;
};

TEST_F(WayPointManagerTest, FirstFixDecodesAsAFix) {
  NavAidRecord record{};
  record.frequency = 777;  // a fix leaves the other fields as they were
  ASSERT_TRUE(manager_.GetWayPoint(20000, &record));
  EXPECT_STREQ(record.name, "BEGAR");
  EXPECT_EQ(record.kind, WayPointManager::kFixKind);
  EXPECT_DOUBLE_EQ(record.latitude, 47.9);
  EXPECT_EQ(record.frequency, 777);
  EXPECT_EQ(manager_.GetWayPointKind(20000), WayPointManager::kFixKind);
  EXPECT_EQ(manager_.GetWayPointKind(20002), WayPointManager::kFixKind);
  // The id after the last loaded fix is in the fix range but names nothing, so its kind is unknown
  // and reading it is refused.
  EXPECT_EQ(manager_.GetWayPointKind(20003), WayPointManager::kUnknownKind);
  EXPECT_FALSE(manager_.GetWayPoint(20003, &record));
}

TEST_F(WayPointManagerTest, StationsKeepTheirSlots) {
  NavAidRecord record{};
  ASSERT_TRUE(manager_.GetWayPoint(0, &record));
  EXPECT_STREQ(record.ident, "AP");  // the most northerly
  EXPECT_EQ(manager_.GetWayPointKind(0), CNavAidManager::kNdb);
  EXPECT_EQ(manager_.GetWayPointKind(2), CNavAidManager::kVor);
  EXPECT_EQ(manager_.GetWayPointKind(3), WayPointManager::kUnknownKind);
  EXPECT_EQ(manager_.GetWayPointKind(-1), WayPointManager::kUnknownKind);
  // 19999 is the last id below the fixes, and with three stations loaded no slot answers to it.
  EXPECT_FALSE(manager_.GetWayPoint(19999, &record));
}

TEST_F(WayPointManagerTest, ShortTextsNameStationsLongerOnesFixes) {
  int ids[3];
  ASSERT_TRUE(manager_.FindWayPoints("LON", ids, 3));
  EXPECT_EQ(ids[0], 1);
  // -1 marks the end of the ids found.
  EXPECT_EQ(ids[1], -1);
  EXPECT_FALSE(manager_.FindWayPoints("ABCD", ids, 3));  // a four-letter station ident is searched as a fix
  ASSERT_EQ(manager_.CountWayPoints("KUDES", ids, 3), 1);
  EXPECT_EQ(ids[0], 20001);
  // Part of a fix name is enough here, whereas FindWayPoints refused the same text because it
  // wants the whole name.
  EXPECT_TRUE(manager_.IsInDataBase("ABCD"));  // a fix name containing it
  EXPECT_TRUE(manager_.IsInDataBase("AP"));
  EXPECT_FALSE(manager_.IsInDataBase("XY"));
}

TEST(WayPointManagerFiles, MissingFilesLeaveTheirText) {
  CNavAidManager::ResetTable();
  CFixManager::ClearFixTable();
  WayPointManager manager;
  // The message is read straight after each failing call, because the next call leaves a text of
  // its own.
  EXPECT_FALSE(manager.ReadNavDataBase("/no/such"));
  EXPECT_NE(manager.GetMessage().find("Unable to read VOR file"), std::string::npos) << manager.GetMessage();
  EXPECT_FALSE(manager.ReadFixDataBase("/no/such/pssfix.dat"));
  EXPECT_NE(manager.GetMessage().find("/no/such/pssfix.dat"), std::string::npos) << manager.GetMessage();
}

}  // namespace

// A fix table filled to its capacity: every fix has its own id, no id is
// also a station, the airport, the lat/lon or the pseudo-waypoint marker, and
// the ids of fixes whose plain id would be a marker still lead to them.
TEST(WayPointIds, RangesAreDisjointAtFullTables) {
  CNavAidManager::ResetTable();
  CFixManager::ClearFixTable();
  std::string text = "header\n";
  text.reserve(static_cast<size_t>(CFixManager::kMaxFixes) * 24);
  // The number in each name equals the index of the fix, so a lookup by name further down can be
  // compared with FixId(index).
  for (int i = 0; i < CFixManager::kMaxFixes; ++i) text += "X" + std::to_string(i) + "|45.0|7.0\n";
  std::istringstream fixes(text);
  WayPointManager manager;
  ASSERT_TRUE(manager.Fixes().ReadFixDataBase(fixes, "pssfix.dat"));
  ASSERT_EQ(CFixManager::GetNumFixes(), CFixManager::kMaxFixes);

  // The highest id allowed is kFixIdEnd + 1, hence two elements more than kFixIdEnd.
  std::vector<bool> taken(static_cast<size_t>(WayPointManager::kFixIdEnd) + 2, false);
  for (int i = 0; i < CFixManager::kMaxFixes; ++i) {
    const int32_t id = WayPointManager::FixId(i);
    // This check has to be fatal and come first, because the id is then used as an index into
    // taken.
    ASSERT_TRUE(id >= WayPointManager::kFixIdBase && id <= WayPointManager::kFixIdEnd + 1) << i;
    ASSERT_FALSE(taken[static_cast<size_t>(id)]) << "id " << id << " of fix " << i << " is taken twice";
    taken[static_cast<size_t>(id)] = true;
    // FixIndexOf has to undo FixId for the displaced ids as well as for the plain ones.
    ASSERT_EQ(WayPointManager::FixIndexOf(id), i);
    ASSERT_FALSE(WayPointManager::IsStationId(id));
  }
  for (const int32_t marker : {kAirportWayPointIndex, kLatLonWayPointIndex, kPseudoWayPointIndex}) {
    NavAidRecord record{};
    EXPECT_FALSE(WayPointManager::IsFixId(marker)) << marker;
    EXPECT_FALSE(manager.GetWayPoint(marker, &record)) << marker;
    EXPECT_EQ(manager.GetWayPointKind(marker), WayPointManager::kUnknownKind) << marker;
  }
  // Ids of fixes that never collided keep their plain form.
  EXPECT_EQ(WayPointManager::FixId(17), 20017);
  EXPECT_EQ(WayPointManager::FixId(109999), 129999);
  EXPECT_EQ(WayPointManager::FixId(110001), 130001);
  // The fixes whose plain ids are markers are found by name and read by id.
  for (const int index : {kAirportWayPointIndex - WayPointManager::kFixIdBase,
                          kLatLonWayPointIndex - WayPointManager::kFixIdBase}) {
    const std::string name = "X" + std::to_string(index);
    int ids[2];
    ASSERT_EQ(manager.CountWayPoints(name.c_str(), ids, 2), 1) << name;
    EXPECT_EQ(ids[0], WayPointManager::FixId(index));
    NavAidRecord record{};
    // Reading through the displaced id must lead back to the same fix and not to a neighbour,
    // which the name comparison confirms.
    ASSERT_TRUE(manager.GetWayPoint(ids[0], &record));
    EXPECT_EQ(name, record.name);
  }
  CFixManager::ClearFixTable();
}
