#pragma once
// The navigation tables at world size, generated and loaded once, a record
// with no level-off, descent or deceleration point, the window at the
// dialog's layout and a busy map, for the ND benchmarks.
#include <benchmark/benchmark.h>

#include <memory>

#include "displays/nd/NavDisplay.h"
#include "lib/OV_P_0001_02_genericSim.h"

namespace nd_bench {
// Around EGLL: the centre of every benchmark's map.
inline constexpr double kLat = 51.47, kLon = -0.46;
// Null, with the run skipped, when the tables did not load.
std::unique_ptr<OV_P_0001_02_genericSim> PrepareFrame(benchmark::State& state);
// The window at the dialog's layout: (10, 250), 360 pixels square at scale 0.45.
std::unique_ptr<NavDisplay> MakeWindow(OV_P_0001_02_genericSim& record);
// A busy map: 40 NM, position valid, every layer on, no navaid tuned.
void SetUpBusyMap(HsiData& hsi);
}  // namespace nd_bench
