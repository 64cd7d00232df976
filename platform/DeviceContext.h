#pragma once
// The drawing surface every display draws into, in the drawing model the
// displays are written for (device pixels, x to the right, y downward):
// - a pen, brush, font, text colour, background colour and background mode
//   stay selected until changed; each Select* answers the previous selection;
// - text is placed by the top-left corner of its cell; in opaque mode the cell
//   is first filled with the background colour;
// - a line leaves out its end point;
// - rectangles, ellipses, polygons and chords are outlined with the pen and
//   filled with the brush; a box's right and bottom edges lie outside it;
// - arcs run counter-clockwise from the ray through the start point to the
//   ray through the end point (both rays equal: the whole ellipse);
// - a font's escapement turns its text about the reference point.
// Implementations: PainterDeviceContext (images, and windows through the same
// interface), RecordingDeviceContext (tests) and NullDeviceContext (nothing
// attached: draws nothing).
#include "platform/Bitmap.h"
#include "platform/DrawingTypes.h"
#include "platform/Font.h"

#include <array>
#include <span>
#include <string_view>

namespace platform {

class Image;

// An area later drawing is limited to: the inside of the ellipse in
// `ellipse` that also lies inside `within`, less the first `cutOutCount`
// boxes of `cutOuts`.
struct ClipArea {
  Rect ellipse;
  Rect within;
  std::array<Rect, 4> cutOuts{};
  int cutOutCount = 0;
};

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  virtual Pen SelectPen(const Pen& pen) = 0;
  virtual Brush SelectBrush(const Brush& brush) = 0;
  virtual Font SelectFont(const Font& font) = 0;  // an empty font selects nothing
  virtual ColourRef SetTextColour(ColourRef colour) = 0;
  virtual ColourRef SetBackgroundColour(ColourRef colour) = 0;
  virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;

  virtual Pen CurrentPen() const = 0;
  virtual Brush CurrentBrush() const = 0;
  virtual Font CurrentFont() const = 0;

  // Lines from the current position; LineTo moves the position to its end.
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual Point CurrentPosition() const = 0;
  // Connected lines through the points (the last point left out); does not
  // move the current position.
  virtual void Polyline(std::span<const Point> points) = 0;
  // Closed, outlined and filled.
  virtual void Polygon(std::span<const Point> points) = 0;

  virtual void Rectangle(const Rect& box) = 0;
  virtual void FillRect(const Rect& box, const Brush& brush) = 0;  // no outline, selection kept
  virtual void Ellipse(const Rect& box) = 0;
  virtual void Arc(const Rect& box, Point start, Point end) = 0;
  virtual void Chord(const Rect& box, Point start, Point end) = 0;

  // Text in the selected font and colours, the cell's top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Extent of a text in the selected font (width, height of the cell).
  virtual Size TextExtent(std::string_view text) const = 0;
  virtual FontMetrics TextMetrics() const = 0;
  // Advance widths of the selected font for the codes first, first + 1, ...
  virtual void CharWidths(unsigned char first, std::span<int> widths) const = 0;

  // Copies the block of dest's size from (sourceX, sourceY) of the bitmap to
  // dest; parts outside the bitmap are left as they are.
  virtual void DrawBitmap(const Bitmap& bitmap, const Rect& dest, int sourceX, int sourceY) = 0;
  // Scales the source block into the destination block.
  virtual void StretchBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source) = 0;

  // Scales the source block of an offscreen image into the destination block
  // (a picture composed in an image, shown on a window in one copy). By
  // default through a bitmap copy of the image.
  virtual void StretchImage(const Image& image, const Rect& dest, const Rect& source);

  // Limits drawing to the area until ClearClip. A context that makes no
  // pixels limits nothing.
  virtual void SetClip(const ClipArea& area);
  virtual void ClearClip();
  // Convenience: the whole bitmap at its own size with its top-left at (x, y).
  void DrawBitmapAt(const Bitmap& bitmap, int x, int y) {
    DrawBitmap(bitmap, {x, y, x + bitmap.Width(), y + bitmap.Height()}, 0, 0);
  }
};

}  // namespace platform
