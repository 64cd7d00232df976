#pragma once
// The MCDU's two screen fonts (large 193 and small 140) sized to the screen
// grid. Every screen character paints its own cell black (its column, its
// line's band of rows, within the screen) and draws its ink over it. The
// fonts are chosen for the ink to stay where it reads: a data row's ink
// within its band and clear of the label row under it, a label nearer its
// own data row than the one above, the scratchpad line's ink above the
// screen's bottom edge and each character within its column.
#include "lib/CIniRead.h"

namespace mcdu_fonts {

struct Sizes {
  int largeTenths = 0;  // point size in tenths
  int smallTenths = 0;
};

// The panel's character grid, in pixels.
struct Grid {
  int rowPitch = 0;        // least distance between the cells of two data rows
  int columnWidth = 0;     // distance between two columns
  int scratchpadRoom = 0;  // from the scratchpad line's top to the screen's bottom edge
};

// The sizes the fit works between, in tenths of a point.
inline constexpr int kSmallestTenths = 10;
inline constexpr int kLargestTenths = CIniRead::kLargestFontTenths;

// The ini's sizes (held between the two bounds) when they fit, else the
// largest large font (not above the ini's) that fits with some small font,
// and with it the largest small font (not above the ini's) that fits; the
// smallest sizes when none does.
Sizes FitToGrid(Sizes configured, const Grid& grid);

// Whether sizes fit the grid: the large ink (with the slash of the zero)
// within the data row's band, which ends where the small cell of the next
// label begins; between a label's ink and the data ink above at least one
// blank pixel row and no fewer than between the label and its own data; the
// large ink within the scratchpad's room; the advance of every character
// either font writes as text, but the few wider than a capital O (M, W, %),
// within a column.
bool Fits(Sizes sizes, const Grid& grid);

// The widest advance, in pixels, of the characters the MCDU screen writes as
// text in the font (Arial at that size); the symbol characters it draws as
// glyphs are left out.
int WidestTextAdvance(int pointTenths);

// The inked pixel rows, from the top of the text's cell, of the characters a
// line stands on its base line with (capitals, digits and the marks between
// them), in the font (Arial at that size).
struct InkRows {
  int top = 0;
  int bottom = 0;  // inclusive
};
InkRows LineInk(int pointTenths);

}  // namespace mcdu_fonts
