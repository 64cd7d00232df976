/*
 * Draws cockpit controls and panel faces as layered pictures, back to front. A drawing function
 * typically fills a Raster with the panel colour, builds a coverage Mask for one shape or group
 * through DrawMask and a Pen, then has Raster::Paint blend a colour or gradient through it, so a
 * later layer hides an earlier one. State arguments such as lit, in or position pick colours,
 * offsets and angles. The functions share only constant colours, and coordinates are fractional
 * output pixels with y growing downwards. The largest picture is assembled by DrawMainPicture,
 * which copies in the face made by DrawEfisPanelFace.
 */
#include "tools/bitmapgen/Controls.h"

#include <cmath>

namespace bitmapgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Also the fill of the control rasters and of the plates in DrawPlate. A control copied onto a
// plate shows no square corners only while these uses stay one colour.
const Rgb kPanel = MakeRgb(64, 69, 76);
const Rgb kRecess = MakeRgb(20, 22, 25);
const Rgb kCapTopOut = MakeRgb(108, 113, 120);
const Rgb kCapBottomOut = MakeRgb(60, 64, 70);
const Rgb kCapTopIn = MakeRgb(72, 76, 82);
const Rgb kCapBottomIn = MakeRgb(50, 53, 58);
const Rgb kLegend = MakeRgb(228, 231, 224);
const Rgb kLegendIn = MakeRgb(196, 200, 194);
const Rgb kLitGreen = MakeRgb(92, 255, 128);
const Rgb kUnlitGreen = MakeRgb(44, 56, 50);
const Rgb kLitLegend = MakeRgb(236, 255, 238);
const Rgb kAmber = MakeRgb(255, 172, 48);
const Rgb kUnlitAmber = MakeRgb(72, 62, 48);
const Rgb kEngraving = MakeRgb(214, 218, 212);
const Rgb kSegmentLit = MakeRgb(255, 150, 36);
const Rgb kSegmentGhost = MakeRgb(40, 27, 16);

// Full coverage over the picture, so a gradient painted through it reaches each pixel.
Mask Whole(int width, int height) {
  return DrawMask(width, height, [&](Pen& pen) { pen.Box(0, 0, width, height); });
}

// A legend: text lines or a symbol, centred on (cx, cy).
void DrawLegend(Pen& pen, const ButtonStyle& s, double cx, double cy) {
  const double w = s.width;
  const double h = s.height;
  switch (s.legend) {
    case LegendKind::Text: {
      // Leaves 3 pixels free on either side of the text.
      const double maxWidth = w - 6.0;
      double height = s.textHeight;
      // The lines share one height, the smallest that any of them needs. Each fit starts again
      // from textHeight, so the order of the lines does not matter.
      for (const std::string& line : s.lines) height = std::min(height, pen.FitHeight(line, s.textHeight, maxWidth));
      const double gap = height * 1.15;
      // Centres the block of lines on cy. Two lines at height 8 give a gap of 9.2 and stand at cy
      // - 4.6 and cy + 4.6, while a single line stands at cy itself. The cast comes before the
      // subtraction because an unsigned size of zero would wrap.
      double y = cy - gap * (static_cast<double>(s.lines.size()) - 1.0) / 2.0;
      for (const std::string& line : s.lines) {
        pen.Text(line, cx, y, height);
        y += gap;
      }
      break;
    }
    case LegendKind::Dash: pen.Box(cx - w * 0.24, cy - 1.0, cx + w * 0.24, cy + 1.0); break;
    case LegendKind::ArrowLeft:
    case LegendKind::ArrowRight: {
      const double dir = s.legend == LegendKind::ArrowRight ? 1.0 : -1.0;
      const double len = w * 0.22;
      // The shaft ends at len - 3 and the head starts at len - 4, so they overlap by a pixel and
      // no gap can open between them. On a key 36 wide len is 7.92 and the tip lies 8.92 from cx.
      // A negative dir mirrors the arrow.
      pen.Bar(cx - dir * len, cy, cx + dir * (len - 3.0), cy, 1.8);
      pen.Polygon({{cx + dir * (len + 1.0), cy}, {cx + dir * (len - 4.0), cy - 3.6}, {cx + dir * (len - 4.0), cy + 3.6}});
      break;
    }
    case LegendKind::ArrowUp:
    case LegendKind::ArrowDown: {
      // Down is the positive direction because y grows downwards.
      const double dir = s.legend == LegendKind::ArrowDown ? 1.0 : -1.0;
      const double len = h * 0.28;
      pen.Bar(cx, cy - dir * len, cx, cy + dir * (len - 3.0), 1.8);
      pen.Polygon({{cx, cy + dir * (len + 1.0)}, {cx - 3.6, cy + dir * (len - 4.0)}, {cx + 3.6, cy + dir * (len - 4.0)}});
      break;
    }
    case LegendKind::Triangle: {
      // The shorter side sets the size, so the triangle fits wide and tall keys alike. A 36 x 24
      // key gives 6.24. DrawLegendHole repeats this factor and has to change with it.
      const double r = std::min(w, h) * 0.26;
      pen.Polygon({{cx, cy - r}, {cx + r * 1.05, cy + r * 0.8}, {cx - r * 1.05, cy + r * 0.8}});
      break;
    }
    case LegendKind::None: break;
  }
}

