// Per-tick route management: the slot pass, the arrival test with its capture
// distances and wrong-way detector, sequencing and its history, the
// performance-update request, and a scripted flight over a plan built from
// the bundled database.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fms/route/CRouteManager.h"
#include "tests/support/Haversine.h"
#include "tests/fms/route/RouteLogCapture.h"
#include "tests/fms/route/RouteTestRecords.h"
#include "tests/support/RouteTestHost.h"

namespace {

// Runs the route manager tick by tick and checks when it moves on from one waypoint to the next. A
// sequenced waypoint becomes FROM in slot 0, the following one becomes TO in slot 1, and an entry
// goes into the history, so HistoryCount is the main measure throughout. Some tests set the
// aircraft down at chosen spots and tick by hand; others let the host fly it along the plan. Both
// ways need a plan before the first tick. Expected distances, bearings and speeds are worked out
// by formulas of the tests' own.
constexpr double kKnot = 0.5144456333854638;
// The order matters: the scripted flight compares its history with this list, name by name.
const std::vector<std::string> kFixes = {"POKIT", "LUMBA", "HASTY", "GUBAR", "SOSUN", "MATID", "VAKSO"};

// Calibrated airspeed of a true airspeed at an altitude in the standard
// atmosphere (troposphere), worked from the textbook relations.
double StandardCas(double tas, double altitude) {
  // Traced for 250 kt, 128.6 m/s, at 3000 m: the temperature is 268.65 K, the pressure about 70100
  // Pa and the Mach number 0.391.
  const double t = 288.15 - 0.0065 * altitude;
  const double p = 101325.0 * std::pow(t / 288.15, 5.255876);
  const double mach = tas / std::sqrt(1.4 * 287.053 * t);
  // The impact pressure links the two speeds. Here it is about 7800 Pa, and the last line asks
  // which sea-level speed produces the same pressure: some 111.4 m/s.
  const double qc = p * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
  return 340.294 * std::sqrt(5.0 * (std::pow(qc / 101325.0 + 1.0, 2.0 / 7.0) - 1.0));
}

// A point the given distance before (negative: beyond) a position on a
// meridian-free east-west line along the equator.
double LongitudeMetresAway(double longitude, double metres) { return longitude - metres / (6378137.0 * M_PI / 180.0); }

// SetUp only starts the host and places no aircraft, so each test has to put one down before its
// ticks mean anything.
class RouteSequencingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host_.ok()) << host_.error(); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }

  // Waypoints along the equator every tenth of a degree (about 11.1 km).
  void EquatorPlan(const std::vector<int32_t>& types) {
    route().ClearFlightPlan();
    for (size_t i = 0; i < types.size(); ++i) {
      const std::string name = "E" + std::to_string(i);
      // On the equator the distance between two points is proportional to their difference in
      // longitude, so LongitudeMetresAway can place the aircraft to the metre.
      Append(route(), name.c_str(), types[i], 0.0, 10.0 + 0.1 * static_cast<double>(i));
    }
    route().UpdateWholeRoute();
    // The aircraft starts on E0, about 11 km short of the TO waypoint E1 and so far outside the
    // capture distances tested here.
    Place(0.0, 10.0);
  }
  void Place(double latitude, double longitude) {
    RouteTestAircraft a;
    a.latitude = latitude;
    a.longitude = longitude;
    // The speed is only reported: the position stays as it is until a test calls Place again.
    a.groundSpeed = a.tas = static_cast<float>(250.0 * kKnot);
    a.altitude = 3000.0f;
    a.phase = FMS_POF_CRUISE;
    a.clock = 36000;
    host_.SetAircraft(a, RouteTestHost::kAct);
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) route().UpdateRouteManagement();
  }
  // Runs to the pass end, after which 8 ticks update no leg.
  void RunToPassEnd() {
    // A slot counter of -8 marks the end of a pass. The limit of 600 ticks keeps a counter that
    // never gets there from hanging the test.
    for (int i = 0; i < 600 && route().GetSlotCounter() != -8; ++i) Tick();
  }
  RouteTestHost host_;
};

