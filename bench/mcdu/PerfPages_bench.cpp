// One update of each performance page as the page manager makes it on every
// tick, on a 60-waypoint plan: INIT fuel, TAKE OFF, CLB in CLIMB (with its
// prediction turn through the performance manager), CRZ, DES, APPR and GO
// AROUND.
#include <benchmark/benchmark.h>

#include "bench/mcdu/McduBenchPlan.h"
#include "mcdu/pages/perf/CApproachPage.h"
#include "mcdu/pages/perf/CClimbPage.h"
#include "mcdu/pages/perf/CCrzPage.h"
#include "mcdu/pages/perf/CDesPage.h"
#include "mcdu/pages/perf/CInit2Page.h"
#include "mcdu/pages/perf/CPerfGaPage.h"
#include "mcdu/pages/perf/CTakeOffPage.h"

namespace {

struct PerfPlan : McduBenchPlan {
  PerfPlan() {
    LinkPerformance();
    InsertWayPoints(60, [](int i, waypoint& record) {
      record.Latitude = 48.0 + 0.01 * i;
      record.Longitude = 2.0 + 0.2 * i;
    });
    route->UpdateWholeRoute();
    data->ZFW.Entered = true;
    data->ZFW.Decimal = 150.0;
    data->FROM.Entered = true;
    data->OriginDestValid = true;
    data->ClbPredToAltitude = 10668.0;
    data->Input.SpeedManaged = 1;
    data->ManagedClimbCas = 150.0;
    data->DestinationEfob = 12300.0;
  }
};

template <class Page>
void UpdatePage(benchmark::State& state, int32_t id, int32_t phase) {
  PerfPlan plan;
  plan.data->Input.FmgsPhase = phase;
  Page page;
  if (!page.Initialise(plan.shared.get(), plan.Init())) {
    state.SkipWithError("page did not initialise");
    return;
  }
  CMcduBasePage::SetPreviousPage(id);
  page.Update(0, "", id);
  for (auto _ : state) benchmark::DoNotOptimize(page.Update(0, "", id));
}

void BM_Init2Update(benchmark::State& state) { UpdatePage<CInit2Page>(state, FMC_INIT2_PAGE, FMS_POF_PREFLIGHT); }
void BM_TakeOffUpdate(benchmark::State& state) { UpdatePage<CTakeOffPage>(state, FMC_TO_PAGE, FMS_POF_PREFLIGHT); }
void BM_ClimbUpdate(benchmark::State& state) { UpdatePage<CClimbPage>(state, FMC_CLIMB_PAGE, FMS_POF_CLIMB); }
void BM_CrzUpdate(benchmark::State& state) { UpdatePage<CCrzPage>(state, FMC_CRZ_PAGE, FMS_POF_CRUISE); }
void BM_DesUpdate(benchmark::State& state) { UpdatePage<CDesPage>(state, FMC_DES_PAGE, FMS_POF_DESCENT); }
void BM_ApproachUpdate(benchmark::State& state) { UpdatePage<CApproachPage>(state, FMC_APP_PAGE, FMS_POF_APPROACH); }
void BM_GoAroundUpdate(benchmark::State& state) {
  UpdatePage<CPerfGaPage>(state, FMC_GO_AROUND_PAGE, FMS_POF_GO_ARROUND);
}

BENCHMARK(BM_Init2Update);
BENCHMARK(BM_TakeOffUpdate);
BENCHMARK(BM_ClimbUpdate);
BENCHMARK(BM_CrzUpdate);
BENCHMARK(BM_DesUpdate);
BENCHMARK(BM_ApproachUpdate);
BENCHMARK(BM_GoAroundUpdate);

}  // namespace

BENCHMARK_MAIN();
