#pragma once
// The layouts of the system-display page area (SdData from 62224): one per
// page identifier, sharing the same bytes. Offsets in the comments are
// record offsets; every layout ends before the MCDU screen image at 63168.
#include <cstddef>
#include <cstdint>

#include "lib/DisplayValue.h"

// Oil quantity, pressure and temperature of one engine.
struct SdOilBlock {
  DisplayValue Quantity;
  DisplayValue Pressure;  // bar on the wide-body page, psi on the narrow-body one
  DisplayValue Temperature;
};
static_assert(sizeof(SdOilBlock) == 24);

// The three vibration values of one engine (N1, N2 and the third).
struct SdVibrationBlock {
  DisplayValue Values[3];
};
static_assert(sizeof(SdVibrationBlock) == 24);

// Wide-body ENGINE page (identifier 6).
struct SdEnginePage {
  DisplayValue ValueA[2];        // 62224
  DisplayValue N2[2];            // 62240
  DisplayValue FuelUsed[2];      // 62256: rounded down to tens
  SdOilBlock Oil[2];             // 62272
  SdVibrationBlock Vibration[2]; // 62320
  DisplayValue ValueB[2];        // 62368
  uint8_t StartValveOpen[2];     // 62384
  uint8_t StartingOrSelected[2]; // 62386
  uint8_t Ignition[2];           // 62388: 0 off, 1 or 2 the igniter, 4 continuous
  uint8_t EngineTypeZero;        // 62390
};
static_assert(offsetof(SdEnginePage, N2) == 16);
static_assert(offsetof(SdEnginePage, FuelUsed) == 32);
static_assert(offsetof(SdEnginePage, Oil) == 48);
static_assert(offsetof(SdEnginePage, Vibration) == 96);
static_assert(offsetof(SdEnginePage, ValueB) == 144);
static_assert(offsetof(SdEnginePage, StartValveOpen) == 160);
static_assert(offsetof(SdEnginePage, EngineTypeZero) == 166);

// One row of the wide-body BLEED page's table.
struct SdBleedRow {
  float First;
  float Second;
  uint8_t Positive;
  uint8_t Unused9[3];
};
static_assert(sizeof(SdBleedRow) == 12);

// One pack's outlet temperature and pressure with their flags.
struct SdPackBlock {
  float Temperature;
  float Pressure;
  uint8_t TemperatureLow;   // below 275.0
  uint8_t PressureUp;       // above 4 psi
  uint8_t Unused10[2];
};
static_assert(sizeof(SdPackBlock) == 12);

// Wide-body BLEED page (identifier 7).
struct SdBleedPage {
  SdBleedRow Rows[9];         // 62224
  float Pressures[8];         // 62332
  SdPackBlock Packs[2];       // 62364
  int32_t ValveStates[9];     // 62388: 10 disagree, else 1/2 or 3/4 open/shut
  uint8_t Bytes[4];           // 62424
  uint8_t OnGround;           // 62428
  uint8_t EngineRunning[2];   // 62429
  uint8_t Flags[2];           // 62431
};
static_assert(offsetof(SdBleedPage, Pressures) == 108);
static_assert(offsetof(SdBleedPage, Packs) == 140);
static_assert(offsetof(SdBleedPage, ValveStates) == 164);
static_assert(offsetof(SdBleedPage, Bytes) == 200);
static_assert(offsetof(SdBleedPage, Flags) == 207);

// APU page (identifier 13, both sets).
struct SdApuPage {
  float Limit;                  // 62224
  uint8_t Unused4[4];
  DisplayValue Speed;           // 62232, percent
  DisplayValue ExhaustTemperature;  // 62240
  DisplayValue BleedPressure;   // 62248
  float Generator[3];           // 62256
  uint8_t Unused44[4];
  uint8_t SpeedAbove95;         // 62272
  uint8_t Unused49[3];
  uint8_t Flag;                 // 62276
  uint8_t Bytes[2];             // 62277: record bytes 31600 and 31599
  uint8_t BleedValveOpen;       // 62279
  uint8_t BleedAvailable;       // 62280
  uint8_t TimerByte;            // 62281
};
static_assert(offsetof(SdApuPage, Speed) == 8);
static_assert(offsetof(SdApuPage, Generator) == 32);
static_assert(offsetof(SdApuPage, SpeedAbove95) == 48);
static_assert(offsetof(SdApuPage, Flag) == 52);
static_assert(offsetof(SdApuPage, TimerByte) == 57);

