// One paint of the navigation display window on its engine page: the
// engine/warning display at the window's scale (0.45), drawn into the
// window's own image and copied into a picture of the main window's size,
// every gauge with a value, limits, flex, fuel on board, IDLE and the flap
// indicator moving. Argument: the engine type (2 the EPR layout of the
// bundled engine, 3 the N1 layout).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "displays/nd/NavDisplay.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Application.h"
#include "platform/Image.h"

namespace {

void FillEngines(EwdData& d, int32_t type) {
  d.EngineType = type;
  for (int i = 0; i < 2; ++i) {
    d.N1[i] = {22.4f, 0};  // idle: IDLE shows
    d.N2[i] = {61.3f, 0};
    d.N3[i] = {70.2f, 0};
    d.Epr[i] = {1.012f, 0};
    d.Egt[i] = {455.0f, 0};
    d.FuelFlow[i] = {820.0f, 0};
    d.ThrustLever[i] = {25.0f, 0};
    d.EgtAmberLimit[i] = 850.0f;
    d.EgtRedLimit[i] = 1000.0f;
    d.N1CommandDifference[i] = 12.0f;
    d.EprCommandDifference[i] = 0.3f;
  }
  d.FuelOnBoard = {67340.0f, 0};
  std::memcpy(d.LimitModeText, "CLB", 4);
  d.LimitValue = 1.452f;
  d.LimitMaximum = 1.55f;
  d.FlexShown = 1;
  d.FlexTemperature = 45.0f;
  d.FlapCode = 12;
  d.FlapTargetAngle = 8.0f;
  d.SlatTargetAngle = 18.0f;
}

void BM_NavDisplayEnginePage(benchmark::State& state) {
  platform::EnsureApplication();
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  HsiData& hsi = record->HsiData[0];
  hsi.nd_page = ND_ENGINE;
  hsi.DmcOperative = 1;
  hsi.UnitMask = 4;
  std::memcpy(hsi.TimeText, "1234", 5);
  FillEngines(record->EwdData, static_cast<int32_t>(state.range(0)));
  platform::Image picture(1024, 700);
  auto nd = std::make_unique<NavDisplay>();
  NdInit init;
  init.scale = 0.45;
  init.left = 10;
  init.top = 250;
  init.right = 370;
  init.bottom = 610;
  init.record = record.get();
  nd->Initialise(init);
  const auto frame = [&] { nd->Draw(&hsi, &picture.Context()); };
  for (int i = 0; i < NavDisplay::kModeChangeFrames; ++i) frame();
  float angle = 0.0f;
  for (auto _ : state) {
    // The flaps and slats travel, as they do while the page shows.
    angle = angle >= 32.0f ? 0.0f : angle + 0.5f;
    record->EwdData.FlapAngle = record->EwdData.SlatAngle = angle;
    frame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NavDisplayEnginePage)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
