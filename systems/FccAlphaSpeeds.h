#pragma once
// The alpha speeds of a flight control computer: the 1-g stall speed, VLS,
// the alpha-floor speed and the stall-warning speed for the present flap and
// slat configuration, gross weight and Mach number. Both computers (the
// wide-body one and the narrow-body library) run the same computation over
// their own stall-speed grid; what differs between them comes in as
// parameters.
#include <cstdint>
#include <memory>

#include "lib/lfi.h"

class Table;
struct OV_P_0001_02_genericSim;

// Speeds in m/s; -1.0 means not computed.
struct FccAlphaSpeeds {
  double Vls = 0.0;
  double Spare1 = 0.0;
  double VlsAlternate = 0.0;
  double Spare2 = 0.0;
  double AlphaFloorSpeed = 0.0;
  double Spare3 = 0.0;
  double Vs1g = 0.0;
  double Spare4 = 0.0;
  double StallWarningSpeed = 0.0;
  double Spare5 = 0.0;
  bool Valid = false;
};

// A stall-speed grid in knots over flap angle (degrees, running fastest) and
// gross weight (tonnes); the arrays are the caller's static data.
struct FccStallSpeedGrid {
  LfiAxis flapAxis;
  LfiAxis weightAxis;
  const double* knots;
};

struct FccAlphaSpeedParameters {
  double alphaFloorRatio = 1.1;
  double vlsFactorLower = 1.13;
  double vlsFactorUpper = 1.23;
  double maxFlapAngle = 32.0;   // degrees: upper bound of the effective flap angle
  double defaultWeight = 0.0;   // kg: used without a valid weight, and the alternate-law ratio's divisor
  bool initialiseAllSpeeds = false;  // InitialiseAlphaSpeeds sets all ten speeds to -1, not only the spares
};

// What the computation takes from its computer each time.
struct FccAlphaSpeedInputs {
  int32_t flapConfiguration = 1;  // 1 clean .. 5
  double flapAngle = 0.0;         // degrees
  double slatAngle = 0.0;         // degrees
  const OV_P_0001_02_genericSim* record = nullptr;  // weight, Mach and speed brakes; none reads as absent
};

class FccAlphaSpeedModel {
 public:
  FccAlphaSpeedModel(const FccStallSpeedGrid& grid, const FccAlphaSpeedParameters& parameters);
  ~FccAlphaSpeedModel();
  FccAlphaSpeedModel(const FccAlphaSpeedModel&) = delete;
  FccAlphaSpeedModel& operator=(const FccAlphaSpeedModel&) = delete;

  // Marks the speeds not computed and builds both tables, replacing earlier ones.
  void InitialiseAlphaSpeeds();
  // Deletes both tables; a second call does nothing.
  void DeleteAlphaSpeedTables();
  bool HasTables() const { return stallTable_ != nullptr; }

  // The grid at (flap angle, weight / 1000) converted to m/s, inputs held at
  // the grid's ends; -1.0 while the tables are not built.
  double GetStallSpeed(double flapAngle, double weightKg);
  // The fraction added to 1 at this Mach number; 0 while the tables are not built.
  double GetMachCorrection(double mach);

  // Sets the VLS factor and the valid flag; returns the effective flap angle.
  double ComputeVlsFactor(const FccAlphaSpeedInputs& in);
  // Returns Vs1g.
  double ComputeNormalLawAlphaSpeeds(const FccAlphaSpeedInputs& in);
  // Returns the alternate-law stall speed (without Mach correction).
  double ComputeAlternateLawAlphaSpeeds(const FccAlphaSpeedInputs& in);
  // (first + second) x 0.1 when both speed-brake values are non-zero.
  static double GetSpeedBrakeIncrement(const OV_P_0001_02_genericSim* record);

  const FccAlphaSpeeds& Speeds() const { return speeds_; }
  void GetAlphaSpeeds(FccAlphaSpeeds& out) const { out = speeds_; }
  void ClearValid() { speeds_.Valid = false; }
  double GetVlsFactor() const { return vlsFactor_; }
  FccAlphaSpeedParameters& Parameters() { return parameters_; }
  const FccAlphaSpeedParameters& Parameters() const { return parameters_; }

 private:
  double WeightFor(const OV_P_0001_02_genericSim* record) const;
  static double MachFor(const OV_P_0001_02_genericSim* record);

  FccStallSpeedGrid grid_;
  FccAlphaSpeedParameters parameters_;
  FccAlphaSpeeds speeds_;
  double vlsFactor_ = 0.0;
  std::unique_ptr<Table> stallTable_;
  std::unique_ptr<Table> machTable_;
};
