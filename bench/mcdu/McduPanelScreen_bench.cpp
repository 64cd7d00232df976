// One repaint of a full MCDU screen by the panel at the main dialog's scale
// 0.45: the title, six label rows, six data rows in both fonts and every
// colour with the MCDU symbols, a message on the scratchpad line and the slew
// arrows, drawn into an offscreen image.
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduPanel.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr std::array<const char*, 6> kLabels = {
    " FROM       UTC  SPD/ALT", " SID OPAL5A  BRG359^ 12 ", "  TRK     DIST  EFOB    ",
    " C/B  0.1               ", " DEST    UTC  DIST EFOB ", "   TEMP &  CRZ  FL350   "};
constexpr std::array<const char*, 6> kData = {
    "LFPG07R    0000   ---/ 0", "OPALE      0012 250/4000", "[ ]        0023 280/FL10",
    "ABBEY;     0033  .78/350", "EGLL09L    0112   221 10", "@@@@@@@@@     {ERASE}  I"};
constexpr std::array<uint8_t, 6> kColours = {4, 20, 16, 24, 28, 8};

void Fill(McduScreenData& screen) {
  const char* title = "       F-PLN   ~ #      ";
  for (int c = 0; c < 24; ++c) screen.Title[c] = {title[c], 17};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 24; ++c) {
      const uint8_t colour = kColours[static_cast<size_t>((r + c / 6) % 6)];
      screen.LabelRows[r][c] = {kLabels[static_cast<size_t>(r)][c], colour};
      // Alternate large and small runs on the data rows.
      screen.DataRows[r][c] = {kData[static_cast<size_t>(r)][c], static_cast<uint8_t>(colour | ((c / 4) % 2 ? 0 : 2))};
    }
  }
  screen.ScreenPowered = 1;
  screen.SlewArrows = 1;
  generic_sim::CopyToField(screen.Message, "NOT IN DATA BASE");
  screen.MessageColour = 1;
}

void BM_McduPanelDrawScreen(benchmark::State& state) {
  platform::EnsureApplication();
  platform::ManualClock clock;  // the start-up text's pause
  platform::SetClock(&clock);
  auto record = std::make_unique<OV_P_0001_02_genericSim>();
  CBasePanel::SetSharedRecord(record.get());
  platform::Image image(700, 420);
  CBaseDisplay display;
  display.SetDC(&image.Context());
  display.SetScale(0.45);

  CMcduPanel panel;
  panel.SetFixedRowPositions({40, 77, 98, 120, 142, 164, 187, 0, 203, 0});
  const std::string folder = std::string(PELMORA_SOURCE_DIR) + "/data/Bitmaps";
  if (!panel.Initialise(folder.c_str(), 166, 387, 0, 1.0)) {
    state.SkipWithError(panel.GetErrorText());
    return;
  }
  panel.SetDisplayScale({0.45, 434, 199, 650, 381, &display, record.get()});
  Fill(record->McduScreen[0]);
  panel.DrawScreen();  // takes the message over and warms the glyph caches
  for (auto _ : state) {
    panel.DrawScreen();
    benchmark::DoNotOptimize(image.PixelAt(440, 205));
  }
  CBasePanel::SetSharedRecord(nullptr);
  platform::SetClock(nullptr);
}
BENCHMARK(BM_McduPanelDrawScreen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
