#pragma once
// The International Standard Atmosphere up to and above the tropopause over a
// perfect gas: altitude, pressure and temperature conversions, the airspeed
// conversions (CAS, TAS, EAS, Mach), the air data of an aircraft at a given
// altitude and airspeed, and the reverse computation from measured pressures.
// Units: Pa, K, kg/m3, m/s, m. Out-of-domain inputs give -1.0.
#include <cstddef>
#include <cstdint>

#include "lib/CGas.h"

// Air data of one aircraft; also a shared-record format (120 bytes).
struct AtmosphereData {
  double impactPressure = 0.0;        // Pa
  double staticPressure = 0.0;        // Pa
  double totalPressure = 0.0;         // Pa
  double trueAirspeed = 0.0;          // m/s
  double calibratedAirspeed = 0.0;    // m/s
  double equivalentAirspeed = 0.0;    // m/s
  double staticTemperature = 0.0;     // K
  double totalTemperature = 0.0;      // K
  double density = 0.0;               // kg/m3
  double speedOfSound = 0.0;          // m/s
  double mach = 0.0;
  double densityRatio = 0.0;          // sigma
  double dynamicPressure = 0.0;       // Pa, 0.5 rho0 EAS^2
  double pressureAltitude = 0.0;      // m
  double staticTemperatureC = 0.0;    // deg C
};
static_assert(sizeof(AtmosphereData) == 120);
static_assert(offsetof(AtmosphereData, staticPressure) == 8);
static_assert(offsetof(AtmosphereData, totalPressure) == 16);
static_assert(offsetof(AtmosphereData, staticTemperature) == 48);
static_assert(offsetof(AtmosphereData, totalTemperature) == 56);
static_assert(offsetof(AtmosphereData, pressureAltitude) == 104);
static_assert(offsetof(AtmosphereData, staticTemperatureC) == 112);

// What the air data computer model reads back from ComputeFromPressures.
struct MeasuredAirData {
  double unused0 = 0.0;
  double unused1 = 0.0;
  double unused2 = 0.0;
  double trueAirspeed = 0.0;        // m/s
  double calibratedAirspeed = 0.0;  // m/s
  double unused5 = 0.0;
  double staticTemperature = 0.0;   // K
  double unused7 = 0.0;
  double mach = 0.0;
  double pressureAltitude = 0.0;    // m
};
static_assert(sizeof(MeasuredAirData) == 80);

struct AtmosphereDefinition {
  double gamma = 1.4;
  double seaLevelPressure = 101325.0;
  double seaLevelDensity = 1.225;
  double seaLevelTemperature = 288.15;
  double gasConstant = 287.05;
  double lapseRate = -0.0065;
  double unused6 = 0.0;
  double unused7 = 0.0;
  double seaLevelSpeedOfSound = 340.29;
  double tropopauseTemperature = 216.65;
  double tropopauseHeight = 11000.0;
  double tropopausePressure = 22631.7;
};
static_assert(sizeof(AtmosphereDefinition) == 96);

class CAtmosphere : public CGas {
 public:
  CAtmosphere();
  // false: as the default constructor; true leaves the standard constants unset.
  explicit CAtmosphere(bool leaveConstantsUnset);
  explicit CAtmosphere(const AtmosphereDefinition& definition);
  ~CAtmosphere() override;

  void ComputeConstants();
  void Initialise();

  // ISA altitude, pressure and temperature.
  double GetPressure(double altitude) const;
  double GetTemperature(double altitude) const;
  double PressureToAltitude(double pressure) const;
  double CalcPressureAltitude() const;  // of the state's static pressure
  double PressureAltitude(double pressure) const { return PressureToAltitude(pressure); }

  // Impact pressure and airspeeds.
  double SupersonicImpactPressure(double mach, double pressure) const;
  double GetImpactPressure() const;  // of the state
  double CasToImpactPressure(double cas) const;
  double ImpactPressureToCas(double impactPressure) const;
  double SubsonicImpactPressureToTas(double impactPressure, double pressure, double density) const;
  double ImpactPressureToTas(double impactPressure, double pressure, double density,
                             double speedOfSound) const;
  double MachFromImpactPressure(double pressure, double impactPressure) const;
  double CalcMach(double tas, double speedOfSound, double ignored = 0.0) const;
  double StaticTemperature(double totalTemperature, double mach) const;
  double TotalTemperature(double staticTemperature, double mach, double recovery) const;

