// Symbol helpers and the MCDU screen glyphs of the drawing base.
#include "ui/BaseDisplay.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "ui/DisplayMath.h"

using platform::Point;
using platform::Rect;

// ---- Text in the MCDU fonts ----

void CBaseDisplay::DrawTextInFont(int x, int y, const char* text, ColourRef colour, bool large) {
  SelectFontBySize(large ? 193 : 140);
  Dc().SetTextColour(colour);
  Dc().SetBackgroundColour(kColourBlack);
  TextOut(x, y, text);
}

// Any size code other than 193 selects the small font 140.
void CBaseDisplay::DrawFontText(int x, int y, const char* text, ColourRef colour, int sizeCode) {
  DrawTextInFont(x, y, text, colour, sizeCode == 193);
}

// ---- Outline symbols ----

void CBaseDisplay::DrawArrowHeadUp(int x, int y, int width, int length, int spread, ColourRef colour) {
  SelectPen(0, width, colour);
  Line(x, y, x + spread, y + length);
  Line(x, y, x - spread, y + length);
}

void CBaseDisplay::DrawArrowHeadDown(int x, int y, int width, int length, int spread, ColourRef colour) {
  SelectPen(0, width, colour);
  Line(x, y, x + spread, y - length);
  Line(x, y, x - spread, y - length);
}

// The base lies at y and the apex height pixels above it. Only the outline is drawn, closed by
// repeating the first corner; DrawTriangleInRect is the filled form.
void CBaseDisplay::DrawTriangle(int x, int y, int width, int height, int halfWidth, ColourRef colour) {
  SelectPen(0, width, colour);
  Strokes({{x - halfWidth, y}, {x, y - height}, {x + halfWidth, y}, {x - halfWidth, y}});
}

// (x, y) is the centre, so the whole figure measures twice halfWidth by twice halfHeight.
void CBaseDisplay::DrawDiamond(int x, int y, int width, int halfHeight, int halfWidth, ColourRef colour) {
  SelectPen(0, width, colour);
  Strokes({{x, y + halfHeight}, {x - halfWidth, y}, {x, y - halfHeight}, {x + halfWidth, y}, {x, y + halfHeight}});
}

// ---- Filled triangles ----

void CBaseDisplay::DrawTriangleInRect(const Rect* box, int width, int orientation, ColourRef colour) {
  if (!box) return;
  const int l = box->left, t = box->top, r = box->right, b = box->bottom;
  const int mx = l + (r - l) / 2;
  const int my = t + (b - t) / 2;
  const int hw = (r - l) / 2;
  Point p[3];
  // Orientations 0 to 3 are right-angled, with the right angle at the bottom left, bottom right,
  // top left and top right in that order. Of the others inside the box, 4 points up, 5 down, 8
  // right and 9 left.
  switch (orientation) {
    case 0: p[0] = {l, b}; p[1] = {l, t}; p[2] = {r, b}; break;
    case 1: p[0] = {r, b}; p[1] = {r, t}; p[2] = {l, b}; break;
    case 2: p[0] = {l, t}; p[1] = {r, t}; p[2] = {l, b}; break;
    case 3: p[0] = {r, t}; p[1] = {r, b}; p[2] = {l, t}; break;
    case 4: p[0] = {l, b}; p[1] = {mx, t}; p[2] = {r, b}; break;
    case 5: p[0] = {l, t}; p[1] = {r, t}; p[2] = {mx, b}; break;
    // 6 and 7: the tip-up and tip-down triangles half a box width to the left.
    case 6: p[0] = {l - hw, b}; p[1] = {mx - hw, t}; p[2] = {r - hw, b}; break;
    case 7: p[0] = {l - hw, t}; p[1] = {r - hw, t}; p[2] = {mx - hw, b}; break;
    case 8: p[0] = {l, b}; p[1] = {l, t}; p[2] = {r, my}; break;
    case 9: p[0] = {r, b}; p[1] = {r, t}; p[2] = {l, my}; break;
    default: return;  // no such orientation: nothing is drawn
  }
  // Chosen after the switch, so an unknown orientation leaves the pen and brush as they were.
  SelectPen(0, width, colour);
  SelectBrush(colour);
  Dc().Polygon(p);
  // Black is selected again so that the next shape without a brush of its own is not filled in
  // this colour.
  SelectBrush(kColourBlack);
}

void CBaseDisplay::FillTriangleInRect(const Rect* box, int orientation, ColourRef colour) {
  DrawTriangleInRect(box, 1, orientation, colour);
}

// ---- MCDU glyphs ----

