#pragma once
// The wide-body flight control computer's own block of the shared record, one
// per side, 232 bytes apart from the start of the record's flight-control
// area. The area stays a byte area in the record; this struct gives the
// offsets inside one block.
#include <cstddef>
#include <cstdint>

#include "lib/OV_P_0001_02_genericSim.h"

struct FccSideBlock {
  double PitchCommand;  // blended, degrees
  double RollCommand;
  double YawCommand;
  double TrimCommand;
  uint8_t TrimActive;
  uint8_t Unused33[31];
  double PitchLaw[14];  // the pitch law's shared data
  double RollLaw[6];    // the roll law's shared data
  uint8_t IrValid;
  uint8_t Unused225[7];
};
static_assert(sizeof(FccSideBlock) == generic_sim::kFlightControlBlockStride);
static_assert(offsetof(FccSideBlock, TrimCommand) == 24);
static_assert(offsetof(FccSideBlock, TrimActive) == 32);
static_assert(offsetof(FccSideBlock, PitchLaw) == 64);
static_assert(offsetof(FccSideBlock, RollLaw) == 176);
static_assert(offsetof(FccSideBlock, IrValid) == 224);

namespace generic_sim {
inline constexpr int kA330ComputerSides = 3;
// Record offset of side 0..2's block.
constexpr size_t A330ComputerBlockOffset(int side) {
  return kA330ComputerBlock + kFlightControlBlockStride * static_cast<size_t>(side);
}
}  // namespace generic_sim

// The three blocks fill the area exactly and end where the surface positions begin.
static_assert(generic_sim::A330ComputerBlockOffset(generic_sim::kA330ComputerSides) ==
              offsetof(OV_P_0001_02_genericSim, ElevatorPosition));