TEST_F(RouteSequencingTest, APassOfATenWaypointPlanTakesEighteenTicksAndStartsAtSlotOne) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", kFixes, "LFPG");
  ASSERT_EQ(route().GetNumberOfWayPoints(), 10);
  Place(51.4775, -0.4614);
  Tick();
  EXPECT_EQ(route().GetSlotCounter(), 1);
  // Counting starts at a pass end, as from anywhere else the loop would measure only the rest of a
  // pass.
  RunToPassEnd();
  const int32_t passes = route().GetRoutePassCount();
  int ticks = 0;
  do {
    Tick();
    ++ticks;
  } while (route().GetRoutePassCount() == passes && ticks < 100);
  // Eighteen equals the plan's ten waypoints plus the eight ticks in which no leg is updated.
  EXPECT_EQ(ticks, 18);
  EXPECT_GT(data().RouteLength, 300000.0);  // the pass end publishes the plan's length
}

TEST_F(RouteSequencingTest, ScriptedFlightSequencesInPlanOrderAndKeepsTheHistory) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", kFixes, "LFPG");
  RouteTestAircraft start;
  start.latitude = 51.4775;
  start.longitude = -0.4614;
  start.groundSpeed = start.tas = static_cast<float>(250.0 * kKnot);
  start.altitude = 3000.0f;
  start.phase = FMS_POF_CRUISE;
  start.clock = 36000;
  // The fuel is set by hand, so the history entry has a known figure to be compared with.
  data().FUEL_NOW = 40000.0;
  host_.StartScriptedFlight(start);
  std::vector<std::string> names;
  std::vector<std::string> times;
  for (int frame = 0; frame < 40000 && data().HistoryCount < 7; ++frame) {
    // The count before the frame is also the index of the entry that a sequencing in this frame
    // will write.
    const int before = data().HistoryCount;
    host_.FlyScriptedFrames(1);
    if (data().HistoryCount == before) continue;
    names.emplace_back(data().History[before].Name);
    const uint32_t clock = host_.ScriptedAircraft().clock;
    char expected[8];
    // The clock counts seconds: 37261 gives 37261 / 3600 = 10 hours and a remainder of 1261 s,
    // which is 21 minutes, so 10:21.
    std::snprintf(expected, sizeof(expected), "%02u:%02u", clock / 3600 % 100, clock % 3600 / 60);
    times.emplace_back(expected);
    EXPECT_STREQ(data().History[before].Time, expected);
    EXPECT_STREQ(route().GetWayPoint(0)->GetName(), names.back().c_str());  // the sequenced waypoint is FROM
  }
  // Comparing whole lists catches a skipped, repeated or swapped waypoint as well as a flight that
  // ended at the frame limit.
  EXPECT_EQ(names, kFixes);
  const SequenceHistoryEntry& h = data().History[0];
  // The history stores calibrated airspeed next to true airspeed; at 3000 m these are about 111.4
  // and 128.6 m/s, too far apart to be mixed up within the tolerance.
  EXPECT_NEAR(h.Cas, StandardCas(250.0 * kKnot, 3000.0), 0.3);
  EXPECT_NEAR(h.Tas, 250.0 * kKnot, 1e-3);
  EXPECT_DOUBLE_EQ(h.Altitude, 3000.0);
  EXPECT_DOUBLE_EQ(h.Fuel, 40000.0);
  EXPECT_EQ(data().OverheadReport.SequencedCount, 7);
  EXPECT_STREQ(data().OverheadReport.TimeText, times.back().c_str());
  // The loop stops after the seventh fix, so the destination is still ahead as the TO waypoint.
  EXPECT_STREQ(route().GetWayPoint(1)->GetName(), "LFPG");
}

