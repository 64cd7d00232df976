// The system display's page set alone: one tick of the selection with the
// page of each code of both sets computed, on a record whose engines are
// on bus 3 and whose cabin values move the pressure latches.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "displays/SdPageSelection.h"
#include "lib/OVP0001_02_ArincBus.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "systems/CInopSystem.h"

namespace {
void PutEngineSignals(OV_P_0001_02_genericSim& record) {
  OVP0001_02_ArincBus bus(&record, 3);
  for (int32_t n = 0; n < 2; ++n) {
    for (int32_t signal = 60; signal <= 74; ++signal) {
      const double value = 50.0 + signal;
      bus.SetSignal(signal, &value, ARINC_DOUBLE, 54 + n, n, true);
    }
  }
}

void BM_SdPage(benchmark::State& state) {
  const int32_t fit = static_cast<int32_t>(state.range(0));
  const int32_t key = static_cast<int32_t>(state.range(1));
  CInopSystem::ResetProcessState();
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  record->Aircraft = fit;
  record->EcamPhase = 6;
  // Engines turning between the stopped and running limits: neither the
  // DOOR return nor the WHEEL trigger replaces the keyed page.
  record->EngineBlocks[0].N1 = record->EngineBlocks[1].N1 = 10.0;
  PutEngineSignals(*record);
  {
    CInopSystem inop(record.get());
    SdPageSelection selection(record.get(), inop);
    std::memcpy(record->EcamControl, &key, sizeof key);
    record->NarrowBodySdKeys = key;
    selection.Update(0.03, true);
    double cabin = 2600.0;
    for (auto _ : state) {
      cabin = cabin > 2700.0 ? 2600.0 : cabin + 1.0;  // through both altitude latch limits
      std::memcpy(reinterpret_cast<uint8_t*>(record.get()) + generic_sim::kSdCabinAltitude, &cabin, sizeof cabin);
      selection.Update(0.03, true);
      benchmark::DoNotOptimize(record->SdData.PageId);
    }
    state.counters["pageId"] = record->SdData.PageId;
  }
  CInopSystem::ResetProcessState();
}
BENCHMARK(BM_SdPage)
    ->ArgNames({"fit", "key"})
    ->ArgsProduct({{8}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 128}})
    ->ArgsProduct({{10}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 127}});
}  // namespace

BENCHMARK_MAIN();
