#include "lib/lfi.h"

#include <algorithm>

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kSourceIdent = "%Z% Lfi OV2131:01 lfi $Revision: 1.4 $ ";
constexpr const char* kHeaderIdent = "%Z% Lfi OV2131:02 lfi $Revision: 1.3 $ ";
constexpr const char* kTypesIdent = "%Z% Lfi OV2131:03 LfiTypes $Revision: 1.2 $ ";
constexpr const char* kFunctionsIdent = "%Z% Lfi OV2131:04 LfiFunctions $Revision: 1.3 $ ";

void ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "Lfi Class ",
                              {kHeaderIdent, kSourceIdent, kTypesIdent, kFunctionsIdent});
}

// Keeps a caller-given index on the axis.
int32_t OnAxis(const LfiAxis& axis, int32_t i) { return std::clamp(i, 0, std::max(axis.count - 1, 0)); }
}  // namespace

lfi::lfi() { ReportRevision(); }

lfi::~lfi() = default;

int32_t lfi::FindBracket(const LfiAxis& axis, double x) {
  int32_t i = 0;
  while (i < axis.count && axis.values[i] < x) ++i;
  state_ = i == 0 ? kBelow : (i == axis.count ? kAbove : kInside);
  return i;
}

double lfi::BracketRatio(const LfiAxis& axis, double x, int32_t i) const {
  if (i <= 0 || i >= axis.count) return 0.0;
  const double width = axis.values[i] - axis.values[i - 1];
  if (width == 0.0) return 0.0;
  return (x - axis.values[i - 1]) / width;
}

double lfi::AxisRatio(const LfiAxis& axis, double x, int32_t which) {
  const int32_t found = FindBracket(axis, x);
  int32_t index = 0;
  double ratio = 0.0;
  switch (state_) {
    case kBelow:
      break;
    case kAbove:
      index = axis.count - 1;
      ratio = 1.0;
      break;
    default:
      index = found;
      ratio = BracketRatio(axis, x, found);
      break;
  }
  if (which == kYAxis) {
    yIndex_ = index;
    yRatio_ = ratio;
  } else {
    xIndex_ = index;
    xRatio_ = ratio;
  }
  return ratio;
}

double lfi::Along(const double* values, int32_t row, int32_t nx, int32_t i, double ratio) {
  const int32_t low = std::max(i - 1, 0);
  const double a = values[low + nx * row];
  const double b = values[i + nx * row];
  return a + (b - a) * ratio;
}

double lfi::Interpolate1D(const LfiAxis& axis, const double* values, double x) {
  if (axis.count < 1 || !values) return 0.0;
  AxisRatio(axis, x, kXAxis);
  return Interpolate1DWithRatio(axis, values, LfiBracket{xRatio_, yRatio_, xIndex_, yIndex_});
}

double lfi::Interpolate1DWithRatio(const LfiAxis& axis, const double* values, const LfiBracket& bracket) {
  if (axis.count < 1 || !values) return 0.0;
  xIndex_ = OnAxis(axis, bracket.xIndex);
  xRatio_ = bracket.xRatio;
  corners_[0] = values[std::max(xIndex_ - 1, 0)];
  corners_[1] = values[xIndex_];
  alongX_[0] = corners_[0] + (corners_[1] - corners_[0]) * xRatio_;
  return alongX_[0];
}

double lfi::Interpolate2D(const LfiAxis& xAxis, const double* values, const LfiAxis& yAxis, double x,
                          double y) {
  if (xAxis.count < 1 || yAxis.count < 1 || !values) return 0.0;
  AxisRatio(xAxis, x, kXAxis);
  AxisRatio(yAxis, y, kYAxis);
  return Interpolate2DWithRatios(xAxis, values, yAxis, LfiBracket{xRatio_, yRatio_, xIndex_, yIndex_});
}

double lfi::Interpolate2DWithRatios(const LfiAxis& xAxis, const double* values, const LfiAxis& yAxis,
                                    const LfiBracket& bracket) {
  if (xAxis.count < 1 || yAxis.count < 1 || !values) return 0.0;
  const int32_t nx = xAxis.count;
  xIndex_ = OnAxis(xAxis, bracket.xIndex);
  yIndex_ = OnAxis(yAxis, bracket.yIndex);
  xRatio_ = bracket.xRatio;
  yRatio_ = bracket.yRatio;
  const int32_t i0 = std::max(xIndex_ - 1, 0);
  const int32_t j0 = std::max(yIndex_ - 1, 0);
  corners_ = {values[i0 + nx * j0], values[xIndex_ + nx * j0], values[i0 + nx * yIndex_],
              values[xIndex_ + nx * yIndex_]};
  alongX_[0] = Along(values, j0, nx, xIndex_, xRatio_);
  alongX_[1] = Along(values, yIndex_, nx, xIndex_, xRatio_);
  return alongX_[0] + (alongX_[1] - alongX_[0]) * yRatio_;
}

double lfi::GetRatio(int32_t which) const {
  if (which == kXAxis) return xRatio_;
  if (which == kYAxis) return yRatio_;
  return 1.0;
}