// One generator of the ELEC AC page.
struct SdGeneratorBlock {
  float Values[4];  // record doubles +0, +8, +24 and +16 of the generator's row
  uint8_t Online;
  uint8_t Unused17[3];
};
static_assert(sizeof(SdGeneratorBlock) == 20);

// One engine-driven unit of the ELEC AC page.
struct SdEngineUnitBlock {
  float Values[2];
  uint8_t EngineRunning;
  uint8_t Bytes[4];
  uint8_t Unused13[3];
};
static_assert(sizeof(SdEngineUnitBlock) == 16);

// ELEC AC page (identifier 9).
struct SdElecAcPage {
  uint16_t BusTie;                  // 62224: bit word of the tie configuration
  uint8_t Bytes[10];                // 62226
  uint8_t Unused12[4];
  uint8_t ApuGenerator;             // 62240
  uint8_t ApuGeneratorOnline;       // 62241
  uint8_t ExternalPower[2];         // 62242: only on the ground
  uint8_t ExternalAvailable[2];     // 62244
  uint8_t One;                      // 62246
  uint8_t Ties[2];                  // 62247
  uint8_t InFlight;                 // 62249
  uint8_t Emergency[2];             // 62250
  uint8_t Flags[2];                 // 62252
  uint8_t Unused30[2];
  SdGeneratorBlock Generators[3];   // 62256
  SdEngineUnitBlock Units[2];       // 62316
};
static_assert(offsetof(SdElecAcPage, ApuGenerator) == 16);
static_assert(offsetof(SdElecAcPage, Flags) == 28);
static_assert(offsetof(SdElecAcPage, Generators) == 32);
static_assert(offsetof(SdElecAcPage, Units) == 92);

// ELEC DC page (identifier 10).
struct SdElecDcPage {
  uint8_t Bytes[3];                 // 62224
  uint8_t Unused3[1];
  uint16_t Word;                    // 62228
  uint8_t Bytes2[10];               // 62230
  DisplayValue Sources[3][2];       // 62240: state 1 at 17.5 or below
  DisplayValue Buses[4][2];         // 62288: state 2 while the bus byte is clear
  uint8_t Ties[2];                  // 62352
  uint8_t Emergency;                // 62354
  uint8_t Flag;                     // 62355
  uint8_t InFlight;                 // 62356
  uint8_t Bytes3[2];                // 62357
};
static_assert(offsetof(SdElecDcPage, Word) == 4);
static_assert(offsetof(SdElecDcPage, Sources) == 16);
static_assert(offsetof(SdElecDcPage, Buses) == 64);
static_assert(offsetof(SdElecDcPage, Ties) == 128);
static_assert(offsetof(SdElecDcPage, Bytes3) == 133);

// One hydraulic system's block of the wide-body HYD page (block 3 carries
// the fourth engine pump).
struct SdHydraulicBlock {
  uint8_t Pressurised;         // +0: at least 100
  uint8_t Bytes[2];            // +1
  uint8_t EnginePump;          // +3: pump on and its engine running
  uint8_t PumpByte;            // +4
  uint8_t Bytes2[3];           // +5
  uint8_t QuantityUp;          // +8: above 1.0
  uint8_t PumpLow;             // +9: from the previous computation's +3 and +4
  uint8_t PressurisedCopy;     // +10
  uint8_t Unused11[1];
  DisplayValue Pressure;       // +12
  DisplayValue Quantity;       // +20
};
static_assert(sizeof(SdHydraulicBlock) == 28);
static_assert(offsetof(SdHydraulicBlock, Pressure) == 12);

// Wide-body HYD page (identifier 11).
struct SdHydraulicPage {
  uint8_t EngineRunning[2];    // 62224
  uint8_t Unused2[2];
  SdHydraulicBlock Blocks[4];  // 62228
};
static_assert(offsetof(SdHydraulicPage, Blocks) == 4);

