#pragma once
// A perfect gas: ratio of specific heats gamma and gas constant R with a
// current state and the basic gas formulas. Out-of-domain inputs give -1.0,
// which callers test for.
#include <cstdint>

class CGas {
 public:
  static constexpr double kDefaultGamma = 1.4;
  static constexpr double kDefaultGasConstant = 287.05;  // J/(kg K)

  // Flag 0: air (gamma 1.4, R 287.05); any other flag sets both to 0.
  explicit CGas(int32_t flag = 0);
  CGas(double gamma, double gasConstant);
  virtual ~CGas();

  void ComputeConstants();

  double SpeedOfSound(double temperature) const;
  double Density() const;  // of the state's pressure and temperature
  double DensityAt(double temperature, double pressure) const;
  double PressureAt(double temperature, double density) const;
  double ImpactPressure(double speed, double pressure, double density) const;
  double TrueAirspeed() const { return mach_ * speedOfSound_; }

  double GetGamma() const { return gamma_; }
  double GetGasConstant() const { return gasConstant_; }

 protected:
  double gamma_ = kDefaultGamma;
  double gasConstant_ = kDefaultGasConstant;
  // state
  double impactPressure_ = 0.0;
  double staticPressure_ = 0.0;
  double totalPressure_ = 0.0;
  double density_ = 0.0;
  double staticTemperature_ = 0.0;
  double totalTemperature_ = 0.0;
  double speedOfSound_ = 0.0;
  double mach_ = 0.0;
  // derived
  double gammaR_ = 0.0;
  double gm1Over2Gamma_ = 0.0;   // (gamma - 1) / (2 gamma)
  double gammaOverGm1_ = 0.0;    // gamma / (gamma - 1)
};
