#pragma once
// What the flight-plan pages need of the TAKE OFF page: reload its thrust
// reduction, acceleration and engine-out acceleration altitudes from the
// FMS data record after a plan was copied or activated. The TAKE OFF page
// implements it in the performance pages, which the flight-plan pages never
// link.
class CTakeOffAltitudeLoader {
 public:
  virtual ~CTakeOffAltitudeLoader() = default;
  virtual void LoadThrRedAccAltitudes() = 0;
};
