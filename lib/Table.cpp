/*
 * Binds borrowed axes and values to an interpolator that each table owns. The read methods hand
 * the stored pointers to lfi on every call, so the caller's arrays must outlive the table.
 */
#include "lib/Table.h"

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kSourceIdent = "%Z% Table OV2130:01 Table $Revision: 1.3 $ ";
constexpr const char* kHeaderIdent = "%Z% Table OV2130:02 Table $Revision: 1.2 $ ";

void ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "Table Class ", {kHeaderIdent, kSourceIdent});
}
}  // namespace

Table::Table(const LfiAxis& xAxis, const LfiAxis& yAxis, const double* values)
    : lfi_(std::make_unique<lfi>()), xAxis_(xAxis), values_(values), yAxis_(yAxis) {
  ReportRevision();
}

// Leaves yAxis_ empty, which is what makes Interpolate2D supply its own axis with one breakpoint
// at 0.
Table::Table(const LfiAxis& axis, const double* values)
    : lfi_(std::make_unique<lfi>()), xAxis_(axis), values_(values) {
  ReportRevision();
}

Table::~Table() = default;

double Table::Interpolate2D(double x, double y) {
  // A one-dimensional table read in two dimensions has a single row.
  static constexpr double kOnlyRow = 0.0;
  const LfiAxis yAxis = yAxis_.value_or(LfiAxis{&kOnlyRow, 1});
  return lfi_->Interpolate2D(xAxis_, values_, yAxis, x, y);
}

double Table::Interpolate1D(double x) { return lfi_->Interpolate1D(xAxis_, values_, x); }