// Wide-body FUEL page (identifier 18).
struct SdFuelPage {
  uint8_t EngineRunning[2];    // 62224
  uint8_t RunSwitches[2];      // 62226
  uint8_t Fmu272[2];           // 62228: discretes 3 and 4
  uint8_t Unused6[2];
  int32_t Fmu270;              // 62232: discrete 4
  int32_t ValveWords[11];      // 62236: 5 while the fuel computer is silent
  DisplayValue FuelUsed[2];    // 62280
  DisplayValue TotalUsed;      // 62296
  DisplayValue FuelOnBoard;    // 62304: rounded down to tens
  DisplayValue Tanks[8];       // 62312: rounded down to tens
  DisplayValue Values[3];      // 62376
  int32_t PumpDiscretes[4];    // 62400: 3 while the fuel computer is silent
  int32_t Discrete7;           // 62416
  uint16_t Words[2];           // 62420
};
static_assert(offsetof(SdFuelPage, ValveWords) == 12);
static_assert(offsetof(SdFuelPage, FuelUsed) == 56);
static_assert(offsetof(SdFuelPage, Tanks) == 88);
static_assert(offsetof(SdFuelPage, Values) == 152);
static_assert(offsetof(SdFuelPage, PumpDiscretes) == 176);
static_assert(offsetof(SdFuelPage, Words) == 196);

// Wide-body DOOR page (identifier 15).
struct SdDoorPage {
  double CabinVerticalSpeed;   // 62224
  double Value;                // 62232
  uint8_t Flag;                // 62240
  uint8_t Doors[12];           // 62241: door d open
  uint8_t DoorsSecond[12];     // 62253: the door's second byte
  uint8_t Powered;             // 62265: aircraft powered
};
static_assert(offsetof(SdDoorPage, Flag) == 16);
static_assert(offsetof(SdDoorPage, DoorsSecond) == 29);
static_assert(offsetof(SdDoorPage, Powered) == 41);

// One spoiler panel: extended and available.
struct SdSpoiler {
  uint8_t Extended;
  uint8_t Available;
};

// One surface row of the wide-body F/CTL page: a deflection -1..1 and the
// letters of the hydraulic systems powering it (upper case pressurised).
struct SdSurfaceRow {
  float Position;
  char Letters[4];
  uint8_t Unused8[8];
};
static_assert(sizeof(SdSurfaceRow) == 16);

// Wide-body F/CTL page (identifier 17). Row 7's letters are the group at
// 62340 that the narrow-body flight-control computer writes too.
struct SdFlightControlPage {
  SdSurfaceRow Rows[8];        // 62224: elevators, ailerons, stabiliser, rudder
  float RudderTrim;            // 62352
  float RudderValue;           // 62356
  uint8_t Computers[5];        // 62360
  uint8_t ElevatorValid[2];    // 62365
  uint8_t AileronValid[2];     // 62367
  uint8_t RudderValid;         // 62369
  uint8_t StabiliserValid;     // 62370
  SdSpoiler Spoilers[12];      // 62371
  char SpoilerLetters[4];      // 62395
};
static_assert(offsetof(SdFlightControlPage, RudderTrim) == 128);
static_assert(offsetof(SdFlightControlPage, Computers) == 136);
static_assert(offsetof(SdFlightControlPage, Spoilers) == 147);
static_assert(offsetof(SdFlightControlPage, SpoilerLetters) == 171);
static_assert(offsetof(SdFlightControlPage, Rows) + 7 * sizeof(SdSurfaceRow) + offsetof(SdSurfaceRow, Letters) == 116);

// One wheel of the WHEEL pages.
struct SdWheel {
  DisplayValue BrakeTemperature;
  DisplayValue TyrePressure;   // Pa
  uint8_t Unused16[1];
  uint8_t Hottest;
  uint8_t Byte;
  uint8_t Unused19[1];
};
static_assert(sizeof(SdWheel) == 20);

// Wide-body WHEEL page (identifier 16).
struct SdWheelPage {
  SdWheel Wheels[10];          // 62224
  int32_t Gears[3];            // 62424: 0 up/locked, 1 after down, 2 moving, 3 after transit
  int32_t GearsCopy[3];        // 62436
  SdSpoiler Spoilers[12];      // 62448
  int32_t Autobrake;           // 62472
  uint8_t Bytes[7];            // 62476
};
static_assert(offsetof(SdWheelPage, Gears) == 200);
static_assert(offsetof(SdWheelPage, Spoilers) == 224);
static_assert(offsetof(SdWheelPage, Autobrake) == 248);

