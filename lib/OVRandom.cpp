#include "lib/OVRandom.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kSourceIdent = "%Z% OVRandom OV2112:01 OVRandom $Revision: 1.2 $ ";
constexpr const char* kHeaderIdent = "%Z% OVRandom OV2112:02 OVRandom $Revision: 1.1 $ ";

constexpr std::array<double, OVRandom::kTableSize> kTable{
    0.05,  0.951, 0.765, 0.212, 0.875, 0.312, 0.452, 0.157, 0.687, 0.317, 0.07,  0.919, 0.565,
    0.674, 0.443, 0.456, 0.89,  0.246, 0.756, 0.456, 0.198, 0.619, 0.243, 0.174, 0.578, 0.486,
    0.39,  0.276, 0.956, 0.256, 0.298, 0.591, 0.343, 0.401, 0.876, 0.991, 0.221, 0.457, 0.672,
    0.706, 0.388, 0.419, 0.565, 0.974, 0.234, 0.456, 0.89,  0.246, 0.756, 0.556, 0.498, 0.319,
    0.143, 0.324, 0.978, 0.565, 0.79,  0.446, 0.356, 0.346, 0.898, 0.291, 0.543, 0.474, 0.576,
    0.908, 0.321, 0.757, 0.046, 0.756, 0.658, 0.08,  0.059};

void ReportRevision() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "OVRandom", {kHeaderIdent, kSourceIdent});
}

int32_t CLibraryDraw() { return std::rand(); }
}  // namespace

OVRandom::OVRandom() : OVRandom(CLibraryDraw) {}

OVRandom::OVRandom(std::function<int32_t()> source) : source_(std::move(source)) { ReportRevision(); }

OVRandom::~OVRandom() = default;

double OVRandom::TableValue(int32_t index) { return kTable.at(static_cast<size_t>(index)); }

int32_t OVRandom::NextDraw() {
  // Keep the low 15 bits: the range stays 0..32767 (and uniform) for any
  // RAND_MAX of the form 2^k - 1, glibc's 2^31 - 1 included.
  int32_t r = source_ ? source_() : 0;
  if (r < 0) r = -(r + 1);
  return r & kDrawMax;
}

double OVRandom::Draw() {
  const int32_t r = NextDraw();
  fraction_ = r / static_cast<double>(kDrawMax);
  int32_t index = kDrawMax / (r + 1);
  if (index >= kTableSize) index %= kTableSize;
  return kTable[static_cast<size_t>(index)];
}

double OVRandom::ScaledFraction(double scale) {
  Draw();
  return scale * fraction_;
}

double OVRandom::PeriodicFraction(int32_t period, double scale) {
  ++counter_;
  if (period != 0 && counter_ != period) return scale * fraction_;
  Draw();
  counter_ = 0;
  return scale * fraction_;
}

bool OVRandom::CoinFlip() { return Draw() > 0.5; }

bool OVRandom::FlagQuarter() {
  const double value = Draw();
  if (value > 0.75) {
    flag_ = 1;
  } else if (value < 0.25) {
    flag_ = 0;
  }
  return flag_ != 0;
}

bool OVRandom::FlagTenth() {
  const double value = Draw();
  if (value > 0.9) {
    flag_ = 1;
  } else if (value < 0.1) {
    flag_ = 0;
  }
  return flag_ != 0;
}

double OVRandom::ValueIfFlagQuarter(double value) { return FlagQuarter() ? value : 0.0; }

double OVRandom::OneIfNotFlagQuarter() { return FlagQuarter() ? 0.0 : 1.0; }

double OVRandom::OneIfNotFlagTenth() { return FlagTenth() ? 0.0 : 1.0; }

double OVRandom::ValueIfUniformFlag(double value) {
  const double f = ScaledFraction(1.0);
  if (f > 0.9) {
    flag_ = 1;
  } else if (f < 0.1) {
    flag_ = 0;
  }
  return flag_ != 0 ? value : 0.0;
}

double OVRandom::ValueIfUniformAboveHalf(double value) { return ScaledFraction(1.0) > 0.5 ? value : 0.0; }