// The inner part of the overfly triangle, cut from the legend to leave an outline.
void DrawLegendHole(Pen& pen, const ButtonStyle& s, double cx, double cy) {
  if (s.legend != LegendKind::Triangle) return;
  // The same triangle, 1.9 smaller and shifted slightly down. For a 36 x 24 key r is 4.34, so the
  // hole runs from cy - 3.94 to cy + 4.07 inside an outer shape from cy - 6.24 to cy + 4.99. That
  // leaves about 0.9 pixel of line along the base.
  const double r = std::min(s.width, s.height) * 0.26 - 1.9;
  pen.Polygon({{cx, cy - r + 0.4}, {cx + r * 1.05, cy + r * 0.8 + 0.6}, {cx - r * 1.05, cy + r * 0.8 + 0.6}});
}

Mask Circle(int width, int height, double cx, double cy, double r) {
  return DrawMask(width, height, [&](Pen& pen) { pen.Ellipse(cx, cy, r, r); });
}

// A point at a distance along a direction given in degrees clockwise from up.
std::pair<double, double> Along(double cx, double cy, double degrees, double distance) {
  // Sine drives x and negated cosine drives y, since zero degrees points up the screen. At 90
  // degrees the point lies straight to the right, at (cx + distance, cy).
  const double a = degrees * kPi / 180.0;
  return {cx + distance * std::sin(a), cy - distance * std::cos(a)};
}

// A ridged knob: dark skirt with ridges, a lighter cap, a drop shadow.
void DrawRidgedKnob(Raster& out, double cx, double cy, double outer, double cap, int ridges, double ridgeTurn) {
  const int w = out.Width();
  const int h = out.Height();
  // The shadow goes first and is slightly larger and offset, so only a crescent at the lower right
  // stays visible once the skirt covers the rest.
  out.Paint(Circle(w, h, cx + 0.8, cy + 1.6, outer + 0.6), MakeRgb(18, 19, 22), 0.7f);
  out.Paint(Circle(w, h, cx, cy, outer), MakeRgb(30, 32, 36));
  const Mask ridgeMask = DrawMask(w, h, [&](Pen& pen) {
    for (int i = 0; i < ridges; ++i) {
      // Spreads the ridges evenly over the full circle: 36 ridges stand 10 degrees apart, and 28
      // about 12.86. A turn by a whole spacing gives the same ridge pattern, so callers draw a
      // pointer or index mark on top to show the angle.
      const double angle = ridgeTurn + i * 360.0 / ridges;
      // The inner ends start at cap + 0.6, under the dark ring of radius cap + 0.8 painted
      // afterwards, which trims them to a clean circle.
      const auto [x1, y1] = Along(cx, cy, angle, cap + 0.6);
      const auto [x2, y2] = Along(cx, cy, angle, outer - 0.4);
      pen.Bar(x1, y1, x2, y2, 1.0);
    }
  });
  out.Paint(ridgeMask, MakeRgb(86, 91, 98));
  out.Paint(Circle(w, h, cx, cy, cap + 0.8), MakeRgb(24, 26, 29));
  out.Paint(Circle(w, h, cx, cy, cap),
            VerticalGradient(MakeRgb(134, 139, 146), MakeRgb(66, 70, 76), cy - cap, cy + cap));
  // a soft highlight on the cap's upper left
  out.Paint(Circle(w, h, cx - cap * 0.3, cy - cap * 0.35, cap * 0.45).Blurred(2), MakeRgb(170, 175, 182), 0.35f);
}

}  // namespace

