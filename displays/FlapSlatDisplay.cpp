/*
 * Converts flap and slat angles into positions on two straight tracks and draws the symbols,
 * targets, detents and messages from them. Layout must run before the first Update, since it
 * supplies the tracks, anchors and symbol depth. Each Update draws the background and text first,
 * then the blue targets, then the actual symbols on top. Letters sets the lock flags midway: the
 * targets use them in the same Update, the symbol colours in the next.
 */
#include "displays/FlapSlatDisplay.h"

#include <algorithm>
#include <cmath>

#include "ui/CockpitColours.h"
#include "ui/DisplayMath.h"

using display_math::TruncToInt;
using platform::ColourRef;
using platform::Point;

namespace {
constexpr double kFullAngle = 32.0;       // degrees at 100 % of the track
// Because of the fourth-power scale, 5 percent is reached at about 15.1 degrees.
constexpr double kExtendedFrom = 5.0;     // percent: the symbols move off the wing beyond this
constexpr double kMaxPosition = 1000.0;
constexpr double kSlatDetents[] = {18.0, 26.0, 32.0};
constexpr double kFlapDetents[] = {17.0, 22.0, 26.0, 32.0};

struct ConfigurationText {
  int32_t code;
  const char* text;
  ColourRef colour;
};
// Codes are unique and a code missing from the table shows as blank. The cyan rows are the codes
// that HasTarget accepts, so the two must be kept in step.
constexpr ConfigurationText kConfigurations[] = {
    {-1, " ", kColourAmber},    {2, " 1", kColourGreen},    {3, " 2", kColourGreen},  {4, " 3", kColourGreen},
    {5, "FULL", kColourGreen},  {10, " 0", kColourCyan},    {12, " 1", kColourCyan},  {13, " 2", kColourCyan},
    {14, " 3", kColourCyan},    {15, "FULL", kColourCyan},  {16, "1+F", kColourGreen}, {17, "2 A", kColourGreen},
};

bool HasTarget(int32_t code) { return code == 10 || (code >= 12 && code <= 15); }

// Stores the x distance per percent and the y-to-x ratio. The origin cancels out of both
// differences. With base (40,20) and start (20,40), step is 0.2 and slope 1, so At(50) gives
// (30,30). The sign of dx lets the same formula run left for slats and right for flaps. With dx at
// 0 the division is skipped and the track shrinks to its base point.
FlapSlatDisplay::Track MakeTrack(Point start, Point base, Point origin) {
  FlapSlatDisplay::Track track;
  track.start = start;
  track.base = base;
  const int dx = (base.x - origin.x) - (start.x - origin.x);
  const int dy = (start.y - origin.y) - (base.y - origin.y);
  track.slope = dx != 0 ? static_cast<double>(dy) / dx : 0.0;
  track.step = dx / 100.0;
  return track;
}
}  // namespace

// A position from an angle the record holds is held to ten tracks' length
// either way (a garbage angle would leave the pixel range); not a number is 0.
Point FlapSlatDisplay::Track::At(double position) const {
  const double p = std::isnan(position) ? 0.0 : std::clamp(position, -kMaxPosition, kMaxPosition);
  return {base.x - TruncToInt(p * step), base.y + TruncToInt(p * step * slope)};
}

FlapSlatDisplay::FlapSlatDisplay()
    : CBaseDisplayItem("%Z% FlapSlatDisplay.cpp $Revision: 1.0 $", "%Z% FlapSlatDisplay.h $Revision: 1.0 $") {}

double FlapSlatDisplay::AngleToPosition(double angle) { return 100.0 * std::pow(angle / kFullAngle, 4.0); }

void FlapSlatDisplay::Layout() {
  PercentToPoint(38, 42, &configurationAnchor_);
  PercentToPoint(70, 0, &flapAnchor_);
  PercentToPoint(0, 0, &slatAnchor_);
  const platform::Rect& r = GetItemRect();
  const int w = GetPixelWidth();
  const int h = GetPixelHeight();
  // Integer division truncates at both steps, so the order matters: a height of 200 gives 16, then
  // 1600 / 35 = 45.
  depth_ = (h * 8 / 100) * 100 / 35;
  // The offsets take extended symbols clear of the wing, slats to the left and flaps to the right,
  // both downwards.
  slatExtension_ = {-ScaleLength(20), ScaleLength(10)};
  flapExtension_ = {ScaleLength(20), ScaleLength(10)};
  const Point origin{r.left, r.top};
  slatTrack_ = MakeTrack({r.left + w * 20 / 100, r.top + h * 40 / 100},
                         {r.left + TruncToInt(w * 41.88 / 100), r.top + TruncToInt(h * 20.0 / 100)}, origin);
  flapTrack_ = MakeTrack({r.left + w * 90 / 100, r.top + h * 50 / 100},
                         {r.left + TruncToInt(w * 50.0 / 100), r.top + TruncToInt(h * 20.0 / 100)}, origin);
}

