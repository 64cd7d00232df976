// Line and shape primitives, needles, symbols and bitmap strips of the drawing base.
#include "ui/BaseDisplay.h"
#include "lib/EngineeringFunctions.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"
#include "ui/DisplayMath.h"

#include <cmath>
#include <numbers>

using display_math::TruncToInt;
using platform::Point;
using platform::Rect;

namespace {
}

// Draws with whatever pen is selected, so callers choose the pen first.
void CBaseDisplay::Line(int x1, int y1, int x2, int y2) {
  Dc().MoveTo(x1, y1);
  Dc().LineTo(x2, y2);
}

// Draws an open path with the selected pen; a closed outline needs its first point repeated at the
// end. An empty list does nothing, and a single point just moves the current position.
void CBaseDisplay::Strokes(std::initializer_list<Point> points) {
  auto it = points.begin();
  if (it == points.end()) return;
  Dc().MoveTo(it->x, it->y);
  for (++it; it != points.end(); ++it) Dc().LineTo(it->x, it->y);
}

// ---- Lines ----

void CBaseDisplay::DrawLine(const LineCoords* line, int width, ColourRef colour) {
  if (!line) return;
  SelectPen(0, width, colour);
  Line(line->x1, line->y1, line->x2, line->y2);
}

// The dashed pens are members kept ready by colour, which is why the dashed drawings take no
// account of a requested width.
void CBaseDisplay::SelectDashedPen(DashedPen which) { SelectPenObject(m_dashedPens[which]); }

void CBaseDisplay::DrawDashedLine(const LineCoords* line, int, ColourRef colour) {
  if (!line) return;
  Dc().SetBackgroundColour(kColourBlack);  // the gaps between the dashes
  // Blue has no case of its own pen and shares the cyan dashes.
  switch (colour) {
    case kColourWhite: SelectDashedPen(kDashWhite); break;
    case kColourGreen: SelectDashedPen(kDashGreen); break;
    case kColourCyan:
    case kColourBlue: SelectDashedPen(kDashCyan); break;
    default: SelectDashedPen(kDashAmber); break;  // Amber, Yellow and every other colour
  }
  Line(line->x1, line->y1, line->x2, line->y2);
}

// The width does not set the thickness directly; it chooses between two ready pens for green and
// grey, where 2 takes the thinner and 3 the thicker one. The other colours have one wide pen each
// and ignore the width.
void CBaseDisplay::DrawWideLine(const LineCoords* line, int width, ColourRef colour) {
  if (!line) return;
  // Left without a value because every case assigns it and the default returns before it is used.
  // A new case has to assign it too.
  WidePen pen;
  switch (colour) {
    case kColourGreen: pen = width > 2 ? kWideGreen6 : kWideGreen1; break;
    case kColourGrey: pen = width > 2 ? kWideGrey6 : kWideGrey2; break;
    case kColourYellow: pen = kWideYellow3; break;
    case kColourMagenta: pen = kWideMagenta4; break;
    case kColourBlue: pen = kWideBlue4; break;
    case kColourCyan: pen = kWideCyan3; break;
    case kColourWhite: pen = kWideWhite1; break;
    default: return;  // no wide pen of this colour: nothing is drawn
  }
  SelectPenObject(m_widePens[pen]);
  Line(line->x1, line->y1, line->x2, line->y2);
}

// ---- Rectangles ----

void CBaseDisplay::DrawRectangle(const Rect* box, int width, ColourRef colour) {
  // Checked before the pen is selected, so a null box leaves the drawing state unchanged.
  if (!box) return;
  SelectPen(0, width, colour);
  DrawRectOutline(box);
}

void CBaseDisplay::DrawThickRectangle(const Rect* box, ColourRef colour) { DrawRectangle(box, 3, colour); }

void CBaseDisplay::DrawRectOutline(const Rect* box) {
  if (!box) return;
  Strokes({{box->left, box->top},
           {box->right, box->top},
           {box->right, box->bottom},
           {box->left, box->bottom},
           {box->left, box->top}});
}