// Initial great-circle bearing (degrees) from one position to another,
// worked here from the spherical formula.
double InitialBearingDegrees(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = M_PI / 180.0;
  const double dlon = (lon2 - lon1) * kRad;
  const double y = std::sin(dlon) * std::cos(lat2 * kRad);
  const double x = std::cos(lat1 * kRad) * std::sin(lat2 * kRad) - std::sin(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos(dlon);
  // atan2 answers between -180 and 180. Adding 360 and taking the remainder turns -10 into 350 and
  // leaves 10 as it is.
  return std::fmod(std::atan2(y, x) / kRad + 360.0, 360.0);
}

TEST_F(RouteSequencingTest, AfterADirectToTheDesiredTrackIsTheNewLegsAtOnce) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", kFixes, "LFPG");
  RouteTestAircraft start;
  start.latitude = 51.4775;
  start.longitude = -0.4614;
  start.groundSpeed = start.tas = static_cast<float>(250.0 * kKnot);
  start.altitude = 3000.0f;
  start.phase = FMS_POF_CRUISE;
  start.clock = 36000;
  host_.StartScriptedFlight(start);
  // Half way from POKIT to LUMBA, and right after the pass stored the TO
  // leg's course: the pass comes back to it only some ten ticks later.
  for (int frame = 0; frame < 40000 && data().HistoryCount < 1; ++frame) host_.FlyScriptedFrames(1);
  ASSERT_EQ(data().HistoryCount, 1);
  ASSERT_STREQ(route().GetWayPoint(1)->GetName(), "LUMBA");
  // The pointer serves only up to the insertion into slot 1 further down; after that the slot is
  // looked up anew.
  const CWayPoint* lumba = route().GetWayPoint(1);
  // The lambda reads the aircraft's position from the shared data at each call, so the same
  // expression follows the flight.
  const auto toLumba = [&] { return HaversineMetres(data().Input.Latitude, data().Input.Longitude, lumba->GetLatitude(), lumba->GetLongitude()); };
  const double half = toLumba() / 2.0;
  for (int frame = 0; frame < 40000 && toLumba() > half; ++frame) host_.FlyScriptedFrames(1);
  for (int i = 0; i < 600 && route().GetSlotCounter() != 1; ++i) host_.FlyScriptedFrames(1);
  ASSERT_EQ(route().GetSlotCounter(), 1);

  // DIR TO the Detling VOR, off the plan, as the DIR page does it: the
  // target put in as the TO waypoint, the FROM waypoint made the turn point
  // at the present position.
  const int32_t det = RouteTestHost::StationIndex("DET");
  ASSERT_GE(det, 0);
  // The insertion into slot 1 leaves FROM in slot 0, so the new leg runs from there to DET.
  route().InsertWayPoint(1, det);
  ASSERT_STREQ(route().GetWayPoint(1)->GetName(), "DET");
  const double targetLat = route().GetWayPoint(1)->GetLatitude();
  const double targetLon = route().GetWayPoint(1)->GetLongitude();
  // While the countdown runs the arrival test is held off, so the new TO waypoint is not sequenced
  // while the leg is being changed.
  route().SetSequenceCountdown(10);
  CWayPoint* from = route().GetWayPoint(0);
  const double lat = data().Input.Latitude;
  const double lon = data().Input.Longitude;
  // The turn start takes the longitude first, unlike the latitude and longitude pairs elsewhere.
  // Turn start and waypoint position are both moved, so the leg begins where the aircraft is now.
  from->SetTurnStart(GeoPosition{lon, lat, 0.0});
  from->SetName("T.P");
  from->SetLatitude(lat);
  from->SetLongitude(lon);
  // The bearing is worked out once, at the new turn point. It stays the expected value in the loop
  // below, where the aircraft has already moved on.
  const double expected = InitialBearingDegrees(lat, lon, targetLat, targetLon);
  // The old leg's course differs by several degrees, so a stale one shows.
  ASSERT_GT(std::fabs(route().GetWayPoint(0)->GetCourse() - expected), 2.0);
  // This is read before any tick, so the new track cannot come from the next pass over the legs.
  EXPECT_NEAR(route().GetDesiredTrack(), expected, 0.01);
  // Twenty ticks outlast the eighteen of a pass over ten waypoints, so the check also covers the
  // moment when the pass writes the leg's course itself.
  for (int tick = 1; tick <= 20; ++tick) {
    host_.FlyScriptedFrames(1);
    EXPECT_NEAR(route().GetDesiredTrack(), expected, 0.01) << "tick " << tick;
  }
}