void FlapSlatDisplay::Update(const FlapSlatInput& input) {
  if (GetDisplay() == nullptr) return;
  // The colours follow the lock flags the previous update left.
  flapColour_ = flapFree_ ? kColourGreen : kColourAmber;
  // Both flags start false, so the first Update uses amber until Letters has run once.
  slatColour_ = slatFree_ ? kColourGreen : kColourAmber;
  input_ = input;
  // Drawing both symbols at position 0 records their lower corners, which become the bottom edge
  // of the wing outline. This must come before DrawWingOutline and after Layout.
  if (firstFrame_) {
    DrawSlatSymbol(0.0, kColourGreen);
    DrawFlapSymbol(0.0, kColourGreen);
    slatReference_ = slatCorner_;
    flapReference_ = flapCorner_;
    firstFrame_ = false;
  }
  if (input.configuration == 1) {
    DrawWingOutline(flapColour_);
    // Called without drawing so that the lock flags are still refreshed; otherwise the targets and
    // the next colours would use old ones.
    Letters(false);
  } else {
    DrawWingOutline(kColourGrey);
    DrawDetents();
    DrawConfigurationText();
    Letters(true);
  }
  if (input.noTarget == 0) {
    // A code without a target places the blue symbols at the base instead of hiding them; noTarget
    // or a lock hides them.
    const bool target = HasTarget(input.configuration);
    const double flapTarget = target ? AngleToPosition(input.flapTarget) : 0.0;
    const double slatTarget = target ? AngleToPosition(input.slatTarget) : 0.0;
    // This flag is already the current one. When a lock appears, the target vanishes in this
    // Update and the actual symbol turns amber in the next.
    if (flapFree_) {
      DrawFlapSymbol(flapTarget, kColourBlue);
      DrawTravelLine(flapTrack_, flapExtension_, flapTarget, kColourBlue);
    }
    if (slatFree_) {
      DrawSlatSymbol(slatTarget, kColourBlue);
      DrawTravelLine(slatTrack_, slatExtension_, slatTarget, kColourBlue);
    }
  }
  const double flap = AngleToPosition(input.flapAngle);
  const double slat = AngleToPosition(input.slatAngle);
  DrawFlapSymbol(flap, flapColour_);
  DrawTravelLine(flapTrack_, flapExtension_, flap, flapColour_);
  DrawSlatSymbol(slat, slatColour_);
  DrawTravelLine(slatTrack_, slatExtension_, slat, slatColour_);
}

void FlapSlatDisplay::Line(Point a, Point b, ColourRef colour) {
  const LineCoords line{a.x, a.y, b.x, b.y};
  GetDisplay()->DrawLine(&line, GetLineWidth(), colour);
}

void FlapSlatDisplay::DrawSlatSymbol(double p, ColourRef colour) {
  // The symbol is a four-sided outline whose points are offset in percent along the track, so its
  // upper edge follows the track's slope at each position.
  Point q0 = slatTrack_.At(p), q1 = slatTrack_.At(p + 25.0), q2 = slatTrack_.At(p + 7.0);
  if (p > kExtendedFrom) {
    for (Point* q : {&q0, &q1, &q2}) {
      q->x += slatExtension_.x;
      q->y += slatExtension_.y;
    }
  }
  const int d = ScaleLength(4);
  const Point corner{q2.x, q2.y + depth_};
  const Point front{q1.x - d, q1.y + depth_};
  Line(q0, q1, colour);
  Line(corner, front, colour);
  Line(q1, front, colour);
  Line(q0, corner, colour);
  // Target draws overwrite this too, which is harmless because just the first-frame step in Update
  // reads it.
  slatCorner_ = corner;
}

