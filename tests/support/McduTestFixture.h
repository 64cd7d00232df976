#pragma once
// The one fixture of the MCDU tests: a zeroed shared record on the heap
// (aircraft fit 8, kilograms), both plans' FMS data records and route managers
// through the route test host, a small navigation database read from inline
// streams, and on the active plan the flight plan
//   EGLL, KOPUL, BIBAX, LAMSO, discontinuity, LFPG, end of route.
// Every test starts with the base page's process-wide values reset, the A330
// entry limits and the kilogram weight unit.
//
// The database (process-wide tables, loaded once per test program):
//   airports  LLBG (slot 0), EGLL, LFPG, EDDM, KIAD, ZZSX, ZZAR
//   runways   EGLL 09L and 27R with ILS (both 110.30), LFPG 08L without,
//             EDDM 08R with ILS IMNE 108.70 (far from the others); ZZSX six
//             runways (09L and 27R with ILS); ZZAR five: 27, 18L, 18R with
//             ILS, 09, 36R without
//   VORs      ABB, DVR, BNE, MNS; NDBs AB, MNS (the VOR's ident), OY (two)
//   fixes     KOPUL, BIBAX, LAMSO, and DVR (the same name as the VOR)
//   shared names: VORs TRI (three, 30N to 32N: last in the station table), fixes OCTET (eight, 45.1N
//             1.1E to 45.8N 1.8E in steps of 0.1) and FIFTY (fifty, 40N,
//             0.1E to 5.0E in steps of 0.1)
// Company routes (tests/data/CompanyRoutes, the record's CompanyRoutes path):
//   EGLL_LFPG_INITA.Flp  KOPUL BIBAX, FL350, PEL12, cost index 85
//   EDDM_KIAD_INITB.flp  LAMSO, FL390, PEL34, cost index 1500
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fms/perf/CPerformanceManager.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduBasePage.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "navdb/WayPointManager.h"
#include "tests/support/McduScreenDump.h"
#include "tests/support/RouteTestHost.h"

class McduFixture : public ::testing::Test {
 public:
  static constexpr int kAct = RouteTestHost::kAct;
  static constexpr int kSec = RouteTestHost::kSec;
  static constexpr int kAircraftFit = 8;
  // Flight-plan slots of the built plan.
  static constexpr int kOriginSlot = 0;
  static constexpr int kDiscontinuitySlot = 4;
  static constexpr int kDestinationSlot = 5;

  static bool LoadInlineDatabase();
  static const std::vector<std::string>& PlanFixes();
  static std::string CompanyRoutesDirectory();

 protected:
  McduFixture();
  void SetUp() override;

  OV_P_0001_02_genericSim& Shared() { return *shared_; }
  McduScreenData& Screen(int side) { return shared_->McduScreen[side]; }
  McduData& Keys(int side) { return shared_->McduKeys[side]; }
  FmcSharedData& Data(int plan) { return host_->Data(plan); }
  CRouteManager& Route(int plan) { return host_->Route(plan); }
  RouteTestHost& Host() { return *host_; }
  UserMessageArea& UserMessage() { return host_->UserMessage(); }
  WayPointManager& WayPoints() { return wayPoints_; }
  CAirportManager& Airports() { return airports_; }
  CRunwayManager& Runways() { return runways_; }

  McduPageInitData InitData(int side, int plan);
  // The fullest Initialise of the page on a side and plan; fails the test when
  // it is refused.
  void InitPage(CMcduBasePage& page, int side, int plan = kAct);
  void SetKilograms(bool kilograms);

  std::string Rows(int side) const { return mcdu_dump::DumpRows(shared_->McduScreen[side]); }
  std::string RowText(int side, bool labelRow, int row) const;
  // No writer left a forbidden bit or character on the side's screen.
  void ExpectCleanScreen(int side) const;

 private:
  bool databaseLoaded_;
  std::unique_ptr<OV_P_0001_02_genericSim> shared_;
  std::unique_ptr<RouteTestHost> host_;
  WayPointManager wayPoints_;
  CAirportManager airports_;
  CRunwayManager runways_;
  std::array<std::unique_ptr<CPerformanceManager>, 2> performance_;
};