void CBaseDisplay::DrawUpArrow(int x, int y, ColourRef colour) {
  Dc().SetBackgroundColour(kColourBlack);
  SelectPen(0, 1, colour);
  Line(x + 6, y + 12, x + 6, y);
  DrawArrowHeadUp(x + 6, y, 1, 3, 3, colour);
}

void CBaseDisplay::DrawDownArrow(int x, int y, ColourRef colour) {
  Dc().SetBackgroundColour(kColourBlack);
  SelectPen(0, 1, colour);
  Line(x + 6, y + 12, x + 6, y);
  DrawArrowHeadDown(x + 6, y + 12, 1, 3, 3, colour);
}

void CBaseDisplay::DrawUpDownArrows(int x, int y, ColourRef colour) {
  Dc().SetBackgroundColour(kColourBlack);
  // The scaled sizes come out as 6 for the length, 2 for the head and 5 for the gap (6.3, 2.1 and
  // 5.04 cut to integers). The lower limit keeps every part at least one pixel long if the factor
  // is made smaller.
  const int length = LimitInt(1, ScaleToInt(15, 0.42), 100);
  const int head = LimitInt(1, ScaleToInt(5, 0.42), 100);
  const int gap = LimitInt(1, ScaleToInt(12, 0.42), 100);
  SelectPen(0, 1, colour);
  // The up arrow stands in column x + 2 and the down arrow in x + 5. Their heads sit at opposite
  // ends, which keeps them apart although the columns they cover overlap.
  Line(x + head, y + length, x + head, y);
  DrawArrowHeadUp(x + head, y, 1, head, head, colour);
  SelectPen(0, 1, colour);
  Line(x + gap, y + length, x + gap, y);
  DrawArrowHeadDown(x + gap, y + length, 1, head, head, colour);
}

// The shaft lies at y + 8 from x + 1 to x + 9, and both head strokes start from its left end.
// DrawRightArrow is the mirror image with the head at x + 9.
void CBaseDisplay::DrawLeftArrow(int x, int y, ColourRef colour) {
  Dc().SetBackgroundColour(kColourBlack);
  SelectPen(0, 1, colour);
  Line(x + 1, y + 8, x + 9, y + 8);
  Line(x + 1, y + 8, x + 4, y + 5);
  Line(x + 1, y + 8, x + 4, y + 11);
}

void CBaseDisplay::DrawRightArrow(int x, int y, ColourRef colour) {
  Dc().SetBackgroundColour(kColourBlack);
  SelectPen(0, 1, colour);
  Line(x + 1, y + 8, x + 9, y + 8);
  Line(x + 9, y + 8, x + 6, y + 5);
  Line(x + 9, y + 8, x + 6, y + 11);
}

void CBaseDisplay::DrawDegreeSign(int x, int y, ColourRef colour) {
  SelectPen(0, 1, colour);
  // The ring is filled black whatever brush the screen's drawing left selected.
  SelectBrush(kColourBlack);
  Dc().Ellipse({x, y + 2, x + 4, y + 6});
}

void CBaseDisplay::DrawDegreeCelsius(int x, int y, ColourRef colour) {
  // Must come first: it selects the pen and the black brush that the second circle below is drawn
  // with.
  DrawDegreeSign(x, y, colour);
  Dc().Ellipse({x + 2, y + 6, x + 8, y + 12});
  // Opens the right side of the second circle into a C.
  const Rect opening{x + 7, y + 8, x + 9, y + 10};
  // Comes after the circle, because it works by painting black over part of the ring.
  FillRect(&opening, kColourBlack);
}

// The digit is written first and the slash drawn over it. The slash ends follow from the font's
// own metrics, so they fit both sizes.
void CBaseDisplay::DrawSlashedZero(int x, int y, ColourRef colour, bool large) {
  const int code = large ? 193 : 140;
  DrawFontText(x, y, "0", colour, code);
  const FontMetricRecord& m = GetFontMetric(code);
  // In a font of fewer rows the digit's hollow is one or two pixels tall:
  // the slash fills it and the zero reads as an eight, so the zero stays
  // plain (still narrower than the letter O).
  if (m.height < kSlashedZeroMinimumHeight) return;
  // Entry 48 is the width of the character 0. With a width of 11 and a height of 16 the slash
  // would run from (x + 1, y + 3) to (x + 10, y + 13), three rows clear of top and bottom.
  const LineCoords slash{x + 1, y + 3, x - 1 + m.widths[48], y - 3 + m.height};
  DrawLine(&slash, 2, colour);
}