TEST_F(RouteSequencingTest, CaptureDistanceByKindOfToWaypoint) {
  struct Case {
    int32_t toType;
    bool leavingHold;
    double capture;
  };
  for (const Case c : {Case{STANDARD_WAYPOINT, false, 1100.0}, Case{DECCEL_WAYPOINT, false, 2000.0},
                       Case{HOLD_FIX_WAYPOINT, false, 2000.0}, Case{STANDARD_WAYPOINT, true, 2200.0}}) {
    SCOPED_TRACE(c.capture);
    // The waypoint under test sits in slot 2, so one sequencing is needed to make it the TO
    // waypoint.
    EquatorPlan({STANDARD_WAYPOINT, STANDARD_WAYPOINT, c.toType, STANDARD_WAYPOINT, STANDARD_WAYPOINT});
    // All four cases share one host, so the count left by the previous one is cleared.
    data().HistoryCount = 0;
    if (c.leavingHold) {  // a hold left with exit-now: sequenced at once, the next TO gets 2200 m
      data().HoldSteering.InHold = 1;
      data().HoldSteering.ExitNow = 1;
      Tick();
      // E1 is still about 11 km away, so this sequencing comes from leaving the hold and not from
      // the distance.
      ASSERT_EQ(data().HistoryCount, 1);
      EXPECT_TRUE(route().IsExitingHold());
      EXPECT_EQ(data().HoldSteering.InHold, 0);
    } else {
      route().ConsumeWaypoint();
    }
    ASSERT_STREQ(route().GetWayPoint(1)->GetName(), "E2");
    // The next eight ticks update no leg, so the turn distance set below is not overwritten; the
    // approach uses only four of them.
    RunToPassEnd();
    route().GetWayPoint(0)->SetTurnDistance(500.0);  // below the 1100 m floor
    const int before = data().HistoryCount;
    // The aircraft closes in from 40 m outside the limit to 1 m outside and then 1 m inside. For
    // the plain waypoint that is 1140, 1101 and 1099 m, and only the last may sequence it.
    Place(0.0, LongitudeMetresAway(10.2, c.capture + 40.0));
    Tick(2);
    Place(0.0, LongitudeMetresAway(10.2, c.capture + 1.0));
    Tick();
    EXPECT_EQ(data().HistoryCount, before);
    Place(0.0, LongitudeMetresAway(10.2, c.capture - 1.0));
    Tick();
    EXPECT_EQ(data().HistoryCount, before + 1);
    EXPECT_STREQ(route().GetWayPoint(0)->GetName(), "E2");
    // The wider limit holds for one waypoint only: sequencing it ends the state of leaving the
    // hold.
    EXPECT_FALSE(route().IsExitingHold());
  }
}

TEST_F(RouteSequencingTest, ADiscontinuityIsNeverSequencedAndATemporarySidBecomesStandard) {
  host_.BuildOriginDestination(RouteTestHost::kAct, "EGLL", "LFPG");
  ASSERT_EQ(route().GetWayPoint(1)->GetType(), DISC_WAYPOINT);
  // The aircraft sits exactly on the discontinuity, so distance alone would have it sequenced;
  // fifty ticks must leave it where it is.
  Place(route().GetWayPoint(1)->GetLatitude(), route().GetWayPoint(1)->GetLongitude());
  Tick(50);
  EXPECT_EQ(data().HistoryCount, 0);
  EXPECT_FALSE(data().AtNextWaypoint);
  EXPECT_EQ(route().GetWayPoint(1)->GetType(), DISC_WAYPOINT);

  // The discontinuity starts in slot 3 and moves to slot 2 when E1 is sequenced, which is where
  // the last check of this test expects it.
  EquatorPlan({STANDARD_WAYPOINT, TEMP_SID_WAYPOINT, STANDARD_WAYPOINT, DISC_WAYPOINT});
  Place(0.0, 10.1);
  Tick();
  EXPECT_TRUE(data().AtNextWaypoint);
  EXPECT_STREQ(route().GetWayPoint(0)->GetName(), "E1");
  EXPECT_EQ(route().GetWayPoint(0)->GetType(), STANDARD_WAYPOINT);
  EXPECT_TRUE(data().DiscontinuityAhead);  // slot 2 now holds the discontinuity
}

