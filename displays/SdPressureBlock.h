#pragma once
// The cabin-pressure block of the system display: cabin altitude, cabin
// vertical speed and differential pressure with their states. Each value
// has an advisory latch with hysteresis; the latches are shared by every
// page that shows the block, so a latch set on one page is still set when
// another page computes the block next.
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

class SdPressureBlock {
 public:
  explicit SdPressureBlock(const OV_P_0001_02_genericSim* record) : record_(record) {}

  // The narrow-body panels use their own caution limits.
  void SetNarrowBodyPanels(bool narrow) { narrowBodyPanels_ = narrow; }
  bool NarrowBodyPanels() const { return narrowBodyPanels_; }

  // Reads the cabin values, moves the latches and returns the block with
  // the leading value from the record. Evaluates altitude, differential
  // pressure and vertical speed in that order.
  SdCabinPressureBlock Compute();

  bool AltitudeLatched() const { return altitudeLatch_; }
  bool VerticalSpeedLatched() const { return verticalSpeedLatch_; }
  bool PressureLatched() const { return pressureLatch_; }

 private:
  int32_t Advisory() const;
  int32_t AltitudeState(double altitude);
  int32_t PressureState(double pressure);
  int32_t VerticalSpeedState(double verticalSpeed);

  const OV_P_0001_02_genericSim* record_;
  bool narrowBodyPanels_ = false;
  bool altitudeLatch_ = false;
  bool verticalSpeedLatch_ = false;
  bool pressureLatch_ = false;
};