Rgb PanelColour() { return kPanel; }

// With Bars, topLit and bottomLit drive the two bars. With Legend, topLit lights the legend itself
// and bottomLit drives a small lamp below it. In both cases bottomLit has no effect unless
// twoLights is set.
Raster DrawButton(const ButtonStyle& s, bool in, bool topLit, bool bottomLit, bool twoLights) {
  const int w = s.width;
  const int h = s.height;
  Raster out(w, h, kPanel);
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(0.3, 0.3, w - 0.3, h - 0.3, 3.2); }), kRecess);
  // A pushed cap sits lower in its recess. At height 24 it spans 2.2 to 22.4 instead of 1.4 to
  // 21.4. The lights and legend are placed from these two edges, so they move down with the cap.
  const double capTop = in ? 2.2 : 1.4;
  const double capBottom = in ? h - 1.6 : h - 2.6;
  const Mask cap = DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(1.6, capTop, w - 1.6, capBottom, 2.4); });
  out.Paint(cap, VerticalGradient(in ? kCapTopIn : kCapTopOut, in ? kCapBottomIn : kCapBottomOut, capTop, capBottom));
  if (!in) {
    // the cap's lit upper edge
    out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(2.6, capTop + 0.2, w - 2.6, capTop + 1.2, 0.5); }),
              MakeRgb(150, 155, 162), 0.55f);
  }

  const bool bars = s.light == LightKind::Bars;
  const double middle = (capTop + capBottom) / 2.0;
  double legendY = middle;
  const double barWidth = w * 0.5;
  const double topBarY = capTop + 4.2;
  const double bottomBarY = capBottom - 4.2;
  // Two bars leave the legend centred between them, while a single top bar pushes it down to clear
  // the bar. For a released key 24 high the middle is 11.4, so the legend moves to 14.0 when there
  // is only one bar.
  if (bars) legendY = twoLights ? middle : middle + 2.6;
  const double cx = w / 2.0;

  auto drawBar = [&](double y, bool lit) {
    const Mask bar = DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(cx - barWidth / 2, y - 1.5, cx + barWidth / 2, y + 1.5, 1.0); });
    out.Paint(bar, lit ? kLitGreen : kUnlitGreen);
    // The glow is added after the paint, so it brightens the bar itself as well as its
    // surroundings.
    if (lit) out.Glow(bar, kLitGreen, 2, 0.9f);
  };
  if (bars) {
    drawBar(topBarY, topLit);
    if (twoLights) drawBar(bottomBarY, bottomLit);
  } else if (twoLights) {
    // a backlit key with a second lamp: a small bar under the legend
    const Mask bar = DrawMask(w, h, [&](Pen& pen) { pen.Box(cx - 4, capBottom - 3.2, cx + 4, capBottom - 1.8); });
    out.Paint(bar, bottomLit ? kLitGreen : kUnlitGreen);
    if (bottomLit) out.Glow(bar, kLitGreen, 1, 0.8f);
    // Lifts the legend away from the lamp. This has to happen before the legend masks are drawn,
    // because both read legendY.
    legendY -= 1.0;
  }

  Mask legend = DrawMask(w, h, [&](Pen& pen) { DrawLegend(pen, s, cx, legendY); });
  // A Pen only adds coverage, so the hole is drawn as a second mask and subtracted. For legends
  // other than the triangle that mask is empty and nothing is removed.
  legend = legend.Minus(DrawMask(w, h, [&](Pen& pen) { DrawLegendHole(pen, s, cx, legendY); }));
  const bool legendLit = !bars && topLit;
  if (legendLit) {
    // Glow first, then paint: the solid parts of the letters are overwritten with the plain lit
    // colour, and the green light remains as a halo around them.
    out.Glow(legend, MakeRgb(110, 255, 150), 2, 0.55f);
    out.Paint(legend, kLitLegend);
  } else {
    out.Paint(legend, in ? kLegendIn : kLegend);
  }
  return out;
}

