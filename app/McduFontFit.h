#pragma once
// The MCDU's two screen fonts (large 193 and small 140) sized to the screen
// grid. A data row is drawn with the large font and its label row above it
// with the small one; both must fit one row pitch without the ink of one row
// touching the next, and a large character must fit its column.
namespace mcdu_fonts {

struct Sizes {
  int largeTenths = 0;  // point size in tenths
  int smallTenths = 0;
};

// The ini's sizes when they fit, else both scaled down by one factor (so the
// ini's proportion is kept) to the largest that fit: the large font's ascent,
// the small font's descent and its capital height within the row pitch, and
// the large capital A's advance within the column.
Sizes FitToGrid(Sizes configured, int rowPitch, int columnWidth);

// Whether sizes fit the grid as above.
bool Fits(Sizes sizes, int rowPitch, int columnWidth);

// The height of the ink of a capital of the font (Arial at that size).
int CapitalInkHeight(int pointTenths);

}  // namespace mcdu_fonts
