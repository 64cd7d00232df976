#pragma once
// Drawing shared by the round engine gauges. Besides the dial angles of
// Dial (clockwise from 12 o'clock) the gauges place their scale arcs, ticks
// and labels by offset angles: degrees from 6 o'clock, counter-clockwise on
// the screen, the point at offset angle a being (cx + (int)(r sin a),
// cy + (int)(r cos a)). Offset angle a lies at dial angle 180 - a.
#include "platform/DrawingTypes.h"
#include "ui/CBaseDisplayItem.h"
#include "ui/Dial.h"

namespace gauge {

platform::Point OffsetPoint(platform::Point centre, int radius, double offsetDegrees);

// The arc of the ellipse inscribed in the gauge's rectangle, counter-clockwise
// from the ray at the first offset angle to the ray at the second.
void DrawScaleArc(const CBaseDisplayItem& item, double fromOffset, double toOffset, int width,
                  platform::ColourRef colour);

// A radial line at an offset angle between two radii.
void DrawOffsetTick(const CBaseDisplayItem& item, double offsetDegrees, int r1, int r2, int width,
                    platform::ColourRef colour);

// A label centred on the point at an offset angle, font 160 on black.
void DrawOffsetLabel(const CBaseDisplayItem& item, const char* text, double offsetDegrees, int radius, int dx,
                     platform::ColourRef colour);

// Where the engine is going: from the actual value towards actual plus
// the command difference, each value mapped onto the dial by the gauge's
// mapping (none for N1). Nothing while the difference is below the threshold.
using DialMapping = double (*)(double);
void DrawCommandArc(const CBaseDisplayItem& item, const Dial& dial, int radius, double actual, double difference,
                    double threshold, DialMapping map);

// "AVAIL" centred at the point, framed in white.
void DrawAvail(CBaseDisplay& display, platform::Point at, platform::ColourRef colour);

// A text record on black with a white frame line.
void DrawText(CBaseDisplay& display, platform::Point at, const char* text, platform::ColourRef colour,
              std::uint16_t flags);

// A number record with a white frame line, coloured by its state.
void DrawNumber(CBaseDisplay& display, platform::Point at, float value, int32_t state,
                platform::ColourRef background, std::uint16_t flags);

}  // namespace gauge