void CBaseDisplay::FillRect(const Rect* box, ColourRef colour) {
  if (!box) return;
  const platform::Brush& brush = SelectBrush(colour);
  Dc().FillRect(*box, brush);
  // Leaves black selected rather than the brush that was there before. A later shape that picks no
  // brush, such as DrawEllipse, is then filled black and not in this colour.
  SelectBrush(kColourBlack);
}

// Also paints the box, with border and inside in the same colour. In contrast to FillRect it puts
// the previous brush back; the pen stays changed.
void CBaseDisplay::SelectPenAndFillBrush(const Rect* box, ColourRef colour) {
  if (!box) return;
  SelectPen(0, 1, colour);
  const platform::Brush previous = Dc().SelectBrush(BrushOf(colour));
  Dc().Rectangle(*box);
  Dc().SelectBrush(previous);
}

// ---- Circles and ellipses ----

void CBaseDisplay::DrawCircle(int x, int y, int radius, int width, ColourRef colour) {
  SelectPen(0, width, colour);
  SelectBrush(kColourBlack);
  Dc().Ellipse({x - radius, y - radius, x + radius, y + radius});
}

void CBaseDisplay::DrawFilledCircle(int x, int y, int radius, int width, ColourRef colour, ColourRef fill) {
  SelectPen(0, width, colour);
  SelectBrush(fill);
  Dc().Ellipse({x - radius, y - radius, x + radius, y + radius});
}

// Colour and width are fixed by the white dashed pen, and the inside is painted black. The
// background colour, which shows in the gaps between the dashes, is left as the caller set it;
// DrawDashedLine sets its own.
void CBaseDisplay::DrawDashedCircle(int x, int y, int radius) {
  SelectDashedPen(kDashWhite);
  SelectBrush(kColourBlack);
  Dc().Ellipse({x - radius, y - radius, x + radius, y + radius});
}

// Selects no brush: the inside is filled with the one selected at the time of the call.
// DrawWideEllipseOutline is the variant that keeps the inside.
void CBaseDisplay::DrawEllipse(const Rect* box, int width, ColourRef colour) {
  if (!box) return;
  SelectPen(0, width, colour);
  Dc().Ellipse(*box);
}

void CBaseDisplay::DrawFilledEllipse(const Rect* box, ColourRef colour) {
  if (!box) return;
  // The border takes the fill's colour, so no ring in an earlier pen's colour shows around the
  // ellipse.
  SelectPen(0, 1, colour);
  SelectBrush(colour);
  Dc().Ellipse(*box);
}

void CBaseDisplay::DrawEllipseOutline(const Rect* box, ColourRef colour) { DrawWideEllipseOutline(box, 1, colour); }

void CBaseDisplay::DrawWideEllipseOutline(const Rect* box, int width, ColourRef colour) {
  if (!box) return;
  SelectPen(0, width, colour);
  // Equal start and end rays: the whole outline, nothing filled.
  const Point corner{box->left, box->top};
  Dc().Arc(*box, corner, corner);
}

// ---- Arcs ----

void CBaseDisplay::DrawArc(const Rect* box, const Point* start, const Point* end, int width, ColourRef colour) {
  // The two points need not lie on the ellipse; they give the rays on which the arc starts and
  // ends. All three pointers are needed, so one null is enough to draw nothing.
  if (!box || !start || !end) return;
  SelectPen(0, width, colour);
  Dc().Arc(*box, *start, *end);
}

// The width is ignored, as in DrawDashedLine, but the colour table differs: red has dashes here,
// and a colour other than red, amber and white falls back to a pen from the ordinary set instead
// of amber dashes.
void CBaseDisplay::DrawDashedArc(const Rect* box, const Point* start, const Point* end, int, ColourRef colour) {
  if (!box || !start || !end) return;
  switch (colour) {
    case kColourRed: SelectDashedPen(kDashRed); break;
    case kColourAmber: SelectDashedPen(kDashAmber); break;
    case kColourWhite: SelectDashedPen(kDashWhite); break;
    default: SelectPenObject(m_pens[kRed][kPen1]); break;
  }
  Dc().Arc(*box, *start, *end);
}

