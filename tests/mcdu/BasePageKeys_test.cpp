// The base page's binding, key dispatch and entry types, new destination,
// alternate prompt, pilot-waypoint numbers and magnetic bearing.
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <string>

#include "fms/route/CRouteManager.h"
#include "mcdu/McduPilotWaypointCounters.h"
#include "navdb/CWayPoint.h"
#include "navdb/RunwayManager.h"
#include "navdb/Terrain.h"
#include "tests/support/McduTestFixture.h"
#include "tests/support/RevisionReportFile.h"
#include "tests/support/Haversine.h"

namespace {

// A page whose key tables the test fills.
class KeyPage : public CMcduBasePage {
 public:
  // The two ident strings differ in naming KeyPage or KeyPage.h, and the revision test counts
  // report rows by those names. Changing either string changes the counts expected there.
  KeyPage() : CMcduBasePage("%Z% KeyPage OV9901:01 KeyPage $Revision: 1.0 $", "%Z% KeyPage OV9901:01 KeyPage.h $Revision: 1.0 $") {}
  // The table has a row per line and a column per side. Key 9, for instance, gives row (9 - 1) % 6
  // = 2 and column 1, the third key on the right. Only keys 1 to 12 may be passed: key 13 would
  // land on row 0, column 1 and overwrite the type of key 7.
  void SetEntryType(int32_t key, int32_t type) {
    entryTypes_[static_cast<size_t>((key - 1) % 6)][key <= 6 ? 0 : 1] = type;
  }
  void SetPageKeyEnable(int32_t key, bool on) { pageKeyEnable_[static_cast<size_t>(key)] = on; }
  void SetLineSelectEnable(int32_t key, bool on) { lineSelectEnable_[static_cast<size_t>(key)] = on; }
};

// ProcessKey gives this page back when a key causes no page change, so the targets used in the
// tests must differ from it.
constexpr int32_t kCurrent = FMC_INIT_PAGE;

class BasePageKeys : public McduFixture {
 protected:
  // The page is bound to side 0 after the base fixture has set up its data. Empty tables mean that
  // a key has neither a field nor a target until a test gives it one.
  void SetUp() override {
    McduFixture::SetUp();
    InitPage(page_, 0);
    fields_.fill(nullptr);
    targets_.fill(0);
  }
  // One press: the key on one update, then key 0 as the page manager passes it.
  int32_t Press(int32_t key, const char* scratchpad) {
    // Without the second update, with key 0, the next press of the same key would count as the
    // first one still being held and do nothing. The scratchpad is set again in between so that
    // both updates see the same text. The page returned is the one from the key itself, not from
    // the release.
    page_.SetScratchpad(scratchpad);
    const int32_t next = page_.ProcessKey(key, fields_, targets_, kCurrent);
    page_.SetScratchpad(scratchpad);
    page_.ProcessKey(LSK_NOT_PRESSED, fields_, targets_, kCurrent);
    return next;
  }
  // Index 0 matches the side that SetUp binds page_ to.
  MessageRequestFlags& Requests() { return McduFixture::Data(kAct).MessageRequests[0]; }
  std::string Help() { return UserMessage().Text; }

