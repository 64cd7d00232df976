/*
 * Stands in for a drawing surface by turning each drawing or selecting call into one line of text
 * in calls_. The selecting methods also swap the stored state and hand back the previous value, so
 * code that saves and restores its selections runs as usual. Measuring calls log nothing and
 * derive their answers from Advance and Height, which depend on the fixed metrics or else on the
 * selected font. The formatting helpers fix the exact text of the lines, so a change to one of
 * them changes what callers compare against.
 */
#include "platform/RecordingDeviceContext.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

// The comma goes in before each value but the first, so {3, 4} gives "3,4" and an empty list gives
// an empty string.
std::string Ints(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) {
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  }
  return out;
}

std::string RectText(const Rect& r) { return Ints({r.left, r.top, r.right, r.bottom}); }

// Blanks separate points and commas separate coordinates: (1,2) and (3,4) give "1,2 3,4".
std::string PointList(std::span<const Point> points) {
  std::string out;
  for (const Point& p : points) {
    if (!out.empty()) out += ' ';
    out += Ints({p.x, p.y});
  }
  return out;
}

constexpr int kDefaultFontPixels = 10;  // a context's font before any is selected

}  // namespace

std::string RecordingDeviceContext::FormatColour(ColourRef colour) {
  char text[16];
  // Six digits are padded with zeros, so pure red, held in the low byte, reads 0x0000FF.
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
  return text;
}

std::string RecordingDeviceContext::FormatPen(const Pen& pen) {
  const char* style = pen.style == PenStyle::Solid ? "solid" : pen.style == PenStyle::Dash ? "dash" : "null";
  std::string out = std::string(style) + "," + std::to_string(pen.width) + "," + FormatColour(pen.colour);
  // The suffix lands inside the call's parentheses, as in "SelectPen(solid,2,0x0000FF square)".
  if (pen.squareEnds) out += " square";
  return out;
}

std::string RecordingDeviceContext::FormatFont(const Font& font) {
  if (font.IsNull()) return "none";
  const FontSpec& s = font.Description();
  std::string out = s.face + "," + std::to_string(s.pointTenths);
  // Escapement 0 and weight 400 are left out, so an ordinary font logs only its face and size in
  // tenths of a point.
  if (s.escapement != 0) out += ",esc " + std::to_string(s.escapement);
  if (s.weight != 400) out += ",w " + std::to_string(s.weight);
  return out;
}

// Each value overrides on its own; zero or less returns that measure to the font's.
void RecordingDeviceContext::SetFixedMetrics(int advance, int height) {
  fixedAdvance_ = advance;
  fixedHeight_ = height;
}

// The count is normally a size of Calls() taken earlier: with five lines now and a count of 3, the
// last two are returned. A count at or past the end, as after Clear, gives an empty list.
std::vector<std::string> RecordingDeviceContext::CallsSince(std::size_t count) const {
  if (count >= calls_.size()) return {};
  return {calls_.begin() + static_cast<std::ptrdiff_t>(count), calls_.end()};
}

std::vector<std::string> RecordingDeviceContext::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  // The match is on text, not on whole method names, so "Poly" finds both Polyline and Polygon
  // lines.
  for (const auto& line : calls_)
    if (std::string_view(line).starts_with(prefix)) out.push_back(line);
  return out;
}

int RecordingDeviceContext::Advance() const {
  if (fixedAdvance_ > 0) return fixedAdvance_;
  // The division drops the remainder: a font 13 pixels high advances 6, and with no font selected
  // the advance is 5.
  return (font_.IsNull() ? kDefaultFontPixels : font_.PixelHeight()) / 2;
}

int RecordingDeviceContext::Height() const {
  if (fixedHeight_ > 0) return fixedHeight_;
  return font_.IsNull() ? kDefaultFontPixels : font_.PixelHeight();
}

Pen RecordingDeviceContext::SelectPen(const Pen& pen) {
  Log("SelectPen(" + FormatPen(pen) + ")");
  // The caller gets the old pen back and can select it again later; that restoring call is logged
  // too.
  return std::exchange(pen_, pen);
}

Brush RecordingDeviceContext::SelectBrush(const Brush& brush) {
  Log("SelectBrush(" + (brush.hollow ? std::string("hollow") : FormatColour(brush.colour)) + ")");
  return std::exchange(brush_, brush);
}

