#pragma once
// The aircraft model's view of the dual FMC: the active plan's answers.
// Without an FMC every answer is empty (0, false).
#include "app/AircraftFmsSource.h"

class CDualFmc;

class DualFmcAircraftSource : public AircraftFmsSource {
 public:
  explicit DualFmcAircraftSource(CDualFmc* fmc) : fmc_(fmc) {}

  double GetFromLatitude() override;
  double GetFromLongitude() override;
  double GetFromCourse() override;
  double GetAccelerationAltitude() override;
  bool GetDestinationPosition(double& longitude, double& latitude) override;
  double GetBlockFuel() override;
  double GetZeroFuelWeight() override;
  double GetApproachSpeed() override;
  double GetZeroFuelCg() override;
  bool IsIlsInterceptSequenced() override;
  bool IsEndOfRunwaySequenced() override;

 private:
  CDualFmc* fmc_;
};