  KeyPage page_;
  // Tests hand out the address of this field through fields_, so assigning a fresh value to it
  // clears the field in place and leaves the binding intact.
  McduEntryField field_{};
  CMcduBasePage::FieldTable fields_{};
  CMcduBasePage::TargetTable targets_{};
};

// The table pins down how the three conditions combine. Type 7 and the slews need both the enable
// and a nonzero target, type 8 needs only the target, and type 1 ignores a target altogether.
// Target 0 means no page.
TEST_F(BasePageKeys, PageChangesByEntryTypeEnableAndTarget) {
  struct Case {
    const char* name;
    int32_t key;
    int32_t type;  // entry type of a line-select key; slews have none
    bool enable;
    int32_t target;
    int32_t expected;
  };
  const Case cases[] = {
      {"type 7 enabled", LSK_L03, 7, true, FMC_CLIMB_PAGE, FMC_CLIMB_PAGE},
      {"type 7 disabled", LSK_L03, 7, false, FMC_CLIMB_PAGE, kCurrent},
      {"type 7 without target", LSK_L03, 7, true, 0, kCurrent},
      {"type 8 enabled", LSK_R03, 8, true, FMC_APP_PAGE, FMC_APP_PAGE},
      {"type 8 disabled", LSK_R03, 8, false, FMC_APP_PAGE, FMC_APP_PAGE},
      {"type 8 without target", LSK_R03, 8, true, 0, kCurrent},
      {"type 1 with a target", LSK_R01, 1, true, FMC_APP_PAGE, kCurrent},
      {"slew enabled", ARROW_UP, 0, true, FMC_IRS_PAGE, FMC_IRS_PAGE},
      {"slew disabled", ARROW_DN, 0, false, FMC_IRS_PAGE, kCurrent},
      {"slew without target", ARROW_R, 0, true, 0, kCurrent},
      {"key 17", 17, 0, true, FMC_IRS_PAGE, kCurrent},
  };
  for (const Case& c : cases) {
    InitPage(page_, 0);
    targets_.fill(0);
    // Slew keys must not reach SetEntryType, since their numbers would wrap onto the entry of a
    // line-select key.
    if (c.key <= LSK_R06) page_.SetEntryType(c.key, c.type);
    // Keeps a key number past the end from indexing the tables. Such a key is still pressed below,
    // and must leave the page unchanged.
    if (c.key < CMcduBasePage::kKeyCount) {
      page_.SetPageKeyEnable(c.key, c.enable);
      targets_[static_cast<size_t>(c.key)] = c.target;
    }
    EXPECT_EQ(Press(c.key, ""), c.expected) << c.name;
  }
}

// A refused entry must leave the field untouched, so those cases expect value 0. Type 5 takes 210
// but refuses 211 and 99, and its refusals raise the out-of-range request even for letters, while
// a bad type 4 entry gives only the help text. In take-off type 5 does nothing and says nothing.
TEST_F(BasePageKeys, EntryTypesStoreIntoTheirField) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t phase;
    const char* scratchpad;
    bool stored;
    int32_t value;
    const char* help;
    bool outOfRange;
  };
  const Case cases[] = {
      {"type 4 digits", 4, FMS_POF_PREFLIGHT, "250", true, 250, "", false},
      {"type 4 letter", 4, FMS_POF_PREFLIGHT, "25A", false, 0, "Expected an Integer Entry eg 123 or 5 or 2323", false},
      {"type 16 digits", 16, FMS_POF_PREFLIGHT, "7", true, 7, "", false},
      {"type 5 at the top", 5, FMS_POF_PREFLIGHT, "210", true, 210, "", false},
      {"type 5 above", 5, FMS_POF_PREFLIGHT, "211", false, 0, "Value of 211 too high", true},
      {"type 5 below", 5, FMS_POF_PREFLIGHT, "99", false, 0, "Value of 99 too low", true},
      {"type 5 letters", 5, FMS_POF_PREFLIGHT, "1A0", false, 0, "Expected an Integer Entry NNN eg 123 or 156", true},
      {"type 5 in take-off", 5, FMS_POF_TAKEOFF, "150", false, 0, "", false},
  };
  for (const Case& c : cases) {
    // Field, help text and requests are cleared for each case, because a leftover from the case
    // before would pass for a result of this one.
    field_ = McduEntryField{};
    UserMessage() = UserMessageArea{};
    Requests() = MessageRequestFlags{};
    McduFixture::Data(kAct).Input.FmgsPhase = c.phase;
    page_.SetEntryType(LSK_L05, c.type);
    fields_[LSK_L05] = &field_;
    Press(LSK_L05, c.scratchpad);
    EXPECT_EQ(field_.Entered, c.stored) << c.name;
    EXPECT_EQ(field_.Changed, c.stored) << c.name;
    EXPECT_EQ(field_.Integer, c.value) << c.name;
    EXPECT_EQ(Help(), c.help) << c.name;
    EXPECT_EQ(Requests().OutOfRange != 0, c.outOfRange) << c.name;
  }
}