// Positions count clockwise from the top in steps of 45 degrees, so position 3 points to the lower
// right at 135 degrees. Labels are indexed the same way. A shorter list is accepted, and entries
// past the eighth are ignored.
Raster DrawSelectorKnob(int w, int h, int position, const std::vector<std::string>& labels) {
  Raster out(w, h, kPanel);
  const double cx = w / 2.0;
  const double cy = h / 2.0 + 0.5;
  const double cellW = w / 3.0;
  const double cellH = h / 3.0;
  // Labels sit in the click cells, drawn towards the outer edge.
  static const int kRow[8] = {0, 0, 1, 2, 2, 2, 1, 0};
  // Together with kRow this maps a position to a cell of a 3 x 3 grid: position 0 is the top
  // middle cell and position 3 the bottom right. The centre cell does not occur, as the knob
  // stands there.
  static const int kColumn[8] = {1, 2, 2, 2, 1, 0, 0, 0};
  const Mask text = DrawMask(w, h, [&](Pen& pen) {
    for (int i = 0; i < 8 && i < static_cast<int>(labels.size()); ++i) {
      if (labels[static_cast<size_t>(i)].empty()) continue;
      // Starts at the centre of the cell, then moves outwards from the knob. In a 90 x 60 picture
      // the cells are 30 x 20, so label 0 lands at (45, 6.4) and label 2 at (78.6, 30).
      double x = (kColumn[i] + 0.5) * cellW;
      double y = (kRow[i] + 0.5) * cellH;
      if (kColumn[i] == 0) x -= cellW * 0.12;
      if (kColumn[i] == 2) x += cellW * 0.12;
      if (kRow[i] == 0) y -= cellH * 0.18;
      if (kRow[i] == 2) y += cellH * 0.18;
      const std::string& label = labels[static_cast<size_t>(i)];
      pen.Text(label, x, y, pen.FitHeight(label, 8.5, cellW - 3.0));
    }
  });
  out.Paint(text, kEngraving);
  // a tick from the knob towards each label
  const Mask ticks = DrawMask(w, h, [&](Pen& pen) {
    for (int i = 0; i < 8 && i < static_cast<int>(labels.size()); ++i) {
      // The same test as for the labels, so a position without a label gets no tick either.
      if (labels[static_cast<size_t>(i)].empty()) continue;
      const auto [x1, y1] = Along(cx, cy, i * 45.0, 16.5);
      const auto [x2, y2] = Along(cx, cy, i * 45.0, 18.5);
      pen.Bar(x1, y1, x2, y2, 1.1);
    }
  });
  out.Paint(ticks, kEngraving, 0.8f);
  // The knob has fixed radii that do not follow w and h. Its ridges stay at angle zero, and only
  // the pointer painted over it shows the position.
  DrawRidgedKnob(out, cx, cy, 15.0, 10.5, 28, 0.0);
  const Mask pointer = DrawMask(w, h, [&](Pen& pen) {
    const auto [x1, y1] = Along(cx, cy, position * 45.0, 2.0);
    const auto [x2, y2] = Along(cx, cy, position * 45.0, 14.6);
    pen.Bar(x1, y1, x2, y2, 2.2);
  });
  out.Paint(pointer, MakeRgb(248, 248, 242));
  return out;
}

