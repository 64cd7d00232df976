// One frame of each engine type running at a mid lever on a heap record, and
// the FMS output model's use of an engine: construct, read the N1-limit
// reference, delete.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "lib/CAtmosphere.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "systems/CfmEngine.h"
#include "systems/Pw4000Engine.h"
#include "systems/Trent700Engine.h"

namespace {

template <class Engine>
void BM_RunningFrame(benchmark::State& state) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  record->EngineRunSwitch = 1;
  record->EngineStartSelector = 1;
  record->EngineMasterSwitch[0] = 1;
  record->N1ModeSelect = 1;
  record->N1Limit = 95.0;
  record->EprLimit = 1.6;
  AtmosphereData air;
  air.densityRatio = 1.0;
  air.staticTemperatureC = 15.0;
  std::memcpy(record->AircraftAirData, &air, sizeof air);
  Engine engine;
  engine.Initialise(0, 0.9, record.get());
  for (int i = 0; i < 1500; ++i) {
    engine.ReadInputs();
    engine.Update(0.1);
  }
  record->ThrustLever[0] = 70.0;
  for (auto _ : state) {
    engine.ReadInputs();
    engine.Update(0.1);
    benchmark::DoNotOptimize(engine.Outputs().n1);
  }
}
BENCHMARK_TEMPLATE(BM_RunningFrame, Pw4000Engine);
BENCHMARK_TEMPLATE(BM_RunningFrame, Trent700Engine);
BENCHMARK_TEMPLATE(BM_RunningFrame, CfmEngine);

template <class Engine>
void BM_ConstructReadDelete(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = std::make_unique<Engine>();
    N1LimitReferenceRecord record{};
    engine->GetN1LimitData(&record);
    benchmark::DoNotOptimize(record.maximum);
  }
}
BENCHMARK_TEMPLATE(BM_ConstructReadDelete, Pw4000Engine);
BENCHMARK_TEMPLATE(BM_ConstructReadDelete, Trent700Engine);
BENCHMARK_TEMPLATE(BM_ConstructReadDelete, CfmEngine);

}  // namespace

BENCHMARK_MAIN();
