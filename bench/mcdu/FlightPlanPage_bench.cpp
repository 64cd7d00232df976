// One F-PLN update on a full 249-waypoint plan, in the TIME/SPD/ALT and the
// EFOB/WIND view, the list scrolled to the middle of the plan.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/mcdu/McduBenchPlan.h"
#include "mcdu/pages/fplan/CFlightPlanPage.h"
#include "navdb/CWayPoint.h"

namespace {

struct FullPlanPage {
  FullPlanPage() {
    plan.data->Input.FmgsPhase = FMS_POF_CRUISE;
    plan.InsertWayPoints(CRouteManager::kMaxWayPoints, [](int i, waypoint& record) {
      record.Latitude = 40.0 + (i % 2 == 0 ? 0.0 : 0.3);
      record.Longitude = -10.0 + 0.2 * i;
      std::snprintf(record.Airway, sizeof(record.Airway), "UN%d", i % 900);
    });
    for (int i = 0; i < CRouteManager::kMaxWayPoints; ++i) {
      CWayPoint* point = plan.route->GetWayPoint(i);
      point->SetTgtVtas(230.0);
      point->SetEstAlt(11000.0);
      point->SetFob(60000.0 - 100.0 * i);
      point->SetWind(25.0, 250.0);
    }
    plan.route->UpdateWholeRoute();
    ok = page.Initialise(plan.shared.get(), plan.Init());
    page.Update(0, "", FMC_FPLAN_PAGE);
    page.SetTopSlot(120);
  }
  McduBenchPlan plan;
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
