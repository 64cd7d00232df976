// The scripted flight from London Heathrow to Paris Charles de Gaulle on the
// bundled data: set up on the MCDU by mouse as a trainee sets it up, then
// flown by the aircraft model on the FMS guidance at 16 times real time.
//
// CI flies it to the top of climb; the whole flight to the stop on 26R runs
// with PELMORA_FULL_FLIGHT set in the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fms/exec/FmcStructures.h"
#include "tests/app/ScriptedFlightFixture.h"
#include "tests/support/Haversine.h"

namespace {

constexpr double kFeetPerMetre = 3.280839895;

class EgllLfpgFlight : public ScriptedFlightTest {
 protected:
  void SetUp() override {
    AddTickHook([this](const FlightSample& sample) { CheckTick(sample); });
  }

  // ---- The trainee's set-up ----

  void StartAtTheGate() {
    ASSERT_TRUE(StartUp());
    Step(10);  // the steps before the trainee places the aircraft
    OriginAirportResult egll;
    egll.chosen = true;
    egll.latitude = 51.4775;
    egll.longitude = -0.461389;
    egll.elevation = 25.3;
    window.origin = egll;
    dialog->OnInitialPosition();
    Step(40);
    placed_ = true;  // the FMS is in PREFLIGHT from here
    ASSERT_TRUE(Click(pelmora_ids::kFastAlign, &CPelmoraDlg::OnAlign));
    Step(20);
  }

  void EnterInit() {
    Press("INIT");
    Type("EGLL/LFPG");
    Press("1R", 20);
    // ROUTE SELECTION lists the company routes of the pair.
    for (int i = 0; i < 5 && Screen()[2].rfind("002", 0) != 0; ++i) Press("RIGHT");
    ASSERT_EQ(Screen()[2].rfind("002", 0), 0U) << ScreenText();
    Press("6R", 20);  // INSERT*: INIT loads the route one step per update
    ClearScratchpad();
    Type("PL123");
    Press("3L");
    Type("35");
    Press("5L");
    Type("FL240");
    Press("6L");
    ClearScratchpad();
    ASSERT_EQ(Screen()[12].substr(0, 5), "FL240") << ScreenText();
    Press("RIGHT");  // INIT B
    Type("28.0/160.0");
    Press("1R", 10);
    Type("25.0");
    Press("2R", 10);
    ASSERT_NE(Screen()[4].find("25.0"), std::string::npos) << ScreenText();
  }

  void EnterDeparture() {
    ShowFlightPlanTop();
    Press("1L");  // LAT REV FROM EGLL
    PressLeftOf("<DEPARTURE");
    PressLeftOf("ILS09L");
    PressLeftOf("DVR1F");
    Press("6R", 30);  // INSERT*
  }

  void EnterArrival() {
    const int row = FlightPlanRow("LFPG");
    ASSERT_NE(row, 0);
    Press(std::to_string(row) + "L");  // LAT REV FROM LFPG
    Press("1R");                        // ARRIVAL>
    PressLeftOf("ILS26R");
    PressLeftOf("KOPOR1W");
    Press("6R", 30);  // INSERT*
  }

  // The SID's DVR stop at FL070 cleared on its VERT REV page.
  void ClearDoverConstraint() {
    const int row = FlightPlanRow("DVR");
    ASSERT_NE(row, 0);
    Press(std::to_string(row) + "R");
    ASSERT_NE(Screen()[0].find("VERT REV AT DVR"), std::string::npos) << ScreenText();
    ClearScratchpad();
    Press("CLR");
    Press("3R", 20);
    ASSERT_NE(Screen()[6].find("[  ]"), std::string::npos) << ScreenText();
  }

  // Discontinuities cleared; a waypoint that the SID or STAR repeats keeps
  // the procedure's copy; the route's points that double back removed.
  void TidyThePlan() {
    for (int i = 0; i < 4; ++i) {
      const std::vector<std::string> names = FlightPlanNames();
      const auto disc = std::find(names.begin() + 1, names.end() - 1, "DISC");
      if (disc == names.end() - 1) break;
      ClearRow(FlightPlanRow("DISC"));
    }
    for (const char* twice : {"DVR", "BNE"}) {
      const std::vector<std::string> names = FlightPlanNames();
      if (std::count(names.begin(), names.end(), twice) < 2) continue;
      // The SID's DVR comes first, the STAR's BNE second.
      ClearRow(FlightPlanRow(twice, std::string(twice) == "DVR" ? 2 : 1));
    }
    for (const char* back : {"BIG", "DPE", "BVS"}) {
      const std::vector<std::string> names = FlightPlanNames();
      if (std::find(names.begin(), names.end(), back) != names.end()) ClearRow(FlightPlanRow(back));
    }
  }

