// One MCDU screen a frame as the simulator draws it: the main dialog's screen
// rectangle (434, 199) to (650, 381) at display scale 0.45 (fonts 193 and
// 140 at their scaled sizes), laid out as the MCDU panel lays out its grid:
// a title row, six label rows and six data rows of 24 columns, and the
// scratchpad line; 14 rows in all, large and small characters in mixed
// colours, with glyphs.
#include "platform/Application.h"
#include "platform/Image.h"
#include "ui/BaseDisplay.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr platform::Rect kScreen{434, 199, 650, 381};
constexpr double kScale = 0.45;

constexpr const char* kTitle = "    AI330  F-PLN  ~ {}  ";
constexpr std::array<const char*, 6> kLabels = {
    " FROM       UTC  SPD/ALT", " SID OPAL5A  BRG359^ 12 ", "  TRK;    DIST  EFOB    ",
    " C/B  0.1             & ", " DEST    UTC  DIST EFOB ", "                        ",
};
constexpr std::array<const char*, 6> kData = {
    "LFPG^      0000   ---/ 0", "OPALE      0012 250/4000", "[ ]        0023 280/FL1?",
    "ABBEY  0033  .78/FL350 #", "EGLL09L  0112   221 10.4", "@@@@@@@@@         ------",
};
constexpr const char* kScratchpad = "NOT IN DATA BASE       ?";

constexpr std::array<ColourRef, 6> kColours = {kColourWhite, kColourGreen, kColourCyan,
                                               kColourAmber, kColourMagenta, kColourYellow};

// The panel's grid for the screen rectangle.
struct Grid {
  int columnWidth;
  int titleHeight;
  int linePairHeight;
  int large;  // height of "A" in the 193 font
  int small;  // in the 140 font
  int boxSize;
  std::array<int, 6> rowY;  // top of a large character on each data row
  int scratchpadY;

  explicit Grid(CBaseDisplay& display) {
    const int w = kScreen.right - kScreen.left - 2;
    const int h = kScreen.bottom - kScreen.top;
    titleHeight = static_cast<int>(0.185 * h);
    linePairHeight = static_cast<int>((h - 0.185 * h - 0.115 * h) / 6) + 2;
    columnWidth = static_cast<int>(w / 24.0 + 0.5);
    large = display.GetTextHeight(193, "A");
    small = display.GetTextHeight(140, "A");
    boxSize = large * 60 / 100;
    for (int r = 0; r < 6; ++r) {
      const int centre = r * linePairHeight + kScreen.top + titleHeight + linePairHeight / 2;
      rowY[static_cast<size_t>(r)] = centre - large / 2;
    }
    scratchpadY = 6 * linePairHeight + kScreen.top + titleHeight;
  }
};

void DrawRow(CBaseDisplay& display, const Grid& grid, const char* text, int y, int row, bool large,
             bool mixed) {
  for (int c = 0; c < 24 && text[c]; ++c) {
    if (text[c] == ' ') continue;
    const ColourRef colour = kColours[static_cast<size_t>(row + c / 6) % kColours.size()];
    // A data row mixes large and small characters on one base line.
    const bool big = large && !(mixed && c % 5 == 4);
    const int cellY = big || !mixed ? y : y + grid.large - grid.small;
    display.DrawScreenCharacter(kScreen.left + c * grid.columnWidth, cellY, text[c], colour, big, grid.boxSize);
  }
}

void DrawScreen(CBaseDisplay& display, const Grid& grid) {
  const platform::Rect area{kScreen.left, kScreen.top, kScreen.right + 2, kScreen.bottom};
  display.FillRect(&area, kColourBlack);
  DrawRow(display, grid, kTitle, kScreen.top, 0, true, false);
  for (int r = 0; r < 6; ++r) {
    const int y = grid.rowY[static_cast<size_t>(r)];
    DrawRow(display, grid, kData[static_cast<size_t>(r)], y, r, true, true);
    DrawRow(display, grid, kLabels[static_cast<size_t>(r)], y - grid.small, r + 1, false, false);
  }
  DrawRow(display, grid, kScratchpad, grid.scratchpadY, 0, true, false);
}

void BM_McduScreen(benchmark::State& state) {
  platform::EnsureApplication();
  platform::Image image(700, 420);
  CBaseDisplay display;
  display.SetDC(&image.Context());
  display.SetScale(kScale);
  const Grid grid(display);
  DrawScreen(display, grid);  // warm the glyph caches
  for (auto _ : state) {
    DrawScreen(display, grid);
    benchmark::DoNotOptimize(image.PixelAt(kScreen.left + 10, kScreen.top + 10));
  }
}
BENCHMARK(BM_McduScreen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
