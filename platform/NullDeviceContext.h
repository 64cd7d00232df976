#pragma once
// The surface of a display that has none attached: every drawing call does
// nothing, selections are not kept and every extent is empty, so a display
// drawn before its device context exists draws nothing instead of failing.
#include "platform/DeviceContext.h"

namespace platform {

class NullDeviceContext final : public DeviceContext {
 public:
  // One shared instance: it holds no state.
  static NullDeviceContext& Instance();

  Pen SelectPen(const Pen&) override { return {}; }
  Brush SelectBrush(const Brush&) override { return {}; }
  Font SelectFont(const Font&) override { return {}; }
  ColourRef SetTextColour(ColourRef) override { return 0; }
  ColourRef SetBackgroundColour(ColourRef) override { return 0; }
  BackgroundMode SetBackgroundMode(BackgroundMode) override { return BackgroundMode::Opaque; }
  Pen CurrentPen() const override { return {}; }
  Brush CurrentBrush() const override { return {}; }
  Font CurrentFont() const override { return {}; }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  Point CurrentPosition() const override { return {}; }
  void Polyline(std::span<const Point>) override {}
  void Polygon(std::span<const Point>) override {}
  void Rectangle(const Rect&) override {}
  void FillRect(const Rect&, const Brush&) override {}
  void Ellipse(const Rect&) override {}
  void Arc(const Rect&, Point, Point) override {}
  void Chord(const Rect&, Point, Point) override {}
  void TextOut(int, int, std::string_view) override {}
  Size TextExtent(std::string_view) const override { return {}; }
  FontMetrics TextMetrics() const override { return {}; }
  void CharWidths(unsigned char, std::span<int> widths) const override;
  void DrawBitmap(const Bitmap&, const Rect&, int, int) override {}
  void StretchBitmap(const Bitmap&, const Rect&, const Rect&) override {}
};

}  // namespace platform
