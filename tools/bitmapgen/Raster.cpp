/*
 * Turns vector shapes and text into antialiased coverage masks and composes them into a colour
 * picture. DrawMask lets a Pen draw in white on an image enlarged by kOversample, then averages
 * each block of samples into one Mask value from 0 to 1. Raster blends or adds colours through
 * such masks, keeping floating-point channels until ToBitmap clamps and rounds them. Callers work
 * in output pixels throughout, and Pen does the scaling.
 */
#include "tools/bitmapgen/Raster.h"

#include "platform/Font.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

namespace bitmapgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

platform::Point Scaled(double x, double y) {
  // Rounding happens after scaling, so fractional coordinates survive to the nearest oversampled
  // pixel.
  return {static_cast<int>(std::lround(x * kOversample)), static_cast<int>(std::lround(y * kOversample))};
}

// Font of the em height in oversampled pixels.
platform::Font FontOfHeight(double pixelHeight, bool bold, const char* face) {
  platform::FontSpec fontSpec;
  fontSpec.face = face;
  // At 96 dots per inch a pixel is 0.75 point, or 7.5 tenths of a point. The lower limit of 10
  // keeps the size at one point or more.
  fontSpec.pointTenths = std::max(10, static_cast<int>(std::lround(pixelHeight * kOversample * 7.5)));
  fontSpec.weight = bold ? 700 : 400;
  return platform::Font(fontSpec);
}

// One pass of a box blur along x (dx = 1) or y.
std::vector<float> BoxPass(const std::vector<float>& in, int width, int height, int radius, bool alongX) {
  std::vector<float> out(in.size(), 0.0f);
  const int length = alongX ? width : height;
  const int lines = alongX ? height : width;
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < length; ++i) {
      float sum = 0.0f;
      for (int k = -radius; k <= radius; ++k) {
        const int j = i + k;
        // Samples beyond the edge count as zero while the divisor below stays the same, so
        // coverage fades at the border. With radius 1, a fully covered line ends in 2/3.
        if (j < 0 || j >= length) continue;
        sum += alongX ? in[static_cast<size_t>(line * width + j)] : in[static_cast<size_t>(j * width + line)];
      }
      const float value = sum / static_cast<float>(2 * radius + 1);
      if (alongX) {
        out[static_cast<size_t>(line * width + i)] = value;
      } else {
        out[static_cast<size_t>(i * width + line)] = value;
      }
    }
  }
  return out;
}

}  // namespace

// The weight is not limited here. Paint caps it at 1 before calling.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

float Mask::At(int x, int y) const {
  // Reading outside gives zero coverage, so masks of different sizes can be combined without a
  // bounds check by the caller.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  return values_[static_cast<size_t>(y * width_ + x)];
}

Mask Mask::Blurred(int radius) const {
  Mask out(width_, height_);
  if (radius < 1) {
    out.values_ = values_;
    return out;
  }
  std::vector<float> v = values_;
  // Two box passes in each direction give a smoother, tent-shaped falloff than one. They also
  // double the reach: radius 2 spreads up to 4 pixels.
  for (int pass = 0; pass < 2; ++pass) {
    v = BoxPass(v, width_, height_, radius, true);
    v = BoxPass(v, width_, height_, radius, false);
  }
  out.values_ = std::move(v);
  return out;
}

Mask Mask::Minus(const Mask& other) const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // Clamped at zero, so parts of other that lie outside this mask leave no negative coverage.
    for (int x = 0; x < width_; ++x) out.Ref(x, y) = std::max(0.0f, At(x, y) - other.At(x, y));
  }
  return out;
}

void Pen::Box(double left, double top, double right, double bottom) {
  const platform::Point a = Scaled(left, top);
  const platform::Point b = Scaled(right, bottom);
  dc_.Rectangle({a.x, a.y, b.x, b.y});
}

void Pen::RoundBox(double left, double top, double right, double bottom, double radius) {
  // Limits the radius to half the shorter side. Without this the corner arcs of a thin box would
  // overlap and the outline would cross itself.
  radius = std::min({radius, (right - left) / 2.0, (bottom - top) / 2.0});
  std::vector<std::pair<double, double>> points;
  const double cx[4] = {right - radius, left + radius, left + radius, right - radius};
  const double cy[4] = {top + radius, top + radius, bottom - radius, bottom - radius};
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= 8; ++step) {
      // corners counter-clockwise from the top right, angles in screen terms
      const double angle = (corner * 90.0 + step * 90.0 / 8.0) * kPi / 180.0;
      // Sine is subtracted because y grows downwards. Each corner adds nine points, and the
      // straight sides arise from joining the last point of one arc to the first of the next.
      points.emplace_back(cx[corner] + radius * std::cos(angle), cy[corner] - radius * std::sin(angle));
    }
  }
  Polygon(points);
}

void Pen::Ellipse(double cx, double cy, double rx, double ry) {
  const platform::Point a = Scaled(cx - rx, cy - ry);
  const platform::Point b = Scaled(cx + rx, cy + ry);
  dc_.Ellipse({a.x, a.y, b.x, b.y});
}

void Pen::Polygon(const std::vector<std::pair<double, double>>& points) {
  std::vector<platform::Point> scaled;
  scaled.reserve(points.size());
  for (const auto& [x, y] : points) scaled.push_back(Scaled(x, y));
  dc_.Polygon(scaled);
}

void Pen::Bar(double x1, double y1, double x2, double y2, double thickness) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  // A bar without length has no direction, and the division below would fail.
  if (length <= 0.0) return;
  // Half the thickness at right angles to the bar. From (0, 0) to (10, 0) with thickness 2 the
  // offset is (0, 1), so the bar covers y from -1 to 1 and ends flat at both points.
  const double nx = -dy / length * thickness / 2.0;
  const double ny = dx / length * thickness / 2.0;
  Polygon({{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}});
}

