// One paint of the EFIS control panel into the main picture: the seven
// buttons, both knobs and switches, the baro knob and the baro window with
// its light, on the bundled bitmaps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/CNavPanel.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "platform/Application.h"
#include "platform/Image.h"

namespace {
void BM_NavPanelDraw(benchmark::State& state) {
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  CBasePanel::SetSharedRecord(record.get());
  {
    CNavPanel panel;
    panel.EnableBaroOffset();
    const std::string bitmaps = std::string(PELMORA_SOURCE_DIR) + "/data/Bitmaps";
    if (!panel.Initialise(bitmaps.c_str(), 0, 0, 0, 1.0)) {
      state.SkipWithError("the panel's bitmaps did not load");
    } else {
      platform::Image picture(700, 660);
      const MouseRecord mouse{};
      int step = 0;
      for (auto _ : state) {
        record->EfisLights[0][kEfisLightsTest] = static_cast<uint8_t>(++step & 1);  // the window changes
        panel.Update(&mouse);
        panel.Draw(&picture.Context());
      }
    }
  }
  CBasePanel::SetSharedRecord(nullptr);
}
BENCHMARK(BM_NavPanelDraw);
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
