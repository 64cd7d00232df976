#include "tests/support/McduTestFixture.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "fms/route/CRouteManager.h"
#include "navdb/CWayPoint.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"

namespace {

const char kAirports[] =
    "Airports: inline test table\n"
    "LLBG 32.011389 34.886667 135 ;Ben Gurion Airport\n"
    "EGLL 51.470600 -0.461941 83 ;London Heathrow Airport\n"
    "LFPG 49.012798 2.550000 392 ;Charles de Gaulle International Airport\n"
    "EDDM 48.353802 11.786100 1487 ;Munich Airport\n"
    "KIAD 38.944500 -77.455803 312 ;Washington Dulles International Airport\n"
    "ZZSX 50.000000 5.000000 300 ;Six Runway Test Field\n"
    "ZZAR 49.000000 6.000000 200 ;Arrival Test Field\n";

const char kRunways[] =
    "Runways: inline test table\n"
    "EGLL,09L,IAA,3908,110.30,89.69,51.477486,-0.485212,25.3\n"
    "EGLL,27R,IRR,3908,110.30,269.66,51.477675,-0.433261,25.3\n"
    "LFPG,08L, ,4215,0.00,85.00,49.024800,2.524900,108.0\n"
    "EDDM,08R,IMNE,4000,108.70,82.60,48.340000,11.750000,448.0\n"
    "ZZSX,09L,ISXL,3000,109.10,90.00,50.005000,4.980000,91.0\n"
    "ZZSX,27R,ISXR,3000,109.30,270.00,50.005000,5.021920,91.0\n"
    "ZZSX,09R, ,2500,0.00,90.00,49.995000,4.980000,91.0\n"
    "ZZSX,27L, ,2500,0.00,270.00,49.995000,5.014930,91.0\n"
    "ZZSX,04, ,2000,0.00,40.00,49.990000,4.990000,91.0\n"
    "ZZSX,22, ,2000,0.00,220.00,50.003770,5.005370,91.0\n"
    "ZZAR,27,IZA,3200,110.90,270.00,49.000000,6.030000,61.0\n"
    "ZZAR,09, ,3200,0.00,90.00,49.000000,5.970000,61.0\n"
    "ZZAR,18L,IZL,2800,111.50,180.00,49.020000,5.990000,61.0\n"
    "ZZAR,36R, ,2800,0.00,0.00,48.994820,5.990000,61.0\n"
    "ZZAR,18R,IZR,2600,109.70,180.00,49.020000,6.010000,61.0\n";

const char kVors[] =
    "VOR: inline test table\n"
    "ABB 50.135139 1.854694 108.45 ;ABBEVILLE VOR-DME\n"
    "DVR 51.162778 1.359722 114.95 ;DOVER VOR-DME\n"
    "BNE 50.621667 1.625278 113.80 ;BOULOGNE VOR-DME\n"
    "TRI 30.100000 5.300000 112.10 ;TRIDENT ONE VOR-DME\n"
    "TRI 31.200000 -7.400000 115.35 ;TRIDENT TWO VOR-DME\n"
    "TRI 32.300000 12.600000 109.20 ;TRIDENT THREE VOR-DME\n"
    "MNS 50.900000 1.100000 112.35 ;MANSTONE VOR-DME\n";

const char kNdbs[] =
    "NDB: inline test table\n"
    "AB 47.290000 11.501667 313.0 ;Absam NDB\n"
    "MNS 50.950000 1.150000 385.0 ;Manstone NDB\n"
    "OY 49.900000 1.000000 350.0 ;Oyster North NDB\n"
    "OY 52.000000 -1.000000 362.5 ;Oyster South NDB\n";

const char kFixes[] =
    "Fixes: inline test table\n"
    "KOPUL|51.350000|0.600000\n"
    "DVR|51.162778|1.359722\n"
    "BIBAX|50.700000|1.400000\n"
    "LAMSO|49.800000|2.100000\n"
    "OCTET|45.100000|1.100000\n"
    "OCTET|45.200000|1.200000\n"
    "OCTET|45.300000|1.300000\n"
    "OCTET|45.400000|1.400000\n"
    "OCTET|45.500000|1.500000\n"
    "OCTET|45.600000|1.600000\n"
    "OCTET|45.700000|1.700000\n"
    "OCTET|45.800000|1.800000\n";

// Fifty fixes of one name, FIFTY at 40N and 0.1E to 5.0E, for the longest
// DUPLICATE NAMES list.
std::string FixTable() {
  std::string table = kFixes;
  char line[64];
  for (int i = 1; i <= 50; ++i) {
    std::snprintf(line, sizeof(line), "FIFTY|40.000000|%.6f\n", i * 0.1);
    table += line;
  }
  return table;
}

bool gInlineLoaded = false;

}  // namespace