// Ignores width and colour and draws with the selected pen and brush, so both must be chosen
// before the call.
void CBaseDisplay::DrawChord(const Rect* box, Point start, Point end, int, ColourRef) {
  if (!box) return;
  Dc().Chord(*box, start, end);
}

// ---- Polar geometry and needles ----

void CBaseDisplay::PolarOffset(Point* out, int radius, double angle) {
  if (!out) return;
  out->x = TruncToInt(radius * std::sin(angle));
  out->y = TruncToInt(radius * std::cos(angle));
}

int CBaseDisplay::ScaleToInt(int value, double factor) { return TruncToInt(value * factor); }

void CBaseDisplay::DrawNeedle(const Point* centre, int radius, double angleDegrees, int width, ColourRef colour) {
  if (!centre) return;
  // Angles outside the range are held at its ends, not wrapped round: -10 points straight up like
  // 0. This is why DrawPercentNeedle, whose angles go negative, draws its own shaft.
  const double angle = Limit(0.0, angleDegrees, 360.0);
  SelectPen(0, width, colour);
  Point offset;
  PolarOffset(&offset, radius, angle * units::kRadiansPerDegree);
  // With centre (100, 100), radius 50 and 90 degrees the line ends at (150, 100).
  Line(centre->x, centre->y, centre->x + offset.x, centre->y - offset.y);
}

// Expects an angle from 0 to 360, since DrawNeedle limits the shaft's angle while the head takes
// it as given. The head is twice the pen width long.
void CBaseDisplay::DrawNeedleWithHead(const Point* centre, int radius, double angleDegrees, int width,
                                      ColourRef colour) {
  DrawNeedle(centre, radius, angleDegrees, width, colour);
  DrawNeedleHead(centre, radius, 2 * width, angleDegrees, width, colour);
}

// The percentage is limited before it is turned into an angle, so the needle cannot leave its 90
// degree sector. For example, 25 percent gives 22.5 - 45 = -22.5 degrees.
void CBaseDisplay::DrawPercentNeedle(const Point* centre, int radius, double percent, int width, ColourRef colour) {
  if (!centre) return;
  // 0 % points 45 degrees left of straight up, 100 % 45 degrees right; the
  // shaft is drawn at the angle itself, negative angles included.
  const double angle = Limit(0.0, percent, 100.0) / 100.0 * 90.0 - 45.0;
  SelectPen(0, width, colour);
  Point offset;
  PolarOffset(&offset, radius, angle * units::kRadiansPerDegree);
  Line(centre->x, centre->y, centre->x + offset.x, centre->y - offset.y);
  // Adding 360 keeps the direction and makes the angle positive: -22.5 becomes 337.5. The head is
  // four pen widths long, twice that of DrawNeedleWithHead.
  DrawNeedleHead(centre, radius, 4 * width, angle < 0 ? angle + 360.0 : angle, width, colour);
}

// Draws two strokes from the tip back to points headLength nearer the centre and 15 degrees to
// either side. The 15 degrees are measured at the dial's centre, not at the tip, so the head gets
// broader with the radius. Pointing up with centre (200, 200), radius 100 and headLength 12, the
// strokes run from (200, 100) to (222, 115) and (178, 115).
void CBaseDisplay::DrawNeedleHead(const Point* centre, int radius, int headLength, double angleDegrees, int width,
                                  ColourRef colour) {
  if (!centre) return;
  Point tip, left, right;
  PolarOffset(&tip, radius, angleDegrees * units::kRadiansPerDegree);
  const int r2 = radius - headLength;
  PolarOffset(&left, r2, (angleDegrees + 15.0) * units::kRadiansPerDegree);
  PolarOffset(&right, r2, (angleDegrees - 15.0) * units::kRadiansPerDegree);
  const int tx = centre->x + tip.x, ty = centre->y - tip.y;
  const LineCoords a{tx, ty, centre->x + left.x, centre->y - left.y};
  const LineCoords b{tx, ty, centre->x + right.x, centre->y - right.y};
  // The head uses the ready wide pens, so a colour for which DrawWideLine has none leaves the
  // needle with a bare shaft.
  DrawWideLine(&a, width, colour);
  DrawWideLine(&b, width, colour);
}