  // Conversions at an ISA altitude.
  double CasToTas(double cas, double altitude) const { return CalcTasFromCas(cas, altitude); }
  double CalcTasFromCas(double cas, double altitude) const;
  double TasToCas(double tas, double altitude) const;
  double MachToTas(double mach, double altitude) const { return CalcTasFromMach(mach, altitude, 1.0); }
  double CalcTasFromMach(double mach, double altitude, double unusedFactor) const;
  double TasToMach(double tas, double altitude) const;
  double MachToCas(double mach, double altitude) const;
  double PressureToTas(double pressure, double altitude, bool isTotalPressure) const;
  double TasFromTotalPressure(double totalPressure, double altitude) const;
  double TasFromImpactPressure(double impactPressure, double altitude) const;
  double IncompressibleTasFromTotalPressure(double totalPressure, double altitude) const;
  double TasFromDynamicPressure(double dynamicPressure, double altitude) const;

  // Air data at altitude and true airspeed.
  void ComputeStandardAirData(double altitude, double tas) { ComputeAirData(altitude, tas); }
  void ComputeAirData(double altitude, double tas);
  void ComputeActualAirData(double altitude, double tas);
  // Altitude held to -1000..15000 m and TAS to 0..700 m/s, actual sea level.
  void GetAirData(double altitude, double tas, AtmosphereData& out);
  void UpdateAirData(double altitude, double tas);
  void UpdateStandardAirData(double altitude, double tas);
  void CopyAirData(AtmosphereData& out) const { out = airData_; }
  const AtmosphereData& GetCurrentAirData() const { return airData_; }

  // Pressure held to 95000..105000 Pa, temperature to 233.15..313.15 K.
  void SetSeaLevelConditions(double pressure, double temperature);
  void SetStandardSeaLevel(double pressure, double temperature);
  double GetSeaLevelPressure() const { return actualSeaLevelPressure_; }
  double GetSeaLevelTemperature() const { return actualSeaLevelTemperature_; }
  double GetStandardPressure() const { return p0_; }
  double GetStandardTemperature() const { return t0_; }

  // Measured static and total pressure and total temperature to airspeeds.
  void ComputeFromPressures(double staticPressure, double totalPressure, double totalTemperature);
  void GetPressureData(MeasuredAirData& out) const { out = measured_; }

  void NoOperation() {}

 private:
  void SetStandardConstants();
  void ApplyDefinition(const AtmosphereDefinition& definition);
  void FillAirData(double altitude, double tas, double pressure, double pressureAltitude,
                   double temperature);
  void CopyState(AtmosphereData& out) const;

  AtmosphereData airData_;
  double trueAirspeed_ = 0.0;
  double calibratedAirspeed_ = 0.0;
  double equivalentAirspeed_ = 0.0;
  double densityRatio_ = 0.0;
  double dynamicPressure_ = 0.0;
  double pressureAltitude_ = 0.0;
  double actualSeaLevelPressure_ = 0.0;
  double actualSeaLevelTemperature_ = 0.0;
  // standard constants
  double p0_ = 0.0;
  double rho0_ = 0.0;
  double t0_ = 0.0;
  double lapseRate_ = 0.0;
  double a0_ = 0.0;
  double tropopauseTemperature_ = 0.0;
  double tropopauseHeight_ = 0.0;
  double tropopausePressure_ = 0.0;
  // derived constants
  double n_ = 0.0;                 // -R L / g
  double t0OverL_ = 0.0;
  double scaleHeight_ = 0.0;       // R T(tropopause) / g
  double oneOverN_ = 0.0;
  double oneOverH_ = 0.0;
  // gamma / (gamma - 1) and (gamma - 1) / (2 gamma) are the gas's own.
  double gp1Over2_ = 0.0;
  double twoGammaOverGp1_ = 0.0;
  double gm1OverGp1_ = 0.0;
  double oneOverOneMinusGamma_ = 0.0;
  double gm1OverGamma_ = 0.0;
  double twoGammaOverGm1_ = 0.0;
  double casFactor_ = 0.0;         // (P0 / rho0) 2 gamma / (gamma - 1)
  MeasuredAirData measured_;
};