bool McduFixture::LoadInlineDatabase() {
  if (gInlineLoaded) return true;
  RouteTestHost::UnloadDatabase();
  std::istringstream airports(kAirports), runways(kRunways), vors(kVors), ndbs(kNdbs), fixes(FixTable());
  CAirportManager airportTable;
  CRunwayManager runwayTable;
  CNavAidManager stationTable;
  CFixManager fixTable;
  gInlineLoaded = airportTable.ReadDataBase(airports, "PSSAPT.dat") && runwayTable.ReadDataBase(runways, "pssrwy.dat") &&
                  stationTable.ReadDataBase(vors, ndbs) && fixTable.ReadFixDataBase(fixes, "pssfix.dat");
  return gInlineLoaded;
}

const std::vector<std::string>& McduFixture::PlanFixes() {
  static const std::vector<std::string> fixes = {"KOPUL", "BIBAX", "LAMSO"};
  return fixes;
}

std::string McduFixture::CompanyRoutesDirectory() {
  return std::string(PELMORA_SOURCE_DIR) + "/tests/data/CompanyRoutes";
}

McduFixture::McduFixture()
    : databaseLoaded_(LoadInlineDatabase()),
      shared_(std::make_unique<OV_P_0001_02_genericSim>()),
      host_(std::make_unique<RouteTestHost>()) {
  std::memset(static_cast<void*>(shared_.get()), 0, sizeof(OV_P_0001_02_genericSim));
  shared_->Aircraft = kAircraftFit;
  shared_->UnitsKilograms = 1;
  generic_sim::CopyToField(shared_->CompanyRoutes, CompanyRoutesDirectory());
  for (auto& performance : performance_) performance = std::make_unique<CPerformanceManager>();
}

void McduFixture::SetUp() {
  ASSERT_TRUE(databaseLoaded_) << "inline navigation database not loaded";
  ASSERT_TRUE(host_->ok()) << host_->error();
  CMcduBasePage::ResetProcessWideValues();
  CMcduBasePage::SetAircraftFit(kAircraftFit);
  CMcduBasePage::SetA330EntryLimits();
  CMcduBasePage::UpdateWeightUnitFactor(shared_.get());
  host_->BuildPlan(kAct, "EGLL", PlanFixes(), "LFPG");
  Route(kAct).InsertDiscontinuity(kDiscontinuitySlot);
  host_->RecordPlanEnds(kAct);
}

McduPageInitData McduFixture::InitData(int side, int plan) {
  McduPageInitData init{};
  init.Side = side;
  init.Secondary = plan == kSec ? 1 : 0;
  init.Data = &Data(plan);
  init.WayPoints = &wayPoints_;
  init.Airports = &airports_;
  init.Runways = &runways_;
  init.Route = &Route(plan);
  init.Performance = performance_[plan == kSec ? 1 : 0].get();
  return init;
}

void McduFixture::InitPage(CMcduBasePage& page, int side, int plan) {
  ASSERT_TRUE(page.Initialise(shared_.get(), InitData(side, plan))) << page.GetErrorText();
}

void McduFixture::SetKilograms(bool kilograms) {
  shared_->UnitsKilograms = kilograms ? 1 : 0;
  CMcduBasePage::UpdateWeightUnitFactor(shared_.get());
}

std::string McduFixture::RowText(int side, bool labelRow, int row) const {
  const McduScreenData& screen = shared_->McduScreen[side];
  return mcdu_dump::RowText(labelRow ? screen.LabelRows[row] : screen.DataRows[row]);
}

void McduFixture::ExpectCleanScreen(int side) const {
  const std::vector<std::string> problems = mcdu_dump::CheckScreen(shared_->McduScreen[side]);
  for (const std::string& problem : problems) ADD_FAILURE() << "side " << side << ": " << problem;
}
