// Per-call cost of the steps the aircraft models run many times per tick, and
// of a disabled log write (which must cost almost nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include "lib/EngineeringFilter.h"
#include "lib/EngineeringFunctions.h"
#include "lib/EngineeringSteps.h"
#include "lib/LogFileClass.h"
#include "lib/TextFunctions.h"

static void BM_Limit(benchmark::State& state) {
  double x = 0.0;
  for (auto _ : state) {
    x += 0.37;
    benchmark::DoNotOptimize(Limit(-10.0, x, 10.0));
    if (x > 20.0) x = -20.0;
  }
}
BENCHMARK(BM_Limit);

static void BM_EngineeringFilterLag(benchmark::State& state) {
  EngineeringFilter lag(EngineeringFilterDefinition{0, 2.0, 0.0, 0.03});
  double x = 1.0;
  for (auto _ : state) benchmark::DoNotOptimize(lag.Filter(x));
}
BENCHMARK(BM_EngineeringFilterLag);

static void BM_TransferFunctionSecondOrder(benchmark::State& state) {
  TransferFunction tf{0, 0, 4, 1, 2, 4, 0, 0, 0.03};
  double y = 0.0;
  for (auto _ : state) {
    y = TransferFunctionStep(1.0, y, tf);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_TransferFunctionSecondOrder);

static void BM_TransferFunctionLongTick(benchmark::State& state) {
  TransferFunction tf{0, 0, 4, 1, 2, 4, 0, 0, 3.0};  // 24 sub-steps
  double y = 0.0;
  for (auto _ : state) {
    y = TransferFunctionStep(1.0, y, tf);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_TransferFunctionLongTick);

static void BM_SecondOrderLag(benchmark::State& state) {
  FilterRecord r{0, 0, 0, 0, 1.0, 0.5, 0, 0.03};
  for (auto _ : state) benchmark::DoNotOptimize(SecondOrderLagStep(1.0, r));
}
BENCHMARK(BM_SecondOrderLag);

static void BM_DisabledLogPrintf(benchmark::State& state) {
  LogFileClass::SetLoggingEnabled(false);
  LogFileClass log;
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(log.Printf("value %d %f", ++i, 1.5));
}
BENCHMARK(BM_DisabledLogPrintf);

static void BM_TokeniseLine(benchmark::State& state) {
  const char line[] = "EGLL,27L,51.464944,-0.434139,83,3902,45,271.6,ILS,109.50";
  char work[sizeof line];
  char* fields[17];
  for (auto _ : state) {
    std::copy(std::begin(line), std::end(line), work);
    benchmark::DoNotOptimize(TokeniseMax(work, ",", fields, 16));
  }
}
BENCHMARK(BM_TokeniseLine);

static void BM_FormatLatLonDdmm(benchmark::State& state) {
  char buffer[10];
  double value = 51.5125;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatLatLonDdmm(buffer, value, 0));
    value = value > 89.0 ? -89.0 : value + 0.001;
  }
}
BENCHMARK(BM_FormatLatLonDdmm);

BENCHMARK_MAIN();
