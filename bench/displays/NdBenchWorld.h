#pragma once
// The navigation tables at world size, generated and loaded once, and a
// record with no level-off, descent or deceleration point, for the ND
// benchmarks.
#include <benchmark/benchmark.h>

#include <memory>

#include "lib/OV_P_0001_02_genericSim.h"

namespace nd_bench {
// Around EGLL: the centre of every benchmark's map.
inline constexpr double kLat = 51.47, kLon = -0.46;
// Null, with the run skipped, when the tables did not load.
std::unique_ptr<OV_P_0001_02_genericSim> PrepareFrame(benchmark::State& state);
}  // namespace nd_bench