TEST_F(RouteSequencingTest, PerformanceUpdateRequestAfterTwoHundredTicksBeyondTenKilometres) {
  struct Case {
    int32_t nextType;
    double metresToNext;  // from the aircraft after the sequencing
    bool requested;
  };
  // Only the first row gets a request. The second fails by distance, and the other three lie
  // beyond 10 km but have a next waypoint of a type that is passed over.
  for (const Case c : {Case{STANDARD_WAYPOINT, 11000.0, true}, Case{STANDARD_WAYPOINT, 9000.0, false},
                       Case{TOC_WAYPOINT, 11000.0, false}, Case{TOD_WAYPOINT, 11000.0, false},
                       Case{STEP_CLIMB_WAYPOINT, 11000.0, false}}) {
    SCOPED_TRACE(c.nextType);
    route().ClearFlightPlan();
    Append(route(), "A", STANDARD_WAYPOINT, 0.0, 10.0);
    Append(route(), "B", STANDARD_WAYPOINT, 0.0, 10.1);
    // With a start of 0.0 the helper returns a negative offset, so subtracting it moves east:
    // 11000 m give about 10.1988 degrees.
    Append(route(), "C", c.nextType, 0.0, 10.1 - LongitudeMetresAway(0.0, c.metresToNext));
    // A fresh block drops the frame counter and the armed mark of the previous row.
    data().PerfUpdateRequest = PerfUpdateRequestBlock{};
    // The aircraft stands on B, so the first tick sequences it and arms the request.
    Place(0.0, 10.1);
    Tick();
    ASSERT_STREQ(route().GetWayPoint(0)->GetName(), "B");
    EXPECT_EQ(data().PerfUpdateRequest.Armed, 1);
    // The 199 ticks stop one short of the limit, and the next single tick decides.
    Tick(199);
    EXPECT_FALSE(route().GetPerfUpdateRequest());
    Tick();
    EXPECT_EQ(route().GetPerfUpdateRequest(), c.requested);
    route().ClearPerfUpdateRequest();
    EXPECT_EQ(data().PerfUpdateRequest.FrameCounter, 0u);
    // Three hundred ticks are more than the two hundred needed, so a request that was still armed
    // would show up again.
    Tick(300);
    EXPECT_FALSE(route().GetPerfUpdateRequest());  // disarmed
  }
}

TEST_F(RouteSequencingTest, SequenceCountdownGivesOneTrueAfterItsTicks) {
  EquatorPlan({STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT});
  Place(0.0, 10.1);  // on the TO waypoint, yet the countdown holds the test off
  route().SetSequenceCountdown(25);
  // AtNextWaypoint is no plain query: each call counts the countdown down by one. With 25 set, 24
  // calls answer false and the next one true.
  for (int i = 0; i < 24; ++i) EXPECT_FALSE(route().AtNextWaypoint()) << i;
  EXPECT_TRUE(route().AtNextWaypoint());
  EXPECT_EQ(data().HistoryCount, 0);  // the true result sequences nothing
  EXPECT_TRUE(route().AtNextWaypoint());  // below zero the arrival test runs again
  // The second true comes from the arrival test, and this time the same call has also sequenced
  // the waypoint.
  EXPECT_EQ(data().HistoryCount, 1);
}

TEST_F(RouteSequencingTest, FuelPlanningBusyFreezesThePassButNotTheOriginChange) {
  host_.BuildPlan(RouteTestHost::kAct, "EGLL", kFixes, "LFPG");
  Place(51.4775, -0.4614);
  // Three ticks bring the counter into the middle of a pass, where a freeze and a restart can be
  // told apart.
  Tick(3);
  const int32_t counter = route().GetSlotCounter();
  data().FuelPlanningBusy = true;
  // Only the index is set here. The ticks that follow have to notice it and fill in the start
  // name, the reference and the transition altitude.
  data().OriginIndex = route().GetAirportManager().SearchAirport("EGLL");
  ASSERT_GE(data().OriginIndex, 0);
  Tick(5);
  EXPECT_EQ(route().GetSlotCounter(), counter);
  EXPECT_STREQ(route().GetStartWayPointName(), "EGLL");
  EXPECT_TRUE(data().EtpReferences[0].Set);
  EXPECT_STREQ(data().EtpReferences[0].Name, "EGLL");
  EXPECT_GT(data().TransitionAltitude, 0.0);
  data().FuelPlanningBusy = false;
  Tick();
  // The pass goes on at the next slot, so the busy time has paused it and not started it anew.
  EXPECT_EQ(route().GetSlotCounter(), counter + 1);
}

TEST_F(RouteSequencingTest, PassingAbeamThreeKilometresAwaySequencesOnTheThirtiethGrowingTick) {
  EquatorPlan({STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT});
  // 3000 m expressed in degrees of latitude, about 0.027. The aircraft flies past on a parallel
  // line at that distance.
  const double north = 3000.0 / (6378137.0 * M_PI / 180.0);
  // One step is what 250 kt cover in a tenth of a second, about 12.9 m.
  const double step = 250.0 * kKnot * 0.1;
  double longitude = LongitudeMetresAway(10.1, 8000.0);
  double previous = 1e9;
  int growing = 0;
  for (int i = 0; i < 5000 && data().HistoryCount == 0; ++i) {
    // A negative distance means beyond the point, so each round moves the aircraft east, from 8000
    // m before E1 to past it.
    longitude = LongitudeMetresAway(longitude, -step);
    Place(north, longitude);
    const double d = HaversineMetres(north, longitude, 0.0, 10.1);
    // A single tick without growth starts the count again, so the growing ticks have to follow
    // each other. The huge first value of previous makes the first round count as closing in.
    growing = d > previous ? growing + 1 : 0;
    previous = d;
    // The tick comes after the distance is noted, so growing already includes the tick that
    // sequences.
    Tick();
    // The aircraft stays nearly 2 km outside the 1100 m capture distance, so only the growing
    // distance can have sequenced the waypoint.
    EXPECT_GT(d, 2999.0);
  }
  EXPECT_EQ(data().HistoryCount, 1);
  EXPECT_EQ(growing, 30);
}