// Calls ProcessKey directly, because Press sends key 0 after the key and would hide the latch
// under test.
TEST_F(BasePageKeys, HeldKeyActsOnceAndAgainAfterKeyZero) {
  page_.SetEntryType(LSK_L05, 4);
  fields_[LSK_L05] = &field_;
  page_.SetScratchpad("250");
  page_.ProcessKey(LSK_L05, fields_, targets_, kCurrent);
  EXPECT_EQ(field_.Integer, 250);
  // Clearing the field makes a repeated store visible: if the held key acted again, Entered would
  // come back as true.
  field_ = McduEntryField{};
  for (int tick = 0; tick < 3; ++tick) page_.ProcessKey(LSK_L05, fields_, targets_, kCurrent);
  EXPECT_FALSE(field_.Entered);  // still the same press
  page_.ProcessKey(LSK_NOT_PRESSED, fields_, targets_, kCurrent);
  // The scratchpad was set only once, at the start, so this store also shows that its text
  // outlasts the first entry.
  page_.ProcessKey(LSK_L05, fields_, targets_, kCurrent);
  EXPECT_EQ(field_.Integer, 250);
  // A disabled key does nothing and leaves the latch alone.
  page_.SetLineSelectEnable(LSK_R01, false);
  EXPECT_EQ(page_.DoLineSelectKey(LSK_R01, &field_), 0);
  // The answer follows the key passed in: the left sixth key satisfies only the left check, the
  // right sixth key only the right one.
  EXPECT_TRUE(page_.Is6LActive(LSK_L06));
  EXPECT_FALSE(page_.Is6LActive(LSK_R06));
  EXPECT_TRUE(page_.Is6RActive(LSK_R06));
}

// With an empty scratchpad, the key sends text out instead of storing it, and the field keeps what
// it had.
TEST_F(BasePageKeys, EmptyScratchpadGivesTheFieldText) {
  // Type 1: the field's text goes to the scratchpad as a posted message.
  std::strcpy(field_.Text, "EGLL/LFPG");
  field_.Entered = true;
  page_.SetEntryType(LSK_R01, 1);
  fields_[LSK_R01] = &field_;
  Press(LSK_R01, "");
  EXPECT_EQ(Requests().TextPending, 1);
  EXPECT_STREQ(Requests().Text, "EGLL/LFPG");
  EXPECT_STREQ(field_.Text, "EGLL/LFPG");

  // Type 11 on a field never entered: " NOT IN DATA BASE" and the top right light.
  Requests() = MessageRequestFlags{};
  McduEntryField never{};
  page_.SetEntryType(LSK_R02, 11);
  fields_[LSK_R02] = &never;
  Press(LSK_R02, "");
  // The message is the ident followed by " NOT IN DATA BASE". With no ident only the leading space
  // remains, whereas XYZZY below gives "XYZZY NOT IN DATA BASE".
  EXPECT_STREQ(Requests().Text, " NOT IN DATA BASE");
  EXPECT_EQ(Screen(0).RightLights, 1);
  EXPECT_FALSE(never.Entered);
  // A known ident is stored, an unknown one named.
  Press(LSK_R02, "KOPUL");
  EXPECT_STREQ(never.Text, "KOPUL");
  EXPECT_TRUE(never.Entered);
  Press(LSK_R02, "XYZZY");
  EXPECT_STREQ(Requests().Text, "XYZZY NOT IN DATA BASE");
  // The unknown ident is refused, so the one stored before it stays.
  EXPECT_STREQ(never.Text, "KOPUL");
}