// The angle turns the ridges and the index mark together, clockwise from the top. The cap's
// shading does not turn, as light from a fixed direction would not.
Raster DrawBaroKnob(int size, double turnDegrees, int litUnit) {
  Raster out(size, size, kPanel);
  const double cx = size / 2.0;
  // Raised by 3 pixels to make room for the unit labels. At size 60 the skirt ends at 49.8 and the
  // labels are centred on 55.5.
  const double cy = size / 2.0 - 3.0;
  const double outer = size * 0.38;
  DrawRidgedKnob(out, cx, cy, outer, outer * 0.68, 36, turnDegrees);
  const Mask index = DrawMask(size, size, [&](Pen& pen) {
    const auto [x1, y1] = Along(cx, cy, turnDegrees, outer * 0.25);
    // Stops at 0.66 of the outer radius, just inside the cap's 0.68.
    const auto [x2, y2] = Along(cx, cy, turnDegrees, outer * 0.66);
    pen.Bar(x1, y1, x2, y2, 2.0);
  });
  out.Paint(index, MakeRgb(246, 246, 240));
  const double labelY = size - 4.5;
  auto label = [&](const std::string& text, double x, bool lit) {
    const Mask m = DrawMask(size, size, [&](Pen& pen) { pen.Text(text, x, labelY, 6.6); });
    // An unlit label has two shades: the normal engraving when litUnit is 0, and a dimmer grey
    // when it is not. With litUnit 1, hPa is bright and glows while inHg is dimmed.
    out.Paint(m, lit ? MakeRgb(250, 252, 246) : (litUnit == 0 ? kEngraving : MakeRgb(130, 136, 140)));
    if (lit) out.Glow(m, MakeRgb(200, 220, 255), 1, 0.35f);
  };
  label("inHg", size * 0.2, litUnit == 2);
  label("hPa", size * 0.8, litUnit == 1);
  return out;
}

// Positions 0 and 2 lean the lever 55 degrees left and right. Any other value leaves it upright,
// in the OFF position.
Raster DrawSelectorSwitch(int w, int h, int position) {
  Raster out(w, h, kPanel);
  const double third = w / 3.0;
  const Mask labels = DrawMask(w, h, [&](Pen& pen) {
    pen.Text("ADF", third * 0.5, 7.0, 7.6);
    pen.Text("OFF", third * 1.5, 6.0, 6.6);
    pen.Text("VOR", third * 2.5, 7.0, 7.6);
  });
  out.Paint(labels, kEngraving);
  const double cx = w / 2.0;
  const double cy = h * 0.66;
  // detent marks
  const Mask marks = DrawMask(w, h, [&](Pen& pen) {
    // These angles repeat the ones the lever uses below, so both must change together for the
    // lever to point at its marks.
    for (double a : {-55.0, 0.0, 55.0}) {
      const auto [x1, y1] = Along(cx, cy, a, 12.5);
      const auto [x2, y2] = Along(cx, cy, a, 15.0);
      pen.Bar(x1, y1, x2, y2, 1.2);
    }
  });
  out.Paint(marks, kEngraving, 0.8f);
  // the base nut
  out.Paint(Circle(w, h, cx + 0.6, cy + 1.2, 10.0), MakeRgb(20, 21, 24), 0.7f);
  out.Paint(Circle(w, h, cx, cy, 9.5), MakeRgb(28, 30, 33));
  out.Paint(Circle(w, h, cx, cy, 7.5), VerticalGradient(MakeRgb(150, 154, 160), MakeRgb(72, 76, 82), cy - 7.5, cy + 7.5));
  // the lever, tapering to a round tip
  const double angle = position == 0 ? -55.0 : (position == 2 ? 55.0 : 0.0);
  const auto [tx, ty] = Along(cx, cy, angle, 17.0);
  // The tip by value: clang 14 cannot capture a structured binding.
  const Mask lever = DrawMask(w, h, [&, tx = tx, ty = ty](Pen& pen) {
    const auto [bx, by] = Along(cx, cy, angle, 1.0);
    // Called with a zero centre, Along returns a bare offset at right angles to the lever.
    // Upright, it is (3.2, 0) at the base and (1.6, 0) at the tip, making the lever 6.4 wide below
    // and 3.2 above.
    const auto [lx, ly] = Along(0, 0, angle + 90.0, 3.2);
    const auto [sx, sy] = Along(0, 0, angle + 90.0, 1.6);
    // Goes round the outline in order, up one side and down the other. Swapping the last two
    // points would cross the edges.
    pen.Polygon({{bx + lx, by + ly}, {tx + sx, ty + sy}, {tx - sx, ty - sy}, {bx - lx, by - ly}});
    pen.Ellipse(tx, ty, 3.4, 3.4);
  });
  // A blurred copy of the lever itself serves as its shadow. Painted first, it stays visible only
  // where it spills past the edges.
  out.Paint(lever.Blurred(1), MakeRgb(10, 10, 12), 0.5f);
  out.Paint(lever, VerticalGradient(MakeRgb(236, 238, 240), MakeRgb(150, 154, 160), ty - 4, cy + 2));
  return out;
}

