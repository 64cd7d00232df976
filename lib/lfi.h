#pragma once
// Linear function interpolation over breakpoint axes: the bracketing search
// and the 1-D and bilinear lookups behind Table. Inputs beyond an axis are
// held at its ends, so a lookup never extrapolates. Each lookup keeps its
// bracket, ratios and gathered grid values in the object.
#include <array>
#include <cstdint>

struct LfiAxis {
  const double* values = nullptr;  // ascending breakpoints
  int32_t count = 0;               // at least 1
};

struct LfiBracket {
  double xRatio = 0.0;
  double yRatio = 0.0;
  int32_t xIndex = 0;
  int32_t yIndex = 0;
};

class lfi {
 public:
  enum BracketState : int32_t { kBelow = 0, kAbove = 1, kInside = 2 };
  enum Which : int32_t { kXAxis = 0, kYAxis = 2 };

  lfi();
  ~lfi();

  // Index of the first breakpoint at or above x, or the count when none is.
  int32_t FindBracket(const LfiAxis& axis, double x);
  // Where x lies between breakpoints i - 1 and i; 0 (the lower one) when the
  // two are equal.
  double BracketRatio(const LfiAxis& axis, double x, int32_t i) const;
  double AxisRatio(const LfiAxis& axis, double x, int32_t which);

  double Interpolate1D(const LfiAxis& axis, const double* values, double x);
  // values[i + nx * j]: the x index runs fastest.
  double Interpolate2D(const LfiAxis& xAxis, const double* values, const LfiAxis& yAxis, double x,
                       double y);
  double Interpolate1DWithRatio(const LfiAxis& axis, const double* values, const LfiBracket& bracket);
  double Interpolate2DWithRatios(const LfiAxis& xAxis, const double* values, const LfiAxis& yAxis,
                                 const LfiBracket& bracket);

  double GetRatio(int32_t which) const;
  int32_t GetBracketState() const { return state_; }
  int32_t GetXIndex() const { return xIndex_; }
  int32_t GetYIndex() const { return yIndex_; }

 private:
  double Along(const double* values, int32_t row, int32_t nx, int32_t i, double ratio);

  int32_t state_ = kBelow;
  int32_t xIndex_ = 0;
  int32_t yIndex_ = 0;
  double xRatio_ = 0.0;
  double yRatio_ = 0.0;
  // x low / y low, x high / y low, x low / y high, x high / y high
  std::array<double, 4> corners_{};
  std::array<double, 2> alongX_{};
};