Font RecordingDeviceContext::SelectFont(const Font& font) {
  Log("SelectFont(" + FormatFont(font) + ")");
  Font previous = font_;
  // A null font is logged as "none" but leaves the current one in place, so metrics keep following
  // the last real font.
  if (!font.IsNull()) font_ = font;
  return previous;
}

ColourRef RecordingDeviceContext::SetTextColour(ColourRef colour) {
  Log("SetTextColour(" + FormatColour(colour) + ")");
  return std::exchange(textColour_, colour);
}

ColourRef RecordingDeviceContext::SetBackgroundColour(ColourRef colour) {
  Log("SetBkColour(" + FormatColour(colour) + ")");
  return std::exchange(backgroundColour_, colour);
}

BackgroundMode RecordingDeviceContext::SetBackgroundMode(BackgroundMode mode) {
  Log(std::string("SetBkMode(") + (mode == BackgroundMode::Opaque ? "opaque" : "transparent") + ")");
  return std::exchange(mode_, mode);
}

void RecordingDeviceContext::MoveTo(int x, int y) {
  Log("MoveTo(" + Ints({x, y}) + ")");
  position_ = {x, y};
}

void RecordingDeviceContext::LineTo(int x, int y) {
  Log("LineTo(" + Ints({x, y}) + ")");
  // The end point becomes the current position, so a following LineTo starts there. The log line
  // holds only the end; the start comes from the line before it.
  position_ = {x, y};
}

// Unlike LineTo, this leaves the current position alone.
void RecordingDeviceContext::Polyline(std::span<const Point> points) {
  Log("Polyline(" + PointList(points) + ")");
}

void RecordingDeviceContext::Polygon(std::span<const Point> points) {
  Log("Polygon(" + PointList(points) + ")");
}

void RecordingDeviceContext::Rectangle(const Rect& box) { Log("Rectangle(" + RectText(box) + ")"); }

// The brush passed in is logged, and the selected brush stays unchanged.
void RecordingDeviceContext::FillRect(const Rect& box, const Brush& brush) {
  Log("FillRect(" + RectText(box) + "," + (brush.hollow ? std::string("hollow") : FormatColour(brush.colour)) +
      ")");
}

void RecordingDeviceContext::Ellipse(const Rect& box) { Log("Ellipse(" + RectText(box) + ")"); }

void RecordingDeviceContext::Arc(const Rect& box, Point start, Point end) {
  // The two points follow the box as four plain numbers: start x, start y, end x, end y.
  Log("Arc(" + RectText(box) + "," + Ints({start.x, start.y, end.x, end.y}) + ")");
}

void RecordingDeviceContext::Chord(const Rect& box, Point start, Point end) {
  Log("Chord(" + RectText(box) + "," + Ints({start.x, start.y, end.x, end.y}) + ")");
}

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text) {
  // The text is copied as it is, without escaping, so a quote inside it appears unchanged in the
  // line.
  Log("TextOut(" + Ints({x, y}) + ",\"" + std::string(text) + "\")");
}

Size RecordingDeviceContext::TextExtent(std::string_view text) const {
  // Width counts bytes: "abc" at the default advance of 5 is 15 wide and 10 high, and a multi-byte
  // character counts once per byte.
  return {Advance() * static_cast<int>(text.size()), Height()};
}

FontMetrics RecordingDeviceContext::TextMetrics() const {
  const int h = Height();
  // Subtracting the rounded fifth keeps the last two values adding up to the first: height 13
  // gives 11 and 2.
  return {h, h - h / 5, h / 5};
}

// The first character code does not matter, since all characters are equally wide; this agrees
// with TextExtent.
void RecordingDeviceContext::CharWidths(unsigned char, std::span<int> widths) const {
  for (int& w : widths) w = Advance();
}

void RecordingDeviceContext::DrawBitmap(const Bitmap& bitmap, const Rect& dest, int sourceX, int sourceY) {
  // Only the bitmap's size is logged, not its pixels.
  Log("DrawBitmap(" + RectText(dest) + "," + Ints({sourceX, sourceY}) + "," + std::to_string(bitmap.Width()) +
      "x" + std::to_string(bitmap.Height()) + ")");
}

void RecordingDeviceContext::StretchBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source) {
  (void)bitmap;
  Log("StretchBitmap(" + RectText(dest) + "," + RectText(source) + ")");
}

}  // namespace platform