  void EnterTakeOff() {
    Press("PERF");
    ASSERT_NE(Screen()[0].find("TAKE OFF"), std::string::npos) << ScreenText();
    Type("145");
    Press("1L");
    Type("150");
    Press("2L");
    Type("155");
    Press("3L");
    Type("2/UP0.5");
    Press("3R");
    ClearScratchpad();
  }

  void SetUpTheFlight() {
    StartAtTheGate();
    EnterInit();
    EnterDeparture();
    ClearDoverConstraint();
    EnterArrival();
    TidyThePlan();
    EnterTakeOff();
    for (const std::string& name : FlightPlanNames()) {
      // the pseudo waypoints the predictions place
      if (name[0] != '(' && name != "T/C" && name != "T/D") plan_.push_back(name);
    }
    Press("PROG");
  }

  // Start Engines once NAV is valid, Fly Route, then 16 times real time.
  void StartAndFly() {
    ASSERT_TRUE(StepUntil([&] { return window.Enabled(pelmora_ids::kStartEngines); }, 600.0))
        << "NAV never valid";
    ASSERT_TRUE(Click(pelmora_ids::kStartEngines, &CPelmoraDlg::OnFly));
    Step(5);
    // The button now reads "Fly Route".
    ASSERT_EQ(window.texts[pelmora_ids::kStartEngines], "Fly Route");
    ASSERT_TRUE(Click(pelmora_ids::kStartEngines, &CPelmoraDlg::OnFly));
    Step(2);
    for (int i = 0; i < 10; ++i) dialog->OnSpeedSpin(-1);
    ASSERT_EQ(dialog->SpeedFactor(), 16.0);
  }

  // ---- Checks on every tick ----

  static bool Finite(double v) { return std::isfinite(v); }

  void NoteFault(const std::string& what, const FlightSample& s) {
    if (faults_.size() < 20) faults_.push_back(what + " at tick " + std::to_string(s.tick));
  }

  void CheckFinite(const FlightSample& s) {
    const AircraftModelState& a = dialog->AircraftModel()->State();
    const double model[] = {a.turnRate,    a.speedDemand,    a.targetTrack,   a.lateralCorrection, a.headingTerm,
                            a.crossTerm,   a.lastTargetTrack, a.bankCommand,  a.targetTas,         a.integrator,
                            a.altitude,    a.heading,        a.airspeed,      a.lawAltitude,       a.targetAltitude,
                            a.landingAltitude, a.speedUpCap, a.lastBlockFuel, a.zeroFuelWeight,    a.altitudeError,
                            a.acceleration, a.fieldReference};
    for (double v : model) {
      if (!Finite(v)) return NoteFault("aircraft state not finite", s);
    }
    const OV_P_0001_02_genericSim& r = R();
    const double record[] = {r.AircraftPosition.Latitude, r.AircraftPosition.Longitude, r.AircraftAltitude,
                             r.AircraftSpeed, r.AircraftTrack, r.VerticalSpeed, r.FuelOnBoard, r.GrossWeight};
    for (double v : record) {
      if (!Finite(v)) return NoteFault("aircraft position or motion not finite", s);
    }
    const double output[] = {r.FmsReferenceLatitude, r.FmsReferenceLongitude, r.FmsCourse, r.AlignmentLatitude,
                             r.AlignmentLongitude, r.V1Speed, r.VrSpeed, r.V2Speed, r.FieldElevation,
                             r.AccelerationAltitudeOutput, r.TransitionAltitude, r.Mda, r.Dh, r.VdevValue,
                             r.ApproachDeviation, r.DescentSpeedTarget, r.PreselectedSpeed, r.GreenDotSpeeds[0],
                             r.GreenDotSpeeds[1], r.GreenDotSpeeds[2]};
    for (double v : output) {
      if (!Finite(v)) return NoteFault("FMS output area not finite", s);
    }
    for (const NdRouteEntry* e : {&r.NdToWaypoint, &r.NdRouteEntryNow}) {
      const double entry[] = {e->Latitude,          e->Longitude,          e->EnteredLatitude,   e->EnteredLongitude,
                              e->TurnRadius,        e->TurnStartLongitude, e->TurnStartLatitude, e->TurnCentreLongitude,
                              e->TurnCentreLatitude, e->TurnEndLongitude,  e->TurnEndLatitude};
      for (double v : entry) {
        if (!Finite(v)) return NoteFault("ND route entry not finite", s);
      }
    }
    const double nd[] = {r.NdPerfValue1, r.NdPerfValue2, r.NdPerfValue3, r.NdPerfValue4, r.NdLevelOff.Latitude,
                         r.NdLevelOff.Longitude, r.NdCrossTrack, r.NdDescentLevelOffLongitude,
                         r.NdDescentLevelOffLatitude, r.NdDecelLongitude, r.NdDecelLatitude,
                         r.FixInfoLongitude, r.FixInfoLatitude};
    for (double v : nd) {
      if (!Finite(v)) return NoteFault("ND block not finite", s);
    }
    float hold[9];
    std::memcpy(hold, r.NdHoldData, sizeof hold);
    for (float v : hold) {
      if (!std::isfinite(v)) return NoteFault("ND hold data not finite", s);
    }
  }