// STATUS page (identifier 19, both sets): the used entries of the
// inoperative-systems list packed from row 0, then the list's counters.
struct SdStatusPage {
  uint8_t Rows[14][28];        // 62224: int 0, int id, 18-character name, 2 zero bytes
  int32_t Counters[3];         // 62616
};
static_assert(offsetof(SdStatusPage, Counters) == 392);

// C/B page (identifier 12): the list's second, 10-entry text table.
struct SdCircuitBreakerPage {
  uint8_t Table[400];          // 62224
};

// Narrow-body F/CTL page (identifier 27): the flight-control computers'
// 176-byte display block as they publish it, with five state words forced
// to 1 while both computers' output bytes are clear.
struct SdNarrowBodyFlightControlPage {
  uint8_t Block[176];          // 62224
};
inline constexpr size_t kSdNarrowBodyFctlForcedWords[5] = {12, 28, 44, 76, 124};  // 62236 .. 62348

// Narrow-body ENGINE page (identifier 30).
struct SdNarrowBodyEnginePage {
  DisplayValue ValueA[2];        // 62224
  DisplayValue FuelUsed[2];      // 62240: rounded down to tens
  SdOilBlock Oil[2];             // 62256: pressure in psi
  SdVibrationBlock Vibration[2]; // 62304
  DisplayValue ValueB[2];        // 62352
  uint8_t StartValveOpen[2];     // 62368
  uint8_t StartingOrPowered[2];  // 62370: starting, or powered with an engine stopped
  uint8_t Ignition[2];           // 62372: 0 off, 1 or 2 the igniter, 4 continuous
  uint8_t Zero[4];               // 62374
  uint8_t Unused154[8];
  uint8_t StartingOrSelected[2]; // 62386
  uint8_t Unused164[2];
  uint8_t ZeroByte;              // 62390
};
static_assert(offsetof(SdNarrowBodyEnginePage, FuelUsed) == 16);
static_assert(offsetof(SdNarrowBodyEnginePage, Oil) == 32);
static_assert(offsetof(SdNarrowBodyEnginePage, Vibration) == 80);
static_assert(offsetof(SdNarrowBodyEnginePage, ValueB) == 128);
static_assert(offsetof(SdNarrowBodyEnginePage, StartValveOpen) == 144);
static_assert(offsetof(SdNarrowBodyEnginePage, Zero) == 150);
static_assert(offsetof(SdNarrowBodyEnginePage, StartingOrSelected) == 162);
static_assert(offsetof(SdNarrowBodyEnginePage, ZeroByte) == 166);

// One engine bleed's temperature and pressure on the narrow-body BLEED page.
struct SdEngineBleedBlock {
  float Temperature;
  float Pressure;
  uint8_t TemperatureNormal;  // above 150 and not hot for long
  uint8_t PressureUp;         // above 4 psi
  uint8_t Unused10[2];
};
static_assert(sizeof(SdEngineBleedBlock) == 12);

// Narrow-body BLEED page (identifier 29): the bleed computer's 328-byte
// block as published, with its valve words, engine bytes and temperatures
// completed here.
struct SdNarrowBodyBleedPage {
  uint8_t Block0[184];           // 62224
  int32_t ValveWord0;            // 62408: 3 open, 4 shut, else as copied
  uint8_t Block188[20];
  int32_t ValveWord1;            // 62432
  uint8_t Block212[24];
  int32_t ValveWord2;            // 62460
  int32_t Word;                  // 62464
  uint8_t Block244[3];
  uint8_t EngineRunning[2];      // 62471
  uint8_t Bytes[2];              // 62473
  uint8_t Block251[1];
  uint8_t Copy[32];              // 62476
  SdEngineBleedBlock Engines[2]; // 62508
  int32_t Words[2];              // 62532
  uint8_t Block316[4];
  int32_t Word3;                 // 62544
  uint8_t Block324[4];
};
static_assert(offsetof(SdNarrowBodyBleedPage, ValveWord0) == 184);
static_assert(offsetof(SdNarrowBodyBleedPage, ValveWord1) == 208);
static_assert(offsetof(SdNarrowBodyBleedPage, ValveWord2) == 236);
static_assert(offsetof(SdNarrowBodyBleedPage, EngineRunning) == 247);
static_assert(offsetof(SdNarrowBodyBleedPage, Copy) == 252);
static_assert(offsetof(SdNarrowBodyBleedPage, Engines) == 284);
static_assert(offsetof(SdNarrowBodyBleedPage, Words) == 308);
static_assert(offsetof(SdNarrowBodyBleedPage, Word3) == 320);
static_assert(sizeof(SdNarrowBodyBleedPage) == 328);

