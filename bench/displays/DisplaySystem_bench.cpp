// One display-system step on a powered record: DMC health and headers, the
// engine/warning record, both PFD and both ND records.
#include <benchmark/benchmark.h>

#include <memory>

#include "displays/DisplaySystem.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "systems/CInopSystem.h"

namespace {
void BM_DisplaySystemUpdate(benchmark::State& state) {
  CInopSystem::ResetProcessState();
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  for (ElectricalConsumerRow& row : record->ElectricalConsumers) row.AlternateBus = -1;
  record->ElectricalBuses[0].Powered = 1;
  record->EfisDmc1[1] = record->EfisDmc1[2] = 1;
  {
    DisplaySystem displays(record.get());
    for (auto _ : state) {
      displays.Update(0.03);
      benchmark::DoNotOptimize(record->HsiData[0].nd_page);
    }
  }
  CInopSystem::ResetProcessState();
}
BENCHMARK(BM_DisplaySystemUpdate);
}  // namespace

BENCHMARK_MAIN();
