// One MCDU-like screen a frame: a title row and 12 rows of 24 characters in
// mixed colours, large and small fonts alternating by row, with glyphs,
// drawn into a 320 x 240 image.
#include "platform/Application.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

namespace {

constexpr std::array<const char*, 13> kRows = {
    "       F-PLN  ~ {}      ",
    " FROM       UTC  SPD/ALT",
    "LFPG^      0000   ---/ 0",
    " SID OPAL5A  BRG359^ 12@",
    "OPALE      0012 250/4000",
    "  TRK;    DIST  EFOB I  ",
    "[ ]        0023 280/FL1?",
    " C/B  0.1  #           &",
    "ABBEY  0033  .78/FL350  ",
    " DEST    UTC  DIST EFOB ",
    "EGLL09L  0112   221 10.4",
    "@@@@@@@@@         ------",
    "[                      ]",
};

constexpr std::array<ColourRef, 6> kColours = {kColourWhite, kColourGreen, kColourCyan,
                                               kColourAmber, kColourMagenta, kColourYellow};

void DrawScreen(CBaseDisplay& display) {
  constexpr int kCell = 13;
  constexpr int kRowHeight = 18;
  const platform::Rect screen{0, 0, 320, 240};
  display.FillRect(&screen, kColourBlack);
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const bool large = row == 0 || row % 2 == 0;
    const int y = 2 + static_cast<int>(row) * kRowHeight;
    const char* text = kRows[row];
    for (int col = 0; col < 24 && text[col]; ++col) {
      if (text[col] == ' ') continue;
      const ColourRef colour = kColours[(row + static_cast<std::size_t>(col) / 6) % kColours.size()];
      display.DrawScreenCharacter(4 + col * kCell, y, text[col], colour, large, kCell);
    }
  }
}

void BM_McduScreen(benchmark::State& state) {
  platform::EnsureApplication();
  platform::Image image(320, 240);
  CBaseDisplay display;
  display.SetDC(&image.Context());
  display.SetScale(1.0);
  DrawScreen(display);  // warm the glyph caches
  for (auto _ : state) {
    DrawScreen(display);
    benchmark::DoNotOptimize(image.PixelAt(10, 10));
  }
}
BENCHMARK(BM_McduScreen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
