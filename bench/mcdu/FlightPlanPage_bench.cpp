// One F-PLN update on a full 249-waypoint plan, in the TIME/SPD/ALT and the
// EFOB/WIND view, the list scrolled to the middle of the plan.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "fms/exec/FmcStructures.h"
#include "fms/perf/CPerformanceManager.h"
#include "fms/route/CRouteManager.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "navdb/WayPointManager.h"

namespace {

struct FullPlanPage {
  FullPlanPage() {
    std::memset(static_cast<void*>(shared.get()), 0, sizeof(OV_P_0001_02_genericSim));
    shared->Aircraft = 8;
    shared->UnitsKilograms = 1;
    ResetFmcSharedData(data.get());
    ResetRoutePerfInterface(perf.get());
    route->InitialiseRouteManagement({data.get(), perf.get()});
    data->Input.FmgsPhase = FMS_POF_CRUISE;
    for (int i = 0; i < CRouteManager::kMaxWayPoints; ++i) {
      waypoint record{};
      std::snprintf(record.Name, sizeof(record.Name), "W%03d", i);
      record.Type = STANDARD_WAYPOINT;
      record.AltConstraint = NO_CSTR;
      record.Latitude = 40.0 + (i % 2 == 0 ? 0.0 : 0.3);
      record.Longitude = -10.0 + 0.2 * i;
      record.Eta = 36000 + 60 * i;
      std::snprintf(record.Airway, sizeof(record.Airway), "UN%d", i % 900);
      route->InsertWayPoint(&record, i);
      CWayPoint* point = route->GetWayPoint(i);
      point->SetTgtVtas(230.0);
      point->SetEstAlt(11000.0);
      point->SetFob(60000.0 - 100.0 * i);
      point->SetWind(25.0, 250.0);
    }
    route->UpdateWholeRoute();
    McduPageInitData init{0, 0, data.get(), &wayPoints, &airports, &runways, route.get(), performance.get()};
    ok = page.Initialise(shared.get(), init);
    page.Update(0, "", FMC_FPLAN_PAGE);
    page.SetTopSlot(120);
  }
  std::unique_ptr<OV_P_0001_02_genericSim> shared = std::make_unique<OV_P_0001_02_genericSim>();
  std::unique_ptr<FmcSharedData> data = std::make_unique<FmcSharedData>();
  std::unique_ptr<RoutePerfInterface> perf = std::make_unique<RoutePerfInterface>();
  std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
  std::unique_ptr<CPerformanceManager> performance = std::make_unique<CPerformanceManager>();
  WayPointManager wayPoints;
  CAirportManager airports;
  CRunwayManager runways;
  CFlightPlanPage page;
  bool ok = false;
};

void BM_FlightPlanUpdate(benchmark::State& state) {
  FullPlanPage plan;
  if (!plan.ok) {
    state.SkipWithError(plan.page.GetErrorText());
    return;
  }
  if (state.range(0) != 0) {
    plan.page.Update(ARROW_R, "", FMC_FPLAN_PAGE);  // the EFOB/WIND view
    plan.page.Update(0, "", FMC_FPLAN_PAGE);
  }
  for (auto _ : state) benchmark::DoNotOptimize(plan.page.Update(0, "", FMC_FPLAN_PAGE));
  state.SetLabel(plan.page.IsEfobView() ? "EFOB/WIND" : "TIME/SPD/ALT");
}
BENCHMARK(BM_FlightPlanUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