TEST_F(BasePageKeys, OtherEntryTypes) {
  McduEntryField decimal{}, level{}, fromTo{}, selection{}, fuel{}, weight{}, temperature{};
  struct Step {
    int32_t key;
    int32_t type;
    McduEntryField* field;
    const char* scratchpad;
  };
  // Each step has its own key, so the bindings made in the loop still hold for the refusals tested
  // after it. Type 12 is a plain selection and needs no scratchpad text.
  const Step steps[] = {
      {LSK_L01, 6, &decimal, "12.5"}, {LSK_L02, 9, &level, "FL350"}, {LSK_L03, 10, &fromTo, "EGLL/LFPG"},
      {LSK_L04, 12, &selection, ""},  {LSK_R01, 13, &fuel, "111.0"},  {LSK_R02, 14, &weight, "112.0"},
      {LSK_R03, 15, &temperature, "-23"},
  };
  for (const Step& s : steps) {
    page_.SetEntryType(s.key, s.type);
    fields_[static_cast<size_t>(s.key)] = s.field;
    Press(s.key, s.scratchpad);
  }
  EXPECT_DOUBLE_EQ(decimal.Decimal, 12.5);
  EXPECT_STREQ(level.Text, "FL350");
  EXPECT_STREQ(fromTo.Text, "EGLL/LFPG");
  EXPECT_TRUE(selection.Entered);
  EXPECT_DOUBLE_EQ(fuel.Decimal, 111.0);
  EXPECT_DOUBLE_EQ(weight.Decimal, 112.0);
  EXPECT_EQ(temperature.Integer, -23);
  EXPECT_TRUE(temperature.Entered);
  EXPECT_FALSE(temperature.Changed);  // a temperature sets only the entered flag

  // Refusals leave the fields alone.
  UserMessage() = UserMessageArea{};
  // Lower case does not fit the expected form, so the pair stored earlier survives and the help
  // text explains the format.
  Press(LSK_L03, "egll/lfpg");
  EXPECT_STREQ(fromTo.Text, "EGLL/LFPG");
  EXPECT_STREQ(UserMessage().Text, "Origin/Destination entry expected to be XXXX/XXXX, EG KIAD/EDDM");
  // 111.0 was accepted above and a tenth more is refused, which puts the upper limit for type 13
  // between the two.
  Press(LSK_R01, "111.1");
  EXPECT_DOUBLE_EQ(fuel.Decimal, 111.0);
  // A decimal type without a field reports it.
  fields_[LSK_L01] = nullptr;
  Press(LSK_L01, "1.0");
  EXPECT_EQ(page_.GetMessage(), "CMcduBasePage::UpdateFmcSharedInterface\nArgument invalid Pointer");
}

// Initialise stops at its first failed check, and the message names that check. Cases with more
// than one fault fix the order: side -1 is reported ahead of the missing record and data, missing
// data ahead of the missing route, and missing waypoints ahead of missing airports.
TEST_F(BasePageKeys, InitialiseChecksInOrder) {
  OV_P_0001_02_genericSim* shared = &Shared();
  FmcSharedData* data = &McduFixture::Data(kAct);
  const McduPageInitData full = InitData(0, kAct);
  struct Case {
    const char* name;
    OV_P_0001_02_genericSim* shared;
    McduPageInitData init;
    const char* what;
  };
  // Works on a copy of the complete init data, so each case has just the faults its lambda puts
  // in.
  auto with = [&](auto change) {
    McduPageInitData init = full;
    change(init);
    return init;
  };
  const Case cases[] = {
      {"negative side first", nullptr, with([](McduPageInitData& i) { i.Side = -1; i.Data = nullptr; }),
       "Side Negative \n>-1<"},
      {"side 2", shared, with([](McduPageInitData& i) { i.Side = 2; }), "Side Invalide \n>2<"},
      {"no record", nullptr, full, "Shared Memory is NULL"},
      {"no data", shared, with([](McduPageInitData& i) { i.Data = nullptr; i.Route = nullptr; }),
       "FMC Shared pointer NULL"},
      {"no waypoints", shared, with([](McduPageInitData& i) { i.WayPoints = nullptr; i.Airports = nullptr; }),
       "Nav Aid Manager ptr is NULL"},
      {"no airports", shared, with([](McduPageInitData& i) { i.Airports = nullptr; }), "Airport Manager ptr is NULL"},
      {"no runways", shared, with([](McduPageInitData& i) { i.Runways = nullptr; }), "Runway Manager ptr is NULL"},
      {"no route", shared, with([](McduPageInitData& i) { i.Route = nullptr; }), "Route Manager ptr is NULL"},
      {"no performance", shared, with([](McduPageInitData& i) { i.Performance = nullptr; }),
       "Performance Manager ptr is NULL"},
  };
  for (const Case& c : cases) {
    // A new page for each case, so a null data pointer afterwards shows that the failed call bound
    // nothing.
    CMcduBasePage page;
    EXPECT_FALSE(page.Initialise(c.shared, c.init)) << c.name;
    EXPECT_EQ(page.GetMessage(), std::string("CMcduBasePage::Initialise\n") + c.what) << c.name;
    EXPECT_EQ(page.GetFmcData(), nullptr) << c.name;
  }
  CMcduBasePage two;
  // This overload takes the parts separately. Record, side and data are good here, so the waypoint
  // check is the first to fail.
  EXPECT_FALSE(two.Initialise(shared, 0, data, nullptr));
  EXPECT_EQ(two.GetMessage(), "CMcduBasePage::Initialise\nNav Aid Manager ptr is NULL");
  CMcduBasePage secondary;
  EXPECT_TRUE(secondary.Initialise(shared, InitData(1, kSec)));
  EXPECT_TRUE(secondary.IsSecondary());
  EXPECT_EQ(secondary.GetSide(), 1);
  // An invalid side falls back to 0; it does not keep the earlier 1.
  secondary.SetSide(5);
  EXPECT_EQ(secondary.GetSide(), 0);
}