TEST_F(RouteSequencingTest, ANearTOWaypointOfAFreshPlanIsNotSequencedOnTheFirstTick) {
  EquatorPlan({STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT});
  Place(0.0, LongitudeMetresAway(10.1, 4000.0));  // inside the close band, standing still
  // Forty ticks are more than the thirty of the growing-distance rule, so a standing aircraft must
  // not count as moving away.
  Tick(40);
  EXPECT_EQ(data().HistoryCount, 0);
  EXPECT_TRUE(data().CloseToWaypoint);
}

TEST_F(RouteSequencingTest, HistoryStopsCountingAt249AndTheLastEntryIsReplaced) {
  EquatorPlan({STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT});
  // The count starts one below its limit: E1 goes to index 248 and the count becomes 249.
  data().HistoryCount = 248;
  route().ConsumeWaypoint();
  EXPECT_EQ(data().HistoryCount, 249);
  EXPECT_STREQ(data().History[248].Name, "E1");
  route().ConsumeWaypoint();
  // E2 went to index 249 without raising the count, and E3 now overwrites it there. A reader that
  // stops at the count does not reach this entry.
  route().ConsumeWaypoint();
  EXPECT_EQ(data().HistoryCount, 249);
  EXPECT_STREQ(data().History[249].Name, "E3");
}

TEST_F(RouteSequencingTest, LeavingAHoldAndTheWaypointDumpWriteTheirLogLines) {
  RouteLogCapture log;
  EquatorPlan({STANDARD_WAYPOINT, HOLD_WAYPOINT, STANDARD_WAYPOINT});
  data().HoldSteering.InHold = 1;
  Place(0.0, 10.1);
  Tick(5);  // in the hold without exit-now: the pattern is flown, nothing sequenced
  EXPECT_EQ(data().HistoryCount, 0);
  // The aircraft is right on the fix, yet inside the hold the closeness mark stays down too.
  EXPECT_FALSE(data().CloseToWaypoint);
  data().HoldSteering.ExitNow = 1;
  Tick();
  EXPECT_EQ(data().HistoryCount, 1);
  EXPECT_EQ(log.Count("CRouteManager::AtNextWaypoint->Cosumming Hold "), 1);
  EXPECT_EQ(log.Count("++++++++   Exit Hold at next crossing     ++++++++++"), 1);

  route().DumpWayPoints();
  // The same line opens and closes the dump, so a single dump gives two matches.
  EXPECT_EQ(log.Count("<=========================== Waypoint Dump ===========================>"), 2);
  // One of the three waypoints has been sequenced, so two are left to be listed.
  EXPECT_EQ(log.Count("Number Of Waypoint is  2"), 1);
  route().SetWayPointDump(false);
  route().DumpWayPoints();
  // The count covers the whole capture: still 1 means that the second call, with the dump switched
  // off, wrote nothing.
  EXPECT_EQ(log.Count("Number Of Waypoint is"), 1);
}

}  // namespace

namespace {

// The three parts of a SID's header line, as text; together they are what InsertBundledProcedure
// needs to find the procedure.
struct BundledSid {
  std::string airport;
  std::string name;
  std::string runway;
};

std::vector<BundledSid> ReadBundledSids() {
  std::vector<BundledSid> sids;
  std::FILE* file = std::fopen((std::string(PELMORA_SOURCE_DIR) + "/data/navdb/pssSID.dat").c_str(), "r");
  // A file that cannot be opened gives an empty list, which the caller's check for more than 100
  // SIDs turns into a failure.
  if (file == nullptr) return sids;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (line[0] != '[') continue;
    char airport[8] = {}, name[16] = {}, runway[16] = {};
    // Each width is one less than its buffer, leaving room for the terminator. The last set stops
    // at a closing bracket or a slash, so further parts are ignored. An empty part ends the scan
    // early, the result is then below 3 and the line is skipped.
    if (std::sscanf(line, "[%7[^/]/%15[^/]/%15[^]/]", airport, name, runway) == 3) sids.push_back({airport, name, runway});
  }
  std::fclose(file);
  return sids;
}

