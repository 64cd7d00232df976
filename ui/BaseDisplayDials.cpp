// Needles and ticks of the round gauges, drawn through a dial's geometry.
#include "ui/BaseDisplay.h"
#include "ui/Dial.h"

// Both gauge drawings take line ends from the dial's geometry and draw nothing while the dial is
// unset: the needle runs from its own start point, green up to and including the dial's span and
// red above it, and a tick joins two radii at one value.
void CBaseDisplay::DrawDialNeedle(const DialValue& needle, const Dial& dial) {
  if (!dial.IsSet()) return;
  const ColourRef colour = needle.value <= dial.GetSpan() ? kColourGreen : kColourRed;
  SelectPen(0, 3, colour);
  platform::Point tip{needle.from};
  dial.PointAt(needle.value, &tip);
  Line(needle.from.x, needle.from.y, tip.x, tip.y);
}

void CBaseDisplay::DrawDialTick(const DialValue& tick, const Dial& dial, int r1, int r2, int width,
                                ColourRef colour) {
  if (!dial.IsSet()) return;
  SelectPen(0, width, colour);
  platform::Point inner{}, outer{};
  dial.PointAt(tick.value, &inner, r1);
  dial.PointAt(tick.value, &outer, r2);
  Line(inner.x, inner.y, outer.x, outer.y);
}
