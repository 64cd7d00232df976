#pragma once
// The device context drawn with the system's painter: on an Image (Image::Context)
// or, through the same interface, on a window while it paints. The painter
// itself stays hidden; platform code makes one with the functions of
// platform/QtDrawing.h.
#include "platform/DeviceContext.h"

#include <memory>

namespace platform {

class PainterDeviceContext final : public DeviceContext {
 public:
  struct Impl;
  explicit PainterDeviceContext(std::unique_ptr<Impl> impl);
  ~PainterDeviceContext() override;

  Pen SelectPen(const Pen& pen) override;
  Brush SelectBrush(const Brush& brush) override;
  Font SelectFont(const Font& font) override;
  ColourRef SetTextColour(ColourRef colour) override;
  ColourRef SetBackgroundColour(ColourRef colour) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  Pen CurrentPen() const override;
  Brush CurrentBrush() const override;
  Font CurrentFont() const override;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  Point CurrentPosition() const override;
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
  void StretchImage(const Image& image, const Rect& dest, const Rect& source) override;
  void SetClip(const ClipArea& area) override;
  void ClearClip() override;

  // Ends the painter's work on its target (a window's paint ends with it).
  void Finish();

 private:
  std::unique_ptr<Impl> impl_;
};

// A context for measuring text when no surface is at hand (a 1 x 1 image);
// one per process, created on first use.
DeviceContext& MeasuringContext();

}  // namespace platform