TEST_F(BasePageKeys, NewDestinationEntry) {
  FmcSharedData& data = McduFixture::Data(kAct);
  data.Input.Latitude = 50.0;
  data.Input.Longitude = 1.0;
  // The revision starts from slot 2, so the discontinuity goes into slot 3 and the new destination
  // is due in slot 4.
  data.LatRevSlot = 2;
  const int before = Route(kAct).GetWayPointIndex();
  ASSERT_TRUE(page_.NewDestinationEntry("EDDM"));
  const NewDestinationBlock& block = data.NewDestination;
  EXPECT_STREQ(block.NewDestIdent, "EDDM");
  EXPECT_EQ(block.NewDestPending, 1);
  EXPECT_EQ(block.NewDestSlot, 4);
  EXPECT_DOUBLE_EQ(block.Latitude, 48.353802);
  EXPECT_DOUBLE_EQ(block.Longitude, 11.7861);
  // The elevation is stored in metres: 1487 feet times 0.3048 is about 453.24.
  EXPECT_NEAR(block.Elevation, 1487 * 0.3048, 0.01);
  const double metres = HaversineMetres(50.0, 1.0, 48.353802, 11.7861);
  // The cast drops the fraction, so the stored distance is rounded down, not to the nearest whole
  // number.
  EXPECT_EQ(block.NewDestDistance, static_cast<int32_t>(metres / 1851.60413505));
  // The route grows by one waypoint only, the discontinuity. The destination itself stays pending
  // in the block, which keeps the discontinuity's unique id to refer to it.
  EXPECT_EQ(Route(kAct).GetWayPointIndex(), before + 1);
  CWayPoint* discontinuity = Route(kAct).GetWayPoint(3);
  ASSERT_NE(discontinuity, nullptr);
  EXPECT_EQ(discontinuity->GetType(), DISC_WAYPOINT);
  EXPECT_EQ(block.DiscontinuityId, discontinuity->GetUniqueId());
}

// Partial idents, an unknown one and an empty one must leave the pending flag and the route as
// they were. The message is checked only for the idents that have text.
TEST_F(BasePageKeys, NewDestinationTakesOnlyAnExactIdent) {
  FmcSharedData& data = McduFixture::Data(kAct);
  const int before = Route(kAct).GetWayPointIndex();
  for (const char* ident : {"LL", "EGL", "ZZZZ", ""}) {
    ScratchpadMessageSlot& slot = data.ScratchpadMessage[0];
    slot = ScratchpadMessageSlot{};
    EXPECT_FALSE(page_.NewDestinationEntry(ident)) << ident;
    EXPECT_EQ(data.NewDestination.NewDestPending, 0) << ident;
    EXPECT_EQ(Route(kAct).GetWayPointIndex(), before) << ident;
    if (ident[0] != '\0') {
      EXPECT_STREQ(slot.Text, "NOT IN DATA BASE") << ident;
    }
  }
  // The airport in slot 0 of the table is a real airport.
  const char* first = Airports().GetIcao(0);
  ASSERT_NE(first, nullptr);
  const std::string slotZero = first;
  // Index 0 is a valid result and -1 means not found, so a caller must not treat 0 as failure.
  EXPECT_EQ(page_.GetAirport(slotZero.c_str()), 0);
  EXPECT_TRUE(page_.NewDestinationEntry(slotZero.c_str()));
  EXPECT_EQ(data.NewDestination.AirportIndex, 0);
  EXPECT_EQ(page_.GetAirport("LL"), -1);
  EXPECT_STREQ(UserMessage().Text, "CMcduBasePage::GetAirport->Airport LL is not on the database");
}

