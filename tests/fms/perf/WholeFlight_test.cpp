// One flight from the gate at EGLL to the gate at LFPG on the route test
// host: a bundled SID, STAR and company route, the INIT entries, the phases
// of flight driven through the shared record as the aircraft flies, the
// FMGS phase copied into both plans as the executive does, and a scripted
// aircraft that flies the predicted altitudes and speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fms/perf/CPerformanceManager.h"
#include "fms/perf/CPhaseOfFlight.h"
#include "fms/route/CFltPlanAccess.h"
#include "fms/route/CRouteManager.h"
#include "lib/NavGeo.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "navdb/CWayPoint.h"
#include "tests/support/Haversine.h"
#include "tests/support/RouteTestHost.h"

namespace {

using Record = OV_P_0001_02_genericSim;

constexpr double kDt = 0.25;           // s per executive frame
constexpr double kCruiseLevel = 24000 * 0.3048;  // FL240 for a flight of 400 km
constexpr double kMaxClimbRate = 20.0;  // m/s the script flies at most
constexpr double kMaxSinkRate = 25.0;

class WholeFlightTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    host_.LinkPerformanceManagers();
    host_.SetTickStep(kDt);
    record_ = std::make_unique<Record>();
    std::memset(record_.get(), 0, sizeof *record_);
    record_->FmsPowered = 1;
    pof_.SetSharedRecord(record_.get());
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }
  CPerformanceManager& perf() { return host_.PerformanceManager(RouteTestHost::kAct); }
  CWayPoint* At(int slot) { return route().GetWayPoint(slot); }

  // The company route into EGLL DISC LFPG, the SID after the origin and the
  // STAR before the destination, inserted, every discontinuity cleared.
  void BuildPlan() {
    host_.BuildOriginDestination(RouteTestHost::kAct, "EGLL", "LFPG");
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadRouteFile(std::string(PELMORA_SOURCE_DIR) + "/data/CompanyRoutes/EGLL_LFPG_002.Flp",
                                     route()));
    access.LoadIntoRoute(route(), &data());
    ASSERT_EQ(host_.InsertBundledProcedure(RouteTestHost::kAct, true, "EGLL", "RW09L", "DVR1F"), "");
    ASSERT_EQ(host_.InsertBundledProcedure(RouteTestHost::kAct, false, "LFPG", "RW26B", "KOPOR1W"), "");
    route().InsertTemporaryFlightPlan();  // the F-PLN INSERT
    for (int slot = route().GetNumberOfWayPoints() - 1; slot > 0; --slot) {
      if (At(slot)->GetType() == DISC_WAYPOINT) route().DeleteWayPoint(slot);
    }
    ASSERT_FALSE(route().IsDiscontinuityInPlan());
    // The route starts where the SID ends (DVR) and ends where the STAR
    // starts (BNE): the pilot clears each join's second copy of the fix,
    // and nothing else turns the aircraft back.
    int joins = 0;
    for (int slot = route().GetNumberOfWayPoints() - 1; slot > 0; --slot) {
      if (std::strcmp(At(slot)->GetName(), At(slot - 1)->GetName()) != 0) continue;
      route().DeleteWayPoint(slot);
      ++joins;
    }
    EXPECT_EQ(joins, 2);
    const int dvr = route().GetWayPointSlotByName("DVR");
    ASSERT_GT(dvr, 0);
    ASSERT_GT(route().GetWayPointSlotByName("BNE"), dvr);
    // Cleared to the cruise level on departure: the SID's stop altitude at DVR goes.
    At(dvr)->ClearConstraint();
    route().UpdateWholeRoute();
  }
  // INIT A and B: cost index, ZFW, block fuel and cruise level.
  void EnterInit() {
    data().OriginEntered = true;
    data().COST_IDX.Integer = 35;
    data().COST_IDX.Entered = true;
    data().CRZ_ALT = kCruiseLevel;
    data().FLVL.Entered = true;
    data().ZFW.Entered = true;
    perf().SetZeroFuelWeight(160.0);
    perf().SetBlockFuel(25.0);
    data().BLOCK.Entered = true;
    data().FUEL_NOW = 25000.0;  // the tanks hold the block fuel
  }

  // ---- The aircraft and the record the phases are taken from ----
  void WriteRecord() {
    Record& r = *record_;
    const bool ground = onGround_;
    r.OnGround[0] = r.OnGround[1] = r.OnGround[2] = ground ? 1 : 0;
    for (EngineBlock& e : r.EngineBlocks) {
      e.Running = 1;
      e.N1 = 60.0;
    }
    r.ParkingBrake = parked_ ? 1 : 0;
    r.GroundSpeed = aircraft_.groundSpeed;
    r.AircraftAltitude = aircraft_.altitude;
    r.HeightAboveTerrain = ground ? 0.0 : aircraft_.altitude - elevation_;
    r.VerticalSpeed = verticalSpeed_;
    r.SlatLeft = r.SlatRight = slats_;
    r.FlapLeft = r.FlapRight = flaps_;
    r.ThrustLever[0] = r.ThrustLever[1] = thrust_;
    r.PitchMode = pitchMode_;
  }
  // One executive frame: the aircraft moves, the phases follow the record,
  // the FMGS phase goes into both plans, then the managers' frame runs.
  void Frame() {
    Move();
    WriteRecord();
    pof_.Update(kDt);
    record_->AtCruiseLevel = 0;
    record_->TopOfDescentSequenced = 0;
    aircraft_.phase = record_->FmgsPhase;
    clock_ += kDt;
    aircraft_.clock = static_cast<uint32_t>(clock_);
    host_.SetAircraft(aircraft_);
    for (int p = RouteTestHost::kAct; p <= RouteTestHost::kSec; ++p) {
      FmcSharedData& d = host_.Data(p);
      d.PoweredTime += kDt;
      d.Input.VerticalSpeed = static_cast<float>(verticalSpeed_);
      d.ConstraintAltitude = aircraft_.altitude;
      d.AircraftSpeed = aircraft_.groundSpeed;
      d.AircraftCourse = course_;
      d.Input.FuelFlow = static_cast<float>(FuelFlow());
    }
    burnt_ += FuelFlow() / 3600.0 * kDt;
    host_.StepFrame();
    ++frames_;
  }
  // Flies toward the TO waypoint at its target speed, reaching its predicted
  // altitude there.
  void Move() {
    double latitude = 0.0;
    double longitude = 0.0;
    const CWayPoint* to = At(1);
    if (to == nullptr) return;
    const bool destination = to->GetType() == END_WAYPOINT;
    if (destination) {
      // The route steers to no END waypoint: the aircraft flies to the airport.
      latitude = to->GetLatitude();
      longitude = to->GetLongitude();
    } else if (!route().GetToPosition(&latitude, &longitude)) {
      return;
    }
    const GeoPosition here{aircraft_.longitude, aircraft_.latitude, 0.0};
    const GeoPosition there{longitude, latitude, 0.0};
    const double distance = GreatCircleDistance(here, there);
    if (aircraft_.groundSpeed > 1.0) {
      course_ = WrapAngle360(InitialCourse(here, there) * 57.29577951308232);
      const double step = aircraft_.groundSpeed * kDt;
      GeoPosition next = there;
      if (distance > step) ProjectPosition(here, course_, step, next);
      aircraft_.latitude = next.latitude;
      aircraft_.longitude = next.longitude;
    }
    if (onGround_) return;
    double target = to->GetEstAlt();
    if (destination) target = elevation_;
    if (!(target > 0.0)) target = aircraft_.altitude;
    // The route sequences the TO waypoint where the turn after it starts; the
    // aircraft meets the TO waypoint's altitude halfway through that turn.
    const double turn = At(0) != nullptr && !destination ? At(0)->GetTurnDistance() : 0.0;
    const double time =
        std::max((distance - 0.5 * turn) / std::max(static_cast<double>(aircraft_.groundSpeed), 50.0), 1.0);
    verticalSpeed_ = std::clamp((target - aircraft_.altitude) / time, -kMaxSinkRate, kMaxClimbRate);
    aircraft_.altitude = static_cast<float>(aircraft_.altitude + verticalSpeed_ * kDt);
    const double speed = std::clamp(to->GetTgtVtas() > 1.0 ? to->GetTgtVtas() : aircraft_.groundSpeed, 75.0, 250.0);
    aircraft_.groundSpeed =
        static_cast<float>(aircraft_.groundSpeed + std::clamp(speed - aircraft_.groundSpeed, -1.0 * kDt, 1.0 * kDt));
    aircraft_.tas = aircraft_.groundSpeed;
  }

  // Both engines, kg/h: taxi at the gate and on the ground, more in the climb.
  double FuelFlow() const {
    if (onGround_) return thrust_ > 50.0 ? 9000.0 : 1200.0;
    return verticalSpeed_ > 1.0 ? 8000.0 : 5500.0;
  }
  // Every prediction of both plans is a number.
  void CheckFinite() {
    for (int p = RouteTestHost::kAct; p <= RouteTestHost::kSec; ++p) {
      CRouteManager& r = host_.Route(p);
      for (int slot = 0; slot < r.GetNumberOfWayPoints(); ++slot) {
        const CWayPoint* w = r.GetWayPoint(slot);
        if (w == nullptr) continue;
        const bool finite = std::isfinite(w->GetEstAlt()) && std::isfinite(w->GetTgtVtas()) &&
                            std::isfinite(w->GetTgtAlt()) && std::isfinite(w->GetFob()) &&
                            std::isfinite(w->GetVertSpeed());
        if (!finite) ++nonFinite_;
      }
      const FmcSharedData& d = host_.Data(p);
      for (double v : {d.VDEV, d.VerticalDeviationRate, d.ManagedDescentMach, d.ManagedDescentCas, d.DescentTas,
                       d.TodTas, d.ManagedCruiseMach, d.DestinationEfob}) {
        if (!std::isfinite(v)) ++nonFinite_;
      }
    }
  }
  void NotePhase() {
    const int32_t phase = record_->FmgsPhase;
    if (phases_.empty() || phases_.back() != phase) phases_.push_back(phase);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      NotePhase();
      if (frames_ % 40 == 0) CheckFinite();
    }
  }

  RouteTestHost host_;
  std::unique_ptr<Record> record_;
  CPhaseOfFlight pof_;
  RouteTestAircraft aircraft_{};
  bool onGround_ = true;
  bool parked_ = true;
  double slats_ = 0.0;
  double flaps_ = 0.0;
  double thrust_ = 0.0;
  int32_t pitchMode_ = 0;
  double verticalSpeed_ = 0.0;
  double course_ = 0.0;
  double elevation_ = 25.0;
  double clock_ = 8 * 3600.0;
  int64_t frames_ = 0;
  int nonFinite_ = 0;
  double burnt_ = 0.0;  // kg the fuel flows above add up to
  std::vector<int32_t> phases_;
};