// ---- Symbols ----

void CBaseDisplay::DrawPositionSymbol(int x, int y, int kind, int size, ColourRef colour, ColourRef fill) {
  const int half = size / 2;
  // The pen grows with the symbol: size 30 gives width 2, and a size below 15 gives width 0.
  const int penWidth = size / 15;
  Dc().SetBackgroundColour(fill);
  SelectBrush(fill);
  // Right and bottom are counted from left and top, not from the centre, so an odd size keeps its
  // full extent: size 31 runs from x - 15 to x + 16.
  const Rect box{x - half, y - half, x - half + size, y - half + size};
  // Kinds 1 and 4 get an upright bar, 2 and 3 a level one. The circle is drawn before the bar
  // because its fill would cover it.
  switch (kind) {
    case 1:
    case 4:
      SelectPen(0, penWidth, colour);
      Dc().Ellipse(box);
      Line(x, box.bottom, x, box.top);
      break;
    case 2:
    case 3:
      SelectPen(0, penWidth, colour);
      Dc().Ellipse(box);
      Line(box.left, y, box.right, y);
      break;
    case 10: {
      // This kind is amber whatever colour the caller passes.
      SelectPen(0, penWidth, kColourAmber);
      Dc().Ellipse(box);
      // One fifth of the box: size 30 gives 6, which pulls both ends of the diagonal in from the
      // corners and keeps it inside the circle.
      const int d = (box.right - box.left) * 2 / 10;
      Line(box.left + d, box.bottom - d, box.right - d, box.top + d);
      break;
    }
    default:
      break;  // kinds 5 to 9 and unknown kinds: nothing further
  }
}

// The kinds match DrawPositionSymbol: 1 and 4 upright, 2 and 3 level. Other kinds show the empty
// square, amber for kind 5 and green for the rest. The square is filled black first, then the bar
// is drawn over it, and the caller's brush is put back.
void CBaseDisplay::DrawSwitchSymbol(const Point* centre, int radius, int width, int kind) {
  if (!centre) return;
  const ColourRef colour = kind == 5 ? kColourAmber : kColourGreen;
  SelectPen(0, width, colour);
  const platform::Brush previous = Dc().SelectBrush(platform::Brush{kColourBlack});
  const int x = centre->x, y = centre->y;
  Dc().Rectangle({x - radius, y - radius, x + radius, y + radius});
  Dc().SelectBrush(previous);
  if (kind == 1 || kind == 4) Line(x, y + radius, x, y - radius);
  if (kind == 2 || kind == 3) Line(x - radius, y, x + radius, y);
}

// ---- Bitmap strips ----

void CBaseDisplay::DrawTape(double value, const BitmapStripRecord* strip) {
  if (!strip) return;
  // Finds the strip row that belongs at the top of the window so that the value sits in its
  // middle. With 2 pixels per unit, reference 100, span 40 and value 60 the row is 2 * (100 - 60 -
  // 20) = 40. DrawTapeAt uses this offset for vertical strips only.
  const int offset = TruncToInt(strip->pixelsPerUnit * (strip->reference - value - strip->span / 2.0));
  DrawTapeAt(value, strip, offset);
}

