#pragma once
// Records the narrow-body computer shares with its owner: the owner's
// flight-controls record, which the computer reads and writes each tick, and
// the 96-byte input block the owner copies in.
#include <cstddef>
#include <cstdint>

struct A320FlightControls {
  double SurfaceValue[2];   // the monitor's band: first - 1.0 .. second + 1.0
  uint8_t ControlFlags[2];  // both clear: the law reconfigures
  uint8_t TrimFlags[2];     // written by the stabiliser run
  uint8_t Unused12[4];
  // Stabiliser slots [first index][second index]; the output is the slot's second double.
  double Stabiliser[2][2][2];
};
static_assert(sizeof(A320FlightControls) == 88);
static_assert(offsetof(A320FlightControls, ControlFlags) == 16);
static_assert(offsetof(A320FlightControls, TrimFlags) == 18);
static_assert(offsetof(A320FlightControls, Stabiliser) == 24);

// Twelve 8-byte slots; the slots not named are carried and not read.
struct FccInputBlock {
  double SidestickPitch;            // slot 1
  double Slot2[3];
  double StabiliserTrimInputB;      // slot 5
  double Slot6[3];
  double DeadBand;                  // slot 9: the sidestick dead band
  double Slot10[2];
  uint8_t Slot12[2];
  uint8_t InputBlockFlag;
  uint8_t TrimMode;
  uint8_t Slot12Rest[4];
};
static_assert(sizeof(FccInputBlock) == 96);
static_assert(offsetof(FccInputBlock, StabiliserTrimInputB) == 32);
static_assert(offsetof(FccInputBlock, DeadBand) == 64);
static_assert(offsetof(FccInputBlock, InputBlockFlag) == 90);
static_assert(offsetof(FccInputBlock, TrimMode) == 91);