TEST_F(WholeFlightTest, EgllToLfpgFromGateToDone) {
  BuildPlan();
  const CWayPoint* origin = At(0);
  aircraft_.latitude = origin->GetLatitude();
  aircraft_.longitude = origin->GetLongitude();
  aircraft_.altitude = static_cast<float>(elevation_);
  aircraft_.clock = static_cast<uint32_t>(clock_);
  host_.SetAircraft(aircraft_);
  pof_.SetPhaseOfFlightForFmgs(FMS_POF_PREFLIGHT);
  EnterInit();
  Run(400);
  // The predictions are on, with a T/C and a T/D in the plan.
  ASSERT_TRUE(perf().ArePredictionsEnabled());
  ASSERT_GT(route().GetTopOfClimbSlot(), 0);
  ASSERT_GT(route().GetTopOfDescentSlot(), route().GetTopOfClimbSlot());
  const double fuelAtGate = perf().GetFuelOnBoard();
  ASSERT_GT(fuelAtGate, 20000.0);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_PREFLIGHT);

  // Take-off roll and lift-off.
  parked_ = false;
  thrust_ = 90.0;
  pitchMode_ = 9;
  slats_ = 20.0;
  flaps_ = 10.0;
  while (aircraft_.groundSpeed < 80.0f) {
    aircraft_.groundSpeed = static_cast<float>(aircraft_.groundSpeed + 2.0 * kDt);
    Run(1);
  }
  onGround_ = false;
  pitchMode_ = 1;
  Run(200);
  slats_ = flaps_ = 0.0;
  thrust_ = 85.0;

  // Climb, cruise and descent: the aircraft flies the plan; the record says
  // when it levels at the cruise level and when the T/D has been sequenced.
  int sequenced = 0;
  double worstDeviation = 0.0;
  double seamBound = 0.0;
  int32_t lastFromId = At(0)->GetUniqueId();
  bool levelled = false;
  const int destinationGuard = 4 * 3600 * 4;  // four hours of frames
  for (int i = 0; i < destinationGuard; ++i) {
    const int32_t phase = record_->FmgsPhase;
    const bool passedTopOfClimb = At(0) != nullptr && At(0)->GetType() == TOC_WAYPOINT;
    if (!levelled && phase == FMS_POF_CLIMB && (aircraft_.altitude > kCruiseLevel - 100.0 || passedTopOfClimb)) {
      record_->AtCruiseLevel = 1;
      levelled = true;
    }
    Run(1);
    if (At(0) != nullptr && At(0)->GetUniqueId() != lastFromId) {
      ++sequenced;
      lastFromId = At(0)->GetUniqueId();
      if (At(0)->GetType() == TOD_WAYPOINT) record_->TopOfDescentSequenced = 1;
    }
    if (record_->FmgsPhase == FMS_POF_DESCENT && data().DescentMonitorActive != 0) {
      worstDeviation = std::max(worstDeviation, std::fabs(data().VDEV));
    }
    // The monitor's profile runs straight from waypoint to waypoint while the
    // aircraft turns early onto the next leg: where a turn starts, profile and
    // flown path differ by up to the leg's gradient times the turn distance.
    if (record_->FmgsPhase == FMS_POF_DESCENT && At(0) != nullptr && At(1) != nullptr) {
      const double gradient = std::fabs(At(0)->GetEstAlt() - At(1)->GetEstAlt()) / std::max(At(0)->GetLegLength(), 1.0);
      seamBound = std::max(seamBound, gradient * At(0)->GetTurnDistance());
    }
    // Configured for the approach near the destination.
    const CWayPoint* to = At(1);
    if (to != nullptr && to->GetType() == END_WAYPOINT && record_->FmgsPhase == FMS_POF_DESCENT &&
        aircraft_.altitude < 1800.0f) {
      slats_ = 20.0;
    }
    if (to != nullptr && to->GetType() == END_WAYPOINT &&
        HaversineMetres(aircraft_.latitude, aircraft_.longitude, to->GetLatitude(), to->GetLongitude()) < 3000.0) {
      break;
    }
  }
  EXPECT_GT(sequenced, 6);
  EXPECT_LT(worstDeviation, seamBound + 60.0);
  EXPECT_LT(worstDeviation, 600.0);

  // Landing, roll-out and taxi in.
  flaps_ = 25.0;
  record_->LegState2 = 0;
  Run(8);
  onGround_ = true;
  aircraft_.altitude = static_cast<float>(elevation_);
  verticalSpeed_ = 0.0;
  thrust_ = 10.0;
  aircraft_.groundSpeed = 60.0f;
  Run(8);
  aircraft_.groundSpeed = 8.0f;
  slats_ = flaps_ = 0.0;
  Run(200);

  const std::vector<int32_t> expected = {FMS_POF_PREFLIGHT, FMS_POF_TAKEOFF, FMS_POF_CLIMB,   FMS_POF_CRUISE,
                                         FMS_POF_DESCENT,   FMS_POF_APPROACH, FMS_POF_DONE};
  EXPECT_EQ(phases_, expected);
  EXPECT_EQ(record_->FmgsPhase, FMS_POF_DONE);
  // The fuel on board burns down by what the engines' fuel flow adds up to.
  EXPECT_GT(burnt_, 2000.0);
  EXPECT_NEAR(perf().GetFuelOnBoard(), 25000.0 - burnt_, 0.01 * burnt_);
  EXPECT_EQ(nonFinite_, 0);
}

}  // namespace