TEST_F(BasePageKeys, AlternatePromptAndEnable) {
  FmcSharedData& data = McduFixture::Data(kAct);
  page_.ShowEnableAltnPrompt();
  EXPECT_EQ(mcdu_dump::RowText(Screen(0).DataRows[3]), std::string(24, ' '));
  EXPECT_FALSE(page_.EnableAlternate());
  // This flag gates both the prompt and EnableAlternate: while it was off, the row stayed blank
  // and the call returned false. AlternateIndex picks the list entry whose ident becomes the new
  // destination.
  data.AlternateEnabled[0] = true;
  data.AlternateIndex = 1;
  std::memcpy(data.AlternateList[1].Ident, "EDDM", 4);
  page_.ShowEnableAltnPrompt();
  // The dump holds the text and then one mark for each of the 24 columns, with a dot where the
  // column is blank.
  EXPECT_EQ(mcdu_dump::DumpRow(Screen(0).LabelRows[3], "L3"), "L3| ENABLE                 |.wwwwww.................");
  EXPECT_EQ(mcdu_dump::DumpRow(Screen(0).DataRows[3], "D3"), "D3|<-ALTN                  |WWWWWW..................");
  EXPECT_TRUE(page_.EnableAlternate());
  EXPECT_TRUE(data.AlternateEnabled[1]);
  EXPECT_STREQ(data.NewDestination.NewDestIdent, "EDDM");
  // State and list entry get values other than their cleared ones, so the checks after
  // ClearAlternateData cannot pass by accident. The cleared state is 1, not 0.
  data.AlternateState = 2;
  AlternateListEntry entry{};
  entry.Flag = 1;
  std::memcpy(entry.Ident, "KIAD", 5);
  entry.Value = 77;
  data.AlternateList[3] = entry;
  page_.ClearAlternateData();
  EXPECT_FALSE(data.AlternateEnabled[0]);
  EXPECT_FALSE(data.AlternateEnabled[1]);
  EXPECT_EQ(data.AlternateIndex, 0);
  EXPECT_EQ(data.AlternateState, 1);
  EXPECT_EQ(data.AlternateList[3].Flag, 0);
  EXPECT_EQ(data.AlternateList[3].Value, 0);
  EXPECT_STREQ(data.AlternateIdent, "NONE");
  EXPECT_STREQ(data.AlternateText, " ");
}

// Two pages on different sides take turns and still get 1 to 20 without a gap or a repeat, because
// the counters belong to the class and not to a page. A return of 0 means that no number is
// available.
TEST_F(BasePageKeys, PilotWaypointNumbersSharedByBothSides) {
  KeyPage right;
  InitPage(right, 1);
  for (int n = 1; n <= 20; ++n) {
    CMcduBasePage& page = n % 2 == 0 ? static_cast<CMcduBasePage&>(right) : page_;
    EXPECT_EQ(page.AllocatePilotWaypointNumber(4), n);
  }
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(4), 0);  // the 21st
  EXPECT_EQ(right.AllocatePilotWaypointNumber(4), 0);
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(0), 1);  // each kind counts apart
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(2), 0);  // kind 2 has no numbers
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(5), 0);
  std::array<int32_t, 4> counters{};
  CMcduBasePage::GetPilotWaypointCounters(counters);
  // The four counters are not indexed by kind: kind 4 sits in the last place, index 3, as kind 2
  // has no counter.
  EXPECT_EQ(counters, (std::array<int32_t, 4>{1, 0, 0, 20}));
  // Resetting one page clears the counters for both sides, so page_ starts again at 1.
  right.Reset();
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(4), 1);
  // Restored values are limited to 0..19, turning -3 into 0 and 25 into 19. A counter restored at
  // the limit can therefore still give out one last number, 20.
  CMcduBasePage::RestorePilotWaypointCounters({-3, 25, 19, 7});
  CMcduBasePage::GetPilotWaypointCounters(counters);
  EXPECT_EQ(counters, (std::array<int32_t, 4>{0, 19, 19, 7}));
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(1), 20);
}

