#pragma once
// The MCDU's two screen fonts (large 193 and small 140) sized to the screen
// grid. Every screen character is written as an opaque text: its box, as
// wide as the character's advance and as high as the font's cell, is painted
// black before the ink. A box that reaches into the next column, the label
// row below or past the screen's bottom edge erases the ink drawn there or
// blackens the bezel; so the fonts are chosen for every box to stay in its
// cell.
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

// The ini's sizes when they fit, else both scaled down by one factor (so the
// ini's proportion is kept) to the largest that fit.
Sizes FitToGrid(Sizes configured, const Grid& grid);

// Whether sizes fit the grid: a large data cell and the small label cell
// above the next data row together within a row pitch; a large cell within
// the scratchpad's room; the widest character either font writes as text
// within a column.
bool Fits(Sizes sizes, const Grid& grid);

// The widest advance, in pixels, of the characters the MCDU screen writes as
// text in the font (Arial at that size); the symbol characters it draws as
// glyphs are left out.
int WidestTextAdvance(int pointTenths);

}  // namespace mcdu_fonts
