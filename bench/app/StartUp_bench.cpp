// Start-up on the bundled data, the initial position at EGLL and the ticks
// until side 0's MCDU screen is powered. The pauses of start-up and
// shut-down go through the manual clock and cost nothing.
#include <benchmark/benchmark.h>

#include "bench/app/PelmoraBenchHost.h"

namespace {

void BM_StartUpToPoweredMcdu(benchmark::State& state) {
  PelmoraBenchHost host;
  int ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host.Stop();
    PelmoraBenchHost::UnloadDatabases();
    state.ResumeTiming();
    if (!host.Start()) {
      state.SkipWithError("start-up failed");
      return;
    }
    host.PlaceAtEgll();
    ticks = 0;
    while (host.Record().McduScreen[0].ScreenPowered == 0 && ticks < 1000) {
      host.Tick();
      ++ticks;
    }
  }
  state.counters["ticks"] = ticks;
}
BENCHMARK(BM_StartUpToPoweredMcdu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
