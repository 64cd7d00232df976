#pragma once
// Random fractions for the engine models' noise, redrawn every n calls, and a
// few random on/off operations. Draws are 0..32767 whatever the C library's
// RAND_MAX; a test passes its own source of draws.
#include <cstdint>
#include <functional>

class OVRandom {
 public:
  static constexpr int32_t kDrawMax = 32767;
  static constexpr int32_t kTableSize = 73;

  // Draws from the C library's generator.
  OVRandom();
  // Draws from source; any non-negative value is reduced to 0..32767.
  explicit OVRandom(std::function<int32_t()> source);
  ~OVRandom();

  // A new draw r: stores r / 32767 and returns the table element at
  // 32767 / (r + 1), reduced modulo 73.
  double Draw();
  double ScaledFraction(double scale);
  // The stored fraction times scale, redrawn once every period calls (every
  // call for a period of 0).
  double PeriodicFraction(int32_t period, double scale);
  bool CoinFlip();
  bool FlagQuarter();
  bool FlagTenth();
  double ValueIfFlagQuarter(double value);
  double OneIfNotFlagQuarter();
  double OneIfNotFlagTenth();
  double ValueIfUniformFlag(double value);
  double ValueIfUniformAboveHalf(double value);

  double GetFraction() const { return fraction_; }
  bool GetFlag() const { return flag_ != 0; }
  static double TableValue(int32_t index);

 private:
  int32_t NextDraw();

  uint8_t flag_ = 0;
  double fraction_ = 0.0;
  int32_t counter_ = 0;
  std::function<int32_t()> source_;
};