double Pen::TextWidth(const std::string& text, double pixelHeight, bool bold, const char* face) {
  const platform::Font font = FontOfHeight(pixelHeight, bold, face);
  return font.TextExtent(text).cx / static_cast<double>(kOversample);
}

double Pen::FitHeight(const std::string& text, double pixelHeight, double width, bool bold) {
  // Shrinks in steps of a quarter pixel and gives up at about 4, so very long text can still be
  // wider than asked. Text that already fits keeps its height.
  double height = pixelHeight;
  while (height > 4.0 && TextWidth(text, height, bold) > width) height -= 0.25;
  return height;
}

double Pen::Text(const std::string& text, double cx, double cy, double pixelHeight, bool bold, const char* face) {
  const platform::Font font = FontOfHeight(pixelHeight, bold, face);
  // The font must be selected before measuring, since the extent and metrics come from the device
  // context.
  dc_.SelectFont(font);
  const platform::Size extent = dc_.TextExtent(text);
  const platform::FontMetrics metrics = dc_.TextMetrics();
  // Capitals stand centred on cy: the baseline lies half a cap height below it.
  const double capHeight = 0.70 * font.PixelHeight();
  // Works in oversampled pixels. With cy at 100, a cap height of 28 and an ascent of 36, the
  // baseline is at 114 and the text cell starts at 78.
  const double x = cx * kOversample - extent.cx / 2.0;
  const double y = cy * kOversample + capHeight / 2.0 - metrics.ascent;
  dc_.TextOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), text);
  return extent.cx / static_cast<double>(kOversample);
}

// The callback runs before this returns, so it may capture the caller's locals by reference.
// Overlapping shapes merge instead of adding up. Each call allocates a whole enlarged image
// however small the shape, so shapes of one colour are cheaper drawn together.
Mask DrawMask(int width, int height, const std::function<void(Pen&)>& draw) {
  platform::Image image(width * kOversample, height * kOversample);
  platform::DeviceContext& dc = image.Context();
  // No outline pen, so shapes do not grow by a line width, and a transparent text background so
  // letters do not fill their cells.
  dc.SelectPen({platform::PenStyle::Null, 1, 0xFFFFFF, false});
  dc.SelectBrush({0xFFFFFF, false});
  dc.SetTextColour(0xFFFFFF);
  dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
  Pen pen(dc);
  draw(pen);
  Mask mask(width, height);
  constexpr float kSamples = kOversample * kOversample * 255.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int sum = 0;
      for (int sy = 0; sy < kOversample; ++sy) {
        for (int sx = 0; sx < kOversample; ++sx) {
          // Drawing is in white, so one channel is enough to tell the coverage. Dividing by the
          // sample count times 255 makes a full block exactly 1.
          sum += platform::RedOf(image.PixelAt(x * kOversample + sx, y * kOversample + sy));
        }
      }
      mask.Ref(x, y) = static_cast<float>(sum) / kSamples;
    }
  }
  return mask;
}

Raster::Raster(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

void Raster::Paint(const Mask& mask, Rgb colour, float opacity) {
  Paint(mask, [colour](int, int) { return colour; }, opacity);
}

void Raster::Paint(const Mask& mask, const std::function<Rgb(int, int)>& colour, float opacity) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float m = mask.At(x, y) * opacity;
      // Skips uncovered pixels, which also saves calling the colour function for them.
      if (m <= 0.0f) continue;
      Rgb& p = pixels_[static_cast<size_t>(y * width_ + x)];
      p = Mix(p, colour(x, y), std::min(m, 1.0f));
    }
  }
}

void Raster::Glow(const Mask& mask, Rgb colour, int radius, float strength) {
  const Mask soft = mask.Blurred(radius);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float m = soft.At(x, y) * strength;
      Rgb& p = pixels_[static_cast<size_t>(y * width_ + x)];
      // Adds light instead of blending, so channels may pass 1 here. They are kept that way, and a
      // later opaque Paint replaces them.
      p = {p.r + colour.r * m, p.g + colour.g * m, p.b + colour.b * m};
    }
  }
}

void Raster::Blit(const Raster& other, int x0, int y0) {
  for (int y = 0; y < other.height_; ++y) {
    for (int x = 0; x < other.width_; ++x) {
      const int tx = x0 + x;
      const int ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      // Replaces the pixel outright, with no mask or blending. Parts that fall outside this raster
      // are dropped.
      pixels_[static_cast<size_t>(ty * width_ + tx)] = other.At(x, y);
    }
  }
}

platform::Bitmap Raster::ToBitmap() const {
  platform::Bitmap bitmap(width_, height_, 0);
  // Clamping comes before the conversion, so glow above 1 ends at 255 instead of overflowing the
  // channel.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb p = At(x, y);
      bitmap.SetPixel(x, y, platform::MakeColourRef(channel(p.r), channel(p.g), channel(p.b)));
    }
  }
  return bitmap;
}

std::function<Rgb(int, int)> VerticalGradient(Rgb topColour, Rgb bottomColour, double top, double bottom) {
  return [=](int, int y) {
    // Measures at the pixel's centre: from 0 to 10, row 4 gives 0.45. Rows outside the span keep
    // the nearer end colour, and an empty or reversed span gives topColour without dividing by
    // zero.
    const double t = bottom > top ? std::clamp((y + 0.5 - top) / (bottom - top), 0.0, 1.0) : 0.0;
    return Mix(topColour, bottomColour, static_cast<float>(t));
  };
}

}  // namespace bitmapgen