void FlapSlatDisplay::DrawFlapSymbol(double p, ColourRef colour) {
  // Mirror image of the slat symbol with a shorter chord: 14 percent instead of 25, and the lower
  // edge reaching right instead of left.
  Point r0 = flapTrack_.At(p), r1 = flapTrack_.At(p + 14.0), r2 = flapTrack_.At(p + 6.0);
  if (p > kExtendedFrom) {
    for (Point* r : {&r0, &r1, &r2}) {
      r->x += flapExtension_.x;
      r->y += flapExtension_.y;
    }
  }
  const int d = ScaleLength(5);
  const Point corner{r2.x, r2.y + depth_};
  const Point back{r1.x + d, r1.y + depth_};
  Line(r1, r0, colour);
  Line(back, corner, colour);
  Line(r1, back, colour);
  Line(r0, corner, colour);
  flapCorner_ = corner;
}

void FlapSlatDisplay::DrawTravelLine(const Track& track, Point extension, double p, ColourRef colour) {
  // Joins the symbol's moved position to the track base. The extension must match the one used for
  // the symbol, or the line would miss it.
  Point from = track.At(p);
  if (p >= kExtendedFrom) {
    from.x += extension.x;
    from.y += extension.y;
  }
  Line(from, track.At(0.0), colour);
}

void FlapSlatDisplay::DrawWingOutline(ColourRef colour) {
  Line(slatTrack_.base, flapTrack_.base, colour);
  Line(flapReference_, slatReference_, colour);
  Line(slatTrack_.base, slatReference_, colour);
  Line(flapTrack_.base, flapReference_, colour);
}

void FlapSlatDisplay::DrawDetents() {
  CBaseDisplay& display = *GetDisplay();
  // The added 10 here and the 20 in the boxes repeat the extension offsets. The smallest detent,
  // 17 degrees, is at about 8 percent, past the 5 percent threshold, so the marks line up with
  // extended symbols.
  const int top = ScaleLength(7) + ScaleLength(10);
  const int bottom = ScaleLength(15) + ScaleLength(10);
  for (double angle : kSlatDetents) {
    const Point p = slatTrack_.At(AngleToPosition(angle));
    const platform::Rect box{p.x + ScaleLength(-5) - ScaleLength(20), p.y + top,
                             p.x + ScaleLength(-15) - ScaleLength(20), p.y + bottom};
    display.SelectPenAndFillBrush(&box, kColourWhite);
  }
  for (double angle : kFlapDetents) {
    const Point p = flapTrack_.At(AngleToPosition(angle));
    const platform::Rect box{p.x + ScaleLength(5) + ScaleLength(20), p.y + top,
                             p.x + ScaleLength(15) + ScaleLength(20), p.y + bottom};
    display.SelectPenAndFillBrush(&box, kColourWhite);
  }
}

void FlapSlatDisplay::DrawConfigurationText() {
  const char* text = " ";
  ColourRef colour = kColourWhite;
  for (const ConfigurationText& c : kConfigurations) {
    if (c.code == input_.configuration) {
      text = c.text;
      colour = c.colour;
    }
  }
  GetDisplay()->DrawStringAt(&configurationAnchor_, text, kColourBlack, colour, kFontLarge);
}

void FlapSlatDisplay::Letters(bool draw) {
  const uint8_t bits = input_.lockBits;
  const bool flash = input_.flash != 0;
  const char* slat = "   S";
  ColourRef slatColour = kColourWhite;
  // The flag is reset and then cleared just by the locked branch. Alpha lock is tested first and
  // hides a slat lock: bits 0x28 show "A LOCKED" and leave the slats free.
  slatFree_ = true;
  if (bits & kAlphaLock) {
    slat = flash ? "A LOCKED" : " ";
    slatColour = kColourGreen;
  } else if (bits & kSlatLocked) {
    slat = "S LOCKED";
    slatColour = kColourAmber;
    slatFree_ = false;
  } else if (bits & kSlatAmber) {
    slatColour = kColourAmber;
  }
  const char* flap = "F";
  ColourRef flapColour = kColourWhite;
  flapFree_ = true;
  // Relief outranks the flap lock in the same way: bits 0x14 show the relief message, blank in the
  // off phase of the flash, and keep flapFree_ true.
  if (bits & kFlapRelief) {
    flap = flash ? "F RELIEF" : " ";
    flapColour = kColourGreen;
  } else if (bits & kFlapLocked) {
    flap = "F LOCKED";
    flapColour = kColourAmber;
    flapFree_ = false;
  } else if (bits & kFlapAmber) {
    flapColour = kColourAmber;
  }
  // The return comes after both flags are set, which the undrawn call from Update relies on.
  if (!draw) return;
  GetDisplay()->DrawStringAt(&slatAnchor_, slat, kColourBlack, slatColour, kFontLarge);
  GetDisplay()->DrawStringAt(&flapAnchor_, flap, kColourBlack, flapColour, kFontLarge);
}