  void CheckTick(const FlightSample& s) {
    CheckFinite(s);
    if (!placed_) return;
    if (states_.empty() || states_.back() != s.state) states_.push_back(s.state);
    if (phases_.empty() || phases_.back() != s.fmgsPhase) phases_.push_back(s.fmgsPhase);
    if (flying_ && !s.toWaypoint.empty() && (toNames_.empty() || toNames_.back() != s.toWaypoint))
      toNames_.push_back(s.toWaypoint);
    if (s.fuel < 0.0) NoteFault("fuel below 0", s);
    if (flying_ && s.fuel > lastFuel_ + 1e-3) NoteFault("fuel rose in flight", s);
    lastFuel_ = s.fuel;
    if (s.state == TAKE_OFF_ROLL && !flying_) {
      flying_ = true;
      takeOffFuel_ = s.fuel;
      takeOffTime_ = s.simulatedTime;
    }
  }

  void ExpectNoFault() {
    for (const std::string& fault : faults_) ADD_FAILURE() << fault;
  }

  // The phases seen never go back.
  void ExpectPhasesForward() {
    for (size_t i = 1; i < phases_.size(); ++i) EXPECT_GT(phases_[i], phases_[i - 1]) << "phase went back";
  }

  // The TO waypoints seen, in the plan's order.
  void ExpectToWaypointsInPlanOrder() {
    size_t at = 0;
    for (const std::string& name : toNames_) {
      const auto it = std::find(plan_.begin() + static_cast<std::ptrdiff_t>(at), plan_.end(), name);
      if (it == plan_.end()) {
        // a pseudo waypoint or a procedure point the list shows by another name
        if (name.find('(') == std::string::npos && name.find("T/") == std::string::npos)
          ADD_FAILURE() << "TO waypoint " << name << " not in the plan after " << plan_[at];
        continue;
      }
      at = static_cast<size_t>(it - plan_.begin());
    }
  }

  std::string Trace() const {
    std::string text;
    for (const std::string& name : toNames_) text += name + " ";
    return text;
  }

  std::vector<std::string> plan_;
  std::vector<int32_t> states_;
  std::vector<int32_t> phases_;
  std::vector<std::string> toNames_;
  std::vector<std::string> faults_;
  bool placed_ = false;
  bool flying_ = false;
  double lastFuel_ = 0.0;
  double takeOffFuel_ = 0.0;
  double takeOffTime_ = 0.0;
};

TEST_F(EgllLfpgFlight, SetUpOnTheMcduTakesOffAndClimbsToTheCruiseLevel) {
  const auto wallStart = std::chrono::steady_clock::now();
  SetUpTheFlight();
  if (HasFatalFailure()) return;
  EXPECT_EQ(plan_, (std::vector<std::string>{"EGLL09L", "X09L", "092D5", "DET", "DVR", "SANDY", "DEVAL", "BNE",
                                             "OPALE", "KOPOR", "CF26R", "LFPG26R", "END"}));
  StartAndFly();
  if (HasFatalFailure()) return;
  const int cruise = 240 * 100;
  const bool atCruise = StepUntil(
      [&] { return R().FmgsPhase == FMS_POF_CRUISE && std::fabs(R().AircraftAltitude * kFeetPerMetre - cruise) < 200; },
      3600.0);
  std::printf("take-off %.0f s, T/C at %.0f s, %d ticks, fuel used %.0f kg, wall %.1f s, TO %s\n", takeOffTime_,
              flightTime_, static_cast<int>(trace().size()), takeOffFuel_ - R().FuelOnBoard,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), Trace().c_str());
  EXPECT_TRUE(atCruise) << "phase " << R().FmgsPhase << " altitude " << R().AircraftAltitude;
  EXPECT_EQ(states_, (std::vector<int32_t>{WAITING_AT_GATE, BOARDING, ALIGNING_ON_RNWY, TAKE_OFF_ROLL, CLIMB_OUT,
                                           FLYING_ROUTE}));
  EXPECT_EQ(phases_, (std::vector<int32_t>{FMS_POF_PREFLIGHT, FMS_POF_TAKEOFF, FMS_POF_CLIMB, FMS_POF_CRUISE}));
  ExpectPhasesForward();
  ExpectToWaypointsInPlanOrder();
  ExpectNoFault();
}

}  // namespace