Raster DrawAnnunciator(int w, int h, const std::vector<std::string>& rows, bool lit) {
  Raster out(w, h, kPanel);
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(0.3, 0.3, w - 0.3, h - 0.3, 2.0); }), kRecess);
  const Mask lens = DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(1.6, 1.6, w - 1.6, h - 1.6, 1.2); });
  out.Paint(lens, lit ? MakeRgb(52, 36, 14) : MakeRgb(30, 29, 27));
  // Divides the height inside a 2 pixel margin evenly among the rows. With h 24 and two rows the
  // gap is 10 and the rows are centred on 7 and 17. With no rows the value goes unused.
  const double gap = (h - 4.0) / static_cast<double>(rows.size());
  const Mask text = DrawMask(w, h, [&](Pen& pen) {
    for (size_t i = 0; i < rows.size(); ++i) {
      // Each row is fitted by itself, so a long row can come out smaller than its neighbour,
      // unlike the lines of a button.
      pen.Text(rows[i], w / 2.0, 2.0 + gap * (static_cast<double>(i) + 0.5), pen.FitHeight(rows[i], 7.4, w - 3.5));
    }
  });
  if (lit) {
    out.Glow(text, kAmber, 2, 0.8f);
    out.Paint(text, MakeRgb(255, 196, 90));
  } else {
    out.Paint(text, kUnlitAmber);
  }
  return out;
}

// The text has a fixed height and is not fitted to the width, so w has to be chosen to suit it.
Raster DrawLegendStrip(int w, int h, const std::string& text, bool lit) {
  Raster out(w, h, kPanel);
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(0.2, 0.2, w - 0.2, h - 0.2, 1.5); }), MakeRgb(24, 26, 29));
  const Mask legend = DrawMask(w, h, [&](Pen& pen) { pen.Text(text, w / 2.0, h / 2.0, 6.6); });
  if (lit) {
    out.Glow(legend, kLitGreen, 1, 0.6f);
    out.Paint(legend, MakeRgb(170, 255, 190));
  } else {
    out.Paint(legend, MakeRgb(78, 86, 82));
  }
  return out;
}