// Narrow-body ELEC page (identifier 21).
struct SdNarrowBodyElecPage {
  uint16_t Words[2];                // 62224
  uint8_t Bytes[12];                // 62228
  uint8_t Unused16[2];
  uint8_t ApuGenerator;             // 62242
  uint8_t ApuGeneratorOnline;       // 62243
  uint8_t ExternalPower;            // 62244: only on the ground
  uint8_t ExternalAvailable;        // 62245
  uint8_t ApuGeneratorOnlineCopy;   // 62246
  uint8_t Byte23;                   // 62247
  uint8_t Unused24[1];
  uint8_t InFlight;                 // 62249
  uint8_t Unused26[1];
  uint8_t BusOff;                   // 62251
  uint8_t Flags[2];                 // 62252
  uint8_t Selector4;                // 62254
  uint8_t Bytes2[2];                // 62255
  uint8_t Unused33[3];
  SdGeneratorBlock Generators[3];   // 62260: engine 1, engine 2, APU
  SdEngineUnitBlock Units[2];       // 62320
  uint8_t Bytes3[2];                // 62352
  uint8_t Unused130[2];
  DisplayValue Batteries[2][2];     // 62356: voltage, current
  DisplayValue Rectifiers[3][2];    // 62388
  uint8_t BusOff2;                  // 62436
  uint8_t Byte213;                  // 62437
};
static_assert(offsetof(SdNarrowBodyElecPage, ApuGenerator) == 18);
static_assert(offsetof(SdNarrowBodyElecPage, Selector4) == 30);
static_assert(offsetof(SdNarrowBodyElecPage, Generators) == 36);
static_assert(offsetof(SdNarrowBodyElecPage, Generators) + 2 * sizeof(SdGeneratorBlock) +
                  offsetof(SdGeneratorBlock, Online) == 92);  // 62316
static_assert(offsetof(SdNarrowBodyElecPage, Units) == 96);
static_assert(offsetof(SdNarrowBodyElecPage, Bytes3) == 128);
static_assert(offsetof(SdNarrowBodyElecPage, Batteries) == 132);
static_assert(offsetof(SdNarrowBodyElecPage, Rectifiers) == 164);
static_assert(offsetof(SdNarrowBodyElecPage, BusOff2) == 212);

// One hydraulic system's block of the narrow-body HYD page.
struct SdNarrowBodyHydraulicBlock {
  uint8_t Source;              // +0
  uint8_t Bytes[2];            // +1: system 2 only
  uint8_t Pumps[2];            // +3
  uint8_t Bytes2[3];           // +5
  uint8_t PumpLow;             // +8
  uint8_t EnginePumpLow;       // +9
  uint8_t SourceCopy;          // +10
  uint8_t Unused11[1];
  DisplayValue Pressure;       // +12: bar, state 2 at 1450 psi or below
  DisplayValue Quantity;       // +20
};
static_assert(sizeof(SdNarrowBodyHydraulicBlock) == 28);
static_assert(offsetof(SdNarrowBodyHydraulicBlock, Pressure) == 12);

// Narrow-body HYD page (identifier 23).
struct SdNarrowBodyHydraulicPage {
  uint8_t Byte0;                          // 62224
  uint8_t PowerTransfer[2];               // 62225
  uint8_t Bytes[3];                       // 62227
  uint8_t EngineRunning[2];               // 62230
  uint8_t Zero[3];                        // 62232
  uint8_t Byte11;                         // 62235
  SdNarrowBodyHydraulicBlock Systems[3];  // 62236
};
static_assert(offsetof(SdNarrowBodyHydraulicPage, EngineRunning) == 6);
static_assert(offsetof(SdNarrowBodyHydraulicPage, Byte11) == 11);
static_assert(offsetof(SdNarrowBodyHydraulicPage, Systems) == 12);

