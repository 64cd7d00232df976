// Costs of the geographic, table and atmosphere calls that run many times per
// tick or per database search.
#include <benchmark/benchmark.h>

#include <array>

#include "lib/CAtmosphere.h"
#include "lib/CGeogPos.h"
#include "lib/NavGeo.h"
#include "lib/Table.h"

namespace {
void BM_GreatCircleDistance(benchmark::State& state) {
  GeoPosition a{-0.4619, 51.4706, 0}, b{2.5479, 49.0097, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(GreatCircleDistance(a, b));
    a.longitude += 1e-9;
  }
}
BENCHMARK(BM_GreatCircleDistance);

void BM_ProjectPosition(benchmark::State& state) {
  const GeoPosition a{-0.4619, 51.4706, 0};
  GeoPosition out;
  double course = 10.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ProjectPosition(a, course, 185160.4, out));
    course = course > 350.0 ? 10.0 : course + 0.1;
  }
}
BENCHMARK(BM_ProjectPosition);

void BM_CourseIntersection(benchmark::State& state) {
  CourseIntersectionData data{};
  data.position1 = {0, 0, 0};
  data.position2 = {1, 0, 0};
  data.course1 = 45;
  data.course2 = 315;
  for (auto _ : state) benchmark::DoNotOptimize(CourseIntersection(data));
}
BENCHMARK(BM_CourseIntersection);

void BM_Table2D(benchmark::State& state) {
  std::array<double, 20> x{}, y{};
  std::array<double, 400> values{};
  for (int i = 0; i < 20; ++i) x[i] = y[i] = i * 10.0;
  for (int i = 0; i < 400; ++i) values[i] = i;
  Table table(LfiAxis{x.data(), 20}, LfiAxis{y.data(), 20}, values.data());
  double v = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Interpolate2D(v, 190.0 - v));
    v = v > 190.0 ? 0.0 : v + 0.7;
  }
}
BENCHMARK(BM_Table2D);

void BM_GetAirData(benchmark::State& state) {
  CAtmosphere atmosphere;
  AtmosphereData data;
  double h = 0.0;
  for (auto _ : state) {
    atmosphere.GetAirData(h, 230.0, data);
    benchmark::DoNotOptimize(data);
    h = h > 12000.0 ? 0.0 : h + 10.0;
  }
}
BENCHMARK(BM_GetAirData);

void BM_CasToTas(benchmark::State& state) {
  CAtmosphere atmosphere;
  for (auto _ : state) benchmark::DoNotOptimize(atmosphere.CasToTas(140.0, 10000.0));
}
BENCHMARK(BM_CasToTas);

void BM_SupersonicTas(benchmark::State& state) {
  CAtmosphere atmosphere;
  const double p = atmosphere.GetPressure(11000.0);
  for (auto _ : state)
    benchmark::DoNotOptimize(atmosphere.ImpactPressureToTas(p * 4.6404, p, 0.3639, 295.07));
}
BENCHMARK(BM_SupersonicTas);

void BM_DeadReckoning(benchmark::State& state) {
  CGeogPos pos(CGeogPos::kWgs84);
  pos.SetPosition(-2.2733, 53.36);
  const PositionUpdate step{10000.0, 150.0, 150.0, 0.03, 1};
  for (auto _ : state) benchmark::DoNotOptimize(pos.UpdatePosition(step));
}
BENCHMARK(BM_DeadReckoning);
}  // namespace

BENCHMARK_MAIN();
