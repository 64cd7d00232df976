#pragma once
// A device context for tests: it draws nothing, keeps the selections as a
// real one does, logs every call with its arguments as one line of text, and
// answers text metrics from fixed widths so that tests know every extent:
// each character advances advance(font) pixels and a text's cell is
// height(font) pixels high, where by default advance = the font's pixel
// height / 2 and height = its pixel height; SetFixedMetrics overrides both.
//
// Log lines, colours as 0xBBGGRR:
//   SelectPen(solid|dash|null,<width>,0x..)[ square]   SelectBrush(0x..|hollow)
//   SelectFont(<face>,<tenths>[,esc <e>][,w <weight>])  SetTextColour(0x..)
//   SetBkColour(0x..)  SetBkMode(opaque|transparent)  MoveTo(x,y)  LineTo(x,y)
//   Polyline(x,y x,y ...)  Polygon(x,y ...)  Rectangle(l,t,r,b)  FillRect(l,t,r,b,0x..)
//   Ellipse(l,t,r,b)  Arc(l,t,r,b,sx,sy,ex,ey)  Chord(...)  TextOut(x,y,"text")
//   DrawBitmap(l,t,r,b,sx,sy,<w>x<h>)  StretchBitmap(l,t,r,b,sl,st,sr,sb)
// Measuring calls are not logged.
#include "platform/DeviceContext.h"

#include <string>
#include <vector>

namespace platform {

class RecordingDeviceContext final : public DeviceContext {
 public:
  RecordingDeviceContext() = default;

  void SetFixedMetrics(int advance, int height);
  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // The calls logged since the given count (for checking one operation).
  std::vector<std::string> CallsSince(std::size_t count) const;
  // The lines that begin with the prefix, e.g. "TextOut".
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;

  ColourRef TextColour() const { return textColour_; }
  ColourRef BackgroundColour() const { return backgroundColour_; }
  BackgroundMode Mode() const { return mode_; }

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  ColourRef SetTextColour(ColourRef colour) override;
  ColourRef SetBackgroundColour(ColourRef colour) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  Pen CurrentPen() const override { return pen_; }
  Brush CurrentBrush() const override { return brush_; }
  Font CurrentFont() const override { return font_; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  Point CurrentPosition() const override { return position_; }
  void Polyline(std::span<const Point> points) override;
  void Polygon(std::span<const Point> points) override;
  void Rectangle(const Rect& box) override;
  void FillRect(const Rect& box, const Brush& brush) override;
  void Ellipse(const Rect& box) override;
  void Arc(const Rect& box, Point start, Point end) override;
  void Chord(const Rect& box, Point start, Point end) override;

  void TextOut(int x, int y, std::string_view text) override;
  Size TextExtent(std::string_view text) const override;
  FontMetrics TextMetrics() const override;
  void CharWidths(unsigned char first, std::span<int> widths) const override;

  void DrawBitmap(const Bitmap& bitmap, const Rect& dest, int sourceX, int sourceY) override;
  void StretchBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source) override;

  static std::string FormatColour(ColourRef colour);
  static std::string FormatPen(const Pen& pen);
  static std::string FormatFont(const Font& font);

 private:
  int Advance() const;
  int Height() const;
  void Log(std::string line) { calls_.push_back(std::move(line)); }

  std::vector<std::string> calls_;
  Pen pen_{PenStyle::Solid, 1, 0x000000, false};
  Brush brush_{0xFFFFFF, false};
  Font font_;
  ColourRef textColour_ = 0x000000;
  ColourRef backgroundColour_ = 0xFFFFFF;
  BackgroundMode mode_ = BackgroundMode::Opaque;
  Point position_;
  int fixedAdvance_ = 0;
  int fixedHeight_ = 0;
};

}  // namespace platform