// Narrow-body FUEL page (identifier 22).
struct SdNarrowBodyFuelPage {
  uint8_t UnitsKilograms;      // 62224
  uint8_t EngineRunning[2];    // 62225
  uint8_t ValvesOpen[2];       // 62227: the words at 62240 and 62244 are 0
  uint8_t Unused5[3];
  int32_t Word0;               // 62232
  int32_t Crossfeed;           // 62236
  int32_t Valves[2];           // 62240
  int32_t Pumps[7];            // 62248: 11, 1 or 5
  DisplayValue FuelUsed[2];    // 62276
  uint8_t Unused68[8];
  DisplayValue FuelOnBoard;    // 62300: not rounded
  DisplayValue Tanks[5];       // 62308: in the display's weight unit
  struct {
    uint8_t Bytes[4];
    int32_t State;
  } Copies[5];                 // 62348: 4 bytes as published, their state
  int32_t Words[2];            // 62388
};
static_assert(offsetof(SdNarrowBodyFuelPage, Word0) == 8);
static_assert(offsetof(SdNarrowBodyFuelPage, Pumps) == 24);
static_assert(offsetof(SdNarrowBodyFuelPage, FuelUsed) == 52);
static_assert(offsetof(SdNarrowBodyFuelPage, FuelOnBoard) == 76);
static_assert(offsetof(SdNarrowBodyFuelPage, Tanks) == 84);
static_assert(offsetof(SdNarrowBodyFuelPage, Copies) == 124);
static_assert(offsetof(SdNarrowBodyFuelPage, Words) == 164);

// Narrow-body WHEEL page (identifier 26).
struct SdNarrowBodyWheelPage {
  SdWheel Wheels[6];           // 62224
  int32_t Gears[3];            // 62344
  int32_t GearsCopy[3];        // 62356
  uint8_t Copy[24];            // 62368
  int32_t Autobrake;           // 62392
  uint8_t Bytes[5];            // 62396
  uint8_t Unused177[2];
  uint8_t One;                 // 62403
  uint8_t Unused180[4];
  uint8_t One2;                // 62408
  uint8_t Unused185[9];
  uint8_t Bytes2[2];           // 62418
};
static_assert(offsetof(SdNarrowBodyWheelPage, Gears) == 120);
static_assert(offsetof(SdNarrowBodyWheelPage, Copy) == 144);
static_assert(offsetof(SdNarrowBodyWheelPage, Autobrake) == 168);
static_assert(offsetof(SdNarrowBodyWheelPage, One) == 179);
static_assert(offsetof(SdNarrowBodyWheelPage, One2) == 184);
static_assert(offsetof(SdNarrowBodyWheelPage, Bytes2) == 194);
// The cabin-pressure block: a leading value, then the cabin altitude (m),
// the cabin vertical speed (m/s) and the differential pressure (Pa) with
// their states.
struct SdCabinPressureBlock {
  float Base;
  DisplayValue Altitude;
  DisplayValue VerticalSpeed;
  DisplayValue DifferentialPressure;
};
static_assert(sizeof(SdCabinPressureBlock) == 28);
static_assert(offsetof(SdCabinPressureBlock, Altitude) == 4);
static_assert(offsetof(SdCabinPressureBlock, VerticalSpeed) == 12);
static_assert(offsetof(SdCabinPressureBlock, DifferentialPressure) == 20);

// PRESS page (identifier 8, both sets).
struct SdPressPage {
  SdCabinPressureBlock Cabin;  // 62224
  uint8_t Unused28[1];
  uint8_t ModeByteClear;       // 62253
  uint8_t Unused30[2];
  int32_t Word;                // 62256
  float Values[2];             // 62260
  uint8_t Bytes[10];           // 62268
};
static_assert(offsetof(SdPressPage, ModeByteClear) == 29);
static_assert(offsetof(SdPressPage, Word) == 32);
static_assert(offsetof(SdPressPage, Values) == 36);
static_assert(offsetof(SdPressPage, Bytes) == 44);
static_assert(sizeof(SdPressPage) == 56);