// Each character of segments names one stroke, and their order does not matter. Repeating a letter
// redraws the same shape, and an unknown letter draws nothing.
Raster DrawSegmentGlyph(int w, int h, const std::string& segments) {
  Raster out(w, h, MakeRgb(10, 9, 8));
  const double left = 2.0;
  const double right = w - 2.0;
  const double top = 1.9;
  const double bottom = h - 1.9;
  const double mid = h / 2.0;
  const double t = 1.9;
  const double centre = w / 2.0;
  auto horizontal = [&](Pen& pen, double y) {
    // A flat hexagon whose pointed ends lie on the line y. With w 12 the points are at x 2.6 and
    // 9.4, and the full thickness of 1.9 is reached 0.95 further in.
    pen.Polygon({{left + 0.6, y}, {left + 0.6 + t / 2, y - t / 2}, {right - 0.6 - t / 2, y - t / 2}, {right - 0.6, y},
                 {right - 0.6 - t / 2, y + t / 2}, {left + 0.6 + t / 2, y + t / 2}});
  };
  auto vertical = [&](Pen& pen, double x, double y1, double y2) {
    pen.Polygon({{x, y1}, {x + t / 2, y1 + t / 2}, {x + t / 2, y2 - t / 2}, {x, y2}, {x - t / 2, y2 - t / 2},
                 {x - t / 2, y1 + t / 2}});
  };
  auto segment = [&](Pen& pen, char s) {
    switch (s) {
      case 'a': horizontal(pen, top); break;
      case 'g': horizontal(pen, mid); break;
      case 'd': horizontal(pen, bottom); break;
      // The upright strokes stop 0.6 short of the centre lines of the horizontal ones, which keeps
      // a dark gap between neighbouring segments.
      case 'b': vertical(pen, right, top + 0.6, mid - 0.6); break;
      case 'c': vertical(pen, right, mid + 0.6, bottom - 0.6); break;
      case 'e': vertical(pen, left, mid + 0.6, bottom - 0.6); break;
      case 'f': vertical(pen, left, top + 0.6, mid - 0.6); break;
      case 'u': vertical(pen, centre, top + 0.9, mid - 0.9); break;
      case 'l': vertical(pen, centre, mid + 0.9, bottom - 0.9); break;
      case 'x': vertical(pen, centre, mid - 4.0, mid + 4.0); break;  // the plus sign's upright
      case 'k': pen.Bar(left + 1.0, mid, right - 0.6, top + 0.8, t * 0.9); break;
      case 'm': pen.Bar(left + 1.0, mid, right - 0.6, bottom - 0.8, t * 0.9); break;
      case 'p': pen.Ellipse(w - 0.9, bottom, 1.0, 1.0); break;
      default: break;
    }
  };
  const Mask ghost = DrawMask(w, h, [&](Pen& pen) {
    // Only the seven basic segments get a faint ghost. The extra strokes, such as the centre
    // uprights, slants and point, appear only when lit.
    for (char s : std::string("abcdefg")) segment(pen, s);
  });
  out.Paint(ghost, kSegmentGhost);
  const Mask lit = DrawMask(w, h, [&](Pen& pen) {
    for (char s : segments) segment(pen, s);
  });
  out.Glow(lit, kSegmentLit, 1, 0.45f);
  out.Paint(lit, kSegmentLit);
  return out;
}

namespace {

void DrawScrew(Raster& out, double x, double y) {
  const int w = out.Width();
  const int h = out.Height();
  out.Paint(Circle(w, h, x, y, 3.2), MakeRgb(34, 36, 40));
  out.Paint(Circle(w, h, x, y, 2.5), VerticalGradient(MakeRgb(150, 154, 158), MakeRgb(80, 84, 88), y - 2.5, y + 2.5));
  // The slot rises to the right, because its right end has the smaller y.
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.Bar(x - 2.0, y + 1.0, x + 2.0, y - 1.0, 0.8); }), MakeRgb(40, 42, 46));
}

// A panel plate with a darker rim and four screws.
void DrawPlate(Raster& out, double left, double top, double right, double bottom) {
  const int w = out.Width();
  const int h = out.Height();
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(left, top, right, bottom, 5.0); }), MakeRgb(30, 33, 37));
  // flat, in the colour the controls' own corners have, so they sit in it seamlessly
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(left + 2, top + 2, right - 2, bottom - 2, 4.0); }), kPanel);
  // The screws keep 7 pixels from the edges, so a plate needs room for them in each corner.
  DrawScrew(out, left + 7, top + 7);
  DrawScrew(out, right - 7, top + 7);
  DrawScrew(out, left + 7, bottom - 7);
  DrawScrew(out, right - 7, bottom - 7);
}