void CBaseDisplay::DrawCentredI(int x, int y, ColourRef colour, bool large) {
  const int code = large ? 193 : 140;
  DrawFontText(x + GetFontMetric(code).widths[88] / 2, y, "I", colour, code);
}

// Sized by font 193 whatever font the surrounding text has. The base lies at y + height and the
// apex at y + 2, as height - 2 is taken off again; entry 74, the width of the letter J, is half
// the base.
void CBaseDisplay::DrawDeltaTriangle(int x, int y, ColourRef colour) {
  const FontMetricRecord& m = GetFontMetric(193);
  DrawTriangle(x + 3, y + m.height, 1, m.height - 2, m.widths[74], colour);
}

// The box is filled as well as outlined, so whatever stood in the cell before is wiped out.
void CBaseDisplay::DrawEntryBox(const Rect* cell, ColourRef colour) {
  if (!cell) return;
  Dc().SetBackgroundColour(kColourBlack);
  SelectPen(0, 1, colour);
  // The inside is painted with the brush: black, whatever was left selected.
  SelectBrush(kColourBlack);
  Dc().Rectangle(*cell);
}

void CBaseDisplay::DrawCellBracket(const Rect* cell, ColourRef colour, bool right) {
  if (!cell) return;
  const int l = cell->left, t = cell->top, r = cell->right, b = cell->bottom;
  // The multiplication has to come first, since 7 / 10 alone is 0 in integers. A cell 24 wide
  // gives strokes of 16: a left bracket runs from l + 1 to l + 17, a right one from l + 6 to its
  // upright at l + 22.
  const int w = (r - l) * 7 / 10;
  // The strokes run from the upright into the cell: a right bracket's end at
  // its upright whatever the cell size (in a 10-pixel cell both forms start
  // at L + 1).
  const int upright = right ? r - 2 : l + 1;
  const int start = right ? upright - w : upright;
  SelectPen(0, 1, colour);
  Line(start, t, start + w, t);
  Line(upright, t, upright, b);
  Line(start, b, start + w, b);
}

// With a background box the cell is cleared to black and the glyph drawn in transparent mode, so
// its text paints no background of its own over what lies beside the box. Without one the current
// mode applies and nothing is cleared.
bool CBaseDisplay::DrawScreenCharacter(int x, int y, char c, ColourRef colour, bool large, int cellSize,
                                       const Rect* background) {
  if (background == nullptr) return DrawScreenSymbolOrText(x, y, c, colour, large, cellSize);
  FillRect(background, kColourBlack);
  const platform::BackgroundMode before = Dc().SetBackgroundMode(platform::BackgroundMode::Transparent);
  // Held in a variable because the background mode has to be put back before returning.
  const bool glyph = DrawScreenSymbolOrText(x, y, c, colour, large, cellSize);
  Dc().SetBackgroundMode(before);
  return glyph;
}

// Returns true for a character with a case of its own and false for plain text. That includes 0
// and I, which are still written in the font but count as symbols. Some symbols have a fixed
// colour, white or light blue, and ignore the one passed in.
bool CBaseDisplay::DrawScreenSymbolOrText(int x, int y, char c, ColourRef colour, bool large, int cellSize) {
  // The cell for the entry box and the brackets begins one pixel below the text position.
  const Rect cell{x, y + 1, x + cellSize, y + 1 + cellSize};
  switch (c) {
    case '#': DrawDownArrow(x, y, kColourWhite); return true;
    // Raised by 5 because DrawDegreeCelsius reaches down to 12 pixels below its y; its circles
    // then cover the rows from y - 3 to y + 7.
    case '&': DrawDegreeCelsius(x, y - 5, colour); return true;
    case '0': DrawSlashedZero(x, y, colour, large); return true;
    case ';': DrawDeltaTriangle(x, y, kColourWhite); return true;
    case '?': DrawUpDownArrows(x, y, kColourWhite); return true;
    case '@': DrawEntryBox(&cell, colour); return true;
    case 'I': DrawCentredI(x, y, colour, large); return true;
    case '[': DrawCellBracket(&cell, kColourLightBlue, false); return true;
    case ']': DrawCellBracket(&cell, kColourLightBlue, true); return true;
    case '^': DrawDegreeSign(x, y, colour); return true;
    case '{': DrawLeftArrow(x, y, colour); return true;
    case '}': DrawRightArrow(x, y, colour); return true;
    case '~': DrawUpArrow(x, y, kColourWhite); return true;
    default: {
      // The text functions take a terminated string, so the single character gets its own end
      // mark.
      const char text[2] = {c, '\0'};
      DrawFontText(x, y, text, colour, large ? 193 : 140);
      return false;
    }
  }
}
