#pragma once
// Value types of the drawing layer: points, sizes, rectangles and the pen and
// brush descriptions a device context selects. No window-system type appears.
#include "platform/ColourRef.h"

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A box given by its edges; right and bottom lie just outside it, so
// (0, 0, 10, 10) covers pixels 0 to 9 in each direction.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dash, Null };

// Cosmetic pens (width 1) draw exact one-pixel lines. Wider pens have round
// ends unless squareEnds is set (the geometric wide pens of the displays).
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;
  ColourRef colour = 0;
  bool squareEnds = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// A solid brush of one colour, or the hollow brush that fills nothing.
struct Brush {
  ColourRef colour = 0;
  bool hollow = false;
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum class BackgroundMode { Opaque, Transparent };

}  // namespace platform
