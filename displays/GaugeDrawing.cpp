/*
 * Provides stateless drawing helpers for round gauges, turning a dial angle and radius into pixels
 * for arcs, ticks, labels and the command sector, and packing text and numbers into display
 * records. Helpers that take an item do nothing while it has no display; those that take a display
 * reference need the caller to have one.
 */
#include "displays/GaugeDrawing.h"

#include <cmath>

#include "lib/Units.h"
#include "ui/CockpitColours.h"

using platform::ColourRef;
using platform::Point;

namespace gauge {

// Takes degrees and converts them to the radians PolarOffset is given; the result is in display
// pixels around the centre.
Point OffsetPoint(Point centre, int radius, double offsetDegrees) {
  Point offset;
  CBaseDisplay::PolarOffset(&offset, radius, offsetDegrees * units::kRadiansPerDegree);
  return {centre.x + offset.x, centre.y + offset.y};
}

void DrawScaleArc(const CBaseDisplayItem& item, double fromOffset, double toOffset, int width, ColourRef colour) {
  CBaseDisplay* display = item.GetDisplay();
  if (display == nullptr) return;
  // Half the item's width is the radius, so the end points sit on the arc when the item is square.
  const int r = item.GetPixelWidth() / 2;
  const Point start = OffsetPoint(item.GetCentre(), r, fromOffset);
  const Point end = OffsetPoint(item.GetCentre(), r, toOffset);
  display->DrawArc(&item.GetItemRect(), &start, &end, width, colour);
}

void DrawOffsetTick(const CBaseDisplayItem& item, double offsetDegrees, int r1, int r2, int width,
                    ColourRef colour) {
  CBaseDisplay* display = item.GetDisplay();
  if (display == nullptr) return;
  const Point a = OffsetPoint(item.GetCentre(), r1, offsetDegrees);
  const Point b = OffsetPoint(item.GetCentre(), r2, offsetDegrees);
  const LineCoords line{a.x, a.y, b.x, b.y};
  display->DrawLine(&line, width, colour);
}

void DrawOffsetLabel(const CBaseDisplayItem& item, const char* text, double offsetDegrees, int radius, int dx,
                     ColourRef colour) {
  CBaseDisplay* display = item.GetDisplay();
  if (display == nullptr) return;
  Point at = OffsetPoint(item.GetCentre(), radius, offsetDegrees);
  // The shift is applied after the polar conversion, so it moves the label sideways whatever its
  // angle.
  at.x += dx;
  display->DrawCentredString(&at, text, kColourBlack, colour, kFontSmall);
}

void DrawCommandArc(const CBaseDisplayItem& item, const Dial& dial, int radius, double actual, double difference,
                    double threshold, DialMapping map) {
  CBaseDisplay* display = item.GetDisplay();
  // Writing the test as a negated >= also rejects a difference that is not a number. A difference
  // equal to the threshold is drawn.
  if (display == nullptr || !(std::fabs(difference) >= threshold)) return;
  const int t = item.GetLineWidth();
  const Point centre = item.GetCentre();
  // k is the fraction of the way from the actual value to the commanded one. With actual 60 and
  // difference 20, k = 1 is 80 and k = 1.5 is 90, beyond the command. Mapping follows
  // interpolation so that a non-linear scale is respected.
  auto q = [&](double k, int r) {
    const double value = actual + k * difference;
    Point p = centre;
    dial.PointAt(map != nullptr ? map(value) : value, &p, r);
    return p;
  };
  auto line = [&](Point a, Point b) {
    const LineCoords l{a.x, a.y, b.x, b.y};
    display->DrawLine(&l, t, kColourGreen);
  };
  const int r15 = radius - t * item.ScaleLength(15);
  const int r35 = radius - t * item.ScaleLength(35);
  line(centre, q(1.0, r15));
  line(centre, q(1.5, r35));
  line(q(1.5, r35), q(1.0, r35));
  // Each of the four inner arcs is approximated by three chords, splitting the difference into
  // thirds.
  for (int n : {10, 20, 30, 40}) {
    const int r = radius - t * item.ScaleLength(n);
    line(q(0.0, r), q(0.3333, r));
    line(q(0.3333, r), q(0.6666, r));
    line(q(0.6666, r), q(1.0, r));
  }
}

void DrawText(CBaseDisplay& display, Point at, const char* text, ColourRef colour, std::uint16_t flags) {
  DisplayTextRecord record;
  record.x = at.x;
  record.y = at.y;
  record.text = text;
  record.background = kColourBlack;
  record.colour = colour;
  record.flags = flags;
  record.lineColour = kColourWhite;
  display.DrawTextRecord(&record);
}

void DrawAvail(CBaseDisplay& display, Point at, ColourRef colour) {
  DrawText(display, at, "AVAIL", colour, kTextCentred | kTextFont213 | kTextFrame);
}

void DrawNumber(CBaseDisplay& display, Point at, float value, int32_t state, ColourRef background,
                std::uint16_t flags) {
  DisplayNumberRecord number;
  number.x = at.x;
  number.y = at.y;
  number.value = value;
  // The state is passed on unchanged, leaving the number's colour to the display; the caller
  // chooses just the background.
  number.state = state;
  number.background = background;
  number.flags = flags;
  number.lineColour = kColourWhite;
  display.DrawNumberRecord(&number);
}

}  // namespace gauge
