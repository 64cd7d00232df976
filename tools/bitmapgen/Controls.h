#pragma once
// The cockpit hardware the generator draws: push buttons, selector knobs, the
// baro rotary knob, toggle switches, annunciator lights, the digits of the
// baro window and the panel faces.
#include "tools/bitmapgen/Raster.h"

#include <string>
#include <vector>

namespace bitmapgen {

// Colours shared by every picture, so that a control's corners match the
// panel it sits on.
Rgb PanelColour();

enum class LegendKind { Text, Dash, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Triangle, None };
enum class LightKind {
  Bars,   // green bars on the cap (EFIS option buttons)
  Legend  // a backlit legend (MCDU keys)
};

struct ButtonStyle {
  int width = 36;
  int height = 24;
  LegendKind legend = LegendKind::Text;
  std::vector<std::string> lines;  // legend text, one or two lines
  double textHeight = 8.0;
  LightKind light = LightKind::Legend;
};

// A button image: pushed in or out, with its top and bottom lights; twoLights
// leaves room for the bottom light.
Raster DrawButton(const ButtonStyle& style, bool in, bool topLit, bool bottomLit, bool twoLights);

// A selector knob 90 x 60 pointing at position (45 degrees a step), with the
// label of every enabled position in its click cell ("" for none).
Raster DrawSelectorKnob(int width, int height, int position, const std::vector<std::string>& labels);

// The baro knob: turned (true) or at rest, with the selected unit lit
// (0 both unlit as at rest, 1 hPa, 2 inHg).
Raster DrawBaroKnob(int size, double turnDegrees, int litUnit);

// The ADF/VOR selector in position 0 (ADF), 1 (OFF) or 2 (VOR).
Raster DrawSelectorSwitch(int width, int height, int position);

// An annunciator with stacked letters; lit glows amber.
Raster DrawAnnunciator(int width, int height, const std::vector<std::string>& rows, bool lit);
// A thin backlit legend strip.
Raster DrawLegendStrip(int width, int height, const std::string& text, bool lit);

// One cell of the baro window: the segments of a glyph lit, the rest faint.
Raster DrawSegmentGlyph(int width, int height, const std::string& segments);

// The EFIS control panel's face (lit: legends backlit) and the main picture.
Raster DrawEfisPanelFace(int width, int height, bool lit);
Raster DrawMainPicture(int width, int height);

}  // namespace bitmapgen
