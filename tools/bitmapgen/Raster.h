#pragma once
// Drawing helpers of the bitmap generator. Shapes and text are drawn with the
// platform device context in white on black at four times the final size and
// averaged down into a coverage mask, so every edge is smooth; a raster of
// floating-point colour then takes paint through masks (flat colours,
// gradients, glows) and becomes a Bitmap.
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include <functional>
#include <string>
#include <vector>

namespace bitmapgen {

inline constexpr int kOversample = 4;

struct Rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb a, float k);
inline Rgb MakeRgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// Coverage 0..1 per final pixel.
class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), values_(static_cast<size_t>(width * height), 0.0f) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const;
  float& Ref(int x, int y) { return values_[static_cast<size_t>(y * width_ + x)]; }
  // A softened copy (box blur passes of the radius).
  Mask Blurred(int radius) const;
  Mask Minus(const Mask& other) const;

 private:
  int width_;
  int height_;
  std::vector<float> values_;
};

// Draws through the device context in final-pixel coordinates; the helpers
// scale them by the oversampling factor.
class Pen {
 public:
  Pen(platform::DeviceContext& dc) : dc_(dc) {}
  void Box(double left, double top, double right, double bottom);
  void RoundBox(double left, double top, double right, double bottom, double radius);
  void Ellipse(double cx, double cy, double rx, double ry);
  void Polygon(const std::vector<std::pair<double, double>>& points);
  // A bar of the thickness from one point to another (a rotated rectangle).
  void Bar(double x1, double y1, double x2, double y2, double thickness);
  // Text of the pixel height, centred on (cx, cy); answers its width.
  double Text(const std::string& text, double cx, double cy, double pixelHeight, bool bold = true,
              const char* face = "Arial");
  double TextWidth(const std::string& text, double pixelHeight, bool bold = true, const char* face = "Arial");
  // The largest pixel height up to the given one at which the text fits the width.
  double FitHeight(const std::string& text, double pixelHeight, double width, bool bold = true);

 private:
  platform::DeviceContext& dc_;
};

Mask DrawMask(int width, int height, const std::function<void(Pen&)>& draw);

class Raster {
 public:
  Raster(int width, int height, Rgb fill = {});
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  void Paint(const Mask& mask, Rgb colour, float opacity = 1.0f);
  void Paint(const Mask& mask, const std::function<Rgb(int x, int y)>& colour, float opacity = 1.0f);
  // Adds light: colour times the mask softened by the radius.
  void Glow(const Mask& mask, Rgb colour, int radius, float strength);
  // Places another raster with its top-left at (x, y).
  void Blit(const Raster& other, int x, int y);
  platform::Bitmap ToBitmap() const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// A vertical gradient from top colour to bottom colour over [top, bottom].
std::function<Rgb(int, int)> VerticalGradient(Rgb topColour, Rgb bottomColour, double top, double bottom);

}  // namespace bitmapgen
