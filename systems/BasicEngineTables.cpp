// The tables every engine owns: the N1 and N2 spool rates and the thrust.
#include "lib/Table.h"
#include "systems/BasicEngine.h"
#include "systems/EngineIdents.h"

namespace {
constexpr std::array<double, 10> kSpoolAxis = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr std::array<double, 10> kSpoolRates = {6.0, 7.0, 9.0, 10.0, 11.0, 11.5, 13.0, 14.0, 14.0, 12.0};

constexpr std::array<double, 11> kThrustN1Axis = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr std::array<double, 11> kThrustTasAxis = {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
// Thousands; one row per true airspeed, N1 running fastest. The rows are not
// monotonic everywhere and are used as they stand.
constexpr std::array<double, 121> kThrust = {
    1, 2, 5, 22, 50, 65, 95, 162, 245, 310, 320,  // 0 m/s
    1, 1, 4, 20, 45, 60, 90, 142, 205, 300, 310,  // 50
    1, 1, 3, 18, 40, 55, 80, 127, 195, 260, 270,  // 100
    1, 1, 2, 15, 20, 50, 75, 122, 175, 220, 250,  // 150
    1, 1, 1, 14, 15, 45, 60, 117, 170, 200, 240,  // 200
    1, 1, 1, 10, 11, 35, 55, 117, 165, 190, 230,  // 250
    1, 1, 1, 9,  10, 30, 45, 100, 145, 150, 210,  // 300
    1, 1, 1, 8,  9,  35, 40, 85,  125, 130, 200,  // 350
    1, 1, 1, 7,  8,  30, 30, 70,  100, 100, 180,  // 400
    1, 1, 1, 6,  7,  20, 20, 60,  90,  90,  160,  // 450
    1, 1, 1, 3,  4,  10, 10, 40,  80,  80,  100,  // 500
};

template <std::size_t N>
LfiAxis Axis(const std::array<double, N>& values) {
  return LfiAxis{values.data(), static_cast<int32_t>(N)};
}
}  // namespace

const char* engine_idents::BasicEngineBasicTables() {
  return "%Z% OV-P-0021-01 OV-P-0021-01 BasicTables $Revision: 1.3 $ ";
}

void BasicEngine::CreateBasicTables() {
  n1RateTable_ = std::make_unique<Table>(Axis(kSpoolAxis), kSpoolRates.data());
  n2RateTable_ = std::make_unique<Table>(Axis(kSpoolAxis), kSpoolRates.data());
  thrustTable_ = std::make_unique<Table>(Axis(kThrustN1Axis), Axis(kThrustTasAxis), kThrust.data());
}

void BasicEngine::DeleteBasicTables() {
  n1RateTable_.reset();
  n2RateTable_.reset();
  thrustTable_.reset();
}

double BasicEngine::LookUpN1Rate(double n1) { return n1RateTable_ ? n1RateTable_->Interpolate1D(n1) : 0.0; }

double BasicEngine::LookUpN2Rate(double n2) { return n2RateTable_ ? n2RateTable_->Interpolate1D(n2) : 0.0; }

double BasicEngine::LookUpThrust(double n1, double trueAirspeed, double ambientRatio) {
  if (!thrustTable_) return 0.0;
  return thrustTable_->Interpolate2D(n1, trueAirspeed) * thrustFactor_ * 1000.0 * ambientRatio;
}
