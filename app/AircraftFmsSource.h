#pragma once
// What the aircraft model asks of the flight management computer: the active
// plan's departure runway, destination, weights, speeds and the two
// sequencing flags of the approach. The dual FMC answers it in Pelmora.
class AircraftFmsSource {
 public:
  virtual ~AircraftFmsSource() = default;

  // The plan's first (FROM) waypoint, degrees; 0 when it cannot be read.
  virtual double GetFromLatitude() = 0;
  virtual double GetFromLongitude() = 0;
  virtual double GetFromCourse() = 0;
  virtual double GetAccelerationAltitude() = 0;  // m
  // False, and the pair untouched, when the plan has no destination.
  virtual bool GetDestinationPosition(double& longitude, double& latitude) = 0;
  virtual double GetBlockFuel() = 0;       // kg
  virtual double GetZeroFuelWeight() = 0;  // kg
  virtual double GetApproachSpeed() = 0;   // m/s
  // INIT B's zero-fuel centre of gravity, % MAC; 0 when none was entered.
  virtual double GetZeroFuelCg() { return 0.0; }
  virtual bool IsIlsInterceptSequenced() = 0;
  virtual bool IsEndOfRunwaySequenced() = 0;
};