void CBaseDisplay::DrawTapeAt(double value, const BitmapStripRecord* strip, int offset) {
  if (!strip || !strip->strip || !strip->destination) return;
  const Rect& d = *strip->destination;
  const platform::Bitmap& bitmap = *strip->strip;
  if (strip->vertical) {
    Dc().DrawBitmap(bitmap, {d.left, d.top, d.left + bitmap.Width(), d.top + d.Height()}, 0, offset);
  } else {
    // A horizontal strip is placed by its left edge, without the half span: 4 pixels per unit,
    // reference 10 and value 25 start at column 60.
    const int x = TruncToInt(strip->pixelsPerUnit * (value - strip->reference));
    Dc().DrawBitmap(bitmap, {d.left, d.top, d.left + d.Width(), d.top + bitmap.Height()}, x, 0);
  }
}

// Copies from the strip's top left corner without scaling. The width comes from the bitmap and
// only the height from the destination.
void CBaseDisplay::CopyStrip(const BitmapStripRecord* strip) {
  if (!strip || !strip->strip || !strip->destination) return;
  const Rect& d = *strip->destination;
  Dc().DrawBitmap(*strip->strip, {d.left, d.top, d.left + strip->strip->Width(), d.top + d.Height()}, 0, 0);
}

void CBaseDisplay::StretchStrip(const BitmapStripRecord* strip) {
  if (!strip || !strip->strip || !strip->destination) return;
  const Rect& d = *strip->destination;
  // The source area has the destination's size while the drawn width is the strip's, so just the
  // width is scaled: a destination 20 wide and a strip 40 wide show the first 20 columns at double
  // width.
  Dc().StretchBitmap(*strip->strip, {d.left, d.top, d.left + strip->strip->Width(), d.top + d.Height()},
                      {0, 0, d.Width(), d.Height()});
}

// At fraction = start this returns the digit itself. With the start and gain of DrawDrumDigit it
// reaches digit + 1 at fraction 1, so the roll joins the next digit without a jump.
double CBaseDisplay::RollPosition(double digit, double fraction, double gain, double start) {
  return (fraction - start) * gain + digit;
}

void CBaseDisplay::DrawDrumDigit(double value, const BitmapStripRecord* strip) {
  if (!strip || !strip->strip || !strip->destination) return;
  if (strip->cellSize == 0.0 || strip->rollSpan == 0.0) return;  // no cell to roll in
  // The digit rests for the first part of its cell and rolls through the last rollSpan. With
  // cellSize 10 and rollSpan 2, start is 0.8 and gain 5: value 47 stays at position 4, and 49
  // gives (0.9 - 0.8) * 5 + 4 = 4.5.
  const double start = (strip->cellSize - strip->rollSpan) / strip->cellSize;
  const double gain = strip->cellSize / strip->rollSpan;
  const int n = TruncToInt(value / strip->cellSize);
  const double fraction = (value - n * strip->cellSize) / strip->cellSize;
  int digit = n;
  if (digit >= 10) digit %= 10;  // reduced by 10 while 10 or more
  // While digit 9 rolls, the position runs on towards 10: value 99 in the same example gives 9.5.
  // The strip therefore needs a further digit after the 9 to roll in before the position returns
  // to 0.
  const double position = fraction <= start ? digit : RollPosition(digit, fraction, gain, start);
  int sx = 0, sy = 0;
  if (strip->vertical) {
    sy = TruncToInt(strip->pixelsPerUnit * (strip->reference - position - strip->span / 2.0));
  } else {
    sx = TruncToInt(strip->pixelsPerUnit * (position - strip->reference));
  }
  const Rect& d = *strip->destination;
  Dc().DrawBitmap(*strip->strip, {d.left, d.top, d.left + strip->strip->Width(), d.top + d.Height()}, sx, sy);
}

// Takes the same coordinates in the source as on the screen, so the source must be laid out like
// the screen picture. It covers whatever was drawn in the box since.
void CBaseDisplay::RestoreRect(const Rect* box, const platform::Bitmap* source) {
  if (!box || !source) return;
  Dc().DrawBitmap(*source, *box, box->left, box->top);
}