TEST_F(BasePageKeys, MagneticBearingFromTheTerrainModelWhenTheAirportHasNoVariation) {
  RunwayRecord runway{};
  std::memcpy(runway.icao, "EGLL", 4);
  runway.course = 89.69;
  runway.latitude = 51.477486;
  runway.longitude = -0.485212;
  Terrain terrain;
  const double variation = terrain.GetMagVar(runway.latitude, runway.longitude);
  // An east variation counts as positive and is subtracted from the true course; a negative result
  // has 360 added.
  double expected = 89.69 - variation;
  if (expected < 0.0) expected += 360.0;
  EXPECT_NEAR(page_.GetMagneticBearing(runway), expected, 1e-9);
  EXPECT_DOUBLE_EQ(page_.GetMagneticVariation(), variation);
  // A true bearing of 5 with an east variation wraps once into 0..360.
  runway.course = 5.0;
  std::memcpy(runway.icao, "QQQQ", 4);
  runway.latitude = 47.5;
  runway.longitude = -122.3;  // Seattle: about 15 degrees east
  const double east = terrain.GetMagVar(47.5, -122.3);
  // The expected value below assumes a wrap, which needs a variation above the course of 5. With
  // 15 degrees, 5 - 15 = -10 becomes 350, the same as 365 - 15.
  ASSERT_GT(east, 5.0);
  EXPECT_NEAR(page_.GetMagneticBearing(runway), 365.0 - east, 1e-9);
}

TEST_F(BasePageKeys, ResetClrAndPreviousPage) {
  McduFixture::Data(kAct).ClearSet[0] = true;
  page_.SetScratchpad("CLR");
  page_.ResetClr();
  EXPECT_FALSE(McduFixture::Data(kAct).ClearSet[0]);
  EXPECT_FALSE(page_.GetScratchpad().HasEntry);
  // The previous page is held for the whole process, not per page, so it is reset at the end of
  // the test and cannot carry over into another.
  CMcduBasePage::SetPreviousPage(FMC_FPLAN_PAGE);
  EXPECT_EQ(CMcduBasePage::GetPreviousPage(), FMC_FPLAN_PAGE);
  CMcduBasePage::ResetProcessWideValues();
  EXPECT_EQ(CMcduBasePage::GetPreviousPage(), 0);
}

}  // namespace

namespace {

TEST(BasePageRevision, BaseModulesOncePerProcessPageIdentsEveryCall) {
  // Another test in the same process may already have reported the base modules. Without this
  // reset they would not be reported again and the counts of 1 would fail.
  CMcduBasePage::ResetProcessWideValues();
  const RevisionReportFile report("mcdu_revision");
  ASSERT_TRUE(report.Open());
  KeyPage first;
  KeyPage second;
  first.ReportRevision();
  second.ReportRevision();
  report.Close();
  EXPECT_EQ(report.RowsWith("McduBaseLimit"), 1);
  EXPECT_EQ(report.RowsWith("McduDataFormat"), 2);  // both revisions of it
  EXPECT_EQ(report.RowsWith("McduBasePageAltSpd"), 1);
  // Two pages report two idents each, source and header, which makes four rows; the header name
  // accounts for two of them.
  EXPECT_EQ(report.RowsWith("KeyPage"), 4);
  EXPECT_EQ(report.RowsWith("KeyPage.h"), 2);
}

}  // namespace
// The adapter holds no numbers of its own: it reads and restores the same counters the pages draw
// from. The expected numbers rely on all counters being 0 when the test starts.
TEST_F(BasePageKeys, RouteSideReadsAndRestoresTheCountersThroughItsInterface) {
  McduPilotWaypointCounters adapter;
  CPilotWaypointCounters& counters = adapter;
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(0), 1);
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(0), 2);
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(4), 1);
  EXPECT_EQ(counters.GetPilotWaypointCounters(), (std::array<int32_t, 4>{2, 0, 0, 1}));
  counters.RestorePilotWaypointCounters({5, -1, 30, 11});
  // The same limits apply through the interface: -1 becomes 0 and 30 becomes 19, while 5 and 11
  // pass unchanged.
  EXPECT_EQ(counters.GetPilotWaypointCounters(), (std::array<int32_t, 4>{5, 0, 19, 11}));
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(0), 6);  // numbering goes on from the restored value
  EXPECT_EQ(page_.AllocatePilotWaypointNumber(4), 12);
}