// Takes the finished mask, so a panel can gather its legends in one mask and light or dim them
// together.
void Engrave(Raster& out, const Mask& text, bool lit) {
  if (lit) {
    out.Glow(text, MakeRgb(230, 240, 255), 1, 0.35f);
    out.Paint(text, MakeRgb(246, 248, 244));
  } else {
    out.Paint(text, MakeRgb(182, 186, 182));
  }
}

}  // namespace

// Panel coordinates: the face starts at (10, 10) of the panel, so a control
// at panel position (x, y) sits at (x - 10, y - 10) of the face.
Raster DrawEfisPanelFace(int w, int h, bool lit) {
  // The plate follows w and h but the legends have fixed positions, which suit the 330 x 205 face
  // used by DrawMainPicture.
  Raster out(w, h, kPanel);
  DrawPlate(out, 0, 0, w, h);
  const Mask text = DrawMask(w, h, [&](Pen& pen) {
    pen.Text("BARO", 32, 24, 7.5);
    // The sum is a left edge plus half the width of a 90 pixel selector knob, giving the centre of
    // its column at 168.
    pen.Text("MODE", 123 + 45, 73, 8.0);
    pen.Text("RANGE NM", 233 + 45, 73, 8.0);
    pen.Text("1", 120 + 39, 196, 8.0);
    pen.Text("2", 240 + 39, 196, 8.0);
    pen.Text("ADF/VOR", 120 + 39 + 60, 196, 6.8);
    pen.Text("EFIS", 40, 10.5, 6.5);
  });
  Engrave(out, text, lit);
  return out;
}

Raster DrawMainPicture(int w, int h) {
  // The positions below are absolute, so w and h have to cover the lowest and rightmost shapes,
  // about 691 x 652. The copied EFIS face is a full rectangle, so its corners outside the rounded
  // plate keep the panel colour instead of showing the gradient.
  Raster out(w, h, MakeRgb(38, 42, 48));
  // glareshield shading at the top
  out.Paint(Whole(w, h), VerticalGradient(MakeRgb(30, 33, 38), MakeRgb(46, 50, 57), 0, h));
  // EFIS control panel: face at (10, 10), 330 x 205
  out.Blit(DrawEfisPanelFace(330, 205, true), 10, 10);
  // navigation display bezel around the screen (10, 250) - (370, 610)
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(2, 242, 378, 618, 8.0); }), MakeRgb(26, 28, 32));
  // Nested shapes form the bezel: a dark rim 3 pixels wide, then a lighter frame of 5, then the
  // black screen of 360 x 360. Each must be painted after the one around it.
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(5, 245, 375, 615, 6.0); }),
            VerticalGradient(MakeRgb(70, 75, 82), MakeRgb(52, 56, 62), 245, 615));
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.Box(10, 250, 370, 610); }), MakeRgb(0, 0, 0));
  // status lines window (390, 12) - (660, 160)
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(384, 6, 666, 166, 6.0); }), MakeRgb(26, 28, 32));
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.Box(390, 12, 660, 160); }), MakeRgb(0, 0, 0));
  // MCDU body (387, 166) - (690, 650) with its screen (434, 199) - (652, 381)
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(387, 170, 691, 652, 10.0); }), MakeRgb(24, 26, 30));
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(389, 172, 689, 650, 9.0); }), kPanel);
  // Leaves a dark border of 7 pixels on all four sides of the screen painted next.
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.RoundBox(427, 192, 659, 388, 5.0); }), MakeRgb(22, 24, 27));
  out.Paint(DrawMask(w, h, [&](Pen& pen) { pen.Box(434, 199, 652, 381); }), MakeRgb(0, 0, 0));
  DrawScrew(out, 397, 180);
  DrawScrew(out, 680, 180);
  DrawScrew(out, 397, 641);
  DrawScrew(out, 680, 641);
  const Mask text = DrawMask(w, h, [&](Pen& pen) {
    pen.Text("MCDU", 387 + 150, 186, 7.0);
  });
  Engrave(out, text, false);
  return out;
}

}  // namespace bitmapgen
