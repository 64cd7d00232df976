#pragma once
// A 1-D or 2-D lookup table over the caller's static breakpoint and value
// arrays (kept by pointer, never copied or freed), read by linear or
// bilinear interpolation with inputs held at the axis ends.
#include <memory>
#include <optional>

#include "lib/lfi.h"

class Table {
 public:
  // Two-dimensional: values[i + nx * j], the x index running fastest.
  Table(const LfiAxis& xAxis, const LfiAxis& yAxis, const double* values);
  Table(const LfiAxis& axis, const double* values);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  double Interpolate2D(double x, double y);
  double Interpolate1D(double x);

  const lfi& Interpolator() const { return *lfi_; }

 private:
  std::unique_ptr<lfi> lfi_;
  LfiAxis xAxis_;
  const double* values_;
  std::optional<LfiAxis> yAxis_;
};