// Every bundled SID flown from its runway: no waypoint is sequenced before
// the aircraft is within the shorter of its two legs (or the least capture
// distance) of it, and none of a near-reversal before it is reached.
TEST(BundledSidFlights, NoWaypointIsSequencedBeforeItsTurnCanStart) {
  const std::vector<BundledSid> sids = ReadBundledSids();
  ASSERT_GT(sids.size(), 100u);
  constexpr double kStep = 1.0;        // s
  constexpr double kSpeed = 130.0;     // m/s, some 250 kt
  constexpr double kMinCapture = 1100.0;
  int flown = 0;
  for (const BundledSid& sid : sids) {
    SCOPED_TRACE(sid.airport + " " + sid.name + " " + sid.runway);
    // Every SID gets its own host, so no history, hold or plan carries over from the one before.
    RouteTestHost host;
    ASSERT_TRUE(host.ok()) << host.error();
    CRouteManager& route = host.Route(RouteTestHost::kAct);
    // The destination must differ from the origin, so SIDs from LFPG are flown towards EGLL and
    // all others towards LFPG.
    host.BuildOriginDestination(RouteTestHost::kAct, sid.airport.c_str(), sid.airport == "LFPG" ? "EGLL" : "LFPG");
    const std::string inserted = host.InsertBundledProcedure(RouteTestHost::kAct, true, sid.airport.c_str(),
                                                             sid.runway.c_str(), sid.name.c_str());
    // An empty string means success; otherwise the returned text appears in the failure message.
    ASSERT_EQ(inserted, "");
    route.InsertTemporaryFlightPlan();
    RouteTestAircraft start;
    start.latitude = route.GetWayPoint(0)->GetLatitude();
    start.longitude = route.GetWayPoint(0)->GetLongitude();
    start.groundSpeed = static_cast<float>(kSpeed);
    start.phase = FMS_POF_CLIMB;
    start.clock = 36000;
    host.StartScriptedFlight(start, kStep);
    route.UpdateWholeRoute();
    route.UpdateWholeRoute();
    for (int frame = 0; frame < 4000; ++frame) {
      const CWayPoint* from = route.GetWayPoint(0);
      const CWayPoint* to = route.GetWayPoint(1);
      const CWayPoint* after = route.GetWayPoint(2);
      // The flight ends where no further pair of legs can be measured: at the end of the list, at
      // a marker or with the destination as TO.
      if (from == nullptr || to == nullptr || after == nullptr || CRouteManager::IsMarker(to) ||
          CRouteManager::IsMarker(after) || to->GetType() == END_WAYPOINT) {
        break;
      }
      // The id and the position are copied before the frame, because a sequencing in it shifts the
      // waypoints to other slots.
      const int32_t toId = to->GetUniqueId();
      const double toLatitude = to->GetLatitude();
      const double toLongitude = to->GetLongitude();
      const double inbound =
          HaversineMetres(from->GetLatitude(), from->GetLongitude(), toLatitude, toLongitude);
      const double outbound = HaversineMetres(toLatitude, toLongitude, after->GetLatitude(), after->GetLongitude());
      host.FlyScriptedFrames(1);
      // Only the frame in which the former TO waypoint has become FROM is checked; the others go
      // on to the next frame.
      if (route.GetWayPoint(0) == nullptr || route.GetWayPoint(0)->GetUniqueId() != toId) continue;
      const RouteTestAircraft& aircraft = host.ScriptedAircraft();
      const double away = HaversineMetres(aircraft.latitude, aircraft.longitude, toLatitude, toLongitude);
      // Half a percent and one step of 130 m are allowed on top. Legs of 6000 and 3000 m allow
      // 3000 x 1.005 + 130 = 3145 m; with a leg of 400 m the least capture distance applies,
      // giving 1235.5 m.
      EXPECT_LE(away, std::max(std::min(inbound, outbound), kMinCapture) * 1.005 + kSpeed * kStep)
          << route.GetWayPoint(0)->GetName();
    }
    ++flown;
  }
  EXPECT_EQ(flown, static_cast<int>(sids.size()));
}

}  // namespace