// Wide-body COND page (identifier 14): zone temperatures and value pairs
// (-1.0 while the zone data are not valid) and the two packs' blocks.
struct SdCondPage {
  float Zones[6];              // 62224
  int32_t ZonesValid;          // 62248
  float Pairs[9][2];           // 62252
  SdPackBlock Packs[2];        // 62324
  int32_t Words[3];            // 62348
  uint8_t Unused136[3];
  uint8_t Bytes[3];            // 62363
  uint8_t ModeIs[3];           // 62366: the mode word is 7, 0, 1
};
static_assert(offsetof(SdCondPage, ZonesValid) == 24);
static_assert(offsetof(SdCondPage, Pairs) == 28);
static_assert(offsetof(SdCondPage, Packs) == 100);
static_assert(offsetof(SdCondPage, Words) == 124);
static_assert(offsetof(SdCondPage, Bytes) == 139);
static_assert(offsetof(SdCondPage, ModeIs) == 142);

// Narrow-body COND page (identifier 24): the conditioning block as published.
struct SdNarrowBodyCondPage {
  uint8_t Block[128];          // 62224
};

// The engine part of both CRUISE pages: fuel used, oil quantity (the only
// value of the oil block written) and the vibrations.
struct SdCruiseEngines {
  uint8_t EngineTypeZero;      // 62224: wide-body only
  uint8_t Unused1[3];
  DisplayValue FuelUsed[2];    // 62228
  SdOilBlock Oil[2];           // 62244
  SdVibrationBlock Vibration[2];  // 62292
};
static_assert(offsetof(SdCruiseEngines, FuelUsed) == 4);
static_assert(offsetof(SdCruiseEngines, Oil) == 20);
static_assert(offsetof(SdCruiseEngines, Vibration) == 68);
static_assert(sizeof(SdCruiseEngines) == 116);

// The cabin part both CRUISE pages end with.
struct SdCruiseCabin {
  SdCabinPressureBlock Cabin;  // 62368
  uint8_t Byte;                // 62396: 1 on the wide-body page
  uint8_t ModeByteClear;       // 62397
  uint8_t Unused30[2];
  int32_t Word;                // 62400
};
static_assert(offsetof(SdCruiseCabin, Byte) == 28);
static_assert(offsetof(SdCruiseCabin, Word) == 32);

// Wide-body CRUISE page (identifier 20).
struct SdCruisePage {
  SdCruiseEngines Engines;     // 62224
  float Zones[6];              // 62340
  int32_t ZonesValid;          // 62364
  SdCruiseCabin Cabin;         // 62368
};
static_assert(offsetof(SdCruisePage, Zones) == 116);
static_assert(offsetof(SdCruisePage, ZonesValid) == 140);
static_assert(offsetof(SdCruisePage, Cabin) == 144);
static_assert(sizeof(SdCruisePage) == 180);

// Narrow-body CRUISE page (identifier 28).
struct SdNarrowBodyCruisePage {
  SdCruiseEngines Engines;     // 62224: no engine-type byte, two vibrations
  int32_t Words[6];            // 62340: 0, 1 and 3 copied, the others 0
  uint8_t AnyConditioningByte; // 62364
  uint8_t Unused141[3];
  SdCruiseCabin Cabin;         // 62368
};
static_assert(offsetof(SdNarrowBodyCruisePage, Words) == 116);
static_assert(offsetof(SdNarrowBodyCruisePage, AnyConditioningByte) == 140);
static_assert(offsetof(SdNarrowBodyCruisePage, Cabin) == 144);
static_assert(sizeof(SdNarrowBodyCruisePage) == 180);

// Narrow-body DOOR page (identifier 25).
struct SdNarrowBodyDoorPage {
  DisplayValue CabinVerticalSpeed;  // 62224: from the cabin-pressure block
  double Value;                     // 62232
  uint8_t Flag;                     // 62240
  uint8_t Unused17[3];
  int32_t AircraftFit;              // 62244
  uint8_t Doors[12];                // 62248: door d open
  uint8_t DoorsSecond[12];          // 62260: the door's second byte
  uint8_t Powered;                  // 62272: aircraft powered
  uint8_t Byte49;                   // 62273
};
static_assert(offsetof(SdNarrowBodyDoorPage, Value) == 8);
static_assert(offsetof(SdNarrowBodyDoorPage, AircraftFit) == 20);
static_assert(offsetof(SdNarrowBodyDoorPage, Doors) == 24);
static_assert(offsetof(SdNarrowBodyDoorPage, DoorsSecond) == 36);
static_assert(offsetof(SdNarrowBodyDoorPage, Powered) == 48);
static_assert(offsetof(SdNarrowBodyDoorPage, Byte49) == 49);
